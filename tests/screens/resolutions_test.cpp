// Forcing the ideal resolutions at start-up, against a display-mode backend
// that records every call.
#include "app/globals.h"
#include "platform/displaymodes.h"
#include "platform/modifierkeys.h"
#include "screens/ascreen.h"
#include "screens/initscreens.h"
#include "screens/resolutions.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using platform::DisplayMode;

// Every test runs against a fake display backend that records its calls as strings such as
// "current 0" or "switch 0 1024x768x32 safe".
class Resolutions : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::resetToLoadValues();
        Globals::initscreens();
        // Every descriptor asks for 1024 by 768 by 32.
        for (auto& d : Globals::myscreens) {
            d->idealwidth = 1024;
            d->idealheight = 768;
            d->idealdepth = 32;
        }
        // Four fake monitors start at 1280 by 1024 by 32 at 60 Hz, which differs from the ideal,
        // so a switch is expected.
        for (int i = 0; i < 4; ++i)
            modes.current[i] = {1280, 1024, 32, 60};
        // The fake is installed as the backend used by checkscreens. TearDown removes it and
        // clears the Alt override so neither carries into other tests.
        platform::DisplayModes::install(&modes);
    }
    void TearDown() override {
        platform::DisplayModes::install(nullptr);
        platform::setAltKeyHeldForTests(std::nullopt);
    }
    void force(int monitors) {
        // The monitor count is a fixed value returned by the callable.
        screens::forceResolutions(modes, [monitors] { return monitors; });
    }

    platform::FakeDisplayModes modes;
};

TEST_F(Resolutions, AltHeldTakesNoDisplayAndSwitchesNothing) {
    platform::setAltKeyHeldForTests(true);
    // With Alt held, the backend is never called, not even to read the current mode.
    Globals::checkscreens();
    EXPECT_TRUE(modes.calls.isEmpty()) << modes.calls.join(", ").toStdString();
}

TEST_F(Resolutions, WithoutAltEveryAttachedMonitorIsExamined) {
    platform::setAltKeyHeldForTests(false);
    Globals::checkscreens();
    QStringList expected;
    // The expected monitor count is capped at three, taken from the real screens the application
    // sees.
    for (int i = 0; i < std::min<int>(3, QGuiApplication::screens().size()); ++i)
        expected << QStringLiteral("current %1").arg(i)
                 << QStringLiteral("switch %1 1024x768x32 safe").arg(i);
    EXPECT_EQ(modes.calls, expected);
}

TEST_F(Resolutions, SwitchCallsPerMonitor) {
    struct Case {
        const char* what;
        int monitors;
        DisplayMode current0;
        std::function<bool(int, int, int, int, bool)> accept;
        QStringList expected;
    };
    // refuseIdeal rejects every switch to width 1024. refuseSafe rejects every safe-mode attempt.
    const auto refuseIdeal = [](int, int w, int, int, bool) { return w != 1024; };
    const auto refuseSafe = [](int, int, int, int, bool safe) { return !safe; };
    // The refresh rate is ignored when comparing, but a depth difference alone forces a switch. A
    // refused switch is tried again unsafe, and if that is refused too, the former mode is
    // restored safely.
    const Case cases[] = {
        {"mode already ideal, other refresh rate: nothing switched",
         1,
         {1024, 768, 32, 75},
         {},
         {"current 0"}},
        {"only the depth differs: switched",
         1,
         {1024, 768, 16, 60},
         {},
         {"current 0", "switch 0 1024x768x32 safe"}},
        {"one monitor: descriptors 1 and 2 ignored",
         1,
         {1280, 1024, 32, 60},
         {},
         {"current 0", "switch 0 1024x768x32 safe"}},
        {"four monitors: the fourth never examined",
         4,
         {1280, 1024, 32, 60},
         {},
         {"current 0", "switch 0 1024x768x32 safe", "current 1", "switch 1 1024x768x32 safe", "current 2",
          "switch 2 1024x768x32 safe"}},
        {"ideal refused safe and unsafe: back to the former mode, safely",
         1,
         {1280, 1024, 32, 60},
         refuseIdeal,
         {"current 0", "switch 0 1024x768x32 safe", "switch 0 1024x768x32 unsafe",
          "switch 0 1280x1024x32 safe"}},
        {"safe refused, unsafe accepted: two calls",
         1,
         {1280, 1024, 32, 60},
         refuseSafe,
         {"current 0", "switch 0 1024x768x32 safe", "switch 0 1024x768x32 unsafe"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.calls.clear();
        for (int i = 0; i < 4; ++i)
            modes.current[i] = {1280, 1024, 32, 60};
        // Only monitor 0's current mode changes from case to case.
        modes.current[0] = c.current0;
        // An empty accept leaves the fake's default, under which the first safe switch ends the
        // sequence.
        modes.accept = c.accept;
        force(c.monitors);
        EXPECT_EQ(modes.calls, c.expected) << modes.calls.join(", ").toStdString();
    }
}

TEST_F(Resolutions, EachMonitorUsesItsOwnDescriptor) {
    Globals::myscreens[1]->idealwidth = 1920;
    Globals::myscreens[1]->idealheight = 1080;
    Globals::myscreens[1]->idealdepth = 24;
    modes.current[0] = {1024, 768, 32, 60};
    force(2);
    // Monitor 0 already matches its ideal, so it is only queried. Monitor 1 switches to its own
    // 1920 by 1080 by 24.
    EXPECT_EQ(modes.calls, QStringList({"current 0", "current 1", "switch 1 1920x1080x24 safe"}));
}

TEST_F(Resolutions, MonitorCountIsAskedAgainAtEveryPass) {
    // A switch that takes a monitor away (or adds one) changes which
    // monitors are still examined.
    int count = 3;
    // The first switch drops the count to 1. Because the count is asked again on each pass,
    // monitor 1 is never examined.
    modes.accept = [&](int, int, int, int, bool) {
        count = 1;
        return true;
    };
    screens::forceResolutions(modes, [&] { return count; });
    EXPECT_EQ(modes.calls, QStringList({"current 0", "switch 0 1024x768x32 safe"}));
}

} // namespace
