#include "program/windowhooks.h"

#include "control/controlspeed.h"
#include "control/controlwin.h"
#include "control/keydown.h"
#include "control/runshow.h"
#include "control/windowscrollhost.h"
#include "prefs/prefswin.h"
#include "prefs/speedlist.h"
#include "program/placewindows.h"
#include "prompter/prompterhooks.h"
#include "prompter/setupspeeds.h"

namespace program {

void wireWindowHooks() {
    prompter::Hooks& hooks = prompter::hooks();
    hooks.keydown = [](const QString& key) { Globals::mykeydown(key); };
    hooks.showSpeed = [](const QString& text) { controlspeed::show(text); };
    hooks.buildspeedtable = [](int delay) { Globals::buildspeedtable(delay); };
    hooks.windowHost = []() -> scroll::ScrollHost& { return scroll::windowScrollHost(); };
    hooks.calibrationEnded = [] {
        if (Controlwin::exists())
            control::showCalibrationEnded(*Controlwin::instance());
    };
    // What the preferences window's OK stored takes effect: the speed steps
    // from the new table, then the windows on their monitors in their
    // colours, then the control window's page for the system type.
    Prefswin::settingsApplied() = [] {
        Globals::setupspeeds();
        Globals::setupscreens();
        Controlwin::instance()->setsystemdisplay();
    };
}

} // namespace program
