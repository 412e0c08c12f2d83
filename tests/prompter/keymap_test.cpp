/*
 * These tests check three things. First, keymap::lookup turns a key's text, the current speed
 * step, a zero-is-pause flag and the system type into an action and, for speed keys, a new step.
 * Second, keyText turns Qt key codes into the characters that lookup expects. Third, every
 * prompter window hands typed keys through prompter::hooks().keydown.
 */
#include "prompter/keymap.h"
#include "prompterfixture.h"

#include <QKeyEvent>
#include <QtTest/QTest>

using keymap::Action;

// Arrows move the step by one, from 3 down to 2 or up to 4. Digits set the step outright, and the
// shifted digits ! to & give −1 to −7. "+" and "-" step by one with no clamping here, so 10
// becomes 11.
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
        // The flag is false and the type is "Folder". The new step is compared only for SetStep,
        // since the cases give no step for the other actions.
        const keymap::KeyResult r = keymap::lookup(c.key, c.step, false, "Folder");
        EXPECT_EQ(r.action, c.action) << c.key.toStdString();
        if (c.action == Action::SetStep) {
            EXPECT_EQ(r.step, c.newStep) << c.key.toStdString();
        }
    }
}

// With the flag true, "0" flips the pause instead of setting step 0.
TEST(KeyMap, ZeroPausesWhenZeroIsPause) {
    EXPECT_EQ(keymap::lookup("0", 4, true, "").action, Action::FlipPause);
}

// The system type is matched without regard to case. Both spellings of "ZIR NCS" and of "VUD IRED"
// lead "*" to NextNrsScript, and every other type, the empty one included, to NextScript.
TEST(KeyMap, StarGoesToTheNextScriptOfTheSystemType) {
    for (const char* type : {"ZIR NCS", "zir ncs", "VUD Ired", "VUD IRED"})
        EXPECT_EQ(keymap::lookup("*", 0, false, type).action, Action::NextNrsScript) << type;
    for (const char* type : {"Folder", "Standard", "Database", ""})
        EXPECT_EQ(keymap::lookup("*", 0, false, type).action, Action::NextScript) << type;
}

// Up and Down become characters 30 and 31 whatever their text. Keypad Enter becomes 3 although its
// text is "\r", while Return keeps 13. Other keys keep their own text, such as "%".
TEST(KeyMap, QtKeysBecomeTheKeyMapsCharacters) {
    EXPECT_EQ(keymap::keyText(Qt::Key_Up, ""), QString(QChar(30)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Down, ""), QString(QChar(31)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Escape, "\x1b"), QString(QChar(27)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Enter, "\r"), QString(QChar(3)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Return, "\r"), QString(QChar(13)));
    EXPECT_EQ(keymap::keyText(Qt::Key_Percent, "%"), "%");
}

// Every prompter window hands the key, as the key map's character, to the
// keys of the control window.
using PrompterKeys = PrompterTest;

// A keypad Enter needs Qt::KeypadModifier to arrive as character 3. Keys from all three windows
// are collected in the order they were typed.
TEST_F(PrompterKeys, KeysTypedInAnyPrompterWindowReachTheKeyMap) {
    QStringList keys;
    prompter::hooks().keydown = [&keys](const QString& key) { keys << key; };
    QTest::keyClick(PromptWin::instance(), Qt::Key_5);
    QTest::keyClick(Promptwin2::instance(), Qt::Key_Down);
    QTest::keyClick(Promptwin3::instance(), Qt::Key_Up);
    QTest::keyClick(PromptWin::instance(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(keys, (QStringList{"5", QString(QChar(31)), QString(QChar(30)), QString(QChar(3))}));

    // The event is sent straight to the third window so that its accepted flag can be read
    // afterwards. The key still reaches the hook although the event is left unaccepted.
    QKeyEvent event(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
    QCoreApplication::sendEvent(Promptwin3::instance(), &event);
    EXPECT_FALSE(event.isAccepted()); // the window reports it as not handled
    EXPECT_EQ(keys.last(), "7");
}
