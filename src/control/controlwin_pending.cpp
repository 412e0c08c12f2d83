// A member of the control window that is not built yet: it does nothing.
#include "control/controlwin.h"

void Controlwin::gopreviousnrsscript() {}
