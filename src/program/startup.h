#pragma once
// The start-up sequence the application object runs once its windows exist.

namespace Globals {

// Settings into the shared state, monitors, window placement, prompt-field
// geometry, speed table, colours and endpoints; then the control window
// shows the system type and lists the scripts.
void startup();

} // namespace Globals
