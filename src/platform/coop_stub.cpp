// placeholder: the cooperative scheduler is built separately; until it
// arrives a yield on the main thread has no threads to run.
#include "platform/coop.h"

namespace platform {
void yieldNow() {}
} // namespace platform
