#pragma once
// The preferences window's plain controls: a checkbox or a number popup that
// shows one setting's member of the shared state as it is and, on OK, copies
// its state back and stores it under the setting's key. Controls with rules
// of their own (the clock switch, the font sizes, the servers) are not here.
//
// To give a new setting a checkbox: add the control to the form and a row
// here; the window loads and stores it by itself.

#include "app/prefkeys.h"

#include <vector>

namespace prefs {

struct ControlBinding {
    prefkeys::Key key;
    // The control's name in the form.
    const char* control;
};

// In the order OK stores them.
const std::vector<ControlBinding>& plainControls();

} // namespace prefs
