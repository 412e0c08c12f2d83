/*
 * Tests the search that calibrates scroll speed. Each timed pass calls calibration::endpass, which
 * either starts the next pass with a new delay or ends the run. The fixture installs a fake clock,
 * scripted dialogs and a ScrollHost that only records log lines, and a hook counts each report
 * that the run stopped. passOf moves the fake clock and ends a pass, so a series of passOf calls
 * walks the search. decide, passSeconds and testpicture are also checked on their own.
 */
#include "app/globals.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "prompter/calibration.h"
#include "prompter/prompterhooks.h"
#include "prompter/scrollhost.h"

#include <gtest/gtest.h>
#include <vector>

using calibration::Outcome;

namespace {

// A scroll host that draws nothing and keeps each logit line in log for the tests.
class LogHost : public scroll::ScrollHost {
public:
    QStringList log;
    QSize fieldSize() override { return {}; }
    bool fieldVisible(int) override { return false; }
    void showStrip(int, const script::ScriptPicture&, const scroll::RowCopy&, int, Color) override {}
    bool mirrored(int) override { return false; }
    void presentField(int) override {}
    std::int64_t refreshPeriodMicros() override { return 16667; }
    QImage* readBar(int) override { return nullptr; }
    void setBarLabel(int, const QString&) override {}
    void presentBar(int) override {}
    void logit(const QString& text) override { log << text; }
    void gonextscript() override {}
    void gonextnrsscript() override {}
};

class Calibration : public testing::Test {
protected:
    void SetUp() override {
        Globals::resetToLoadValues();
        platform::Clock::install(&clock);
        platform::Dialogs::install(&dialogs);
        scroll::ScrollHost::install(&host);
        // As the Calibrate button leaves things.
        Globals::amcalibrating = true;
        Globals::calibrationstart = double(clock.ticks());
        Globals::calibrationdelay = 0;
        Globals::myrunning = true;
        Globals::mygoing = true;
        Globals::promptmove = 1;
        Globals::mymoves = QStringLiteral("1,2,3");
        Globals::mydelays = QStringLiteral("9,9,9");
        wiredHooks = prompter::hooks();
        // Counts calls to the calibration-ended hook; TearDown puts the wired hooks back.
        prompter::hooks().calibrationEnded = [this] { ++runStopped; };
    }
    void TearDown() override {
        prompter::hooks() = wiredHooks;
        scroll::ScrollHost::install(nullptr);
        platform::Dialogs::install(nullptr);
        platform::Clock::install(nullptr);
        Globals::resetToLoadValues();
    }

    // Ends a pass that took `seconds` (plus a fraction) on the tick clock.
    bool passOf(int seconds) {
        // The extra half second should still count as the whole seconds given: passSeconds rounds
        // down, as 599 ticks giving 9 shows.
        clock.advanceMicros(std::int64_t(seconds) * 1000000 + 500000);
        return calibration::endpass();
    }

    platform::FakeClock clock;
    platform::ScriptedDialogs dialogs;
    LogHost host;
    prompter::Hooks wiredHooks;
    int runStopped = 0; // how often the windows above were told the run stopped
};

} // namespace

// Trace of the search: 5 s at delay 0 goes to 500; 10 s halves it to 250 and then 125; 5 s goes to
// the midpoint with the last delay, (125+250)/2 = 187, then (187+250)/2 = 218. Each promptdelay is
// the delay times 100.
TEST_F(Calibration, SearchConvergesOnTheNineSecondDelay) {
    const std::vector<std::pair<int, int>> passes = {// seconds, delay of the next pass
                                                     {5, 500},
                                                     {10, 250},
                                                     {10, 125},
                                                     {5, 187},
                                                     {5, 218}};
    for (const auto& [seconds, next] : passes) {
        SCOPED_TRACE(seconds);
        EXPECT_TRUE(passOf(seconds));
        EXPECT_EQ(Globals::calibrationdelay, next);
        EXPECT_EQ(Globals::promptdelay, next * 100);
        EXPECT_TRUE(Globals::mygoing && Globals::myrunning);
        EXPECT_EQ(Globals::curpos, 0);
        EXPECT_EQ(Globals::promptmove, 1);
        EXPECT_EQ(runStopped, 0) << "a further pass keeps the run going";
    }
    EXPECT_EQ(host.log.first(), QStringLiteral("Calibration Time 5 Trying Calibration Delay 500"));

    EXPECT_FALSE(passOf(9));
    EXPECT_FALSE(Globals::amcalibrating || Globals::mygoing || Globals::myrunning);
    // On finishing, 218 becomes the middle of the table, with 436 and 109 beside it, and the moves
    // go back to the default table.
    EXPECT_EQ(Globals::mydelays, QStringLiteral("0,436,218,109,0,0,0,0,0,0,0"));
    EXPECT_EQ(Globals::mymoves, QStringLiteral("0,1,1,1,1,2,3,4,5,6,7"));
    EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral("Calibration Finished.")});
    EXPECT_EQ(runStopped, 1);
}

