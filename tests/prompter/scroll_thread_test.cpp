/*
 * Runs myscroll::Event_Run, the scroll loop, against a FakeHost and a clock that moves on by
 * itself, both installed globally for each test. Globals hold two 1000-row pictures, in plain and
 * mirrored copies, for buffers 0 and 1, on a 430-row field stepping 10 rows at a time. Each test
 * ends the loop by clearing Globals::mygoing from a host callback or a clock mark. It then checks
 * presents, hand-offs, log lines, positions and the pixels left in the host's FieldStrips. The
 * last test covers PromptWin::startrunning, which owns the one thread object.
 */
#include "app/globals.h"
#include "platform/clock.h"
#include "prompter/fieldstrips.h"
#include "prompter/myscroll.h"
#include "prompter/promptwin.h"
#include "prompter/scrollhost.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace scroll;

namespace {

// A clock that moves on by itself, so waits in the loop always end.
class SteppingClock : public platform::Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 1), QTime(9, 0)); }
    // Each read moves the clock on by 100 us, so any wait the loop makes on the clock finishes.
    std::int64_t microseconds() const override { return m_micros += 100; }

private:
    mutable std::int64_t m_micros = 0;
};

class FakeHost : public ScrollHost {
public:
    // The field is 16 columns by 430 rows. Window 1 is hidden and window 2 is mirrored, so one run
    // covers a plain window, a hidden one and a mirrored one.
    QSize size{16, 430};
    bool visible[kWindows] = {true, false, true};
    bool mirror[kWindows] = {false, false, true};
    // Keeps the strips each window was last shown, so shown() can read back the pixels the loop
    // drew.
    FieldStrips fields[kWindows];
    QImage bars[2];
    QStringList labels[2];
    int presents[kWindows] = {};
    QStringList log;
    int handOffs = 0;
    int nrsHandOffs = 0;
    // Runs on every hand-off and on every present, letting a test stop the loop, throw, or check
    // state at that moment.
    std::function<void()> onHandOff;
    std::function<void(int)> onPresent;

    FakeHost() {
        for (auto& b : bars)
            b = QImage(37, 185, QImage::Format_RGB32);
    }
    QSize fieldSize() override { return size; }
    std::int64_t refreshPeriodMicros() override { return 1000; }
    bool fieldVisible(int i) override { return visible[i]; }
    void showStrip(int i, const script::ScriptPicture& picture, const RowCopy& c, int width,
                   Color background) override {
        fields[i].show(picture, c, width, background, size);
    }
    QRgb shown(int i, int x, int y) const { return fields[i].toImage().pixel(x, y); }
    bool mirrored(int i) override { return mirror[i]; }
    void presentField(int i) override {
        ++presents[i];
        if (onPresent)
            onPresent(i);
    }
    // Window 0 always gets its bar, while another window gets one only while visible. The hidden
    // window 1 therefore gets null here.
    QImage* readBar(int i) override { return i == 0 || visible[i] ? &bars[i] : nullptr; }
    void setBarLabel(int i, const QString& text) override { labels[i] << text; }
    void presentBar(int) override {}
    void logit(const QString& text) override { log << text; }
    void gonextscript() override {
        ++handOffs;
        if (onHandOff)
            onHandOff();
    }
    void gonextnrsscript() override {
        ++nrsHandOffs;
        if (onHandOff)
            onHandOff();
    }
};

