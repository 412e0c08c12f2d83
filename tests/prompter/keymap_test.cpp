#include "control/keydown.h"
#include "prompter/keymap.h"
#include "prompterfixture.h"
#include "widgets/label.h"

#include <QKeyEvent>
#include <QtTest/QTest>

using keymap::Action;

TEST(KeyMap, EachKeyToItsAction) {
    struct Case {
        QString key;
        int step; // current step
        Action action;
        int newStep;
    } cases[] = {
        {QString(QChar(30)), 3, Action::SetStep, 2}, // Up arrow slows down
        {QString(QChar(31)), 3, Action::SetStep, 4}, // Down arrow speeds up
        {"+", 10, Action::SetStep, 11},              // clamped later by the speed change
        {"-", -10, Action::SetStep, -11},
        {"-", 0, Action::SetStep, -1},
        {QString(QChar(27)), 0, Action::ShowControl, 0},
        {QString(QChar(3)), 0, Action::Top, 0},      // keypad Enter
        {QString(QChar(13)), 0, Action::Nothing, 0}, // Return does nothing
        {"/", 0, Action::Nothing, 0},
        {"a", 0, Action::Nothing, 0},
        {"", 0, Action::Nothing, 0},
        {" ", 4, Action::FlipPause, 0},
        {"0", 4, Action::SetStep, 0},
        {"1", 0, Action::SetStep, 1},
        {"5", 0, Action::SetStep, 5},
        {"9", 0, Action::SetStep, 9},
        {"!", 0, Action::SetStep, -1},
        {"@", 0, Action::SetStep, -2},
        {"#", 0, Action::SetStep, -3},
        {"$", 0, Action::SetStep, -4},
        {"%", 0, Action::SetStep, -5},
        {"^", 0, Action::SetStep, -6},
        {"&", 0, Action::SetStep, -7},
        {"*", 0, Action::NextScript, 0},
    };
    for (const Case& c : cases) {
        const keymap::KeyResult r = keymap::lookup(c.key, c.step, false, "Folder");
        EXPECT_EQ(r.action, c.action) << c.key.toStdString();
        if (c.action == Action::SetStep) {
            EXPECT_EQ(r.step, c.newStep) << c.key.toStdString();
        }
    }
}

TEST(KeyMap, ZeroPausesWhenZeroIsPause) {
    EXPECT_EQ(keymap::lookup("0", 4, true, "").action, Action::FlipPause);
}

TEST(KeyMap, StarGoesToTheNextScriptOfTheSystemType) {
    for (const char* type : {"ZIR NCS", "zir ncs", "VUD Ired", "VUD IRED"})
        EXPECT_EQ(keymap::lookup("*", 0, false, type).action, Action::NextNrsScript) << type;
    for (const char* type : {"Folder", "Standard", "Database", ""})
        EXPECT_EQ(keymap::lookup("*", 0, false, type).action, Action::NextScript) << type;
}

TEST(KeyMap, QtKeysBecomeTheKeyMapsCharacters) {
    EXPECT_EQ(keymap::keyText(Qt::Key_Up, ""), QString(QChar(30)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Down, ""), QString(QChar(31)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Escape, "\x1b"), QString(QChar(27)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Enter, "\r"), QString(QChar(3)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Return, "\r"), QString(QChar(13)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Percent, "%"), "%");
}

using KeyDown = PrompterTest;

TEST_F(KeyDown, DigitsAndSteppingChangeTheSpeed) {
    useDefaultSpeedTable();
    Globals::mykeydown("5");
    EXPECT_EQ(Globals::myspeed, 5);
    Globals::mykeydown("%");
    EXPECT_EQ(Globals::myspeed, -5);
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
    EXPECT_EQ(Globals::promptdelay, 30000);

    Globals::zeroispause = true;
    Globals::myspeed = 4;
    Globals::myrunning = true;
    Globals::mykeydown("0");
    EXPECT_EQ(Globals::myspeed, 4);
    EXPECT_FALSE(Globals::myrunning);
}

TEST_F(KeyDown, EnterGoesToTheTopAndEscapeShowsTheControlWindow) {
    Globals::curpos = 700;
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

TEST_F(KeyDown, WithNoRunGoingThePauseToggleRaisesNoSign) {
    Globals::myrunning = true;
    Globals::flippause();
    EXPECT_EQ(Controlwin::instance()->Statustext->text(), "Paused");
    EXPECT_TRUE(PromptWin::instance()->PauseCanvas->isHidden());
}

TEST_F(KeyDown, StatusShowsTheDisplayNameOfPaused) {
    Globals::zirdictionary = std::make_shared<Dictionary>();
    Globals::zirdictionary->setValue("paused", "Halt");
    Globals::myrunning = true;
    Globals::flippause();
    EXPECT_EQ(Controlwin::instance()->Statustext->text(), "Halt");
}

TEST_F(KeyDown, KeysTypedInAnyPrompterWindowReachTheKeyMap) {
    useDefaultSpeedTable();
    QTest::keyClick(PromptWin::instance(), Qt::Key_5);
    EXPECT_EQ(Globals::myspeed, 5);
    QTest::keyClick(Promptwin2::instance(), Qt::Key_Down);
    EXPECT_EQ(Globals::myspeed, 6);
    QTest::keyClick(Promptwin3::instance(), Qt::Key_Up);
    EXPECT_EQ(Globals::myspeed, 5);
    Globals::curpos = 50;
    QTest::keyClick(PromptWin::instance(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Globals::curpos, 0);

    QKeyEvent event(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QCoreApplication::sendEvent(Promptwin3::instance(), &event);
    EXPECT_FALSE(event.isAccepted()); // the window reports it as not handled
    EXPECT_EQ(Globals::myspeed, 7);
}
