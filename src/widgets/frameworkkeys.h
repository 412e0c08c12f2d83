#pragma once
#include <QString>

class QKeyEvent;
class QWheelEvent;

// A key as the key map expects it: one character, with the arrow, Escape,
// Enter, Return, Tab, Backspace, Delete, Home, End and page keys given as the
// control characters the original framework used for them.
QString frameworkKeyText(int qtKey, const QString& text);
QString frameworkKeyText(const QKeyEvent* event);

// The vertical wheel movement in lines, positive when the wheel turns towards
// the operator (scrolling down), as the wheel handlers count it.
int frameworkWheelDeltaY(const QWheelEvent* event);
