// The fresh control window against its form: every control's name, kind,
// caption, place, size, font size and initial state.
#include "controlwin_fixture.h"

#include "widgets/cgridsort.h"
#include "widgets/fittext.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/popupmenu.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QTcpSocket>
#include <QTextEdit>
#include <QTimer>

namespace {

// Expected name, class, content-area rectangle, caption, type size and start flags of one control.
// A null caption skips the caption check, so controls without text leave it null, while an empty
// string demands that the control shows no text.
struct FormRow {
    const char* name;
    const char* kind; // Qt class the control is (or derives from)
    int left, top, width, height;
    const char* caption;
    int points; // type size, one point a pixel; 0: the toolkit's default
    // Compared with isHidden, the widget's own hidden flag, so a control that is only on an
    // inactive page still counts as not hidden.
    bool hidden;
    bool disabled;
};

// Positions count from the top-left corner of the content area. The four add
// buttons show the captions their open events give them.
const FormRow kForm[] = {
    {"PagePanel1", "PagePanel", 0, 94, 586, 395, nullptr, 0, false, false},
    {"curdirdis", "Label", 356, 165, 201, 24, "", 9, false, false},
    {"choosedir_bt", "BevelButton", 353, 142, 226, 22, "Choose Source Directory", 12, false, false},
    {"Separator1", "Separator", 7, 133, 219, 4, nullptr, 0, false, false},
    {"EdFilterPop", "PopupMenu", 397, 194, 182, 20, nullptr, 0, false, false},
    {"edfilterlabel", "Label", 354, 195, 44, 20, "Filter:", 0, false, false},
    {"rundownlist", "ListBox", 8, 166, 219, 208, nullptr, 12, false, false},
    {"dirlist", "ListBox", 353, 222, 226, 236, nullptr, 12, false, false},
    {"BevelButton1", "BevelButton", 233, 136, 110, 40, "< Add (Cntrl-A)", 11, false, false},
    {"BevelButton2", "BevelButton", 7, 458, 143, 22, "Remove", 12, false, false},
    {"BevelButton3", "BevelButton", 151, 458, 76, 22, "Clear All", 12, false, false},
    {"runlistbt", "BevelButton", 7, 143, 160, 22, "Start Prompting", 12, false, false},
    {"shiftupbt", "BevelButton", 7, 434, 110, 22, "Shift Up", 12, false, false},
    {"BevelButton4", "BevelButton", 117, 434, 110, 22, "Shift Down", 12, false, false},
    {"Edit_bt", "BevelButton", 233, 378, 110, 22, "Edit Script", 11, false, true},
    {"BevelButton5", "BevelButton", 233, 175, 110, 40, "< Add @ End (Cntl-E)", 11, false, false},
    {"BevelButton6", "BevelButton", 233, 222, 110, 40, "< Replace (Cntrl-R)", 11, false, false},
    {"BevelButton7", "BevelButton", 354, 458, 225, 22, "Refresh Directory", 12, false, false},
    {"BevelButton8", "BevelButton", 232, 305, 110, 31, "< Add All (Cntrl-T)", 11, false, true},
    {"Jumpbt", "BevelButton", 7, 377, 220, 55, "Jump to Item", 24, false, false},
    {"showday", "kdpopmenu", 231, 406, 115, 13, nullptr, 12, true, false},
    {"showtime", "kdpopmenu", 242, 428, 100, 21, nullptr, 12, true, false},
    {"Separator2", "Separator", 353, 134, 219, 4, nullptr, 0, false, false},
    {"StaticText3", "Label", 8, 101, 218, 28, "Prompting Order", 24, false, false},
    {"StaticText4", "Label", 355, 103, 218, 28, "Source File List", 24, false, false},
    {"LoopBox", "QCheckBox", 169, 143, 56, 20, "Loop", 12, false, false},
    {"timepop", "PopupMenu", 353, 167, 226, 20, nullptr, 12, false, false},
    {"clipsub1", "QTextEdit", 229, 95, 80, 22, "", 12, true, false},
    {"rundown", "CGridSort", 9, 184, 566, 294, nullptr, 0, false, false},
    {"RDMpop", "PopupMenu", 9, 101, 226, 22, nullptr, 12, false, false},
    {"rdspop", "PopupMenu", 9, 126, 226, 20, nullptr, 12, false, false},
    {"rdpop", "PopupMenu", 9, 152, 226, 20, nullptr, 12, false, false},
    {"Daypop", "PopupMenu", 353, 139, 226, 22, nullptr, 12, false, false},
    {"rdsfolderid", "Label", 475, 101, 100, 20, "", 0, true, false},
    {"rdmfolderid", "Label", 307, 103, 100, 20, "", 0, true, false},
    {"rdid", "Label", 475, 152, 100, 20, "", 0, true, false},
    {"runlistbt2", "BevelButton", 244, 101, 160, 22, "Start Prompting", 12, false, false},
    {"Jumpbt2", "BevelButton", 243, 126, 229, 52, "Jump to Item", 24, false, false},
    {"LoopBox2", "QCheckBox", 416, 101, 56, 20, "Loop", 12, false, false},
    {"New_bt", "BevelButton", 233, 353, 110, 22, "New Script", 11, false, true},
    {"BevelButton9", "BevelButton", 233, 261, 110, 31, "Remove", 11, false, false},
    {"syscntrl_cb", "QCheckBox", 481, 102, 93, 20, "System Control", 10, false, false},
    {"PushButton1", "QPushButton", 152, 15, 70, 30, "Page Up", 10, false, false},
    {"GroupBox2", "QGroupBox", 9, 28, 46, 45, "Speed", 9, false, false},
    {"speeddis", "Label", 20, 43, 26, 20, "1", 18, false, false},
    {"StaticText1", "Label", 9, 76, 209, 20, "(space bar to pause/start)", 10, false, false},
    {"Statustext", "Label", 11, 0, 129, 26, "Paused", 20, false, false},
    {"PushButton2", "QPushButton", 152, 51, 70, 30, "Page Dwn", 10, false, false},
    {"curfile_dis", "QTextEdit", 244, 21, 331, 61, "", 24, false, false},
    {"SwitchSys_bt", "BevelButton", 481, 3, 93, 18, "Switch Systems", 11, true, false},
    {"PushButton3", "QPushButton", 349, 1, 110, 20, "test render one", 12, true, false},
    {"StaticText2", "Label", 242, 1, 100, 20, "Now Showing:", 12, false, false},
    {"mfolderid", "Label", 349, 85, 22, 20, "", 12, true, false},
    {"sfolderid", "Label", 377, 85, 22, 20, "", 12, true, false},
    {"relaycon_dis", "RectangleShape", 0, 0, 8, 9, nullptr, 0, true, false},
    {"LittleArrows1", "UpDownArrows", 59, 38, 32, 32, nullptr, 0, false, false},
};

// The first cast that succeeds decides which text is read. Any other kind gives an empty QString,
// so a non-null caption on such a row is compared against the empty string.
QString captionOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return QString();
}

} // namespace

