#include "screens/monitorsettings.h"

#include "app/globals.h"
#include "platform/coop.h"
#include "screens/ascreen.h"

#include <algorithm>

namespace screens {

void readMonitorSettings(const PrefNumberReader& getPrefNumber) {
    for (int i = 0; i < 3; ++i) {
        ascreen& d = *Globals::myscreens.at(i);
        const QString n = QString::number(i + 1);
        d.control = getPrefNumber(QStringLiteral("ScreenControl") + n, 0);
        d.idealwidth = getPrefNumber(QStringLiteral("Ideal Width") + n, 1024);
        d.idealheight = getPrefNumber(QStringLiteral("Ideal Height") + n, 768);
        d.idealdepth = getPrefNumber(QStringLiteral("Ideal Depth") + n, 32);
        d.prompt = getPrefNumber(QStringLiteral("ScreenPrompt") + n, 0);
        d.mirror = getPrefNumber(QStringLiteral("ScreenMirror") + n, 0);
        d.mode = getPrefNumber(QStringLiteral("ScreenMode") + n, 0);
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
    if (!anyPrompt) {
        all.at(0)->prompt = 1;
        all.at(0)->mode = 1;
    }
    if (!anyControl)
        all.at(0)->control = 1;
}

} // namespace screens
