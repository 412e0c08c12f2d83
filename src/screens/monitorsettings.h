#pragma once
#include <QString>
#include <functional>

namespace screens {

// The number form of the preferences store: the key's value, or the default
// when the key is missing.
using PrefNumberReader = std::function<int(const QString& key, int fallback)>;

// Fills the three monitor descriptors (created by Globals::initscreens) from
// the per-monitor settings "ScreenControl1" ... "ScreenMode3", yielding once
// per monitor.
void readMonitorSettings(const PrefNumberReader& getPrefNumber);

// Makes sure a fresh installation shows something: a prompter window and the
// control window on the first monitor when no descriptor asks for one.
void applyStartupRule();

} // namespace screens
