// The program joins the prompter windows to the windows above them: keys
// typed in a prompter window drive the control window's keys, a speed change
// shows on its speed display, the calibration fills the preferences' speed
// lists, and the scroll thread runs over the real windows.
#include "control/controlwin.h"
#include "control/windowscrollhost.h"
#include "program/windowhooks.h"
#include "prompterfixture.h"
#include "widgets/label.h"

#include <QtTest/QTest>

namespace {

class WindowHooks : public PrompterTest {
protected:
    void SetUp() override {
        PrompterTest::SetUp();
        program::wireWindowHooks(); // as the program runs, nothing recorded
    }
};

TEST_F(WindowHooks, KeysTypedInAnyPrompterWindowDriveTheControlWindowsKeys) {
    useDefaultSpeedTable();
    QTest::keyClick(PromptWin::instance(), Qt::Key_5);
    EXPECT_EQ(Globals::myspeed, 5);
    QTest::keyClick(Promptwin2::instance(), Qt::Key_Down);
    EXPECT_EQ(Globals::myspeed, 6);
    QTest::keyClick(Promptwin3::instance(), Qt::Key_Up);
    EXPECT_EQ(Globals::myspeed, 5);
    EXPECT_EQ(Controlwin::instance()->speeddis->text(), "5");
    Globals::curpos = 50;
    QTest::keyClick(PromptWin::instance(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Globals::curpos, 0);
    QTest::keyClick(PromptWin::instance(), Qt::Key_Escape);
    EXPECT_TRUE(Controlwin::instance()->isVisible());
}

TEST_F(WindowHooks, CalibrationFillsTheSpeedListsAndTheThreadRunsOverTheWindows) {
    prompter::hooks().buildspeedtable(218);
    EXPECT_EQ(Globals::mydelays, "0,436,218,109,0,0,0,0,0,0,0");
    EXPECT_EQ(&prompter::hooks().windowHost(), &scroll::windowScrollHost());
}

} // namespace
