// placeholder: these module functions are defined with the work they belong
// to (display names, prompt-list files); minimal forms so this tree links.
#include "app/globals.h"

namespace Globals {

void openlist() {}
void savelist() {}

} // namespace Globals
