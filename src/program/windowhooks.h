#pragma once
// Fills the hooks through which the lower windows reach the ones above them
// (the prompter windows' keys, speed display, speed lists, scroll host and
// the end of a calibration run)
// and what the preferences window's OK applies. The program does it at
// start, and so does every test program that opens the windows.

namespace program {

void wireWindowHooks();

} // namespace program
