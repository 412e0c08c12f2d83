#pragma once
#include "screens/placementplan.h"

#include <vector>

namespace screens {

// Carries out a placement plan on the prompter windows and the control
// window, creating each window a step names.
void applyPlacement(const std::vector<PlacementStep>& plan);

// The attached monitors' areas in global coordinates, in the system's order.
std::vector<QRect> monitorAreas();

} // namespace screens

namespace Globals {

// Places the prompter windows and the control window on their monitors.
void setupscreens();

} // namespace Globals
