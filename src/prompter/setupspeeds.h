#pragma once

namespace Globals {

// Builds the speed arrays from the two comma lists of the shared state.
void setupspeeds();

} // namespace Globals
