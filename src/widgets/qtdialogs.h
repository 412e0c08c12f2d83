#pragma once
// The program's own form of the dialog seam: real message boxes, file and
// folder choosers and the colour chooser. It lives with the widgets so the
// layers below reach dialogs only through platform::Dialogs.

namespace widgets {

// Makes the Qt dialogs the program's form of platform::Dialogs (tests that
// install a seam of their own still take precedence, and ZIR_DIALOGS=auto
// still answers every dialog at once).
void installQtDialogs();

} // namespace widgets
