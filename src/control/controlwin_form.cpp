// The control window's form: window settings, menu bar and the 61 controls
// with their places, captions, fonts and initial states.
#include "control/answerretries.h"
#include "control/controlwin.h"
#include "control/countingbox.h"
#include "newsroom/relaylink.h"
#include "newsroom/relaytext.h"

#include "widgets/cgridsort.h"
#include "widgets/fittext.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/menubar.h"
#include "widgets/popupmenu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTcpSocket>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

namespace {

// The form was laid out where a point is a pixel; sizing the type in pixels
// keeps every caption inside its control whatever the screen's resolution.
void setPointSize(QWidget* w, int points, bool bold = false) {
    // Starts from the widget's current font, so family and style stay and only size and weight
    // change.
    QFont f = w->font();
    // A size of 0 keeps the inherited size; EdFilterPop is made this way and keeps the popup's own
    // type size.
    if (points > 0)
        f.setPixelSize(points);
    // Bold is always set, so a call without the flag also clears a bold the widget had before.
    f.setBold(bold);
    w->setFont(f);
}

// Makes an unparented label; place() then gives it its parent. Callers pass only the horizontal
// alignment, and the text is always centred vertically.
Label* makeLabel(const char* name, const QString& text, Qt::Alignment align) {
    auto* l = new Label;
    l->setObjectName(QLatin1String(name));
    l->setText(text);
    l->setAlignment(align | Qt::AlignVCenter);
    // The label fills its own background from the palette. speeddis turns this off so the group
    // box shows behind it.
    l->setAutoFillBackground(true);
    return l;
}

// Bevel buttons keep whatever focus policy BevelButton gives them; only push buttons, check boxes
// and popups get the keyboard-only focus set below.
BevelButton* makeBevel(const char* name, const QString& caption, int points) {
    auto* b = new BevelButton(caption);
    b->setObjectName(QLatin1String(name));
    setPointSize(b, points);
    return b;
}

// Push buttons, check boxes and popups take the focus from the keyboard
// (Tab) but not from a click: a click leaves the focus in the list that had
// it, and the space bar never presses a button the operator clicked before.
constexpr Qt::FocusPolicy kKeyboardOnlyFocus = Qt::TabFocus;

// Neither default nor auto-default, so Return or Enter never presses this button the way a dialog
// presses its default button.
QPushButton* makePush(const char* name, const QString& caption, int points) {
    auto* b = new QPushButton(caption);
    b->setObjectName(QLatin1String(name));
    b->setFocusPolicy(kKeyboardOnlyFocus);
    b->setAutoDefault(false);
    b->setDefault(false);
    setPointSize(b, points);
    return b;
}

// P is PopupMenu or kdpopmenu here. A points value of 0 keeps the popup's own type size.
template <class P> P* makePopup(const char* name, int points) {
    auto* p = new P;
    p->setObjectName(QLatin1String(name));
    p->setFocusPolicy(kKeyboardOnlyFocus);
    setPointSize(p, points);
    return p;
}

QCheckBox* makeCheck(const char* name, const QString& caption, int points) {
    auto* c = new QCheckBox(caption);
    c->setObjectName(QLatin1String(name));
    c->setFocusPolicy(kKeyboardOnlyFocus);
    setPointSize(c, points);
    return c;
}

// Parented to the window, so the timer goes when the window goes. It is only made, not started:
// Timer1 is started right after, and refdir_timer is not started in this file. Qt::PreciseTimer
// keeps the period to the millisecond.
QTimer* makeTimer(QObject* owner, const char* name, int periodMs, bool singleShot) {
    auto* t = new QTimer(owner);
    t->setObjectName(QLatin1String(name));
    t->setInterval(periodMs);
    t->setSingleShot(singleShot);
    t->setTimerType(Qt::PreciseTimer);
    return t;
}

// Rich text pasted or dropped in arrives as plain text. With no horizontal scroll bar, long lines
// must wrap inside the width.
QTextEdit* makeTextArea(const char* name, int points) {
    auto* t = new QTextEdit;
    t->setObjectName(QLatin1String(name));
    t->setAcceptRichText(false);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setPointSize(t, points);
    return t;
}

// Only the Base role changes, which text areas fill their text region with. Color is a packed RGB
// number turned into a QColor.
void setBackground(QWidget* w, Color color) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(color));
    w->setPalette(pal);
}

} // namespace

