#pragma once
// The prompter key map: which key does what. Keys arrive as one character,
// with the arrows, Escape and Enter as control characters.

#include <QString>

namespace keymap {

constexpr QChar kEnter = QChar(3);
constexpr QChar kReturn = QChar(13);
constexpr QChar kEscape = QChar(27);
constexpr QChar kLeftArrow = QChar(28);
constexpr QChar kRightArrow = QChar(29);
constexpr QChar kUpArrow = QChar(30);
constexpr QChar kDownArrow = QChar(31);

enum class Action {
    Nothing,
    SetStep,     // make `step` the current speed step
    ShowControl, // bring the control window to the front
    Top,         // back to the top of the script on air
    NextScript,
    NextNrsScript,
    FlipPause,
};

struct KeyResult {
    Action action = Action::Nothing;
    int step = 0;
};

KeyResult lookup(const QString& key, int currentStep, bool zeroIsPause, const QString& systemType);

// The key as the key map receives it, from a Qt key code and the key's text.
QString keyText(int qtKey, const QString& text);

} // namespace keymap
