#include "prompter/clocktext.h"
#include "prompter/positionjump.h"
#include "prompterfixture.h"

#include <QCoreApplication>
#include <QWheelEvent>

// positionjump::target clamps forward moves to the last row, height − 1, but leaves backward moves
// unclamped. With a height of 5000, 4800 + 300 gives 4999, while 100 − 300 stays at −200. A start
// already past the end (5000 + 0, or 5200 − 100) is pulled back to 4999. The two extreme cases
// expect the sum never to wrap: INT_MAX − 5 + 300 ends at 4999, and INT_MIN + 5 − 300 ends at
// INT_MIN.
TEST(PositionJump, StopsAtTheLastRowButNotAtTheTop) {
    struct Case {
        int curpos, delta, height, expected;
    } cases[] = {
        {4800, 300, 5000, 4999},                         // page down near the end
        {4900, 150, 5000, 4999},                         // a wheel notch forwards
        {100, -300, 5000, -200},                         // page up is not clamped at 0
        {100, 0, 5000, 100},      {5000, 0, 5000, 4999}, // at the end already
        {5200, -100, 5000, 4999}, {INT_MAX - 5, 300, 5000, 4999}, {INT_MIN + 5, -300, 5000, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(positionjump::target(c.curpos, c.delta, c.height), c.expected)
            << c.curpos << " " << c.delta;
}

using Jump = PrompterTest;

// jump measures against the picture of Globals::currentbuffer, here buffer 1 with 5000 rows, so
// the numbers follow the first cases of the table above.
TEST_F(Jump, MovesWithinThePictureOnAir) {
    Globals::myframe[1] = QImage(10, 5000, QImage::Format_RGB32);
    Globals::currentbuffer = 1;
    Globals::curpos = 4800;
    PromptWin::instance()->jump(300);
    EXPECT_EQ(Globals::curpos, 4999);
    Globals::curpos = 100;
    PromptWin::instance()->jump(-300);
    EXPECT_EQ(Globals::curpos, -200);
}

// Globals::curpos stays put when the current buffer holds no picture. That holds both for buffer 0
// while it is still null and for index 7, even though buffer 0 has meanwhile been given a picture.
TEST_F(Jump, WithoutAPictureNothingMoves) {
    Globals::curpos = 100;
    PromptWin::instance()->jump(300);
    EXPECT_EQ(Globals::curpos, 100);
    Globals::myframe[0] = QImage(10, 5000, QImage::Format_RGB32);
    Globals::currentbuffer = 7;
    PromptWin::instance()->jump(300);
    EXPECT_EQ(Globals::curpos, 100);
}

namespace {
// The angle delta is 120 per notch, Qt's unit for one wheel notch. sendEvent delivers it at once,
// so Globals::curpos can be checked right after the call.
void turnWheel(QWidget* target, QPoint at, int notches) {
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}
} // namespace

// A positive wheel delta moves towards the top, 150 rows a notch. Two notches take 1000 to 700,
// and −1 notch takes 700 to 850. The same event on Rectangle1 is ignored.
TEST_F(Jump, WheelOverThePromptFieldJumps150PixelsANotch) {
    Globals::myframe[0] = QImage(10, 5000, QImage::Format_RGB32);
    PromptWin* w = PromptWin::instance();
    Globals::curpos = 1000;
    turnWheel(w->Canvas1, QPoint(10, 10), 2);
    EXPECT_EQ(Globals::curpos, 700);
    turnWheel(w->Canvas1, QPoint(10, 10), -1);
    EXPECT_EQ(Globals::curpos, 850);
    turnWheel(w->Rectangle1, QPoint(10, 10), 1); // the header does nothing
    EXPECT_EQ(Globals::curpos, 850);
}

// clockText writes the hour without padding and the minutes and seconds with two digits. shownText
// passes the text through when the clock is on and gives an empty string when it is off.
TEST(ClockText, HourWithoutLeadingZero) {
    EXPECT_EQ(clocktext::clockText(QTime(9, 5, 7)), "9:05:07");
    EXPECT_EQ(clocktext::clockText(QTime(14, 30, 0)), "14:30:00");
    EXPECT_EQ(clocktext::clockText(QTime(0, 0, 0)), "0:00:00");
    EXPECT_EQ(clocktext::shownText("9:05:07", true), "9:05:07");
    EXPECT_EQ(clocktext::shownText("9:05:07", false), "");
}

using Clock = PrompterTest;

namespace {
// Draws a reference picture on a 176×34 canvas with the given mirror setting, so a window's clock
// can be compared with it pixel for pixel.
QImage clockPicture(const QString& text, int mirror = 0) {
    myclockcanvas canvas;
    canvas.resize(176, 34);
    canvas.mirror = mirror;
    canvas.update(text);
    return canvas.clockpict;
}
} // namespace

// A tick reads the fixture's clock into Globals::curtime and Globals::mydate and draws the time
// into the main window's clock picture.
TEST_F(Clock, TickShowsTheTimeOnceASecond) {
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 100)));
    Globals::ClockOnOFF = true;
    PromptWin* w = PromptWin::instance();
    w->Timer1_Action();
    EXPECT_EQ(Globals::curtime, "9:05:07");
    EXPECT_EQ(Globals::mydate, clock.now());
    EXPECT_EQ(w->timefield->clockpict, clockPicture("9:05:07"));

    // Within the same second the clock is not drawn again.
    w->timefield->clockpict.fill(Qt::red);
    // At 9:05:07.600 the text is unchanged, so the red fill surviving shows that no redraw
    // happened.
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 600)));
    w->Timer1_Action();
    EXPECT_EQ(w->timefield->clockpict.pixel(0, 0), qRgb(255, 0, 0));
}

// With the clock off, Globals::curtime still follows the time, but the picture matches one drawn
// from empty text.
TEST_F(Clock, OffShowsNothingButFollowsTheTime) {
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(14, 30, 0)));
    Globals::ClockOnOFF = false;
    PromptWin::instance()->Timer1_Action();
    EXPECT_EQ(Globals::curtime, "14:30:00");
    EXPECT_EQ(PromptWin::instance()->timefield->clockpict, clockPicture(""));
}

// Promptwin2 is never shown, so its clock picture stays null. The shown Promptwin3 gets the time
// drawn on a 152×34 canvas with mirror set to 1.
TEST_F(Clock, OnlyVisibleFurtherWindowsGetTheTime) {
    Globals::ClockOnOFF = true;
    Promptwin3::instance()->show();
    PromptWin::instance()->Timer1_Action();
    EXPECT_TRUE(Promptwin2::instance()->timefield->clockpict.isNull());
    // The third window's clock is mirrored from the start.
    myclockcanvas expected;
    expected.resize(152, 34);
    expected.mirror = 1;
    expected.update(clocktext::clockText(clock.now().time()));
    EXPECT_EQ(Promptwin3::instance()->timefield->clockpict, expected.clockpict);
}

using RunningLog = PrompterTest;

// logit prefixes the message with clocktext::longTime of the clock's time and one space. The test
// checks only that the minutes and seconds appear in longTime, not its whole format.
TEST_F(RunningLog, TimeOfDayBlankText) {
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)));
    PromptWin::instance()->logit("Starting Thread Run");
    EXPECT_EQ(logLines(), QStringList{clocktext::longTime(QTime(9, 5, 7)) + " Starting Thread Run"});
    EXPECT_TRUE(clocktext::longTime(QTime(9, 5, 7)).contains("05:07"));
}
