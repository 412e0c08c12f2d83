// Placing the real windows on three monitors of different sizes and tops.
#include "monitorlayout.h"
#include "program/placewindows.h"
#include "screensfixture.h"

// Selects the three-monitor layout during static initialisation.
static const bool layout = zirtest::useMonitorLayout("three.json");

namespace {

using zirtest::Monitor;

class ThreeMonitors : public zirtest::PlacementTest {
protected:
    void place() {
        // Valid only with exactly three screens.
        ASSERT_EQ(QGuiApplication::screens().size(), 3);
        Globals::setupscreens();
        QApplication::processEvents();
    }
};

TEST_F(ThreeMonitors, FullScreenPrompterAndControlOnTheThirdMonitor) {
    configure({Monitor{0, 0}, Monitor{0, 0}, Monitor{2, 1, 1, 1}});
    // Captured before placement: moving the control window must not resize it.
    const QSize controlSize = Controlwin::instance()->size();
    place();
    PromptWin& w = *PromptWin::instance();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(fullScreen(w));
    EXPECT_EQ(w.screen(), QGuiApplication::screens().at(2));
    EXPECT_EQ(w.geometry(), monitor(2));
    expectLook(w, 1, 1);
    EXPECT_EQ(w.myprompt, 0) << "only the first monitor sets the prompt form";
    Controlwin& c = *Controlwin::instance();
    // On the third monitor the control window sits at below(2, 30), not at below(2).
    EXPECT_EQ(c.pos(), below(2, 30));
    EXPECT_EQ(c.size(), controlSize);
    EXPECT_FALSE(Promptwin2::instance()->isVisible());
}

TEST_F(ThreeMonitors, APrompterOnEveryMonitorInItsOwnColoursAndMirroring) {
    // Each monitor asks for a prompter with its own colour mode and mirroring; the first and
    // second get windows, the third full screen.
    configure({Monitor{1, 1, 1, 0}, Monitor{1, 0, 0, 1}, Monitor{2, 0, 1, 1}});
    place();
    PromptWin& w1 = *PromptWin::instance();
    Promptwin2& w2 = *Promptwin2::instance();
    Promptwin3& w3 = *Promptwin3::instance();
    EXPECT_EQ(w1.pos(), below(0));
    EXPECT_FALSE(fullScreen(w1));
    expectLook(w1, 1, 0);
    EXPECT_EQ(w1.myprompt, 1);
    // Mode 1 on the first monitor gives a black read bar label.
    EXPECT_EQ(w1.barlabel->palette().color(QPalette::WindowText), QColor(Qt::black));

    EXPECT_TRUE(w2.isVisible());
    EXPECT_EQ(w2.pos(), below(1));
    EXPECT_FALSE(fullScreen(w2));
    expectLook(w2, 0, 1);
    EXPECT_EQ(w2.myprompt, 0);

    EXPECT_TRUE(w3.isVisible());
    EXPECT_TRUE(fullScreen(w3));
    EXPECT_EQ(w3.geometry(), monitor(2));
    expectLook(w3, 1, 1);
    EXPECT_EQ(Controlwin::instance()->pos(), below(0));
}

TEST_F(ThreeMonitors, SecondWindowOnTheThirdMonitorTakesThatMonitorsMirroring) {
    // The second monitor asks for nothing, so the second prompter window serves the third monitor
    // and takes that monitor's look, 1 and 1.
    configure({Monitor{1, 1, 0, 0}, Monitor{0, 0, 1, 1}, Monitor{1, 0, 1, 1}});
    place();
    expectLook(*PromptWin::instance(), 0, 0);
    Promptwin2& w2 = *Promptwin2::instance();
    EXPECT_TRUE(w2.isVisible());
    EXPECT_EQ(w2.pos(), below(2));
    expectLook(w2, 1, 1);
    EXPECT_FALSE(Promptwin3::instance()->isVisible());
}

TEST_F(ThreeMonitors, ColourModeOutsideZeroAndOneLeavesTheColoursAlone) {
    PromptWin& w = *PromptWin::instance();
    // Colours, the speed field mode and the label colour are captured first, since a mode of 2
    // must change none of them.
    const QColor before = back(w);
    const int speedMode = w.speedfield->mode;
    const QColor label = w.barlabel->palette().color(QPalette::WindowText);
    configure({Monitor{1, 1, 2, 0}});
    place();
    // The mode is still stored even though nothing is recoloured.
    EXPECT_EQ(w.mymode, 2);
    EXPECT_EQ(back(w), before);
    EXPECT_EQ(w.speedfield->mode, speedMode);
    EXPECT_EQ(w.barlabel->palette().color(QPalette::WindowText), label);
}

TEST_F(ThreeMonitors, NothingOnTheThirdMonitorLeavesTheSecondUnplaced) {
    // The second monitor asks for a prompter and a control window, but with nothing on the third,
    // Promptwin2 stays hidden and the control window stays put.
    configure({Monitor{1, 0, 1, 0}, Monitor{1, 1, 0, 0}, Monitor{0, 0, 0, 0}});
    const QPoint controlAt = Controlwin::instance()->pos();
    place();
    EXPECT_EQ(PromptWin::instance()->pos(), below(0));
    EXPECT_FALSE(Promptwin2::instance()->isVisible());
    EXPECT_EQ(Controlwin::instance()->pos(), controlAt);
}

} // namespace