// findChild searches recursively by default, so controls nested in PagePanel1 or GroupBox2 are
// found by name. The ASSERT_NE returns from the whole test body at the first missing control, and
// SCOPED_TRACE puts the row's name on every failure inside the loop.
TEST_F(ControlwinTest, EveryVisualControlMatchesTheForm) {
    for (const FormRow& row : kForm) {
        SCOPED_TRACE(row.name);
        auto* w = win->content()->findChild<QWidget*>(QLatin1String(row.name));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->inherits(row.kind)) << w->metaObject()->className();
        // contentRect maps through every parent, so a nested control is still checked against the
        // form's content-area numbers, not its parent's.
        EXPECT_EQ(contentRect(w), QRect(row.left, row.top, row.width, row.height));
        if (row.caption) {
            EXPECT_EQ(captionOf(w), QString::fromUtf8(row.caption));
        }
        if (row.points) {
            // pixelSize is read because the form's points are set as pixels. A font sized in
            // points reports -1 here and fails the check.
            EXPECT_EQ(w->font().pixelSize(), row.points);
        }
        EXPECT_EQ(w->isHidden(), row.hidden);
        // Inverted so the row can store "disabled" the way the form does. Edit_bt, BevelButton8
        // and New_bt are the rows that expect it.
        EXPECT_EQ(!w->isEnabled(), row.disabled);
    }
}

