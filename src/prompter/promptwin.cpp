/*
 * Builds and runs the main prompter window, which instance() creates once and shows.
 * CreateControls makes the controls through prompterlayout, registers with the anchoring those
 * that follow the right edge or the width, and binds the prompt field's paint, overlay and wheel
 * handlers to this window. A 100 ms timer sets the shared clock. When the shown second changes,
 * the timer updates this window's clock and the clocks of the second and third windows that are
 * visible. Keys go out through the keydown hook. g_promptwin is cleared on close or deletion, so
 * the next instance() makes a new window.
 */
#include "prompter/promptwin.h"

#include "app/globals.h"
#include "platform/clock.h"
#include "prompter/clocktext.h"
#include "prompter/pausesign.h"
#include "prompter/prompterhooks.h"
#include "prompter/prompterlayout.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/textdraw.h"
#include "script/scriptpreparer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {
// The one main window: null before the first instance() call, and null again once the window is
// closed or destroyed.
PromptWin* g_promptwin = nullptr;
}

// The new window is shown before Event_Open is called on it.
PromptWin* PromptWin::instance() {
    if (!g_promptwin) {
        g_promptwin = new PromptWin;
        g_promptwin->show();
        g_promptwin->Event_Open();
    }
    return g_promptwin;
}

bool PromptWin::exists() {
    return g_promptwin != nullptr;
}

// The anchoring is given the design size, the size for which the geometries in CreateControls are
// set.
PromptWin::PromptWin()
    : m_anchors(QSize(prompterlayout::kWidth, prompterlayout::kHeight)),
      m_preparer(std::make_unique<script::ScriptPreparer>()) {
    // Closing deletes the window, which is why both the destructor and closeEvent clear
    // g_promptwin.
    setAttribute(Qt::WA_DeleteOnClose);
    prompterlayout::applyWindowDesign(this, QStringLiteral("ZIR Prompt"), true);
    CreateControls();
}

PromptWin::~PromptWin() {
    if (g_promptwin == this)
        g_promptwin = nullptr;
}

// CreateControls runs in the constructor while mymirror is still 0, so the *_Open handlers start
// the header canvases unmirrored. They copy the flag once and do not follow later changes to it.
void PromptWin::CreateControls() {
    using namespace prompterlayout;
    Rectangle1 = headerBar(this, QRect(0, 0, 640, 46));
    m_anchors.add(Rectangle1, Anchoring::Left | Anchoring::Top | Anchoring::Right);

    // At 100 ms, a change of second reaches the clocks within a tenth of a second.
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &PromptWin::Timer1_Action);
    Timer1->start();

    curfile_dis = nameCanvas(this, QRect(201, 5, 329, 32));
    m_anchors.add(curfile_dis, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    curfile_dis_Open();

    timefield = clockCanvas(this, QRect(20, 3, 176, 34));
    timefield_Open();

    // Line1 is not anchored; Event_Resized sets its width to the window's width instead.
    Line1 = new HeaderLine(this, 2, 43, 640, 45, Qt::white);

    Canvas1 = promptField(this);
    Canvas1->Paint = [this](QPainter& g) { Canvas1_Paint(g); };
    // The region must cover what Canvas1_Paint draws. Otherwise a present would move the outline
    // along with the scrolled strips instead of painting it again. With no border it is empty, so
    // a present paints only what changed.
    Canvas1->OverlayRegion = [this] {
        return Globals::showborder
                   ? textdraw::outlineRegion(1, 1, Canvas1->width() - 1, Canvas1->height() - 1, 1)
                   : QRegion();
    };
    Canvas1->MouseWheel = [this](int x, int y, int dx, int dy) { return Canvas1_MouseWheel(x, y, dx, dy); };
    Canvas1_Open();

    Pointer = readingPointer(this);
    m_anchors.add(Pointer, Anchoring::Top | Anchoring::Right);

    readbar = readBar(this);
    m_anchors.add(readbar, Anchoring::Top | Anchoring::Right | Anchoring::Bottom);
    barlabel = barLabel(this);
    m_anchors.add(barlabel, Anchoring::Top | Anchoring::Right);

    // Nothing writes the log field; it stays hidden below the window's edge.
    logfield = new QPlainTextEdit(this);
    logfield->setGeometry(20, 492, 608, 195);
    logfield->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    logfield->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont logFont = QApplication::font();
    logFont.setPointSize(12);
    logfield->setFont(logFont);
    logfield->hide();

    speedfield = speedCanvas(this);
    m_anchors.add(speedfield, Anchoring::Top | Anchoring::Right);
    speedfield_Open();

    PauseCanvas = pauseSign(this);
    PauseCanvas->Paint = [this](QPainter& g) { PauseCanvas_Paint(g); };
}

