#include "control/editwin.h"

#include "control/controlwin.h"
#include "order/textfiles.h"
#include "platform/dialogs.h"
#include "platform/regularfile.h"
#include "widgets/windowgetter.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>

namespace {

WindowGetter<EditWin> g_editor;

constexpr int kWidth = 480;
constexpr int kHeight = 417;

} // namespace

EditWin* EditWin::instance() {
    return g_editor.get([] { return new EditWin; });
}

bool EditWin::exists() {
    return g_editor.exists();
}

EditWin::EditWin()
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    resize(kWidth, kHeight);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    CreateControls();
    Layout();
}

void EditWin::CreateControls() {
    _CreateControls0();
}

void EditWin::_CreateControls0() {
    EditField1 = new QPlainTextEdit(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    QFont big = EditField1->font();
    big.setPointSize(18);
    EditField1->setFont(big);
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The script text never holds TAB characters typed here.
    EditField1->setTabChangesFocus(true);

    // Return belongs to the text, so OK is no default button.
    PushButton1 = new QPushButton(QStringLiteral("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setAutoDefault(false);
    connect(PushButton1, &QPushButton::clicked, this, &EditWin::PushButton1_Action);

    PushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setAutoDefault(false);
    connect(PushButton2, &QPushButton::clicked, this, &EditWin::PushButton2_Action);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, PushButton2, &QPushButton::click);

    setTabOrder(EditField1, PushButton1);
    setTabOrder(PushButton1, PushButton2);
}

// The text area keeps its distance to all four edges; the buttons keep
// theirs to the right and bottom edges.
void EditWin::Layout() {
    const int w = width();
    const int h = height();
    EditField1->setGeometry(14, 6, w - (kWidth - 452), h - (kHeight - 379));
    PushButton1->setGeometry(w - (kWidth - 384), h - (kHeight - 390), 80, 20);
    PushButton2->setGeometry(w - (kWidth - 293), h - (kHeight - 390), 80, 20);
}

void EditWin::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (EditField1)
        Layout();
}

void EditWin::PushButton1_Action() {
    writescript();
}

void EditWin::PushButton2_Action() {
    close();
}

// Block by block: the text area's own plain text turns no-break spaces into
// blanks, and its line ends are not the file's.
std::optional<QByteArray> EditWin::storedText() const {
    QStringList lines;
    for (QTextBlock block = EditField1->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return script::storedScript(lines, m_format);
}

void EditWin::writescript() {
    // A script shown read-only is never written, whatever calls this.
    if (m_readOnly) {
        close();
        return;
    }
    const std::optional<QByteArray> bytes = storedText();
    if (!bytes) {
        // The window stays open with the text, so nothing typed is lost.
        platform::Dialogs::instance().messageBox(
            QStringLiteral("The script was not saved: its file is written in Mac Roman, which has no "
                           "place for some of the characters in the text."));
        return;
    }
    // A failed write throws before the window closes, so the text stays.
    writeFileBytes(myfile, *bytes);
    Controlwin::instance()->refreshdir();
    close();
}

void EditWin::loadscript(const FolderItem& file) {
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    // Read before anything changes: a script that cannot be read leaves the
    // editor on the one it had, and OK still writes that one.
    const platform::FileRead read = platform::readRegularFile(file, kMaxTextFileBytes);
    if (!read.ok) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Script \"%1\" was not opened: %2.")
                                                     .arg(QFileInfo(file).fileName(), read.problem));
        // An editor that had no script has nothing to show.
        if (myfile.isEmpty())
            close();
        return;
    }
    myfile = file;
    m_format = script::editableScript(read.bytes);
    EditField1->setPlainText(m_format.text);
    setWindowTitle(QFileInfo(file).fileName());
    // What OK would write must be the file itself; where the text area or
    // the encoding cannot give it back (mixed line ends, a character the text
    // area takes for a line end), the script is only shown.
    m_readOnly = storedText() != std::optional<QByteArray>(read.bytes);
    EditField1->setReadOnly(m_readOnly);
    PushButton1->setEnabled(!m_readOnly);
    if (m_readOnly)
        platform::Dialogs::instance().messageBox(
            QStringLiteral("Script \"%1\" is shown read-only: saving it here would change it, as it mixes "
                           "kinds of line ends or holds characters the editor cannot keep.")
                .arg(QFileInfo(file).fileName()));
}
