#include "screens/initscreens.h"
#include "app/globals.h"
#include "platform/coop.h"
#include "screens/ascreen.h"

namespace Globals {

// Called once at start-up; the three descriptors live as long as the program.
void initscreens() {
    for (int i = 0; i < 3; ++i) {
        myscreens.push_back(std::make_shared<ascreen>());
        platform::yieldNow();
    }
}

} // namespace Globals
