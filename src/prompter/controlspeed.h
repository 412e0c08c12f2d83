#pragma once
// The control window's speed display, as the prompter windows see it. The
// control window sits above the prompter windows and defines it.
#include <QString>

namespace controlspeed {

void show(const QString& text);

} // namespace controlspeed
