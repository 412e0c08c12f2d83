// With more than three monitors only the first monitor's rules apply, and
// forced resolutions leave the fourth monitor alone.
#include "monitorlayout.h"
#include "platform/displaymodes.h"
#include "platform/modifierkeys.h"
#include "program/placewindows.h"
#include "screens/resolutions.h"
#include "screensfixture.h"

// Selects the four-monitor layout during static initialisation.
static const bool layout = zirtest::useMonitorLayout("four.json");

namespace {

using zirtest::Monitor;

class FourMonitors : public zirtest::PlacementTest {};

TEST_F(FourMonitors, OnlyTheFirstMonitorGetsItsWindows) {
    ASSERT_EQ(QGuiApplication::screens().size(), 4);
    // Three descriptors for four screens: only the first monitor's prompter and control window are
    // placed, and the other requests are ignored.
    configure({Monitor{1, 1, 1, 0}, Monitor{1, 0, 0, 1}, Monitor{2, 1, 0, 0}});
    Globals::setupscreens();
    QApplication::processEvents();
    EXPECT_EQ(PromptWin::instance()->pos(), below(0));
    EXPECT_EQ(Controlwin::instance()->pos(), below(0));
    EXPECT_FALSE(Promptwin2::instance()->isVisible());
    EXPECT_FALSE(Promptwin3::instance()->isVisible());
}

TEST_F(FourMonitors, ForcedResolutionsNeverTouchTheFourth) {
    platform::FakeDisplayModes modes;
    platform::DisplayModes::install(&modes);
    platform::setAltKeyHeldForTests(false);
    for (auto& d : Globals::myscreens)
        d->idealwidth = 1024;
    Globals::checkscreens();
    platform::DisplayModes::install(nullptr);
    platform::setAltKeyHeldForTests(std::nullopt);
    // Monitors 0 to 2 are each queried and switched; no call names monitor 3.
    EXPECT_EQ(modes.calls, QStringList({"current 0", "switch 0 1024x0x0 safe", "current 1",
                                        "switch 1 1024x0x0 safe", "current 2", "switch 2 1024x0x0 safe"}));
}

} // namespace
