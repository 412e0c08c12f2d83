#pragma once
// The control window's speed display; the prompter windows reach it through
// prompter::hooks().
#include <QString>

namespace controlspeed {

void show(const QString& text);

} // namespace controlspeed
