// Building the speed arrays from the two comma lists.
#include "prompter/setupspeeds.h"

#include "app/globals.h"
#include "app/prefkeys.h"
#include "app/settingbounds.h"
#include "platform/coop.h"
#include "prompter/speedtable.h"

namespace Globals {

void setupspeeds() {
    speedmove.clear();
    speeddelay.clear();
    // The lists are counted afresh each pass: other threads run at the yield.
    // Every step is kept inside its bounds before the scroll thread adds
    // and multiplies with it: the lists are typed by hand.
    const QString moveKey = prefkeys::name(prefkeys::Key::SpeedMoves);
    const QString delayKey = prefkeys::name(prefkeys::Key::SpeedDelays);
    for (int i = 1; i <= speeds::countFields(mymoves); ++i) {
        speedmove.push_back(settings::clamped(moveKey, speeds::fieldValue(speeds::nthField(mymoves, i)),
                                              settings::kSpeedMove));
        speeddelay.push_back(settings::clamped(delayKey, speeds::fieldValue(speeds::nthField(mydelays, i)),
                                               settings::kSpeedDelay));
        platform::yieldNow();
    }
}

} // namespace Globals