// Every control is given in the form's content coordinates and stored with its lock letters;
// layoutContent() recomputes its geometry from this record on each resize. PagePanel1 must already
// be assigned before any call, because its pages are read here.
template <class W>
W* Controlwin::place(W* widget, QWidget* parent, int left, int top, int width, int height,
                     const char* locks) {
    QPoint origin(0, 0);
    // Pages sit 94 px down in the content. For example, curdirdis at design (356,165) goes at
    // (356,71) on page 1. Any other parent, m_content and PagePanel1 included, is taken to start
    // at (0,0).
    if (parent == PagePanel1->page(0) || parent == PagePanel1->page(1))
        origin = QPoint(0, 94);
    else if (parent == GroupBox2)
        origin = QPoint(9, 28);
    widget->setParent(parent);
    const QString l = QLatin1String(locks);
    // Each of L, T, R and B in locks ties that edge of the control to the same edge of the
    // content; layoutContent() reads the four flags.
    m_placements.push_back({widget, QRect(left, top, width, height), origin, l.contains(QLatin1Char('L')),
                            l.contains(QLatin1Char('T')), l.contains(QLatin1Char('R')),
                            l.contains(QLatin1Char('B'))});
    // The first geometry is the design rectangle as it is; stretching waits for layoutContent().
    widget->setGeometry(QRect(QPoint(left, top) - origin, QSize(width, height)));
    return widget;
}

void Controlwin::Layout() {
    // The menu bar comes from a shared instance and is reparented into this window, so it sits
    // above the content rather than being laid out in it.
    auto* bar = Menu::instance();
    bar->setParent(this);
    m_menuBar = bar;
    setWindowTitle(QStringLiteral(" ZIRPrompter Control"));
    // CustomizeWindowHint drops the default decorations, so the window asks only for a title bar
    // and a minimise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // The content area starts below the bar. The window is sized so the content gets exactly
    // kDesignWidth by kDesignHeight.
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, kDesignWidth, barHeight);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("content"));
    m_content->setGeometry(0, barHeight, kDesignWidth, kDesignHeight);
    resize(kDesignWidth, kDesignHeight + barHeight);
    // The minimum keeps the content at least kUserWidth wide and 64 px tall under the bar.
    setMinimumSize(kUserWidth, 64 + barHeight);
    setMaximumHeight(32000 + barHeight);
}

// The order is fixed. _CreateControls0 makes PagePanel1, which every later place() reads.
// _CreateControls1 sets tab order across controls from both parts. fitCaptions runs last so it
// sees every caption.
void Controlwin::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    // Measured against this platform's font, not the one the form was laid
    // out for: a caption too wide for its control gets smaller type.
    fitCaptions(m_content);
}

