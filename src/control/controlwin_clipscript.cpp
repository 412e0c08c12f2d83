// A script sent from another program by way of the clipboard: the first line
// names the script, the rest is its text.
#include "app/errors.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "order/scriptname.h"
#include "order/textfiles.h"
#include "platform/dialogs.h"

#include <QRegularExpression>

void Controlwin::scriptfromclip() {
    const QString text = platform::Dialogs::instance().clipboardText();
    if (text.isEmpty())
        return;
    // The first line may end as any program ends it: CR, LF or CR LF.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n?|\n"));
    const QRegularExpressionMatch end = lineEnd.match(text);
    const QString failed = QStringLiteral("Error saving script file ");
    if (!end.hasMatch()) {
        platform::Dialogs::instance().messageBox(failed);
        return;
    }
    if (Globals::curdir.isEmpty())
        throw NilObjectException(QStringLiteral("No script folder"));
    // The name comes from another program: only a plain name inside the
    // script folder is written.
    const FolderItem file = itemInFolder(Globals::curdir, text.left(end.capturedStart()));
    if (file.isEmpty()) {
        platform::Dialogs::instance().messageBox(failed);
        return;
    }
    writeTextFile(file, text.mid(end.capturedEnd()));
    refreshdir();
}
