// Placing the windows on two monitors of different sizes and tops.
#include "monitorlayout.h"
#include "program/placewindows.h"
#include "screensfixture.h"

// Selects the two-monitor layout during static initialisation, before any test runs.
static const bool layout = zirtest::useMonitorLayout("two.json");

namespace {

using zirtest::Monitor;

class TwoMonitors : public zirtest::PlacementTest {
protected:
    void place() {
        // Valid only with exactly two screens; events are processed so the placement has landed
        // before the checks.
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        Globals::setupscreens();
        QApplication::processEvents();
    }
};

TEST_F(TwoMonitors, PrompterWindowBesideTheControlWindowMatchesTheFullScreenOne) {
    configure({Monitor{1, 1, 1, 0}, Monitor{2, 0, 0, 1}});
    place();
    Controlwin& c = *Controlwin::instance();
    Promptwin2& w2 = *Promptwin2::instance();
    PromptWin& w1 = *PromptWin::instance();
    EXPECT_EQ(c.pos(), below(0));
    EXPECT_TRUE(w2.isVisible());
    EXPECT_TRUE(fullScreen(w2));
    EXPECT_EQ(w2.geometry(), monitor(1));
    expectLook(w2, 0, 1);
    // The windowed prompter takes the size of the full-screen one on monitor 1.
    EXPECT_EQ(w1.size(), monitor(1).size());
    // QRect::right() is the last pixel column, so +1 is the first column past the control window,
    // and the prompter starts after a 10-pixel gap.
    EXPECT_EQ(w1.geometry().left(), c.geometry().right() + 1 + 10);
    EXPECT_EQ(w1.geometry().top(), below(0).y());
    EXPECT_FALSE(fullScreen(w1));
    expectLook(w1, 1, 0);
}

TEST_F(TwoMonitors, FullScreenOnBothStillMatchesTheSize) {
    configure({Monitor{2, 1, 1, 0}, Monitor{2, 0, 0, 0}});
    place();
    PromptWin& w1 = *PromptWin::instance();
    EXPECT_TRUE(fullScreen(w1));
    EXPECT_TRUE(fullScreen(*Promptwin2::instance()));
    // Full screen on both leaves the first window on the first screen.
    EXPECT_EQ(w1.screen(), QGuiApplication::screens().at(0));
}

TEST_F(TwoMonitors, FullScreenFromAnEarlierRunSurvivesTheMovesAndResizes) {
    configure({Monitor{2, 1, 1, 0}, Monitor{2, 0, 0, 0}});
    place();
    // The second run asks monitor 0 for a window instead of full screen.
    configure({Monitor{1, 1, 1, 0}, Monitor{2, 0, 0, 0}});
    Globals::setupscreens();
    // Asked at once too: the window system may restore the state later on
    // its own, which would hide a placement that dropped it.
    PromptWin& w1 = *PromptWin::instance();
    EXPECT_TRUE(fullScreen(w1));
    QApplication::processEvents();
    EXPECT_TRUE(fullScreen(w1));
    EXPECT_EQ(w1.myprompt, 1);
}

TEST_F(TwoMonitors, PrompterAndControlOnTheSecondMonitor) {
    configure({Monitor{0, 0}, Monitor{1, 1, 1, 1}});
    place();
    PromptWin& w = *PromptWin::instance();
    EXPECT_EQ(w.pos(), below(1));
    expectLook(w, 1, 1);
    // myprompt follows the first monitor, which asks for no prompter.
    EXPECT_EQ(w.myprompt, 0);
    EXPECT_EQ(Controlwin::instance()->pos(), below(1));
    EXPECT_FALSE(Promptwin2::instance()->isVisible());
}

TEST_F(TwoMonitors, ControlAskedOnBothEndsOnTheSecond) {
    // Both descriptors ask for a control window; it ends up on the second monitor.
    configure({Monitor{1, 1}, Monitor{0, 1}});
    place();
    EXPECT_EQ(Controlwin::instance()->pos(), below(1));
}

TEST_F(TwoMonitors, ASecondWindowNoLongerWantedStaysWhereItWas) {
    configure({Monitor{1, 1, 1, 0}, Monitor{1, 0, 0, 0}});
    place();
    // The second run asks monitor 1 for no prompter and for new colours; Promptwin2 stays visible
    // where the first run put it and keeps the first run's look.
    configure({Monitor{1, 1, 1, 0}, Monitor{0, 0, 1, 1}});
    place();
    Promptwin2& w2 = *Promptwin2::instance();
    EXPECT_TRUE(w2.isVisible());
    EXPECT_EQ(w2.pos(), below(1));
    expectLook(w2, 0, 0);
}

} // namespace