// Controls 1 to 30.
void Controlwin::_CreateControls0() {
    // Two pages. With all four locks the panel grows in both directions with the window.
    PagePanel1 = new PagePanel(2);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    place(PagePanel1, m_content, 0, 94, 586, 395, "LTRB");
    QWidget* page1 = PagePanel1->page(0);
    QWidget* page2 = PagePanel1->page(1);

    // A long folder path wraps onto a second line in 9 px type instead of being cut off.
    curdirdis = place(makeLabel("curdirdis", QString(), Qt::AlignLeft), page1, 356, 165, 201, 24, "LT");
    curdirdis->setWordWrap(true);
    setPointSize(curdirdis, 9);

    choosedir_bt = place(makeBevel("choosedir_bt", QStringLiteral("Choose Source Directory"), 12), page1, 353,
                         142, 226, 22, "LT");
    connect(choosedir_bt, &QPushButton::clicked, this, &Controlwin::choosedir_bt_Action);

    Separator1 = place(new Separator, page1, 7, 133, 219, 4, "LT");
    Separator1->setObjectName(QStringLiteral("Separator1"));

    // Size 0 leaves the popup's own type size; fitCaptions can still shrink it later.
    EdFilterPop = place(makePopup<PopupMenu>("EdFilterPop", 0), page1, 397, 194, 182, 20, "LT");
    connect(EdFilterPop, &PopupMenu::Change, this, &Controlwin::EdFilterPop_Change);

    edfilterlabel = place(makeLabel("edfilterlabel", QStringLiteral("Filter:"), Qt::AlignLeft), page1, 354,
                          195, 44, 20, "LT");

    // The locks LTB keep the width fixed and stretch only the height. Column 1 holds a script name
    // and column 2 its place; Clear All reads both.
    rundownlist = place(new ListBox(4, QStringLiteral("20,400,*,0"), true), page1, 8, 166, 219, 208, "LTB");
    rundownlist->setObjectName(QStringLiteral("rundownlist"));
    setPointSize(rundownlist, 12);
    // The list calls these handlers and takes their bool result. Both paint handlers return false,
    // so the list still draws the row itself.
    rundownlist->CellBackgroundPaint = [this](QPainter& g, const QRect& r, int row, int col) {
        return rundownlist_CellBackgroundPaint(g, r, row, col);
    };
    // Backspace in this list removes the chosen order row.
    rundownlist->KeyDown = [this](const QString& key) { return rundownlist_KeyDown(key); };
    connect(rundownlist, &ListBox::GotFocus, this, &Controlwin::rundownlist_GotFocus);
    connect(rundownlist, &ListBox::DoubleClick, this, &Controlwin::rundownlist_DoubleClick);
    // The handler runs pending events before the list handles the click, then returns false.
    rundownlist->MouseDown = [this](int x, int y) { return rundownlist_MouseDown(x, y); };
    connect(rundownlist, &ListBox::Change, this, &Controlwin::rundownlist_Change);
    connect(rundownlist, &ListBox::LostFocus, this, &Controlwin::rundownlist_LostFocus);
    // Queued, so a row that is only being moved is back before the check.
    connect(
        rundownlist->model(), &QAbstractItemModel::rowsRemoved, this, [this] { rundownlist_RowsRemoved(); },
        Qt::QueuedConnection);

    // In the Database system type each row holds a script slug and its ID, the ID keying dirdict.
    dirlist = place(new ListBox(2, QStringLiteral("*,0"), false), page1, 353, 222, 226, 236, "LTRB");
    dirlist->setObjectName(QStringLiteral("dirlist"));
    setPointSize(dirlist, 12);
    dirlist->CellBackgroundPaint = [this](QPainter& g, const QRect& r, int row, int col) {
        return dirlist_CellBackgroundPaint(g, r, row, col);
    };
    connect(dirlist, &ListBox::GotFocus, this, &Controlwin::dirlist_GotFocus);
    connect(dirlist, &ListBox::DoubleClick, this, &Controlwin::dirlist_DoubleClick);
    dirlist->MouseDown = [this](int x, int y) { return dirlist_MouseDown(x, y); };
    connect(dirlist, &ListBox::Change, this, &Controlwin::dirlist_Change);
    connect(dirlist, &ListBox::LostFocus, this, &Controlwin::dirlist_LostFocus);

    // The tooltip names the shortcut. BevelButton1_Open sets a caption that names it too.
    BevelButton1 =
        place(makeBevel("BevelButton1", QStringLiteral("<- Add"), 11), page1, 233, 136, 110, 40, "LT");
    BevelButton1->setToolTip(QStringLiteral("Command-A"));
    connect(BevelButton1, &QPushButton::clicked, this, &Controlwin::BevelButton1_Action);

    // With only L and B locks the button keeps its size and follows the bottom edge. If the
    // content grows 100 px taller, it moves from y 458 to 558.
    BevelButton2 =
        place(makeBevel("BevelButton2", QStringLiteral("Remove"), 12), page1, 7, 458, 143, 22, "LB");
    connect(BevelButton2, &QPushButton::clicked, this, &Controlwin::BevelButton2_Action);

    BevelButton3 =
        place(makeBevel("BevelButton3", QStringLiteral("Clear All"), 12), page1, 151, 458, 76, 22, "LB");
    connect(BevelButton3, &QPushButton::clicked, this, &Controlwin::BevelButton3_Action);

    runlistbt =
        place(makeBevel("runlistbt", QStringLiteral("Start Prompting"), 12), page1, 7, 143, 160, 22, "LT");
    connect(runlistbt, &QPushButton::clicked, this, &Controlwin::runlistbt_Action);

    shiftupbt = place(makeBevel("shiftupbt", QStringLiteral("Shift Up"), 12), page1, 7, 434, 110, 22, "LB");
    connect(shiftupbt, &QPushButton::clicked, this, &Controlwin::shiftupbt_Action);

    BevelButton4 =
        place(makeBevel("BevelButton4", QStringLiteral("Shift Down"), 12), page1, 117, 434, 110, 22, "LB");
    connect(BevelButton4, &QPushButton::clicked, this, &Controlwin::BevelButton4_Action);

    // Edit_bt stays disabled until a row is chosen in either list; the lists' Change handlers
    // enable it.
    Edit_bt = place(makeBevel("Edit_bt", QStringLiteral("Edit Script"), 11), page1, 233, 378, 110, 22, "LT");
    Edit_bt->setEnabled(false);
    connect(Edit_bt, &QPushButton::clicked, this, &Controlwin::Edit_bt_Action);

    BevelButton5 =
        place(makeBevel("BevelButton5", QStringLiteral("<- Add @ End"), 11), page1, 233, 175, 110, 40, "LT");
    BevelButton5->setToolTip(QStringLiteral("Command-E"));
    connect(BevelButton5, &QPushButton::clicked, this, &Controlwin::BevelButton5_Action);

    BevelButton6 =
        place(makeBevel("BevelButton6", QStringLiteral("<- Replace"), 11), page1, 233, 222, 110, 40, "LT");
    BevelButton6->setToolTip(QStringLiteral("Command-R"));
    connect(BevelButton6, &QPushButton::clicked, this, &Controlwin::BevelButton6_Action);

    BevelButton7 = place(makeBevel("BevelButton7", QStringLiteral("Refresh Directory"), 12), page1, 354, 458,
                         225, 22, "LRB");
    connect(BevelButton7, &QPushButton::clicked, this, &Controlwin::BevelButton7_Action);

    // BevelButton8 is enabled only while the source list has the focus.
    BevelButton8 =
        place(makeBevel("BevelButton8", QStringLiteral("<- Add All"), 11), page1, 232, 305, 110, 31, "LT");
    BevelButton8->setEnabled(false);
    BevelButton8->setToolTip(QStringLiteral("Command-T"));
    connect(BevelButton8, &QPushButton::clicked, this, &Controlwin::BevelButton8_Action);

    Jumpbt = place(makeBevel("Jumpbt", QStringLiteral("Jump to Item"), 24), page1, 7, 377, 220, 55, "LB");
    connect(Jumpbt, &QPushButton::clicked, this, &Controlwin::Jumpbt_Action);

    // Hidden at start, and only 13 px tall.
    showday = place(makePopup<kdpopmenu>("showday", 12), page1, 231, 406, 115, 13, "LT");
    showday->setVisible(false);
    connect(showday, &PopupMenu::Change, this, &Controlwin::showday_Change);

    showtime = place(makePopup<kdpopmenu>("showtime", 12), page1, 242, 428, 100, 21, "LT");
    showtime->setVisible(false);
    connect(showtime, &PopupMenu::Change, this, &Controlwin::showtime_Change);

    Separator2 = place(new Separator, page1, 353, 134, 219, 4, "LT");
    Separator2->setObjectName(QStringLiteral("Separator2"));

    StaticText3 = place(makeLabel("StaticText3", QStringLiteral("Prompting Order"), Qt::AlignHCenter), page1,
                        8, 101, 218, 28, "LT");
    setPointSize(StaticText3, 24);
    StaticText4 = place(makeLabel("StaticText4", QStringLiteral("Source File List"), Qt::AlignHCenter), page1,
                        355, 103, 218, 28, "LT");
    setPointSize(StaticText4, 24);

    LoopBox = place(makeCheck("LoopBox", QStringLiteral("Loop"), 12), page1, 169, 143, 56, 20, "LT");

    timepop = place(makePopup<PopupMenu>("timepop", 12), page1, 353, 167, 226, 20, "LT");
    connect(timepop, &PopupMenu::Change, this, &Controlwin::timepop_Change);

    // Hidden at start. With Tab changing focus, Tab moves on instead of typing a tab character
    // into the text.
    clipsub1 = place(makeTextArea("clipsub1", 12), page1, 229, 95, 80, 22, "LT");
    clipsub1->setVisible(false);
    clipsub1->setTabChangesFocus(true);
    setBackground(clipsub1, 0xFFFFFF);

    // The grid starts with 19 columns and no rows, and only a click gives it the focus. If the
    // named font is missing, Qt substitutes another family at the same 14 px size.
    rundown = place(new CGridSort, page2, 9, 184, 566, 294, "LTRB");
    rundown->setObjectName(QStringLiteral("rundown"));
    rundown->setCols(19);
    rundown->setRows(0);
    rundown->setSelectionColor(0x8594C5);
    rundown->setCellColors(0xFFFFFF, 0xFFFFFF);
    rundown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rundown->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont gridFont(QStringLiteral("Geneva"));
    gridFont.setPixelSize(14);
    rundown->setFont(gridFont);
    rundown->setFocusPolicy(Qt::ClickFocus);
    // Both built-in click handlers are off; the window supplies its own header click handler just
    // below.
    rundown->HandleColumnHeaderClicks = false;
    rundown->HandleCornerButtonClicks = false;
    connect(rundown, &CGridSort::ControlCreated, this, &Controlwin::rundown_ControlCreated);
    rundown->ColumnHeaderMouseClick = [this](int column) { return rundown_ColumnHeaderMouseClick(column); };

    RDMpop = place(makePopup<PopupMenu>("RDMpop", 12), page2, 9, 101, 226, 22, "LT");
    connect(RDMpop, &PopupMenu::Change, this, &Controlwin::RDMpop_Change);
}

