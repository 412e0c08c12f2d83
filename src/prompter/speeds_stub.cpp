// placeholder: the real speed table replaces this file at merge.
#include "app/globals.h"

namespace Globals {
void setupspeeds() {}
} // namespace Globals