QImage solid(int height, QRgb colour) {
    QImage img(16, height, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

class ScrollThread : public testing::Test {
protected:
    // promptmove 10 and curheight 1000 put the plain steps at 0, 10, ... 570, the hand-off at 580
    // and the tail from 590. A bar of 185 rows with readbarinc 1.85 starts at its full value,
    // labelled "100".
    void SetUp() override {
        Globals::resetToLoadValues();
        platform::Clock::install(&clock);
        ScrollHost::install(&host);
        Globals::myframe = {solid(1000, qRgb(200, 0, 0)), solid(1000, qRgb(0, 200, 0))};
        Globals::myflipframe = {solid(1000, qRgb(0, 0, 200)), solid(1000, qRgb(0, 200, 200))};
        Globals::curheight = 1000;
        Globals::readbarheight = 185;
        Globals::readbarinc = 1.85;
        Globals::promptmove = 10;
        Globals::promptdelay = 1000;
        Globals::mygoing = true;
        Globals::myrunning = true;
    }
    // Uninstalls the host and clock before the fixture members they point to are destroyed.
    void TearDown() override {
        ScrollHost::install(nullptr);
        platform::Clock::install(nullptr);
        Globals::resetToLoadValues();
    }

    SteppingClock clock;
    FakeHost host;
    myscroll thread;
};

} // namespace

TEST_F(ScrollThread, EndOfTheOrderEndsTheLoopAfterThatStep) {
    // With this system type the hand-off goes through gonextnrsscript rather than gonextscript.
    Globals::systemtype = QStringLiteral("zir ncs");
    host.onHandOff = [] {
        Globals::mygoing = false;
        Globals::myrunning = false;
    };
    thread.Event_Run();

    EXPECT_EQ(host.nrsHandOffs, 1);
    EXPECT_EQ(host.handOffs, 0);
    EXPECT_EQ(host.log, (QStringList{"Starting Thread Run", "Go to next script file", "End Tread"}));
    // The hand-off at 580 still moves to 590 before the cleared mygoing ends the loop. The 58
    // presents are the plain steps 0..570; the hand-off step presents nothing.
    EXPECT_EQ(Globals::curpos, 590) << "the hand-off step still moves";
    EXPECT_EQ(host.presents[0], 58) << "plain steps at 0..570, one present each";
    EXPECT_EQ(host.presents[1], 0) << "a hidden window is not drawn";
    EXPECT_EQ(host.shown(0, 0, 0), qRgb(200, 0, 0));
    // The mirrored window 2 shows myflipframe[0], while window 0 shows myframe[0].
    EXPECT_EQ(host.shown(2, 0, 0), qRgb(0, 0, 200)) << "a mirrored window shows the mirrored copy";
    EXPECT_EQ(host.labels[0].first(), QStringLiteral("100"));
    EXPECT_TRUE(host.labels[1].isEmpty()) << "the hidden second window's bar is left alone";
}

// At 590 the top strip shows picture rows 590..999 in field rows 0..409. The rows from 410 down
// come from buffer 1's picture. Then the switch resets curpos to 0 and still moves, so buffer 1's
// first present is at 10.
TEST_F(ScrollThread, TailStepShowsTheNextScriptBelowAndSwitchesBuffers) {
    int steps = 0;
    int presentsAt590 = 0;
    host.onPresent = [&](int i) {
        if (i != 0)
            return;
        // One present shows both halves of the tail step.
        if (Globals::curpos == 590 && ++presentsAt590 == 1) {
            EXPECT_EQ(host.shown(0, 0, 409), qRgb(200, 0, 0));
            EXPECT_EQ(host.shown(0, 0, 410), qRgb(0, 200, 0));
        }
        if (Globals::currentbuffer == 1 && ++steps == 1) {
            EXPECT_EQ(Globals::curpos, 10);
            Globals::mygoing = false;
        }
    };
    thread.Event_Run();
    EXPECT_EQ(presentsAt590, 1) << "a tail step is one present, like every step";
    EXPECT_EQ(host.handOffs, 1);
    EXPECT_EQ(Globals::currentbuffer, 1);
    EXPECT_EQ(host.shown(0, 0, 0), qRgb(0, 200, 0));
}

// A clock that moves on by itself and runs `at` once it passes each mark.
class ScriptedClock : public platform::Clock {
public:
    // Marks must be in ascending order: m_next only moves forward, and each action runs once, on
    // the first read past its mark.
    std::vector<std::pair<std::int64_t, std::function<void()>>> at;
    QDateTime now() const override { return {}; }
    std::int64_t microseconds() const override {
        m_t += 100;
        while (m_next < at.size() && m_t > at[m_next].first)
            at[m_next++].second();
        return m_t;
    }

private:
    mutable std::int64_t m_t = 0;
    mutable std::size_t m_next = 0;
};

// Row y of the picture has the red value y / 4 (up to row 1020).
QImage rowShaded(int height) {
    QImage img(16, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 16; ++x)
            img.setPixel(x, y, qRgb(std::min(255, y / 4), 0, 0));
    return img;
}

// The run starts at 0 even though curpos was 77 beforehand. While paused it presents only when
// something changes: the start, the jump to 400 at 5000 us, and the new buffer-0 picture at 10000
// us. The bar label moves from "100" to "60" with the jump.
TEST_F(ScrollThread, PausedRunShowsWhatChangesOnceAndNeverMoves) {
    Globals::myframe = {rowShaded(1000), solid(1000, qRgb(0, 200, 0))};
    Globals::myrunning = false;
    Globals::curpos = 77;
    ScriptedClock clock;
    // Paused throughout: a jump, a new picture in the buffer on air, then
    // a stretch with nothing new.
    clock.at = {{5000, [] { Globals::curpos = 400; }},
                {10000, [] { Globals::myframe[0] = solid(1000, qRgb(0, 0, 90)); }},
                {20000, [] { Globals::mygoing = false; }}};
    platform::Clock::install(&clock);
    std::vector<std::pair<int, QRgb>> shown; // position and top row, at each present of window 0
    host.onPresent = [&](int i) {
        if (i == 0)
            shown.emplace_back(Globals::curpos, host.shown(0, 0, 0));
    };
    thread.Event_Run();
    const std::vector<std::pair<int, QRgb>> expected = {
        {0, qRgb(0, 0, 0)}, {400, qRgb(100, 0, 0)}, {400, qRgb(0, 0, 90)}};
    EXPECT_EQ(shown, expected) << "the start, the jump and the new picture, each once";
    EXPECT_EQ(host.presents[2], 3) << "every visible window";
    EXPECT_EQ(host.presents[1], 0);
    EXPECT_EQ(Globals::curpos, 400) << "nothing moves while paused";
    EXPECT_EQ(host.labels[0], (QStringList{"100", "60"})) << "the read bar follows the jump";
}

TEST_F(ScrollThread, PausingAfterAStepDrawsNothingMore) {
    ScriptedClock clock;
    // Pauses at 3000 us. Any present of window 0 after that would mean the loop drew again while
    // paused.
    clock.at = {{3000, [] { Globals::myrunning = false; }}, {20000, [] { Globals::mygoing = false; }}};
    platform::Clock::install(&clock);
    int presentsWhilePaused = 0;
    host.onPresent = [&](int i) { presentsWhilePaused += i == 0 && !Globals::myrunning ? 1 : 0; };
    thread.Event_Run();
    EXPECT_EQ(presentsWhilePaused, 0) << "the text jumps when the run pauses";
}

TEST_F(ScrollThread, ANextScriptCuedAheadIsNotSteppedOverByTheHandOff) {
    // "*" early in the first picture cues the next one; its hand-off then
    // leaves it. The next picture's own hand-off steps as usual.
    bool cued = false;
    host.onPresent = [&](int i) {
        // Cues the next script when the first picture reaches 100. Its hand-off at 580 then leaves
        // the script order as it is, and the loop stops once buffer 1 reaches 600.
        if (i == 0 && !cued && Globals::currentbuffer == 0 && Globals::curpos == 100) {
            cued = true;
            Globals::nextcued = true;
        }
        if (Globals::currentbuffer == 1 && Globals::curpos >= 600)
            Globals::mygoing = false;
    };
    thread.Event_Run();
    EXPECT_TRUE(cued);
    EXPECT_EQ(host.handOffs, 1) << "only the second picture's hand-off steps";
    EXPECT_EQ(host.log.count(QStringLiteral("Go to next script file")), 1);
    EXPECT_FALSE(Globals::nextcued) << "cleared when the next picture went on air";
}

TEST_F(ScrollThread, ANewRunStartsWithNothingCued) {
    Globals::nextcued = true;
    // A nextcued left over from before the run is cleared at the start, so the first picture's
    // hand-off still steps.
    host.onPresent = [](int) { Globals::mygoing = Globals::curpos < 600; };
    thread.Event_Run();
    EXPECT_EQ(host.handOffs, 1);
}

TEST_F(ScrollThread, FailureEndsTheLoopAndClearsGoing) {
    // The exception leaves Event_Run, but mygoing is cleared first and "End Tread" is never
    // logged.
    host.onHandOff = [] { throw std::runtime_error("load failed"); };
    EXPECT_THROW(thread.Event_Run(), std::runtime_error);
    EXPECT_FALSE(Globals::mygoing) << "so the next start runs the thread again";
    EXPECT_FALSE(host.log.contains(QStringLiteral("End Tread")));
}

TEST_F(ScrollThread, StoppingACalibrationRunEndsTheCalibration) {
    Globals::amcalibrating = true;
    // Stopping at the first present while calibrating clears amcalibrating and never hands off.
    host.onPresent = [](int) { Globals::mygoing = false; };
    thread.Event_Run();
    EXPECT_FALSE(Globals::amcalibrating);
    EXPECT_EQ(host.handOffs, 0);
}

TEST(StartRunning, RunsAgainWhenTheLoopIsGoneAndOnlyUnpausesALiveOne) {
    Globals::resetToLoadValues();
    PromptWin* win = PromptWin::instance();

    // The first start creates Globals::newscroll and sets both mygoing and myrunning. A later
    // start while the loop runs only sets myrunning again.
    win->startrunning();
    ASSERT_TRUE(Globals::newscroll);
    EXPECT_TRUE(Globals::newscroll->isRunning());
    EXPECT_TRUE(Globals::mygoing && Globals::myrunning);
    const myscroll* first = Globals::newscroll.get();

    Globals::myrunning = false;
    win->startrunning();
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(Globals::newscroll.get(), first) << "one thread object for the program's life";

    // Killed by a new run without clearing mygoing: the start must still
    // leave a loop running.
    Globals::newscroll->Kill();
    win->startrunning();
    EXPECT_TRUE(Globals::newscroll->isRunning());
    EXPECT_EQ(Globals::newscroll.get(), first);
    Globals::resetToLoadValues();
}
