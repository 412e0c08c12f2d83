#include "prompter/promptwin2.h"

#include "app/globals.h"
#include "prompter/pausesign.h"
#include "prompter/prompterlayout.h"
#include "prompter/promptwin.h"
#include "prompter/textdraw.h"
#include "screens/ascreen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
Promptwin2* g_promptwin2 = nullptr;
}

Promptwin2* Promptwin2::instance() {
    if (!g_promptwin2) {
        g_promptwin2 = new Promptwin2;
        g_promptwin2->Event_Open();
    }
    return g_promptwin2;
}

bool Promptwin2::exists() {
    return g_promptwin2 != nullptr;
}

Promptwin2::Promptwin2() : m_anchors(QSize(prompterlayout::kWidth, prompterlayout::kHeight)) {
    setAttribute(Qt::WA_DeleteOnClose);
    prompterlayout::applyWindowDesign(this, QString(), true);
    CreateControls();
}

Promptwin2::~Promptwin2() {
    if (g_promptwin2 == this)
        g_promptwin2 = nullptr;
}

void Promptwin2::CreateControls() {
    using namespace prompterlayout;
    Rectangle1 = headerBar(this, QRect(0, -2, 670, 46));
    m_anchors.add(Rectangle1, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    curfile_dis = nameCanvas(this, QRect(184, 6, 376, 32));
    m_anchors.add(curfile_dis, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    timefield = clockCanvas(this, QRect(20, 4, 152, 34));
    Line1 = new HeaderLine(this, 0, 43, 659, 43, QColor(226, 226, 226));
    Canvas1 = promptField(this);
    Canvas1->Paint = [this](QPainter& g) { Canvas1_Paint(g); };
    Pointer1 = readingPointer(this);
    m_anchors.add(Pointer1, Anchoring::Top | Anchoring::Right);
    speedfield = speedCanvas(this);
    m_anchors.add(speedfield, Anchoring::Top | Anchoring::Right);
    readbar = readBar(this);
    m_anchors.add(readbar, Anchoring::Top | Anchoring::Right | Anchoring::Bottom);
    barlabel = barLabel(this);
    m_anchors.add(barlabel, Anchoring::Top | Anchoring::Right);
    PauseCanvas = pauseSign(this);
    PauseCanvas->Paint = [this](QPainter& g) { PauseCanvas_Paint(g); };
    curfile_dis_Open();
    timefield_Open();
    speedfield_Open();
}

void Promptwin2::curfile_dis_Open() {
    curfile_dis->mirror = mymirror;
}

void Promptwin2::timefield_Open() {
    // The second monitor's mirror flag; before the monitors are known the
    // clock starts plain, and the window placement sets it again anyway.
    const bool known = Globals::myscreens.size() >= 2 && Globals::myscreens[1];
    timefield->mirror = known ? Globals::myscreens[1]->mirror : 0;
}

void Promptwin2::Canvas1_Paint(QPainter& g) {
    if (!Globals::showborder)
        return;
    const QColor outline = instance()->BackColor() == 0x000000 ? Qt::white : Qt::black;
    textdraw::drawOutline(g, 0, 0, Canvas1->width(), Canvas1->height(), outline, 1);
}

void Promptwin2::speedfield_Open() {
    speedfield->mirror = mymirror;
}

void Promptwin2::PauseCanvas_Paint(QPainter& g) {
    pausesign::paint(g, PauseCanvas->size(), palette().color(QPalette::Window));
}

bool Promptwin2::Event_MouseWheel(int, int, int, int deltaY) {
    PromptWin::instance()->jump(deltaY * -150);
    return false;
}

bool Promptwin2::Event_KeyDown(const QString& key) {
    Globals::mykeydown(key);
    return false;
}

void Promptwin2::keyPressEvent(QKeyEvent* event) {
    if (!Event_KeyDown(prompterlayout::keyFrom(event)))
        event->ignore();
}

void Promptwin2::wheelEvent(QWheelEvent* event) {
    event->ignore();
    const QPoint notches = takeWheelNotches(m_wheelRest, event->angleDelta());
    if (notches.isNull())
        return;
    const QPoint at = event->position().toPoint();
    if (Event_MouseWheel(at.x(), at.y(), notches.x(), notches.y()))
        event->accept();
}

void Promptwin2::resizeEvent(QResizeEvent* event) {
    AsyncDragWindow::resizeEvent(event);
    m_anchors.resized(size());
}

void Promptwin2::closeEvent(QCloseEvent* event) {
    AsyncDragWindow::closeEvent(event);
    if (event->isAccepted() && g_promptwin2 == this)
        g_promptwin2 = nullptr;
}
