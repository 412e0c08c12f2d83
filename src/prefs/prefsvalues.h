#pragma once
// The preferences window's rules for values, kept free of widgets: reading a
// typed number, the key filter of the position fields, the System ID
// arrows, the monitor captions and the resolution rows, and the messages of
// what OK refuses.

#include "app/settingbounds.h"

#include <QString>
#include <optional>

namespace prefs {

// The number a text begins with (after blanks, an optional sign, digits and
// a fraction, cut toward zero); 0 when it begins with none.
int leadingNumber(const QString& text);

// The position fields take digits and backspace only.
bool isDigitKey(const QString& key);

// The System ID arrows: up runs 0..10 and wraps to 0, down runs 10..1 and
// wraps to 10.
int systemIdUp(int id);
int systemIdDown(int id);

// Monitor panel captions by descriptor value; nullopt keeps the caption.
QString colourModeCaption(int mode);
QString mirrorCaption(int mirror);
std::optional<QString> promptCaption(int prompt);
std::optional<QString> controlCaption(int control);
// The prompt mode after a click: 0 -> 1 -> 2 -> 0; any other value stays.
int nextPromptMode(int prompt);

// A resolution popup row: "1280x800 60 32bit" ("1280x800 32bit" when the
// rate is 0), and its tag "1280\t800\t32".
QString resolutionText(int width, int height, int depth, int refresh);
QString resolutionTag(int width, int height, int depth);

// The rule of a position editor's value, by its setat index (0 Left,
// 1 Width, 2 Top, 3 Height of the prompt field, 4 Top, 5 Left of the clock).
settings::Bounds positionBounds(int setatIndex);
// The row's name as the form labels it: "Prompt Field Position Width".
QString positionName(int setatIndex);

// No stored value may hold a line break: the preferences file keeps one
// value per line. The other rules of what OK accepts are the settings'
// own (app/settingbounds.h), which start-up reads them by.
bool hasLineBreak(const QString& text);

// The messages for a refused value, naming the field as the form labels it
// and the range it must keep to.
QString refusedNumber(const QString& field, settings::Bounds bounds);
QString refusedServerAddress(const QString& field, bool required);
QString refusedSpeedMove(int row);
QString refusedSpeedDelay(int row);
QString refusedStandingTable();
QString refusedLineBreak(const QString& field);

} // namespace prefs
