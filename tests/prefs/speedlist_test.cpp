// The speed lists the calibration leaves: the delay list follows from the
// calibrated delay.
#include "app/globals.h"
#include "prefs/speedlist.h"

#include <gtest/gtest.h>

TEST(BuildSpeedTable, DelayListFromTheCalibratedDelay) {
    const std::pair<int, const char*> cases[] = {{218, "0,436,218,109,0,0,0,0,0,0,0"},
                                                 {187, "0,374,187,93.5,0,0,0,0,0,0,0"},
                                                 {0, "0,0,0,0,0,0,0,0,0,0,0"}};
    for (const auto& [d, want] : cases) {
        Globals::buildspeedtable(d);
        EXPECT_EQ(Globals::mydelays, QString::fromLatin1(want));
    }
    Globals::resetToLoadValues();
}
