#pragma once
// The range a numeric setting must keep to be used. Settings come from a
// file anyone may edit by hand; a value far outside what the program can
// draw (a font of 20000 pixels, a divider band taller than any picture, a
// prompt field of negative height) is replaced where it is read.

#include <QString>
#include <optional>

namespace settings {

struct Bounds {
    int lowest;
    int highest;
};

// Font sizes in pixels: the preferences window offers 10 to 100.
inline constexpr Bounds kFontSize{1, 1000};
// Prompt-field sides in pixels: larger than any display, and positive.
inline constexpr Bounds kFieldSide{1, 16384};

// Where the prompt field and the clock may be placed, in pixels of the
// prompter window: anywhere on or beside the largest display.
inline constexpr Bounds kFieldPlace{-16384, 16384};
// TCP ports of the newsroom database and the relay server.
inline constexpr Bounds kPort{1, 65535};
// A move of the speed table: pixels per scroll step, never more than a
// prompt field is high.
inline constexpr Bounds kSpeedMove{0, 16384};
// A speed step's delay in the table's units of 100 microseconds: no step
// waits longer than a minute, and none less than nothing.
inline constexpr Bounds kSpeedDelay{0, 600000};

inline bool within(int value, Bounds bounds) {
    return value >= bounds.lowest && value <= bounds.highest;
}

// The value when it lies within the bounds, otherwise the fallback; a value
// replaced is logged with the setting's name.
int bounded(const QString& key, int value, Bounds bounds, int fallback);

// The value moved to the nearest bound when it lies outside them; logged
// as bounded() does.
int clamped(const QString& key, int value, Bounds bounds);

// A number typed for a setting within its bounds: decimal digits, a "-"
// only before a negative bound's digits; nullopt for anything else (empty
// text, letters, a fraction, a value outside the bounds).
std::optional<int> typedNumber(const QString& text, Bounds bounds);

// The text that names a setting's range in a message: "1..16384".
QString rangeText(Bounds bounds);

// A server address as the preferences window stores it: a host name or an
// IP address, without blanks or line breaks. An empty address means "no
// server" where a setting allows that.
bool isServerAddress(const QString& text);

// A field of the speed table as the preferences window stores it, one per
// speed step from 0 ("My Speed Moves", "My Speed Delays"). A move is a whole
// number of pixels within kSpeedMove; a delay is a number of 100-microsecond
// units, digits with a fraction as a calibration writes one (12.5).
// Start-up reads any stored field, these or not, as the speed arrays do.
bool isSpeedMove(const QString& field);
bool isSpeedDelay(const QString& field);

} // namespace settings
