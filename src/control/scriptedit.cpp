/*
 * Builds the path that "Edit Script" opens from the selected row of the rundown or source list,
 * with a flag for whether the path stays inside the folder the row names. openForEditing then
 * picks by Mac type whether the editor takes the file, ignores it, or logs and explains the
 * refusal. Neither keeps state between calls.
 */
#include "control/scriptedit.h"

#include "app/errors.h"
#include "app/systemtype.h"
#include "control/editwin.h"
#include "order/scriptname.h"
#include "platform/dialogs.h"
#include "platform/filekind.h"
#include "platform/systemlog.h"
#include "widgets/listbox.h"

#include <QDir>

namespace {

// Throws rather than returning -1, so no caller reads a cell of a list with no row selected.
int selectedRow(const ListBox& list) {
    const int row = list.ListIndex();
    if (row < 0)
        throw OutOfBoundsException(QStringLiteral("No row selected"));
    return row;
}

// The order matters: an empty type equals the "" entry and returns early, so type.at(0) is only
// reached for a non-empty type.
bool isPlainTextType(const QString& type) {
    for (const char* plain : {"text", "utxt", "", "."})
        if (type.compare(QLatin1String(plain), Qt::CaseInsensitive) == 0)
            return true;
    return type.at(0).unicode() == 0;
}

} // namespace

bool isFileBasedSystemType(const QString& systemtype) {
    return systemtypes::isFileBased(systemtypes::parse(systemtype));
}

EditTarget scriptToEdit(const QString& whichfocus, const ListBox& rundownlist, const ListBox& dirlist,
                        const FolderItem& curdir) {
    if (whichfocus == QLatin1String("rundown")) {
        const int row = selectedRow(rundownlist);
        const QString folder = rundownlist.Cell(row, 2);
        const QString name = rundownlist.Cell(row, 1);
        // The folder already ends with its separator.
        return {folder + name, QDir::isAbsolutePath(folder) && isPlainScriptName(name)};
    }
    // Unlike the rundown branch, the name is looked up with itemInFolder; when that finds nothing,
    // a path is still built from the absolute curdir, but marked unusable.
    if (whichfocus == QLatin1String("directory")) {
        const int row = selectedRow(dirlist);
        if (curdir.isEmpty())
            throw NilObjectException(QStringLiteral("No script folder"));
        const QString name = dirlist.Cell(row, 0);
        const FolderItem file = itemInFolder(curdir, name);
        if (file.isEmpty())
            return {QDir(curdir).absolutePath() + QLatin1Char('/') + name, false};
        return {file, true};
    }
    throw NilObjectException(QStringLiteral("No list has had the focus"));
}

void openForEditing(const FolderItem& file) {
    const QString type = platform::macType(file);
    if (type.compare(QLatin1String("vids"), Qt::CaseInsensitive) == 0)
        return;
    if (isPlainTextType(type)) {
        EditWin* editor = EditWin::instance();
        editor->show();
        editor->loadscript(file);
        return;
    }
    // An empty type counted as plain above, so type.at(0) is valid here; the log gives the code of
    // its first character.
    platform::systemLog(QStringLiteral("ZIR Prompter: File Type=ASC") +
                        QString::number(type.at(0).unicode()));
    platform::Dialogs::instance().messageBox(
        QStringLiteral(
            "ZIR Prompter is only capable of editing plain text files... If this is a plain text file "
            "please add a '.txt' extension and try again .") +
        type + QLatin1Char('-') + file);
}
