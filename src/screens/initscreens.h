#pragma once

namespace Globals {

// Makes the monitor descriptors afresh.
void initscreens();

} // namespace Globals
