// The keys that drive every window: digits and steps set the speed, zero
// stops or pauses, Enter goes to the top, Escape shows the control window,
// Space toggles the pause with its signs and status.
#include "control/controlwin.h"
#include "control/keydown.h"
#include "prompterfixture.h"
#include "widgets/label.h"

#include <QColor>
#include <QPalette>

using KeyDown = PrompterTest;

TEST_F(KeyDown, DigitsAndSteppingChangeTheSpeed) {
    useDefaultSpeedTable();
    Globals::mykeydown("5");
    EXPECT_EQ(Globals::myspeed, 5);
    // With the default table, % sets the speed to the negative of what 5 gives.
    Globals::mykeydown("%");
    EXPECT_EQ(Globals::myspeed, -5);
    // Stepping up from 10 and down from -10 leaves the speed where it was, so the steps stop at
    // those two values.
    Globals::myspeed = 10;
    Globals::mykeydown("+");
    EXPECT_EQ(Globals::myspeed, 10);
    Globals::myspeed = -10;
    Globals::mykeydown("-");
    EXPECT_EQ(Globals::myspeed, -10);
}

TEST_F(KeyDown, ZeroSetsStepZeroOrTogglesThePause) {
    useDefaultSpeedTable();
    Globals::myspeed = 4;
    Globals::mykeydown("0");
    EXPECT_EQ(Globals::myspeed, 0);
    // With zeroispause off, 0 picks step zero of the table, whose delay is 30000.
    EXPECT_EQ(Globals::promptdelay, 30000);

    // With zeroispause on, 0 keeps the speed and flips myrunning instead.
    Globals::zeroispause = true;
    Globals::myspeed = 4;
    Globals::myrunning = true;
    Globals::mykeydown("0");
    EXPECT_EQ(Globals::myspeed, 4);
    EXPECT_FALSE(Globals::myrunning);
}

TEST_F(KeyDown, EnterGoesToTheTopAndEscapeShowsTheControlWindow) {
    Globals::curpos = 700;
    // Character 13 leaves curpos at 700; only character 3 sends it back to 0.
    Globals::mykeydown(QString(QChar(13)));
    EXPECT_EQ(Globals::curpos, 700);
    Globals::mykeydown(QString(QChar(3)));
    EXPECT_EQ(Globals::curpos, 0);
    Globals::mykeydown(QString(QChar(27)));
    EXPECT_TRUE(Controlwin::instance()->isVisible());
}

TEST_F(KeyDown, SpaceTogglesPauseWithSignsAndStatus) {
    Globals::mygoing = true; // a run is going
    Globals::myrunning = true;
    Promptwin2::instance()->show();
    Promptwin3::instance(); // hidden: its sign stays as it was
    Globals::mykeydown(" ");
    Label* status = Controlwin::instance()->Statustext;
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_EQ(status->text(), "Paused");
    // Paused shows in red and Running in green on the control window's status.
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_FALSE(PromptWin::instance()->PauseCanvas->isHidden());
    EXPECT_FALSE(Promptwin2::instance()->PauseCanvas->isHidden());
    EXPECT_TRUE(Promptwin3::instance()->PauseCanvas->isHidden());

    Globals::mykeydown(" ");
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(status->text(), "Running");
    EXPECT_EQ(status->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_TRUE(PromptWin::instance()->PauseCanvas->isHidden());
    EXPECT_TRUE(Promptwin2::instance()->PauseCanvas->isHidden());
}

// Without mygoing set, flippause still pauses and updates the status, but no pause sign is shown.
TEST_F(KeyDown, WithNoRunGoingThePauseToggleRaisesNoSign) {
    Globals::myrunning = true;
    Globals::flippause();
    EXPECT_EQ(Controlwin::instance()->Statustext->text(), "Paused");
    EXPECT_TRUE(PromptWin::instance()->PauseCanvas->isHidden());
}

// The status word is looked up in zirdictionary under paused, so a display name stored there
// replaces it.
TEST_F(KeyDown, StatusShowsTheDisplayNameOfPaused) {
    Globals::zirdictionary = std::make_shared<Dictionary>();
    Globals::zirdictionary->setValue("paused", "Halt");
    Globals::myrunning = true;
    Globals::flippause();
    EXPECT_EQ(Controlwin::instance()->Statustext->text(), "Halt");
}
