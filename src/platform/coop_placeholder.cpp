// placeholder
#include "platform/coop.h"

namespace platform {
void yieldNow() {}
} // namespace platform
