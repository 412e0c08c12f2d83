// placeholder: the real monitor set-up replaces this file at merge.
#include "app/globals.h"
#include "screens/ascreen.h"

namespace Globals {
void initscreens() {
    for (int i = 0; i < 3; ++i)
        myscreens.push_back(std::make_shared<ascreen>());
}
void setupscreens() {}
void checkscreens() {}
} // namespace Globals