// Controls 31 to 60.
void Controlwin::_CreateControls1() {
    QWidget* page1 = PagePanel1->page(0);
    QWidget* page2 = PagePanel1->page(1);

    // These popups sit on the second page, whose controls are offset by the same 94 px as page 1.
    rdspop = place(makePopup<PopupMenu>("rdspop", 12), page2, 9, 126, 226, 20, "LT");
    connect(rdspop, &PopupMenu::Change, this, &Controlwin::rdspop_Change);
    rdpop = place(makePopup<PopupMenu>("rdpop", 12), page2, 9, 152, 226, 20, "LT");
    connect(rdpop, &PopupMenu::Change, this, &Controlwin::rdpop_Change);
    Daypop = place(makePopup<PopupMenu>("Daypop", 12), page1, 353, 139, 226, 22, "LT");
    connect(Daypop, &PopupMenu::Change, this, &Controlwin::Daypop_Change);

    // These labels are hidden and used only to hold IDs as text.
    rdsfolderid = place(makeLabel("rdsfolderid", QString(), Qt::AlignRight), page2, 475, 101, 100, 20, "LT");
    rdsfolderid->setVisible(false);
    rdmfolderid = place(makeLabel("rdmfolderid", QString(), Qt::AlignRight), page2, 307, 103, 100, 20, "LT");
    rdmfolderid->setVisible(false);
    rdid = place(makeLabel("rdid", QString(), Qt::AlignRight), page2, 475, 152, 100, 20, "LT");
    rdid->setVisible(false);

    runlistbt2 =
        place(makeBevel("runlistbt2", QStringLiteral("Start Prompting"), 12), page2, 244, 101, 160, 22, "LT");
    connect(runlistbt2, &QPushButton::clicked, this, &Controlwin::runlistbt2_Action);
    Jumpbt2 = place(makeBevel("Jumpbt2", QStringLiteral("Jump to Item"), 24), page2, 243, 126, 229, 52, "LT");
    connect(Jumpbt2, &QPushButton::clicked, this, &Controlwin::Jumpbt2_Action);
    LoopBox2 = place(makeCheck("LoopBox2", QStringLiteral("Loop"), 12), page2, 416, 101, 56, 20, "LT");

    // New_bt stays disabled until the source list gets the focus.
    New_bt = place(makeBevel("New_bt", QStringLiteral("New Script"), 11), page1, 233, 353, 110, 22, "LT");
    New_bt->setEnabled(false);
    connect(New_bt, &QPushButton::clicked, this, &Controlwin::New_bt_Action);
    BevelButton9 =
        place(makeBevel("BevelButton9", QStringLiteral("Remove"), 11), page1, 233, 261, 110, 31, "LT");
    BevelButton9->setToolTip(QStringLiteral("DEL"));
    connect(BevelButton9, &QPushButton::clicked, this, &Controlwin::BevelButton9_Action);

    syscntrl_cb =
        place(makeCheck("syscntrl_cb", QStringLiteral("System Control"), 10), page2, 481, 102, 93, 20, "LT");
    connect(syscntrl_cb, &QCheckBox::toggled, this, &Controlwin::syscntrl_cb_Action);

    // Placed on m_content rather than a page, so the paging buttons show whichever page is up.
    PushButton1 =
        place(makePush("PushButton1", QStringLiteral("Page Up"), 10), m_content, 152, 15, 70, 30, "LT");
    connect(PushButton1, &QPushButton::clicked, this, &Controlwin::PushButton1_Action);

    GroupBox2 = new QGroupBox(QStringLiteral("Speed"));
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    setPointSize(GroupBox2, 9);
    place(GroupBox2, m_content, 9, 28, 46, 45, "LT");
    // Design (20,43) minus GroupBox2's origin (9,28) sets it at (11,15) inside the box.
    speeddis =
        place(makeLabel("speeddis", QStringLiteral("1"), Qt::AlignRight), GroupBox2, 20, 43, 26, 20, "LT");
    setPointSize(speeddis, 18);
    speeddis->setAutoFillBackground(false);

    StaticText1 = place(makeLabel("StaticText1", QStringLiteral("(space bar to pause/start)"), Qt::AlignLeft),
                        m_content, 9, 76, 209, 20, "LT");
    setPointSize(StaticText1, 10);

    // 20 px bold status text that takes mouse clicks through its MouseDown signal.
    Statustext = place(makeLabel("Statustext", QStringLiteral("Paused"), Qt::AlignHCenter), m_content, 11, 0,
                       129, 26, "LT");
    setPointSize(Statustext, 20, true);
    Statustext->setTextColor(0xED181E);
    connect(Statustext, &Label::MouseDown, this, [this](int x, int y) { Statustext_MouseDown(x, y); });

    // Repeats every 500 ms from the moment the form is built.
    Timer1 = makeTimer(this, "Timer1", 500, false);
    connect(Timer1, &QTimer::timeout, this, &Controlwin::Timer1_Action);
    Timer1->start();
    // Set to 10 s and repeating, but not started here.
    refdir_timer = makeTimer(this, "refdir_timer", 10000, false);
    connect(refdir_timer, &QTimer::timeout, this, &Controlwin::refdir_timer_Action);

    PushButton2 =
        place(makePush("PushButton2", QStringLiteral("Page Dwn"), 10), m_content, 152, 51, 70, 30, "LT");
    connect(PushButton2, &QPushButton::clicked, this, &Controlwin::PushButton2_Action);

    // Read only, so the operator cannot type into what is shown as on air.
    curfile_dis = place(makeTextArea("curfile_dis", 24), m_content, 244, 21, 331, 61, "LT");
    curfile_dis->setReadOnly(true);
    // Centred as a document default, which every text set later keeps; the
    // alignment of a paragraph would go with the first text replaced.
    QTextOption centred = curfile_dis->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    curfile_dis->document()->setDefaultTextOption(centred);
    curfile_dis->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    curfile_dis->setTabChangesFocus(false);
    setBackground(curfile_dis, 0xF6FF00);

    SwitchSys_bt = place(makeBevel("SwitchSys_bt", QStringLiteral("Switch Systems"), 11), m_content, 481, 3,
                         93, 18, "LT");
    SwitchSys_bt->setVisible(false);
    connect(SwitchSys_bt, &QPushButton::clicked, this, &Controlwin::SwitchSys_bt_Action);

    PushButton3 = place(makePush("PushButton3", QStringLiteral("test render one"), 12), m_content, 349, 1,
                        110, 20, "LT");
    PushButton3->setVisible(false);
    connect(PushButton3, &QPushButton::clicked, this, &Controlwin::PushButton3_Action);

    StaticText2 = place(makeLabel("StaticText2", QStringLiteral("Now Showing:"), Qt::AlignLeft), m_content,
                        242, 1, 100, 20, "LT");
    setPointSize(StaticText2, 12);

    // Hidden labels holding the chosen master and sub folder IDs. The database lists read them
    // through text(), so they must hold an ID before a folder is listed.
    mfolderid = place(makeLabel("mfolderid", QString(), Qt::AlignLeft), m_content, 349, 85, 22, 20, "LT");
    setPointSize(mfolderid, 12);
    mfolderid->setVisible(false);
    sfolderid = place(makeLabel("sfolderid", QString(), Qt::AlignLeft), m_content, 377, 85, 22, 20, "LT");
    setPointSize(sfolderid, 12);
    sfolderid->setVisible(false);

    // The relay link's socket, reconnect and poll timers belong to it; the
    // window keeps the lamp and obeys the lines.
    relaylink = new RelayLink(this);
    // These are plain pointers to the link's own socket and timers; the link keeps ownership and
    // deletes them.
    relaylink->setObjectName(QStringLiteral("relaylink"));
    relaysock = relaylink->relaysock;
    recon = relaylink->recon;
    RelayTimer = relaylink->RelayTimer;
    // Link up and down drive the window's handlers. The lamp relaycon_dis, made below, starts
    // hidden.
    connect(relaylink, &RelayLink::linkUp, this, &Controlwin::relaysock_Connected);
    connect(relaylink, &RelayLink::linkDown, this, &Controlwin::relaysock_Error);
    // Each line the link delivers is turned into command text by relayText and run by docommand.
    relaylink->setLineHandler([this](const QByteArray& line) {
        docommand(relayText(line));
        // The window went while the line ran: the pass stops.
        return Controlwin::exists();
    });

    relaycon_dis = place(new RectangleShape, m_content, 0, 0, 8, 9, "LT");
    relaycon_dis->setObjectName(QStringLiteral("relaycon_dis"));
    relaycon_dis->setVisible(false);

    // The reconnect timer is the link's, but its timeout runs the window's recon_Action.
    connect(recon, &QTimer::timeout, this, &Controlwin::recon_Action);

    LittleArrows1 = place(new UpDownArrows, m_content, 59, 38, 32, 32, "LT");
    LittleArrows1->setObjectName(QStringLiteral("LittleArrows1"));
    connect(LittleArrows1, &UpDownArrows::Up, this, &Controlwin::LittleArrows1_Up);
    connect(LittleArrows1, &UpDownArrows::Down, this, &Controlwin::LittleArrows1_Down);

    // Keyboard focus order within each parent.
    setTabOrder(PushButton1, PushButton2);
    setTabOrder(curdirdis, EdFilterPop);
    setTabOrder(EdFilterPop, rundownlist);
    setTabOrder(rundownlist, dirlist);
    setTabOrder(dirlist, LoopBox);
    setTabOrder(LoopBox, timepop);
    setTabOrder(timepop, clipsub1);
    setTabOrder(clipsub1, rundown);
    setTabOrder(rundown, RDMpop);
    setTabOrder(RDMpop, rdspop);
    setTabOrder(rdspop, rdpop);
    setTabOrder(rdpop, Daypop);
    setTabOrder(Daypop, runlistbt2);
    setTabOrder(runlistbt2, LoopBox2);
    setTabOrder(LoopBox2, syscntrl_cb);
}

