#pragma once
#include <cstdint>

// What one monitor shows: whether a prompter goes there and in which form,
// whether the control window goes there, the prompter's colour mode and
// mirroring, and the resolution the monitor is forced to at start-up.
// A plain record: every field starts at 0 and readers and writers use the
// fields directly.
class ascreen {
public:
    std::int32_t screen = 0;      // kept for the preferences layout; nothing uses it
    std::int32_t mode = 0;        // 0 white on black, 1 black on white
    std::int32_t mirror = 0;      // 1 mirrored left to right
    std::int32_t prompt = 0;      // 0 none, 1 prompter window, 2 full-screen prompter
    std::int32_t control = 0;     // 1 the control window goes here
    std::int32_t idealheight = 0; // forced resolution, pixels
    std::int32_t idealwidth = 0;  // forced resolution, pixels
    std::int32_t idealdepth = 0;  // forced resolution, bits per pixel
};
