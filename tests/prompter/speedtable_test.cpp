/*
 * Checks how the speed lists are read and used. The speeds:: helpers read comma-separated fields
 * leniently. Globals::setupspeeds turns mymoves and mydelays into speedmove and speeddelay,
 * bounded, without touching the current speed. PromptWin::changescroll then takes a step from -10
 * to 10, picks promptmove and promptdelay from those arrays, logs the delay and shows the step.
 * The PrompterTest fixture supplies the default table, the log lines and the shown speed.
 */
#include "prompter/setupspeeds.h"
#include "prompter/speedtable.h"
#include "prompterfixture.h"

#include <vector>

TEST(SpeedFields, MalformedFieldsReadAsZero) {
    struct Case {
        const char* field;
        int value;
    } cases[] = {{"12", 12}, {"", 0},    {"abc", 0},   {" 7", 7},     {"5x", 5},
                 {"-3", -3}, {"2.5", 2}, {"-2.9", -2}, {"1e3", 1000}, {"99999999999", INT_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(speeds::fieldValue(c.field), c.value) << c.field;
    EXPECT_EQ(speeds::countFields(""), 0);
    // An empty field between commas still counts. Field 2 of "1,,2" is that empty middle field, so
    // counting starts at 1, and a field past the end reads as "".
    EXPECT_EQ(speeds::countFields("1,,2"), 3);
    EXPECT_EQ(speeds::nthField("1,,2", 2), "");
    EXPECT_EQ(speeds::nthField("1,2", 5), "");
}

// Only steps above 0 count, each field read as the arrays read it.
TEST(SpeedFields, AnyForwardMove) {
    // The first field, step 0, never counts: "5,0,0,0" and "1,-7" are standing. A field such as
    // "2.5" reads as 2 and moves, while "0.5" reads as 0 and does not.
    for (const char* moving : {"0,1,1,1,1,2,3,4,5,6,7", "0,0,0,1", "0,1.5,2,3", "0,abc,2", "0,,7", "0,2.5",
                               "0,99999999999", " 0, 1", "0,-3,1", "0,5x"})
        EXPECT_TRUE(speeds::anyForwardMove(moving)) << moving;
    for (const char* standing :
         {"", "0", "5,0,0,0", "0,0,0,0,0,0,0,0,0,0,0", "0,abc,,x", "0,0.5,0.9", "0,-1,-99999999999", "1,-7"})
        EXPECT_FALSE(speeds::anyForwardMove(standing)) << standing;
}

using SetupSpeeds = PrompterTest;

TEST_F(SetupSpeeds, BuildsOneEntryPerMoveField) {
    struct Case {
        const char* moves;
        const char* delays;
        std::vector<int> move;
        std::vector<int> delay;
    } cases[] = {
        {"0,1,1,1,1,2,3,4,5,6,7",
         "0,10000,5000,2500,0,0,0,0,0,0,0",
         {0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7},
         {0, 10000, 5000, 2500, 0, 0, 0, 0, 0, 0, 0}},
        {"0,1,2", "0,100", {0, 1, 2}, {0, 100, 0}},       // a delay the list lacks is 0
        {"1,2", "5,6,7,8", {1, 2}, {5, 6}},               // extra delays are ignored
        {"a,,3", "x,4,", {0, 0, 3}, {0, 4, 0}},           // letters and empty fields
        {"0,2.5,7.9", "0,107.5", {0, 2, 7}, {0, 107, 0}}, // fractions drop, a missing delay is 0
        {"", "1,2", {}, {}},
        // Kept inside the bounds the scroll thread can add and multiply with;
        // a move is never negative (the step's sign gives the direction).
        {"99999999999,-99999999999,16385,-16384",
         "99999999999,-5,600001,600000",
         {16384, 0, 16384, 0},
         {600000, 0, 600000, 600000}},
    };
    for (const Case& c : cases) {
        // speedmove starts as {9, 9} so each case proves the arrays are replaced, not appended to.
        // promptmove and myspeed must stay as set.
        Globals::speedmove = {9, 9};
        Globals::mymoves = c.moves;
        Globals::mydelays = c.delays;
        Globals::promptmove = 4;
        Globals::myspeed = 3;
        Globals::setupspeeds();
        EXPECT_EQ(Globals::speedmove, c.move) << c.moves;
        EXPECT_EQ(Globals::speeddelay, c.delay) << c.delays;
        EXPECT_EQ(Globals::promptmove, 4);
        EXPECT_EQ(Globals::myspeed, 3);
    }
}

using ChangeScroll = PrompterTest;

TEST_F(ChangeScroll, DefaultTableGivesEachStepItsMoveAndDelay) {
    useDefaultSpeedTable();
    const int move[] = {0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7};
    const int delay[] = {30000, 1000000, 500000, 250000, 0, 0, 0, 0, 0, 0, 0};
    // A negative step uses the same table entry as its positive twin, with the move negated. For
    // example, step -3 gives promptmove -1 and promptdelay 250000. Step 0 waits 30000 however the
    // table reads.
    for (int step = -10; step <= 10; ++step) {
        const int k = step < 0 ? -step : step;
        PromptWin::instance()->changescroll(step);
        EXPECT_EQ(Globals::myspeed, step);
        EXPECT_EQ(Globals::promptmove, step < 0 ? -move[k] : move[k]) << step;
        EXPECT_EQ(Globals::promptdelay, delay[k]) << step;
        EXPECT_EQ(shownSpeed, QString::number(step));
    }
}

TEST_F(ChangeScroll, ClampsToTenEitherWay) {
    useDefaultSpeedTable();
    // Step 15 is treated as 10, giving move 7, and -12 as -10, giving -7. The shown speed is the
    // clamped step.
    PromptWin::instance()->changescroll(15);
    EXPECT_EQ(Globals::myspeed, 10);
    EXPECT_EQ(Globals::promptmove, 7);
    EXPECT_EQ(shownSpeed, "10");
    PromptWin::instance()->changescroll(-12);
    EXPECT_EQ(Globals::myspeed, -10);
    EXPECT_EQ(Globals::promptmove, -7);
    EXPECT_EQ(shownSpeed, "-10");
}

TEST_F(ChangeScroll, LogsTheTableDelayEvenForStepZero) {
    useDefaultSpeedTable();
    PromptWin::instance()->changescroll(0);
    PromptWin::instance()->changescroll(-3);
    // Step 0 logs the table's delay, 0, although promptdelay becomes 30000 for it.
    EXPECT_EQ(logLines(), (QStringList{"ZIR Promptdelay Dubug 0", "ZIR Promptdelay Dubug 250000"}));
    EXPECT_EQ(Globals::promptmove, -1);
    EXPECT_EQ(Globals::promptdelay, 250000);
}

TEST_F(ChangeScroll, StepBeyondAShortTableKeepsTheOldMoveAndLogsNothing) {
    Globals::mymoves = "0,1,2";
    Globals::mydelays = "0,100";
    Globals::setupspeeds();
    // The table has moves for steps 0..2 only. Steps 3 and -3 still set and show myspeed but keep
    // the old move and delay and log nothing.
    PromptWin::instance()->changescroll(2);
    EXPECT_EQ(Globals::promptmove, 2);
    EXPECT_EQ(Globals::promptdelay, 0);
    const int linesBefore = logLines().size();
    for (int step : {3, -3}) {
        PromptWin::instance()->changescroll(step);
        EXPECT_EQ(Globals::myspeed, step);
        EXPECT_EQ(Globals::promptmove, 2);
        EXPECT_EQ(Globals::promptdelay, 0);
        EXPECT_EQ(shownSpeed, QString::number(step));
    }
    EXPECT_EQ(logLines().size(), linesBefore);
}

TEST_F(ChangeScroll, StepZeroWithAnEmptyTableStillWaits) {
    Globals::promptmove = 3;
    // With no table loaded, step 0 keeps the old move, still waits 30000, and logs nothing.
    PromptWin::instance()->changescroll(0);
    EXPECT_EQ(Globals::promptmove, 3);
    EXPECT_EQ(Globals::promptdelay, 30000);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(ChangeScroll, NewListsApplyOnlyAtTheNextStepChange) {
    useDefaultSpeedTable();
    PromptWin::instance()->changescroll(5);
    Globals::mymoves = "0,9,9,9,9,9";
    // setupspeeds rebuilds the arrays but leaves promptmove at 2 until changescroll picks the step
    // again.
    Globals::setupspeeds();
    EXPECT_EQ(Globals::promptmove, 2);
    PromptWin::instance()->changescroll(5);
    EXPECT_EQ(Globals::promptmove, 9);
}

TEST_F(ChangeScroll, SpeedCanvasesOfVisibleWindowsShowTheStep) {
    useDefaultSpeedTable();
    Globals::showblockpage = true;
    Promptwin3::instance()->show();
    // Promptwin2 is created but never shown, so its speed canvas is never drawn and stays null.
    Promptwin2::instance(); // hidden: keeps what it showed
    PromptWin::instance()->changescroll(5);

    // The canvases share the block-page form: an empty page, a colon, the step.
    Globals::showblockpage = false;
    mynamecanvas expected;
    expected.resize(41, 47);
    expected.update(":5", "");
    EXPECT_EQ(PromptWin::instance()->speedfield->namepict, expected.namepict);
    EXPECT_EQ(Promptwin3::instance()->speedfield->namepict, expected.namepict);
    EXPECT_TRUE(Promptwin2::instance()->speedfield->namepict.isNull());
    EXPECT_EQ(shownSpeed, "5");
}
