/*
 * Loads the three monitor descriptors from numbered preferences, then adjusts them so at least one
 * prompter and the control window are shown. readMonitorSettings must run after
 * Globals::initscreens has created the descriptors, because at() throws on a missing one.
 */
#include "screens/monitorsettings.h"

#include "app/globals.h"
#include "app/prefkeys.h"
#include "platform/coop.h"
#include "screens/ascreen.h"

#include <algorithm>

namespace screens {

void readMonitorSettings(const PrefNumberReader& getPrefNumber) {
    for (int i = 0; i < 3; ++i) {
        ascreen& d = *Globals::myscreens.at(i);
        const auto number = [&](prefkeys::Key key) {
            // Keys are numbered from 1, so descriptor i reads the keys with suffix i + 1, and a
            // missing key yields that key's own default.
            return getPrefNumber(prefkeys::name(key, i + 1), prefkeys::numberDefault(key));
        };
        d.control = number(prefkeys::Key::ScreenControl);
        d.idealwidth = number(prefkeys::Key::IdealWidth);
        d.idealheight = number(prefkeys::Key::IdealHeight);
        d.idealdepth = number(prefkeys::Key::IdealDepth);
        d.prompt = number(prefkeys::Key::ScreenPrompt);
        d.mirror = number(prefkeys::Key::ScreenMirror);
        d.mode = number(prefkeys::Key::ScreenMode);
        platform::yieldNow();
    }
}

void applyStartupRule() {
    auto& all = Globals::myscreens;
    // Only the first three descriptors stand for monitors; a negative value
    // counts as none.
    const auto monitors = std::min<std::size_t>(all.size(), 3);
    const auto any = [&](auto field) {
        return std::any_of(all.begin(), all.begin() + monitors,
                           [&](const auto& d) { return (*d).*field > 0; });
    };
    const bool anyPrompt = any(&ascreen::prompt);
    const bool anyControl = any(&ascreen::control);
    // For example, prompt values {0, -1, 0} make anyPrompt false, so the first monitor gets a
    // prompter window in mode 1, black on white.
    if (!anyPrompt) {
        all.at(0)->prompt = 1;
        all.at(0)->mode = 1;
    }
    if (!anyControl)
        all.at(0)->control = 1;
}

} // namespace screens
