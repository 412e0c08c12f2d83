#pragma once
// Opening the newsroom database from the control window, with what a fresh
// connection starts there (relay link, display names, popups).

namespace Globals {

// Connects Globals::nrs to the newsroom database.
void connectdb();

} // namespace Globals
