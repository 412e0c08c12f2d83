#pragma once
// Fills the hooks through which the lower windows reach the ones above them
// (the prompter windows' keys, speed display, speed lists and scroll host)
// and what the preferences window's OK applies. The program does it at
// start, and so does every test program that opens the windows.

namespace program {

void wireWindowHooks();

} // namespace program
