// The newsroom database connection is not built yet: connecting does
// nothing, so Globals::isdbconnected stays false.
#include "app/globals.h"
#include "newsroom/database.h"

namespace Globals {

void connectdb() {}

} // namespace Globals
