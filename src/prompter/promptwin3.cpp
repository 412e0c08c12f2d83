#include "prompter/promptwin3.h"

#include "app/globals.h"
#include "prompter/pausesign.h"
#include "prompter/prompterlayout.h"
#include "prompter/promptwin.h"
#include "prompter/textdraw.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace {
Promptwin3* g_promptwin3 = nullptr;
}

Promptwin3* Promptwin3::instance() {
    if (!g_promptwin3) {
        g_promptwin3 = new Promptwin3;
        g_promptwin3->Event_Open();
    }
    return g_promptwin3;
}

bool Promptwin3::exists() {
    return g_promptwin3 != nullptr;
}

Promptwin3::Promptwin3() : m_anchors(QSize(prompterlayout::kWidth, prompterlayout::kHeight)) {
    setAttribute(Qt::WA_DeleteOnClose);
    prompterlayout::applyWindowDesign(this, QString(), false);
    CreateControls();
}

Promptwin3::~Promptwin3() {
    if (g_promptwin3 == this)
        g_promptwin3 = nullptr;
}

void Promptwin3::CreateControls() {
    using namespace prompterlayout;
    Rectangle1 = headerBar(this, QRect(0, -2, 670, 46));
    m_anchors.add(Rectangle1, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    curfile_dis = nameCanvas(this, QRect(184, 6, 376, 32));
    m_anchors.add(curfile_dis, Anchoring::Left | Anchoring::Top | Anchoring::Right);
    timefield = clockCanvas(this, QRect(20, 4, 152, 34));
    Line1 = new HeaderLine(this, 0, 43, 659, 43, Qt::white);
    Canvas1 = promptField(this);
    Canvas1->Paint = [this](QPainter& g) { Canvas1_Paint(g); };
    Canvas1->MouseWheel = [this](int x, int y, int dx, int dy) { return Canvas1_MouseWheel(x, y, dx, dy); };
    Pointer1 = readingPointer(this);
    m_anchors.add(Pointer1, Anchoring::Top | Anchoring::Right);
    speedfield = speedCanvas(this);
    m_anchors.add(speedfield, Anchoring::Top | Anchoring::Right);
    PauseCanvas = pauseSign(this);
    PauseCanvas->Paint = [this](QPainter& g) { PauseCanvas_Paint(g); };
    curfile_dis_Open();
    timefield_Open();
    speedfield_Open();
}

void Promptwin3::curfile_dis_Open() {
    curfile_dis->mirror = mymirror;
}

void Promptwin3::timefield_Open() {
    timefield->mirror = 1;
}

bool Promptwin3::Canvas1_MouseWheel(int, int, int, int deltaY) {
    PromptWin::instance()->jump(deltaY * -150);
    return false;
}

void Promptwin3::Canvas1_Paint(QPainter& g) {
    if (!Globals::showborder)
        return;
    const QColor outline = instance()->BackColor() == 0xFFFFFF ? Qt::black : Qt::white;
    textdraw::drawOutline(g, 0, 0, Canvas1->width(), Canvas1->height(), outline, 2);
}

void Promptwin3::speedfield_Open() {
    speedfield->mirror = mymirror;
}

void Promptwin3::PauseCanvas_Paint(QPainter& g) {
    pausesign::paint(g, PauseCanvas->size(), palette().color(QPalette::Window));
}

void Promptwin3::Event_Resized() {
    Line1->setLineWidth(width());
    Line1->setY1(Line1->Y2());
}

bool Promptwin3::Event_KeyDown(const QString& key) {
    Globals::mykeydown(key);
    return false;
}

void Promptwin3::keyPressEvent(QKeyEvent* event) {
    if (!Event_KeyDown(prompterlayout::keyFrom(event)))
        event->ignore();
}

void Promptwin3::resizeEvent(QResizeEvent* event) {
    AsyncDragWindow::resizeEvent(event);
    if (m_anchors.resized(size()))
        Event_Resized();
}

void Promptwin3::closeEvent(QCloseEvent* event) {
    AsyncDragWindow::closeEvent(event);
    if (event->isAccepted() && g_promptwin3 == this)
        g_promptwin3 = nullptr;
}