// Calling the other windows' instance() creates them, hidden, the first time the second changes.
void PromptWin::Timer1_Action() {
    Globals::mydate = platform::Clock::instance().now();
    const QString clock = clocktext::clockText(Globals::mydate.time());
    // The clocks are redrawn only when the second changes.
    if (clock == Globals::curtime)
        return;
    Globals::curtime = clock;
    const QString shown = clocktext::shownText(clock, Globals::ClockOnOFF);
    // All three windows get the same text, already passed through the ClockOnOFF setting.
    timefield->update(shown);
    if (Promptwin2::instance()->isVisible())
        Promptwin2::instance()->timefield->update(shown);
    if (Promptwin3::instance()->isVisible())
        Promptwin3::instance()->timefield->update(shown);
}

void PromptWin::curfile_dis_Open() {
    curfile_dis->mirror = mymirror;
}

void PromptWin::timefield_Open() {
    timefield->mirror = mymirror;
}

void PromptWin::Canvas1_Open() {}

void PromptWin::Canvas1_Paint(QPainter& g) {
    if (!Globals::showborder)
        return;
    // A background of exactly 0x000000 gets a white outline; any other background gets a black
    // one.
    const QColor outline = BackColor() == 0x000000 ? Qt::white : Qt::black;
    textdraw::drawOutline(g, 1, 1, Canvas1->width() - 1, Canvas1->height() - 1, outline, 1);
}

// Each notch moves 150 in the opposite direction: deltaY 1 gives jump(-150) and deltaY -2 gives
// jump(300). Returning false leaves the turn to the window as well.
bool PromptWin::Canvas1_MouseWheel(int, int, int, int deltaY) {
    jump(deltaY * -150);
    return false;
}

void PromptWin::speedfield_Open() {
    speedfield->mirror = mymirror;
}

void PromptWin::PauseCanvas_Paint(QPainter& g) {
    // The colour passed is the palette's Window colour, which applyWindowDesign set to black.
    pausesign::paint(g, PauseCanvas->size(), palette().color(QPalette::Window));
}

// This always returns false, so keyPressEvent marks every key as ignored after the hook has seen
// it.
bool PromptWin::Event_KeyDown(const QString& key) {
    if (prompter::hooks().keydown)
        prompter::hooks().keydown(key);
    return false;
}

void PromptWin::Event_Resized() {
    Line1->setLineWidth(width());
}

void PromptWin::keyPressEvent(QKeyEvent* event) {
    if (!Event_KeyDown(prompterlayout::keyFrom(event)))
        event->ignore();
}

void PromptWin::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, so the window has its new size before the anchoring compares
    // sizes.
    AsyncDragWindow::resizeEvent(event);
    // Qt also reports the first layout as a resize; only a real change counts.
    if (m_anchors.resized(size()))
        Event_Resized();
}

void PromptWin::closeEvent(QCloseEvent* event) {
    AsyncDragWindow::closeEvent(event);
    // The base class may refuse the close. Only an accepted close clears the pointer here, so
    // exists() turns false at once rather than only at deletion.
    if (event->isAccepted() && g_promptwin == this)
        g_promptwin = nullptr;
}
