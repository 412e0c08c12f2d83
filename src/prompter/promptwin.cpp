// placeholder: the real prompter windows replace this file at merge.
#include "prompter/promptwin.h"

#include "platform/systemlog.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"

#include <QPainter>
#include <QPointer>
#include <QTime>

QImage& PromptCanvas::surface() {
    if (m_surface.size() != size())
        m_surface = QImage(size(), QImage::Format_RGB32);
    return m_surface;
}

void PromptCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, surface());
}

namespace {
QPointer<PromptWin> g_main;
QPointer<Promptwin2> g_second;
QPointer<Promptwin3> g_third;
} // namespace

PromptWin::PromptWin() {
    resize(640, 480);
    Rectangle1 = new QWidget(this);
    Rectangle1->setGeometry(0, 0, 640, 46);
    curfile_dis = new QWidget(Rectangle1);
    curfile_dis->setGeometry(201, 5, 329, 32);
    timefield = new QWidget(Rectangle1);
    timefield->setGeometry(20, 3, 176, 34);
    Canvas1 = new PromptCanvas(this);
    Canvas1->setGeometry(20, 50, 540, 430);
    readbar = new PromptCanvas(this);
    readbar->setGeometry(568, 251, 37, 185);
    barlabel = new QLabel(this);
    barlabel->setGeometry(568, 219, 38, 20);
}

PromptWin* PromptWin::instance() {
    if (!g_main) {
        g_main = new PromptWin;
        g_main->show();
    }
    return g_main;
}

bool PromptWin::exists() {
    return !g_main.isNull();
}

void PromptWin::logit(const QString& text) {
    platform::systemLog(QTime::currentTime().toString(QStringLiteral("h:mm:ss")) + QLatin1Char(' ') + text);
}

Promptwin2::Promptwin2() {
    resize(640, 480);
    Canvas1 = new PromptCanvas(this);
    Canvas1->setGeometry(20, 50, 540, 430);
    readbar = new PromptCanvas(this);
    readbar->setGeometry(568, 251, 37, 185);
    barlabel = new QLabel(this);
}

Promptwin2* Promptwin2::instance() {
    if (!g_second)
        g_second = new Promptwin2;
    return g_second;
}

Promptwin3::Promptwin3() {
    resize(640, 480);
    Canvas1 = new PromptCanvas(this);
    Canvas1->setGeometry(20, 50, 540, 430);
}

Promptwin3* Promptwin3::instance() {
    if (!g_third)
        g_third = new Promptwin3;
    return g_third;
}
