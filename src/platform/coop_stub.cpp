// Stand-in for the cooperative scheduler until the real one is merged.
#include "platform/coop.h"

namespace platform {

void yieldNow() {}

} // namespace platform
