#pragma once
// The operator's keys, whichever window has them: speed steps, top, next
// script, pause. They drive the control window as well as the prompter
// windows, which reach them through prompter::hooks().

#include <QString>

namespace Globals {

void mykeydown(const QString& key);
void flippause();
void setnumlock();

} // namespace Globals
