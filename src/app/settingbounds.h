#pragma once
// The range a numeric setting must keep to be used. Settings come from a
// file anyone may edit by hand; a value far outside what the program can
// draw (a font of 20000 pixels, a divider band taller than any picture, a
// prompt field of negative height) is replaced where it is read.

#include <QString>

namespace settings {

struct Bounds {
    int lowest;
    int highest;
};

// Font sizes in pixels: the preferences window offers 10 to 100.
inline constexpr Bounds kFontSize{1, 1000};
// Prompt-field sides in pixels: larger than any display, and positive.
inline constexpr Bounds kFieldSide{1, 16384};
// Window coordinates of the prompt field and the clock: beyond any display,
// yet small enough that a coordinate plus a side stays far from overflow.
inline constexpr Bounds kPosition{-16384, 16384};
// Pixels one speed step moves the text: no more than the tallest field.
inline constexpr Bounds kSpeedMove{-16384, 16384};
// A speed step's delay in the table's units of 100 microseconds: no step
// waits longer than a minute, and none less than nothing.
inline constexpr Bounds kSpeedDelay{0, 600000};
// TCP ports of the database and relay servers.
inline constexpr Bounds kPort{1, 65535};

inline bool within(int value, Bounds bounds) {
    return value >= bounds.lowest && value <= bounds.highest;
}

// The value when it lies within the bounds, otherwise the fallback; a value
// replaced is logged with the setting's name.
int bounded(const QString& key, int value, Bounds bounds, int fallback);

// The value moved to the nearest bound when it lies outside them; logged
// as bounded() does.
int clamped(const QString& key, int value, Bounds bounds);

} // namespace settings
