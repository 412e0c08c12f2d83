#pragma once
#include <optional>

namespace platform {

// Whether the Alt key is held down at the moment of asking (the operator's
// way to skip forced resolutions at start-up).
bool altKeyHeld();

// For tests: fixes the answer of altKeyHeld(); std::nullopt asks the keyboard
// again.
void setAltKeyHeldForTests(std::optional<bool> held);

} // namespace platform
