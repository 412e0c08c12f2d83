/*
 * The second prompter window is a FurtherPromptWin created hidden on first use and kept in
 * g_promptwin2. Its own controls are the read bar and the bar label, both anchored to the right
 * edge. Its clock follows the second monitor's mirror flag. Wheel turns anywhere on the window
 * become jumps of the main window's text.
 */
#include "prompter/promptwin2.h"

#include "app/globals.h"
#include "prompter/prompterlayout.h"
#include "prompter/promptwin.h"
#include "screens/ascreen.h"

#include <QWheelEvent>

namespace {
FurtherPromptWin* g_promptwin2 = nullptr;
}

// g_promptwin2 is set before Event_Open, so any instance() call reached from Event_Open returns
// this window instead of making a second one. Only a Promptwin2 is ever stored there, which makes
// the static_cast hold.
Promptwin2* Promptwin2::instance() {
    if (!g_promptwin2) {
        Promptwin2* w = new Promptwin2;
        g_promptwin2 = w;
        w->Event_Open();
    }
    return static_cast<Promptwin2*>(g_promptwin2);
}

bool Promptwin2::exists() {
    return g_promptwin2 != nullptr;
}

Promptwin2::Promptwin2() : FurtherPromptWin(g_promptwin2, {true, QColor(226, 226, 226), 1}) {
    CreateControls();
}

void Promptwin2::addOwnControls() {
    using namespace prompterlayout;
    readbar = readBar(this);
    m_anchors.add(readbar, Anchoring::Top | Anchoring::Right | Anchoring::Bottom);
    barlabel = barLabel(this);
    m_anchors.add(barlabel, Anchoring::Top | Anchoring::Right);
}

void Promptwin2::timefield_Open() {
    // The second monitor's mirror flag; before the monitors are known the
    // clock starts plain, and the window placement sets it again anyway.
    const bool known = Globals::myscreens.size() >= 2 && Globals::myscreens[1];
    timefield->mirror = known ? Globals::myscreens[1]->mirror : 0;
}

QColor Promptwin2::outlineColour() const {
    // A background of exactly black gets a white outline; any other gets black.
    return instance()->BackColor() == 0x000000 ? Qt::white : Qt::black;
}

bool Promptwin2::Event_MouseWheel(int, int, int, int deltaY) {
    PromptWin::instance()->jump(deltaY * -150);
    return false;
}

// The event starts out ignored and is accepted only if the handler claims the turn. Sub-notch
// rests add up in m_wheelRest: two touch-pad steps of 60 give no notch and then one notch.
// Event_MouseWheel always returns false, so the turn stays with the window's parent handling.
void Promptwin2::wheelEvent(QWheelEvent* event) {
    event->ignore();
    const QPoint notches = takeWheelNotches(m_wheelRest, event->angleDelta());
    if (notches.isNull())
        return;
    const QPoint at = event->position().toPoint();
    if (Event_MouseWheel(at.x(), at.y(), notches.x(), notches.y()))
        event->accept();
}