// Intervals are in milliseconds. Only Timer1 and the single-shot RelayTimer run on a fresh window.
// The socket checks show that no relay connection has been started.
TEST_F(ControlwinTest, NonVisualControlsStartAsTheFormSays) {
    struct TimerRow {
        QTimer* timer;
        int period;
        bool running;
        bool singleShot;
    };
    // A braced list of TimerRow values gives the range-for four rows. The timer's objectName
    // labels each failure.
    for (const TimerRow& t :
         {TimerRow{win->Timer1, 500, true, false}, TimerRow{win->refdir_timer, 10000, false, false},
          TimerRow{win->recon, 5000, false, false}, TimerRow{win->RelayTimer, 10, true, true}}) {
        SCOPED_TRACE(t.timer->objectName().toStdString());
        EXPECT_EQ(t.timer->interval(), t.period);
        EXPECT_EQ(t.timer->isActive(), t.running);
        EXPECT_EQ(t.timer->isSingleShot(), t.singleShot);
    }
    EXPECT_EQ(win->relaysock->state(), QAbstractSocket::UnconnectedState);
    EXPECT_EQ(win->relaysock->peerPort(), 0);
}

TEST_F(ControlwinTest, FreshWindowStateAndSpecialSettings) {
    // The window title is built from the three version macros, so the expected string follows any
    // change to them.
    EXPECT_EQ(win->windowTitle(), QStringLiteral("ZIRPrompter Control v%1.%2.%3")
                                      .arg(ZIR_VERSION_MAJOR)
                                      .arg(ZIR_VERSION_MINOR)
                                      .arg(ZIR_VERSION_PATCH));
    // The content area is 587 by 489, while the window's minimum width is a smaller 582.
    EXPECT_EQ(win->content()->size(), QSize(587, 489));
    EXPECT_EQ(win->minimumWidth(), 582);
    EXPECT_FALSE(win->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(win->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(win->PagePanel1->Value(), 0);
    EXPECT_TRUE(win->Statustext->font().bold());
    EXPECT_EQ(win->Statustext->TextColor(), 0xED181Eu);
    // The vertical bits are masked off so that only the horizontal alignment is compared.
    EXPECT_EQ(win->speeddis->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(win->curfile_dis->isReadOnly());
    EXPECT_EQ(win->curfile_dis->palette().color(QPalette::Base), QColor(246, 255, 0));
    for (QCheckBox* box : {win->LoopBox, win->LoopBox2, win->syscntrl_cb})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(win->rundownlist->columnCount(), 4);
    EXPECT_EQ(win->dirlist->columnCount(), 2);
    EXPECT_TRUE(win->rundownlist->dragEnabled());
    EXPECT_FALSE(win->dirlist->dragEnabled());
    // The hidden second dirlist column holds the ids used in database mode; the lists tests add
    // rows such as "Slug", "42".
    EXPECT_TRUE(win->dirlist->isColumnHidden(1));
    EXPECT_TRUE(win->rundownlist->isColumnHidden(3));
    EXPECT_EQ(win->rundownlist->columnWidth(0), 20);
    EXPECT_EQ(win->rundownlist->columnWidth(1), 400);
    // showday and showtime are static_cast so all eight menus fit one PopupMenu* list; each starts
    // with no items.
    for (PopupMenu* p : {win->EdFilterPop, win->timepop, win->RDMpop, win->rdspop, win->rdpop, win->Daypop,
                         static_cast<PopupMenu*>(win->showday), static_cast<PopupMenu*>(win->showtime)})
        EXPECT_EQ(p->ListCount(), 0);
    EXPECT_EQ(win->rundown->Cols(), 21);
    EXPECT_EQ(win->rundown->Rows(), 0);
    EXPECT_TRUE(win->rundown->HandleColumnHeaderClicks);
    EXPECT_TRUE(win->rundown->HandleCornerButtonClicks);
    EXPECT_EQ(win->rundown->Column(2).CellFactoryID(), 1);
    EXPECT_TRUE(win->rdcntrlisready);
    EXPECT_EQ(win->BevelButton1->toolTip(), QStringLiteral("Command-A"));
    EXPECT_EQ(win->BevelButton9->toolTip(), QStringLiteral("DEL"));
    EXPECT_EQ(win->BevelButton1->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(win->LittleArrows1->focusPolicy(), Qt::NoFocus);
    // This is an ASSERT because the next line dereferences rundict and must not run on a null
    // pointer.
    ASSERT_TRUE(win->rundict && win->dirdict);
    EXPECT_EQ(win->rundict->Count(), 0);
}

// Growing the window by d = 100 pixels grows the content by the same amount. rundownlist keeps its
// top and gains d in height, PagePanel1 goes from 395 to 495, and rundown from 294 to 394.
// BevelButton2 moves down from 458 to 558 with its size unchanged, and BevelButton1 stays where it
// is.
TEST_F(ControlwinTest, HeightChangeStretchesAndMovesTheLockedControls) {
    const int d = 100;
    const QRect list = contentRect(win->rundownlist);
    const QRect remove = contentRect(win->BevelButton2);
    const QRect add = contentRect(win->BevelButton1);
    win->resize(win->width(), win->height() + d);
    EXPECT_EQ(contentRect(win->rundownlist), list.adjusted(0, 0, 0, d));
    EXPECT_EQ(contentRect(win->PagePanel1).height(), 395 + d);
    EXPECT_EQ(contentRect(win->rundown).height(), 294 + d);
    EXPECT_EQ(contentRect(win->BevelButton2), remove.translated(0, d));
    EXPECT_EQ(contentRect(win->BevelButton1), add);
}

// Page 0 is showing at start, so rundown is invisible even though it is not hidden. Setting the
// panel to 1 swaps which list is visible.
TEST_F(ControlwinTest, PageTwoControlsShowOnlyWithTheirPage) {
    EXPECT_FALSE(win->rundown->isVisible());
    EXPECT_TRUE(win->rundownlist->isVisible());
    win->PagePanel1->setValue(1);
    EXPECT_TRUE(win->rundown->isVisible());
    EXPECT_FALSE(win->rundownlist->isVisible());
}

// The key written before the second instance() call is still there, so the getter returned the
// open window and did not build or reset one.
TEST_F(ControlwinTest, SecondGetterCallReturnsTheSameOpenWindow) {
    win->rundict->setValue(QStringLiteral("7"), QStringLiteral("True"));
    EXPECT_EQ(Controlwin::instance(), win);
    EXPECT_TRUE(win->rundict->HasKey(QStringLiteral("7")));
}

// No bevel button's caption is cut off: each fits its button's face, wrapped
// onto two lines where the button is high enough, at its own type size.
TEST_F(ControlwinTest, EveryBevelCaptionFitsItsButton) {
    // Each bevel button's face is its size less 2 pixels on every side; for example, Edit_bt's 110
    // by 22 gives 106 by 18. Every fitted line must fit the face's width, all lines together must
    // fit its height, and the simplified text must match. That last check means fitting only
    // turned spaces into line breaks.
    for (BevelButton* button : win->findChildren<BevelButton*>()) {
        SCOPED_TRACE(button->objectName().toStdString() + " " + button->text().toStdString());
        const QSize face = button->size() - QSize(4, 4);
        const FittedCaption caption = fitCaption(button->text(), button->font(), face);
        const QFontMetrics metrics(caption.font);
        const QStringList lines = caption.text.split('\n');
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), face.width());
        EXPECT_LE(lines.size() * metrics.lineSpacing(), face.height());
        EXPECT_EQ(caption.text.simplified(), button->text().simplified());
    }
    // The 106 by 36 face is BevelButton5's 110 by 40 less 4 in each direction. Its two lines at 11
    // pixels fit, so the type is not reduced.
    const FittedCaption addAtEnd =
        fitCaption(win->BevelButton5->text(), win->BevelButton5->font(), {106, 36});
    EXPECT_EQ(addAtEnd.font.pixelSize(), 11) << "a 40-high button wraps rather than shrinking the type";
}

// Every caption, measured against its control in the platform's font, shows
// whole; the form's own type size stays the control's font.
TEST_F(ControlwinTest, EveryCaptionShowsWhole) {
    // The measure sees what the form's size would cut off.
    const CaptionRoom system = captionRoom(win->syscntrl_cb);
    // textFits at the check box's own 10-pixel font is false, so captionRoom must have picked a
    // smaller font. The widget's font still reports the form's 10.
    EXPECT_FALSE(textFits(win->syscntrl_cb->font(), system.text, system.box, false))
        << "the check box fits without help: this test no longer shows the fitting";
    EXPECT_EQ(win->syscntrl_cb->font().pixelSize(), 10);
    EXPECT_LT(system.font.pixelSize(), 10);

    // clippedCaptions lists controls whose caption would be cut off; an empty list means every
    // caption shows whole.
    EXPECT_EQ(clippedCaptions(win), QStringList());
    // Display names from the newsroom's dictionary are wider than the form's.
    for (const char* word : {"Stopped & ready", "Paused", "Running", "On air - Late Bulletin"}) {
        win->Statustext->setText(QString::fromUtf8(word));
        EXPECT_EQ(clippedCaptions(win), QStringList()) << word;
    }
    EXPECT_LT(win->Statustext->shownFont().pixelSize(), 20);
    win->Statustext->setText(QStringLiteral("Paused"));
    EXPECT_EQ(win->Statustext->shownFont(), win->Statustext->font()) << "a word that fits keeps its type";
}
