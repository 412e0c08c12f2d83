/*
 * Builds the fixed-size dialog for naming a script and turns its text into a new script file. OK,
 * Return or the default button call makenew; Cancel or Escape only close the dialog. makenew
 * checks the name and resolves it inside myroot. It creates the file with a single space when it
 * is absent, refreshes the control window's folder list, loads the file in the editor and closes
 * the dialog. The window getter keeps one dialog at a time, and the dialog deletes itself on
 * close.
 */
#include "control/asknamewin.h"

#include "app/errors.h"
#include "control/controlwin.h"
#include "control/editwin.h"
#include "order/scriptname.h"
#include "order/textfiles.h"
#include "platform/dialogs.h"
#include "widgets/windowgetter.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

namespace {

WindowGetter<askNameWin> g_askName;

} // namespace

askNameWin* askNameWin::instance() {
    return g_askName.get([] { return new askNameWin; }, [](askNameWin& w) { w.show(); });
}

bool askNameWin::exists() {
    return g_askName.exists();
}

askNameWin::askNameWin()
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Name your file"));
    setFixedSize(527, 92);
    CreateControls();
    Layout();
}

void askNameWin::CreateControls() {
    _CreateControls0();
}

void askNameWin::_CreateControls0() {
    EditField1 = new QLineEdit(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    QFont big = EditField1->font();
    big.setPointSize(18);
    EditField1->setFont(big);
    connect(EditField1, &QLineEdit::returnPressed, this, &askNameWin::PushButton1_Action);

    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &askNameWin::PushButton1_Action);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    connect(PushButton2, &QPushButton::clicked, this, &askNameWin::PushButton2_Action);
    // Escape clicks Cancel, so it closes the dialog the same way the button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, PushButton2, &QPushButton::click);

    setTabOrder(EditField1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
}

void askNameWin::Layout() {
    EditField1->setGeometry(17, 17, 493, 32);
    PushButton1->setGeometry(429, 59, 80, 20);
    PushButton2->setGeometry(341, 59, 80, 20);
}

void askNameWin::PushButton1_Action() {
    makenew();
}

void askNameWin::PushButton2_Action() {
    close();
}

void askNameWin::makenew() {
    const QString name = EditField1->text();
    // A name made only of spaces counts as empty; any other name is used untrimmed.
    if (name.trimmed().isEmpty()) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Please enter a name for the new script"));
        return;
    }
    // With no folder set there is nowhere to place the name, so this throws instead of showing a
    // box.
    if (myroot.isEmpty())
        throw NilObjectException(QStringLiteral("No folder for the new script"));
    // The typed name must stay a plain name in the folder; anything that
    // would lead elsewhere is no usable name.
    const FolderItem file = itemInFolder(myroot, name);
    const QFileInfo existing(file);
    // Refused when itemInFolder gives no item, or when the path exists but is not a file, for
    // example a folder.
    if (file.isEmpty() || (existing.exists() && !existing.isFile())) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Error: Cannot create new script."));
        return;
    }
    // A script of that name is opened as it is rather than emptied.
    if (!existing.exists())
        writeTextFile(file, QStringLiteral(" "));
    // The folder list is refreshed before the editor loads the file, so the new script already
    // shows in the control window.
    Controlwin::instance()->refreshdir();
    EditWin* editor = EditWin::instance();
    editor->show();
    editor->loadscript(file);
    // Closed last: with WA_DeleteOnClose set, the dialog is deleted once control returns to the
    // event loop.
    close();
}
