// Taking the prompting order from the "rundown.txt" of a day or time folder
// below the shared folder.
#include "control/openrundown.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "order/textfiles.h"
#include "platform/regularfile.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFile>

namespace Globals {

void openrundown(const FolderItem& folder) {
    if (folder.isEmpty())
        return;
    newdirpath = QDir(folder).absolutePath();
    if (!QDir().mkpath(newdirpath))
        return;
    const QString path = QDir(newdirpath).filePath(QStringLiteral("rundown.txt"));
    if (!QFile::exists(path))
        return;
    const platform::FileRead read = platform::readRegularFile(path, kMaxTextFileBytes);
    if (!read.ok)
        return;
    // Column 2 names the folder the script is read from, ending with the
    // separator, as every other order row does.
    const QString where = newdirpath.endsWith(QLatin1Char('/')) ? newdirpath : newdirpath + QLatin1Char('/');
    ListBox* order = Controlwin::instance()->rundownlist;
    order->DeleteAllRows();
    QStringList lines = QString::fromUtf8(read.bytes).split(QLatin1Char('\n'));
    // A final line end ends the last line; it starts none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        order->AddRow({QString(), fields.value(1), where});
    }
}

} // namespace Globals
