#pragma once
#include <functional>

namespace platform {
class DisplayModes;
}

namespace screens {

// Switches each of the first three attached monitors whose mode differs from
// its descriptor's ideal width, height and depth to that mode: first safely,
// then unsafely, and when both are refused back to the mode it had.
// monitorCount is asked again at every pass, since a switch may change it.
void forceResolutions(platform::DisplayModes& modes, const std::function<int()>& monitorCount);

} // namespace screens

namespace Globals {

// Switches the attached monitors to their descriptors' ideal modes.
void checkscreens();

} // namespace Globals
