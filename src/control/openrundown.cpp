// Taking the prompting order from the "rundown.txt" of a day or time folder
// below the shared folder.
#include "control/openrundown.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace Globals {

void openrundown(const FolderItem& folder) {
    if (folder.isEmpty())
        return;
    newdirpath = QDir(folder).absolutePath();
    if (!QDir().mkpath(newdirpath))
        return;
    QFile file(QDir(newdirpath).filePath(QStringLiteral("rundown.txt")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    // Column 2 names the folder the script is read from, ending with the
    // separator, as every other order row does.
    const QString where = newdirpath.endsWith(QLatin1Char('/')) ? newdirpath : newdirpath + QLatin1Char('/');
    ListBox* order = Controlwin::instance()->rundownlist;
    order->DeleteAllRows();
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char('\t'));
        order->AddRow({QString(), fields.value(1), where});
    }
}

} // namespace Globals
