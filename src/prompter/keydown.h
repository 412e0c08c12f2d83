#pragma once
// The operator's keys, whichever window has them: speed steps, top, next
// script, pause. They drive the control window as well as the prompter
// windows, so they are defined above both, in src/control/keydown.cpp.

#include <QString>

namespace Globals {

void mykeydown(const QString& key);
void flippause();
void setnumlock();

} // namespace Globals
