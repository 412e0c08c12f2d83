// placeholder: the real prompter windows come with the prompter-window work.
// Only the behaviour the control window leans on is sketched here.
#include "prompter/promptwin.h"

#include "app/globals.h"
#include "control/controlwin.h"
#include "control/label.h"
#include "platform/systemlog.h"

#include <QTime>
#include <algorithm>

namespace {
PromptWin* g_promptwin = nullptr;
}

PromptWin::PromptWin() {
    resize(800, 600);
    Rectangle1 = new QWidget(this);
    Rectangle1->setGeometry(0, 0, 800, 45);
    timefield = new QWidget(this);
    timefield->setGeometry(10, 8, 176, 32);
    curfile_dis = new QWidget(this);
    curfile_dis->setGeometry(196, 8, 400, 32);
    Canvas1 = new QWidget(this);
    Canvas1->setGeometry(20, 60, 700, 500);
    Pointer = new QWidget(this);
    Pointer->setGeometry(725, 100, 30, 30);
}

PromptWin* PromptWin::instance() {
    if (!g_promptwin) {
        g_promptwin = new PromptWin();
        g_promptwin->show();
    }
    return g_promptwin;
}

bool PromptWin::exists() {
    return g_promptwin != nullptr;
}

void PromptWin::logit(const QString& text) {
    platform::systemLog(QTime::currentTime().toString() + QLatin1Char(' ') + text);
}

void PromptWin::changescroll(int step) {
    step = std::clamp(step, -10, 10);
    Globals::myspeed = step;
    Controlwin::instance()->speeddis->setText(QString::number(step));
}

void PromptWin::jump(int pixels) {
    const QImage& frame = Globals::myframe[Globals::currentbuffer & 1];
    if (Globals::curpos + pixels < frame.height())
        Globals::curpos += pixels;
    else
        Globals::curpos = frame.height() - 1;
}

bool PromptWin::superloadfile(const FolderItem&, int, bool) {
    return false;
}
bool PromptWin::superdbfile(const QString&, int, bool, const QString&) {
    return false;
}
bool PromptWin::textfiletowaste(const FolderItem&) {
    return false;
}
void PromptWin::replacetags() {}
void PromptWin::replacetags2() {}
void PromptWin::replacetags3() {}
void PromptWin::wastetobuffer(int, const QString&) {}

namespace Globals {

void mykeydown(const QString& key) {
    if (key == QLatin1String(" "))
        flippause();
    else if (key.size() == 1 && key[0] >= QLatin1Char('1') && key[0] <= QLatin1Char('9'))
        PromptWin::instance()->changescroll(key.toInt());
}

void flippause() {
    auto* status = Controlwin::instance()->Statustext;
    myrunning = !myrunning;
    status->setText(getname(myrunning ? QStringLiteral("Running") : QStringLiteral("Paused")));
    status->setTextColor(myrunning ? 0x00FF00 : 0xFF0000);
}

} // namespace Globals
