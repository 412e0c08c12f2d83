/*
 * Forces the first three attached monitors to the modes their descriptors ask for. Each switch is
 * tried with the last argument true, then false, and if both fail the monitor goes back to the
 * mode read before. checkscreens runs this unless Alt is held.
 */
#include "screens/resolutions.h"

#include "app/globals.h"
#include "platform/coop.h"
#include "platform/displaymodes.h"
#include "platform/modifierkeys.h"
#include "screens/ascreen.h"

#include <QGuiApplication>

namespace screens {

void forceResolutions(platform::DisplayModes& modes, const std::function<int()>& monitorCount) {
    for (int i = 0; i < 3; ++i) {
        // The count is asked again on each pass because a switch can change how many monitors the
        // system reports. A descriptor past that count is skipped, but the loop still yields.
        if (i < monitorCount()) {
            const ascreen& d = *Globals::myscreens.at(i);
            const platform::DisplayMode ideal{d.idealwidth, d.idealheight, d.idealdepth};
            const platform::DisplayMode before = modes.currentMode(i);
            if (!ideal.sameResolution(before)) {
                if (!modes.switchTo(i, ideal.width, ideal.height, ideal.depth, true) &&
                    !modes.switchTo(i, ideal.width, ideal.height, ideal.depth, false))
                    modes.switchTo(i, before.width, before.height, before.depth, true);
            }
        }
        platform::yieldNow();
    }
}

} // namespace screens

namespace Globals {

void checkscreens() {
    // Holding Alt while the program starts keeps every monitor as it is.
    if (platform::altKeyHeld())
        return;
    screens::forceResolutions(platform::DisplayModes::instance(),
                              [] { return int(QGuiApplication::screens().size()); });
}

} // namespace Globals
