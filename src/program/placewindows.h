#pragma once
#include "screens/placementplan.h"

#include <vector>

namespace program {

// Carries out a placement plan on the prompter windows and the control
// window, creating each window a step names.
void applyPlacement(const std::vector<screens::PlacementStep>& plan);

// The attached monitors' areas in global coordinates, in the system's order.
std::vector<QRect> monitorAreas();

} // namespace program

namespace Globals {

// Places the prompter windows and the control window on their monitors.
void setupscreens();

} // namespace Globals
