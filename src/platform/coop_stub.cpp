// TEMPORARY STUB: lets this branch link before the cooperative scheduler lands.
// Delete this file when merging with the real coop.cpp.
#include "platform/coop.h"

namespace platform {

void yieldNow() {}
void sleepUntilMicros(std::int64_t) {}
bool inCoopThread() {
    return false;
}

} // namespace platform
