#pragma once
#include <QString>

namespace platform {

// The user's preferences folder (XDG_CONFIG_HOME, normally ~/.config), made
// when it does not exist yet. Absolute path.
QString preferencesFolder();

} // namespace platform
