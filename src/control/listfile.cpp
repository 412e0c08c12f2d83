// Saving the prompting order to a prompt-list file and opening one again.
#include "control/listfile.h"
#include "app/globals.h"
#include "app/systemtype.h"
#include "control/controlwin.h"
#include "order/promptlist.h"
#include "order/textfiles.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "platform/filekind.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Only the three visible columns travel; the hidden fourth stays behind.
constexpr int kSavedColumns = 3;

bool isDatabaseType() {
    return systemtypes::current() == SystemType::Database;
}

// The folder of the list saved or opened last in this run.
QString g_lastListFolder;

QString startFolder() {
    return promptlist::dialogFolder(g_lastListFolder,
                                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                    QDir::homePath());
}

void rememberFolderOf(const QString& file) {
    g_lastListFolder = QFileInfo(file).absolutePath();
}

} // namespace

namespace Globals {

void savelist() {
    const QString chosen =
        platform::Dialogs::instance().saveFile(QString(), QStringLiteral("My List"), startFolder());
    if (chosen.isEmpty())
        return;
    const QString file = promptlist::withListExtension(chosen);
    ListBox* order = Controlwin::instance()->rundownlist;
    QString text;
    // The row count is read afresh on every pass: the scroll thread runs at
    // each yield and may step the run meanwhile.
    for (int row = 0; row < order->ListCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < kSavedColumns; ++column)
            cells << order->Cell(row, column);
        text += promptlist::lineFor(cells);
        platform::yieldNow();
    }
    writeTextFile(file, text);
    rememberFolderOf(file);
    // Systems without Mac file types simply keep the file without one.
    platform::setMacType(file, QStringLiteral("PLST"));
}

void openlist() {
    const QString file =
        platform::Dialogs::instance().openFile(QString(), QStringLiteral("text/promptlist"), startFolder());
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    rememberFolderOf(file);
    // Read before anything is cleared: a list that cannot be read leaves the
    // prompting order as it was.
    const QStringList lines = promptlist::splitLines(readTextFile(file));

    Controlwin* win = Controlwin::instance();
    ListBox* order = win->rundownlist;
    order->DeleteAllRows();
    if (win->rundict)
        win->rundict->Clear();
    const bool database = isDatabaseType();
    for (const QString& line : lines) {
        const QStringList fields = promptlist::fields(line);
        const int n = int(fields.size());
        if (order->columnCount() < n)
            order->setColumnCountKeepingWidths(n);
        order->AddRow({fields.value(0)});
        const int row = order->LastIndex();
        for (int i = 1; i <= n; ++i) {
            order->setCell(row, i - 1, fields.at(i - 1));
            platform::yieldNow();
        }
        if (n >= 1 && database && win->rundict)
            win->rundict->setValue(fields.value(2), QStringLiteral("true"));
        platform::yieldNow();
    }
}

} // namespace Globals
