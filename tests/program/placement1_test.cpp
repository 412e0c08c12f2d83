// Placing the windows when only one monitor is attached, whatever the
// descriptors of the other two say.
#include "monitorlayout.h"
#include "platform/displaymodes.h"
#include "platform/modifierkeys.h"
#include "program/placewindows.h"
#include "screens/resolutions.h"
#include "screensfixture.h"

// Runs during static initialisation, so the one-monitor layout is in place before any test starts;
// the bool exists only to force that call.
static const bool layout = zirtest::useMonitorLayout("one.json");

namespace {

using zirtest::Monitor;

class OneMonitor : public zirtest::PlacementTest {
protected:
    // Valid only with exactly one screen; processEvents lets queued moves, resizes and state
    // changes land before the checks.
    void place() {
        ASSERT_EQ(QGuiApplication::screens().size(), 1);
        Globals::setupscreens();
        QApplication::processEvents();
    }
};

TEST_F(OneMonitor, FullScreenPrompterKeepsTheReadBarLabelColour) {
    PromptWin& w = *PromptWin::instance();
    // Captured before placement: a full-screen prompter must leave the read bar label colour as it
    // was.
    const QColor label = w.barlabel->palette().color(QPalette::WindowText);
    configure({Monitor{2, 1, 0, 1}});
    place();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(fullScreen(w));
    EXPECT_EQ(w.geometry(), monitor(0));
    // The look arguments match the descriptor's third and fourth values.
    expectLook(w, 0, 1);
    // myprompt takes the first descriptor's first value, here 2.
    EXPECT_EQ(w.myprompt, 2);
    EXPECT_EQ(w.barlabel->palette().color(QPalette::WindowText), label);
}

TEST_F(OneMonitor, PrompterWindowColoursTheReadBarLabel) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        configure({Monitor{1, 1, mode, 0}});
        place();
        PromptWin& w = *PromptWin::instance();
        EXPECT_EQ(w.pos(), below(0));
        expectLook(w, mode, 0);
        // Mode 1 gives a black label, mode 0 a white one.
        EXPECT_EQ(w.barlabel->palette().color(QPalette::WindowText),
                  mode == 1 ? QColor(Qt::black) : QColor(Qt::white));
    }
}

TEST_F(OneMonitor, PrompterAskedOnlyForAMissingMonitorLeavesTheWindowWhereItWas) {
    const QPoint designed = PromptWin::instance()->pos();
    // The second descriptor asks for a prompter on a monitor that is not attached, so the window
    // stays at its designed spot, unmirrored, and Promptwin2 stays hidden.
    configure({Monitor{0, 1}, Monitor{1, 0, 1, 1}});
    place();
    EXPECT_EQ(PromptWin::instance()->pos(), designed);
    EXPECT_EQ(PromptWin::instance()->mymirror, 0);
    EXPECT_FALSE(Promptwin2::instance()->isVisible());
}

TEST_F(OneMonitor, DescriptorsForThreeMonitorsUseOnlyTheFirst) {
    // Only the first descriptor counts; it asks for no control window, so the control window keeps
    // its position.
    configure({Monitor{1, 0, 1, 0}, Monitor{2, 1, 0, 1}, Monitor{2, 1, 0, 1}});
    const QPoint controlAt = Controlwin::instance()->pos();
    place();
    EXPECT_EQ(PromptWin::instance()->pos(), below(0));
    EXPECT_FALSE(fullScreen(*PromptWin::instance()));
    EXPECT_FALSE(Promptwin2::instance()->isVisible());
    EXPECT_FALSE(Promptwin3::instance()->isVisible());
    EXPECT_EQ(Controlwin::instance()->pos(), controlAt);
}

TEST_F(OneMonitor, ALaterRunNeverTakesFullScreenAway) {
    configure({Monitor{2, 1, 1, 0}});
    place();
    // A later run that asks monitor 1 for a window keeps the full screen, checked before and after
    // events are processed; myprompt still takes the new 1, and mode 0 gives a white label.
    configure({Monitor{1, 1, 0, 0}});
    Globals::setupscreens();
    PromptWin& w = *PromptWin::instance();
    EXPECT_TRUE(fullScreen(w));
    QApplication::processEvents();
    EXPECT_TRUE(fullScreen(w));
    EXPECT_EQ(w.myprompt, 1);
    EXPECT_EQ(w.barlabel->palette().color(QPalette::WindowText), QColor(Qt::white));
    expectLook(w, 0, 0);
}

TEST_F(OneMonitor, ForcedResolutionsExamineOnlyTheAttachedMonitor) {
    platform::FakeDisplayModes modes;
    // The current mode differs from the ideal one set below, so a switch is expected.
    modes.current[0] = {1920, 1080, 24, 60};
    platform::DisplayModes::install(&modes);
    platform::setAltKeyHeldForTests(false);
    for (auto& d : Globals::myscreens) {
        d->idealwidth = 1024;
        d->idealheight = 768;
        d->idealdepth = 32;
    }
    // Every descriptor asks for 1024x768x32, yet only monitor 0 is queried and switched.
    Globals::checkscreens();
    // The real display modes and Alt key state are put back before the checks, so later tests
    // never run against the fakes.
    platform::DisplayModes::install(nullptr);
    platform::setAltKeyHeldForTests(std::nullopt);
    EXPECT_EQ(modes.calls, QStringList({"current 0", "switch 0 1024x768x32 safe"}));
}

} // namespace