// Control 61.
void Controlwin::_CreateControls2() {
    // The poll timer is the relay link's; it runs from the link's creation.
    m_relayFailureBox = std::make_unique<CountingBox>(
        [](int n) { return QStringLiteral("%1 more commands from the server failed after it.").arg(n); });
    // Each box takes a function that turns a count into its follow-on line. connectNotMade uses
    // report()'s count: with 3, the log line ends "(3 since the message)".
    m_unreadScriptBox = std::make_unique<CountingBox>([](int n) {
        return QStringLiteral("%1 more stories could not be read from the database after it.").arg(n);
    });
    m_rundownLoadBox = std::make_unique<CountingBox>(
        [](int n) { return QStringLiteral("%1 more rundown loads failed after it.").arg(n); });
    m_folderReadBox = std::make_unique<CountingBox>(
        [](int n) { return QStringLiteral("%1 more reads of the rundown folders failed after it.").arg(n); });
    m_skipWriteBox = std::make_unique<CountingBox>(
        [](int n) { return QStringLiteral("%1 more skips could not be written after it.").arg(n); });
    m_connectBox = std::make_unique<CountingBox>(
        [](int n) { return QStringLiteral("%1 more connects failed after it.").arg(n); });
    m_scriptFolderReadBox = std::make_unique<CountingBox>(
        [](int n) { return QStringLiteral("%1 more reads of the script folders failed after it.").arg(n); });
    // Made last. connectNotMade, onceAnswering and connectMade all go through it, so they must not
    // run before the form exists.
    m_answerRetries = std::make_unique<AnswerRetries>();
}

