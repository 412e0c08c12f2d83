#include "prompter/scrollplan.h"

#include <gtest/gtest.h>
#include <vector>

using namespace scroll;

namespace {

// Steps a planner through positions the way the scroll thread does, with a
// 1000-row picture in buffer 0, an equally tall one in buffer 1 and a
// 430-row field.
struct PlannedRun {
    ScrollPlanner planner;
    StepInput in;
    int move = 10;
    int otherHeight = 1000;
    std::vector<std::pair<int, StepKind>> seen;

    PlannedRun() {
        in.running = true;
        in.pictureHeight = 1000;
        in.fieldHeight = 430;
        in.curheight = 1000;
        in.readbarinc = 1.85;
    }

    StepPlan step() {
        StepPlan plan = planner.next(in);
        seen.emplace_back(in.curpos, plan.kind);
        if (plan.kind == StepKind::Switch) {
            in.currentbuffer = 1 - in.currentbuffer;
            std::swap(in.pictureHeight, otherHeight);
            in.curpos = 0;
        }
        if (plan.moves())
            in.curpos += move;
        return plan;
    }

    StepPlan stepTo(int pos) {
        StepPlan plan;
        while (in.curpos <= pos)
            plan = step();
        return plan;
    }
};

} // namespace

TEST(ScrollPlan, OnePictureFromTopToBufferSwitch) {
    PlannedRun run;
    while (run.seen.empty() || run.seen.back().second != StepKind::Switch)
        run.step();
    for (const auto& [pos, kind] : run.seen) {
        SCOPED_TRACE(pos);
        if (pos <= 570)
            EXPECT_EQ(kind, StepKind::Plain);
        else if (pos == 580)
            EXPECT_EQ(kind, StepKind::HandOff);
        else if (pos < 1000)
            EXPECT_EQ(kind, StepKind::Tail);
        else
            EXPECT_EQ(kind, StepKind::Switch);
    }
    EXPECT_EQ(run.seen.back().first, 1000);
    EXPECT_EQ(run.in.curpos, 10) << "the switch resets to 0 and still moves";
    EXPECT_EQ(run.in.currentbuffer, 1);
    EXPECT_EQ(run.step().top, (RowCopy{1, 10, 0, 430})) << "next picture from row promptmove";
}

TEST(ScrollPlan, PlainAndTailStripsLandOnTheRightFieldRows) {
    PlannedRun run;
    EXPECT_EQ(run.step().top, (RowCopy{0, 0, 0, 430}));
    run.stepTo(570);
    EXPECT_EQ(run.seen.back(), (std::pair{570, StepKind::Plain}));
    const StepPlan handOff = run.step();
    EXPECT_EQ(handOff.kind, StepKind::HandOff);
    EXPECT_EQ(handOff.top.rows, 0) << "the hand-off draws nothing";

    const StepInput at590 = run.in;
    const StepPlan tail = run.step();
    ASSERT_EQ(tail.kind, StepKind::Tail);
    EXPECT_EQ(tail.top, (RowCopy{0, 590, 0, 410}));
    EXPECT_EQ(tailLower(at590, 430), (RowCopy{1, 0, 410, 20}));
    EXPECT_EQ(tailLower(at590, 400), (RowCopy{1, 0, 410, 0})) << "a field shrunk mid-run gets no lower half";
}

TEST(ScrollPlan, HandOffOncePerPictureAndReArmedByAPlainStep) {
    PlannedRun run;
    run.stepTo(990);
    auto handOffs = [&] {
        int n = 0;
        for (const auto& s : run.seen)
            n += s.second == StepKind::HandOff;
        return n;
    };
    EXPECT_EQ(handOffs(), 1);

    run.in.curpos = 500; // a jump back above the tail
    EXPECT_EQ(run.step().kind, StepKind::Plain);
    run.stepTo(600);
    EXPECT_EQ(handOffs(), 2) << "the end coming into view again hands off again";
}

TEST(ScrollPlan, PausedStepsNeitherDrawNorMove) {
    PlannedRun run;
    run.in.running = false;
    const StepPlan plan = run.step();
    EXPECT_EQ(plan.kind, StepKind::Paused);
    EXPECT_FALSE(plan.paintBar);
    EXPECT_EQ(run.in.curpos, 0);
}

TEST(ScrollPlan, ReverseBelowZeroKeepsPlainStepsAndOverfillsTheBar) {
    PlannedRun run;
    run.move = -10;
    run.step();
    const StepPlan below = run.step();
    EXPECT_EQ(below.kind, StepKind::Plain);
    EXPECT_EQ(below.top, (RowCopy{0, -10, 0, 430}));
    EXPECT_TRUE(below.paintBar);
    EXPECT_GT(below.barValue, 185);
    EXPECT_EQ(readBarLabel(below.barValue, 185), QStringLiteral("101"));
    EXPECT_EQ(run.in.curpos, -20);
}

TEST(ScrollPlan, ReadBarValuesAndLabels) {
    PlannedRun run;
    const StepPlan first = run.step();
    EXPECT_TRUE(first.paintBar);
    EXPECT_EQ(first.barValue, 185);
    EXPECT_EQ(readBarLabel(first.barValue, 185), QStringLiteral("100"));

    run.in.curpos = 500; // half of curheight
    run.move = 0;
    const StepPlan half = run.step();
    EXPECT_EQ(half.barValue, 92);
    EXPECT_EQ(readBarLabel(half.barValue, 185), QStringLiteral("50"));

    EXPECT_FALSE(run.step().paintBar) << "an unchanged value paints nothing";
}

