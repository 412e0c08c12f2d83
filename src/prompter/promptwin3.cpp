/*
 * The third prompter window is a FurtherPromptWin without a read bar, created hidden on first use.
 * Its clock is always mirrored, its header line is reset on every resize, and wheel turns on its
 * prompt field jump the main window's text.
 */
#include "prompter/promptwin3.h"

#include "prompter/promptwin.h"

namespace {
FurtherPromptWin* g_promptwin3 = nullptr;
}

Promptwin3* Promptwin3::instance() {
    if (!g_promptwin3) {
        Promptwin3* w = new Promptwin3;
        g_promptwin3 = w;
        w->Event_Open();
    }
    return static_cast<Promptwin3*>(g_promptwin3);
}

bool Promptwin3::exists() {
    return g_promptwin3 != nullptr;
}

Promptwin3::Promptwin3() : FurtherPromptWin(g_promptwin3, {false, Qt::white, 2}) {
    CreateControls();
    Canvas1->MouseWheel = [this](int x, int y, int dx, int dy) { return Canvas1_MouseWheel(x, y, dx, dy); };
}

void Promptwin3::timefield_Open() {
    timefield->mirror = 1;
}

QColor Promptwin3::outlineColour() const {
    // This compares with white: any background other than 0xFFFFFF gets a white outline.
    return instance()->BackColor() == 0xFFFFFF ? Qt::black : Qt::white;
}

bool Promptwin3::Canvas1_MouseWheel(int, int, int, int deltaY) {
    PromptWin::instance()->jump(deltaY * -150);
    return false;
}

void Promptwin3::Event_Resized() {
    Line1->setLineWidth(width());
    Line1->setY1(Line1->Y2());
}