void Controlwin::layoutContent() {
    // A resize that comes before Layout() has made the content has nothing to lay out.
    if (!m_content)
        return;
    // With no menu bar the content starts at the top of the window.
    const int barHeight = m_menuBar ? m_menuBar->height() : 0;
    m_content->setGeometry(0, barHeight, width(), height() - barHeight);
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), barHeight);
    // These are the offsets from the design size. If the content is 100 px wider than
    // kDesignWidth, dx is 100. If it is narrower, dx is negative.
    const int dx = m_content->width() - kDesignWidth;
    const int dy = m_content->height() - kDesignHeight;
    for (const Placement& p : m_placements) {
        QRect r = p.design;
        // With L and R locks the control stretches: dirlist grows from 226 to 326 wide for a dx of
        // 100, and never goes below 0. With R alone it keeps its width and moves right. With L
        // alone, or neither, it stays where it is.
        if (p.left && p.right)
            r.setWidth(std::max(0, r.width() + dx));
        else if (p.right)
            r.translate(dx, 0);
        // T and B work the same way vertically. BevelButton7, locked LRB, widens and also follows
        // the bottom.
        if (p.top && p.bottom)
            r.setHeight(std::max(0, r.height() + dy));
        else if (p.bottom)
            r.translate(0, dy);
        // Each pass starts again from the design rectangle, so repeated resizes never build up
        // error. The result is turned back into the parent's coordinates.
        p.widget->setGeometry(r.translated(-p.parentOrigin));
    }
}
