/*
 * Builds and runs the parts shared by the further prompter windows. The constructor stores the
 * getter slot and the window's look, and the subclass constructor then calls CreateControls.
 * CreateControls makes the header, field, pointer, speed field and pause sign, registers the
 * controls that must follow the window's edges with the anchoring, and routes painting of the
 * field and the sign back into this class. Resizes go through the anchoring to controlsResized,
 * and keys go to the prompter hooks. Closing or destroying the window clears the getter slot, but
 * only while the slot still points at this window.
 */
#include "prompter/furtherpromptwin.h"

#include "app/globals.h"
#include "prompter/pausesign.h"
#include "prompter/prompterhooks.h"
#include "prompter/prompterlayout.h"
#include "prompter/textdraw.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

// The anchoring is built for the design size, so anchored controls keep their distances to the
// edges of that size.
FurtherPromptWin::FurtherPromptWin(FurtherPromptWin*& instanceSlot, const Look& look)
    : m_anchors(QSize(prompterlayout::kWidth, prompterlayout::kHeight)), m_instanceSlot(instanceSlot),
      m_look(look) {
    // Closing deletes the window, so the destructor runs and the getter builds a new window next
    // time.
    setAttribute(Qt::WA_DeleteOnClose);
    prompterlayout::applyWindowDesign(this, QString(), look.minimiseBox);
}

FurtherPromptWin::~FurtherPromptWin() {
    // Checking the slot first means a newer window already stored there is not lost.
    if (m_instanceSlot == this)
        m_instanceSlot = nullptr;
}

void FurtherPromptWin::CreateControls() {
    using namespace prompterlayout;
    Rectangle1 = headerBar(this, QRect(0, -2, 670, 46));
    // Anchored left, top and right, so the header stretches with the window's width.
    m_anchors.add(Rectangle1, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    curfile_dis = nameCanvas(this, QRect(184, 6, 376, 32));
    m_anchors.add(curfile_dis, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    timefield = clockCanvas(this, QRect(20, 4, 152, 34));
    Line1 = new HeaderLine(this, 0, 43, 659, 43, m_look.headerLine);
    Canvas1 = promptField(this);
    Canvas1->Paint = [this](QPainter& g) { Canvas1_Paint(g); };
    // Tells the field which pixels the outline covers, so scrolling does not move those pixels
    // along with the text.
    Canvas1->OverlayRegion = [this] {
        return Globals::showborder
                   ? textdraw::outlineRegion(0, 0, Canvas1->width(), Canvas1->height(), m_look.outlinePen)
                   : QRegion();
    };
    Pointer1 = readingPointer(this);
    // Top and right anchoring keeps the pointer at its distance from the right edge.
    m_anchors.add(Pointer1, Anchoring::Top | Anchoring::Right);
    speedfield = speedCanvas(this);
    m_anchors.add(speedfield, Anchoring::Top | Anchoring::Right);
    // The pause sign is made after these controls, so it lies above them.
    addOwnControls();
    PauseCanvas = pauseSign(this);
    PauseCanvas->Paint = [this](QPainter& g) { PauseCanvas_Paint(g); };
    // timefield_Open is the subclass's, which is reachable here because the subclass constructor
    // makes this call.
    curfile_dis_Open();
    timefield_Open();
    speedfield_Open();
}

void FurtherPromptWin::curfile_dis_Open() {
    curfile_dis->mirror = mymirror;
}

void FurtherPromptWin::Canvas1_Paint(QPainter& g) {
    // With no border, the field paints nothing of its own over the strips.
    if (!Globals::showborder)
        return;
    textdraw::drawOutline(g, 0, 0, Canvas1->width(), Canvas1->height(), outlineColour(), m_look.outlinePen);
}

void FurtherPromptWin::speedfield_Open() {
    speedfield->mirror = mymirror;
}

void FurtherPromptWin::PauseCanvas_Paint(QPainter& g) {
    // The sign is cleared with the window's own background colour.
    pausesign::paint(g, PauseCanvas->size(), palette().color(QPalette::Window));
}

bool FurtherPromptWin::Event_KeyDown(const QString& key) {
    if (prompter::hooks().keydown)
        prompter::hooks().keydown(key);
    // The result is always false, so keyPressEvent marks every key as ignored.
    return false;
}

void FurtherPromptWin::keyPressEvent(QKeyEvent* event) {
    if (!Event_KeyDown(prompterlayout::keyFrom(event)))
        event->ignore();
}

void FurtherPromptWin::resizeEvent(QResizeEvent* event) {
    AsyncDragWindow::resizeEvent(event);
    // controlsResized runs only when the anchoring reports that it moved or stretched something.
    if (m_anchors.resized(size()))
        controlsResized();
}

void FurtherPromptWin::closeEvent(QCloseEvent* event) {
    AsyncDragWindow::closeEvent(event);
    // A refused close leaves the window alive, so the slot keeps it.
    if (event->isAccepted() && m_instanceSlot == this)
        m_instanceSlot = nullptr;
}
