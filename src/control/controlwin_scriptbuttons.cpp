// The folder page's "New Script" and "Edit Script" buttons.
#include "app/globals.h"
#include "control/asknamewin.h"
#include "control/controlwin.h"
#include "control/scriptedit.h"
#include "platform/dialogs.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

void refuseEditing() {
    platform::Dialogs::instance().messageBox(
        QStringLiteral("You can only edit standard flat text files currently, sorry"));
}

} // namespace

// When the system type is not file-based, both buttons only show a refusal. Otherwise the name
// dialog opens on the current folder with "My New Script" filled in. The selection (0, 13) covers
// all 13 characters of that name, so typing replaces it whole.
void Controlwin::New_bt_Action() {
    if (!isFileBasedSystemType(Globals::systemtype)) {
        refuseEditing();
        return;
    }
    askNameWin* dialog = askNameWin::instance();
    dialog->show();
    dialog->raise();
    dialog->myroot = Globals::curdir;
    dialog->EditField1->setText(QStringLiteral("My New Script"));
    dialog->EditField1->setSelection(0, 13);
}

void Controlwin::Edit_bt_Action() {
    if (!isFileBasedSystemType(Globals::systemtype)) {
        refuseEditing();
        return;
    }
    // The script comes from whichever list has the focus. An unusable target, or a file that is
    // gone, gives an error box with the path appended and opens nothing.
    const EditTarget target = scriptToEdit(whichfocus, *rundownlist, *dirlist, Globals::curdir);
    if (!target.usable || !QFileInfo::exists(target.path)) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Error: File does not exist.") + target.path);
        return;
    }
    openForEditing(target.path);
}
