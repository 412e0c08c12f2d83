// Members of the control window for rundown navigation, which is not built
// yet. They do nothing, so a newsroom rundown is shown but not played.
#include "control/controlwin.h"

// the newsroom link
void Controlwin::gonextnrsscript() {}
void Controlwin::gopreviousnrsscript() {}
void Controlwin::jumpnextnrsscript() {}
void Controlwin::jumppreviousnrsscript() {}