TEST(ScrollPlan, ZeroDivisorPaintsNothing) {
    PlannedRun run;
    run.in.curheight = 0; // e.g. a calibration run before any script was rendered
    EXPECT_FALSE(run.step().paintBar);
    EXPECT_EQ(readBarValue(10, 0, 1.85), std::nullopt);
    EXPECT_EQ(readBarLabel(50, 0), QString());
}

TEST(ScrollPlan, TailWaitIsWhatIsLeftOfTheDelay) {
    EXPECT_EQ(tailWait(30000, 1000), 29000);
    EXPECT_EQ(tailWait(0, 1500), -1500);
}

TEST(FramePacer, AtMostOnePresentPerRefresh) {
    FramePacer pacer;
    const std::int64_t period = 16666;
    EXPECT_EQ(pacer.nextSlot(1000, period), 1000) << "the first present goes out at once";
    pacer.presented(1000);
    EXPECT_EQ(pacer.nextSlot(1200, period), 1000 + period);
    EXPECT_EQ(pacer.nextSlot(1000 + 2 * period, period), 1000 + 2 * period);
}

TEST(FramePacer, LateWakeUpsKeepToTheRefreshGrid) {
    FramePacer pacer;
    const std::int64_t period = 16666;
    pacer.presented(1000);
    // Woken 700 us after its slot: the present goes out at once and counts
    // for the slot, so the next one is still due a period after the slot.
    EXPECT_EQ(pacer.nextSlot(1000 + period + 700, period), 1000 + period);
    pacer.presented(1000 + period);
    EXPECT_EQ(pacer.nextSlot(1000 + period + 900, period), 1000 + 2 * period);
    // A stall longer than a period starts the grid again.
    EXPECT_EQ(pacer.nextSlot(1000 + 4 * period, period), 1000 + 4 * period);
}

// Scripts shorter than the field make pictures only 20 rows longer than it.
// Whatever the move, and for a field of any height, each picture gets
// exactly one hand-off before the next one goes on air, so a run of such
// scripts keeps stepping through the order.
TEST(ScrollPlan, EveryPictureGetsOneHandOffWhateverTheMove) {
    struct Case {
        int field;
        int move;
    };
    for (const Case& c :
         {Case{430, 1}, Case{430, 20}, Case{430, 21}, Case{430, 500}, Case{0, 3}, Case{1, 50}}) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << ", move " << c.move);
        PlannedRun run;
        run.move = c.move;
        run.in.fieldHeight = c.field;
        run.in.pictureHeight = run.otherHeight = c.field + 20;
        run.in.curheight = c.field + 20;
        int handOffs = 0;
        int switches = 0;
        while (switches < 5) {
            const StepKind kind = run.step().kind;
            if (kind == StepKind::HandOff)
                ++handOffs;
            if (kind == StepKind::Switch) {
                ++switches;
                EXPECT_EQ(handOffs, switches) << "a picture went off air without its hand-off";
            }
        }
    }
}

// A jump straight past the end still hands off before the switch.
TEST(ScrollPlan, JumpPastTheEndHandsOffFirst) {
    PlannedRun run;
    run.stepTo(100);
    run.in.curpos = 1000;
    EXPECT_EQ(run.step().kind, StepKind::HandOff);
    EXPECT_EQ(run.step().kind, StepKind::Switch);
}

// The follower of a picture is made ready when the picture goes on air (its
// first plain step, or the switch to it), and once more shortly before its
// hand-off when that copy has grown old; never on other steps.
TEST(ScrollPlan, NextScriptIsPreparedOnAirAndAgainWhenTheCopyIsOld) {
    constexpr std::int64_t kFrame = 16'667;
    struct Case {
        const char* what;
        int move;
        int pictureHeight;
        std::int64_t pauseAt; // a pause this long at row 2400 (0: none)
        std::vector<int> preparedAt;
    };
    const Case cases[] = {
        // 2570 rows to the hand-off take 42.8 s; the copy from the start is
        // old by the time 5 s are left (row 2271).
        {"slow and long: again 5 s before the hand-off", 1, 3000, 0, {0, 2271}},
        // The whole picture takes 8.3 s: the first copy is never old.
        {"fast: once", 6, 3000, 0, {0}},
        // Nothing moves: no time is left to guess, and nothing is read again.
        {"step 0: once", 0, 3000, 0, {0}},
        // A minute's pause inside the last 5 s: read again on going on.
        {"paused near the end", 6, 3000, 60'000'000, {0, 2400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlannedRun run;
        run.move = c.move;
        run.in.pictureHeight = c.pictureHeight;
        run.in.curheight = c.pictureHeight;
        run.in.promptmove = c.move;
        run.in.stepMicros = kFrame;
        std::vector<int> prepared;
        bool switched = false;
        for (int i = 0; i < 100'000 && !switched; ++i) {
            if (c.pauseAt && run.in.curpos == 2400)
                run.in.now += c.pauseAt;
            const int at = run.in.curpos;
            const StepPlan plan = run.step();
            switched = plan.kind == StepKind::Switch;
            if (plan.prepareNext && !switched)
                prepared.push_back(at);
            EXPECT_TRUE(!plan.prepareNext || plan.kind == StepKind::Plain || switched) << at;
            run.in.now += kFrame;
            if (c.move == 0 && i == 10)
                break;
        }
        EXPECT_EQ(prepared, c.preparedAt);
        if (c.move != 0) {
            EXPECT_TRUE(switched) << "the switch to the next picture makes its follower ready";
        }
    }
}