TEST_F(Calibration, FirstPassOfTenSecondsGivesUpAndKeepsTheTable) {
    // A first pass of 10 s at no delay gives up, with a two-line explanation, and leaves the old
    // delay table as it was.
    EXPECT_FALSE(passOf(10));
    EXPECT_FALSE(Globals::amcalibrating || Globals::mygoing || Globals::myrunning);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("No more power captain!"));
    EXPECT_TRUE(dialogs.asked[0].explanation.contains(QLatin1Char('\n')));
    EXPECT_EQ(Globals::mydelays, QStringLiteral("9,9,9"));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(runStopped, 1);
}

// A field too short to time is no slow machine: the give-up says so.
TEST_F(Calibration, AFieldTooShortToTimeSaysSoAndKeepsTheTable) {
    // Without a delay the next pass tries 500, the longest; 3 s at 500 then gives up as too short.
    EXPECT_TRUE(passOf(3)); // no delay: next at the longest
    EXPECT_EQ(Globals::calibrationdelay, 500);
    EXPECT_FALSE(passOf(3)); // the longest delay is still too fast
    EXPECT_FALSE(Globals::amcalibrating || Globals::mygoing || Globals::myrunning);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, QStringLiteral("Prompt field too short to calibrate"));
    EXPECT_TRUE(dialogs.asked[0].message.contains(QStringLiteral("too short to time")));
    EXPECT_FALSE(dialogs.asked[0].explanation.contains(QStringLiteral("resolution")));
    EXPECT_EQ(Globals::mydelays, QStringLiteral("9,9,9"));
    EXPECT_EQ(runStopped, 1);
}

TEST(CalibrationSearch, Decisions) {
    struct Case {
        int seconds, delay, last;
        Outcome outcome;
        int nextDelay, nextLast;
    };
    const Case cases[] = {
        {9, 218, 250, Outcome::Finished, 218, 250},
        {12, 0, 0, Outcome::GaveUp, 0, 0},
        {3, 0, 250, Outcome::NextPass, 500, 0},
        // Even the longest delay finishes a pass too soon: the field is too
        // short to calibrate on, and the search gives up instead of cycling.
        {3, 500, 0, Outcome::FieldTooShort, 500, 0},
        {3, 250, 500, Outcome::NextPass, 375, 500},
        {11, 125, 250, Outcome::NextPass, 62, 125}, // a slow pass halves even below a fast delay
    };
    for (const Case& c : cases) {
        const auto d = calibration::decide(c.seconds, c.delay, c.last);
        EXPECT_EQ(d.outcome, c.outcome) << c.seconds << "s at " << c.delay;
        EXPECT_EQ(d.delay, c.nextDelay) << c.seconds << "s at " << c.delay;
        EXPECT_EQ(d.lastdelay, c.nextLast) << c.seconds << "s at " << c.delay;
    }
    EXPECT_EQ(calibration::passSeconds(100, 100 + 599), 9);
    // 600 ticks count as 10 seconds; 599 round down to 9.
    EXPECT_EQ(calibration::passSeconds(100, 100 + 600), 10);
}

TEST(CalibrationPicture, TriangleOnADoubleHeightPicture) {
    // The picture comes back twice the asked height, 430 to 860 rows, with a one-pixel red border
    // line at the top.
    const QImage p = calibration::testpicture(540, 430);
    EXPECT_EQ(p.size(), QSize(540, 860));
    EXPECT_EQ(p.pixel(270, 200), qRgb(255, 255, 0)) << "inside the triangle";
    EXPECT_EQ(qRed(p.pixel(270, 0)), 255) << "on the top border";
    EXPECT_EQ(p.pixel(270, 3), qRgb(255, 255, 0)) << "the border is one thin line";
    EXPECT_EQ(p.pixel(5, 400), qRgb(255, 255, 255)) << "outside the triangle";
}
