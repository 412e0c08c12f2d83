// Moving a run through a rundown: next row, rows passed over, the end of the
// rundown, Loop, failed loads and their retry, and the two jumps.
#include "newsroom/rundownsteps.h"

#include "qstringprint.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using newsroom::kOnAirMark;

// A rundown row: the play marker, the script id and the state. A script id
// that starts with "x" names a script that is not in the database.
struct Row {
    // The row's play marker. kOnAirMark means the row is on air, and markPlayed empties it.
    QString marker;
    QString id;
    // The row's state; a non-empty one such as BREAK or SKIP makes the steps pass the row over.
    QString state;
};

// A plain table behind the steps. It records what the steps did, in order,
// and fails the test on any read or write outside the rows.
class TableRun : public newsroom::RundownRun {
public:
    // Rows are numbered from 1 here, and at() maps row n to table[n - 1].
    explicit TableRun(std::vector<Row> table) : table(std::move(table)) {}

    std::vector<Row> table;
    // The value loopTicked returns. loopReads counts the reads, so a test can check when the Loop
    // box is consulted.
    bool loop = false;
    // The answer to running(). stopAtEnd clears it, so a stopped run reads as not running.
    bool isRunning = true;
    int loopReads = 0;
    // The database does not answer: every load fails, and not for the row.
    bool databaseDown = false;
    // Every action the steps take, in order, compared whole with each case's expected list.
    QStringList did;
    // Runs at every yield, so a test can change the grid between passes.
    std::function<void()> onYield;

    int rows() override { return int(table.size()); }
    QString marker(int row) override { return at(row).marker; }
    QString scriptId(int row) override { return at(row).id; }
    QString state(int row) override { return at(row).state; }
    bool loopTicked() override {
        ++loopReads;
        return loop;
    }
    bool running() override { return isRunning; }
    // Clearing the marker makes the played row count as no longer on air.
    void markPlayed(int row) override {
        at(row).marker.clear();
        did << QStringLiteral("played %1").arg(row);
    }
    void markSkipped(int row) override {
        // Called only for at()'s range check; nothing in the row changes.
        at(row);
        did << QStringLiteral("skipped %1").arg(row);
    }
    void yield() override {
        if (onYield)
            onYield();
    }
    bool load(int row, const QString& id) override {
        at(row);
        // A load fails when the database is down, when the id is blank after trimming (so " " is
        // passed in but fails), or when the id starts with "x".
        const bool loads = !databaseDown && !id.trimmed().isEmpty() && !id.startsWith('x');
        did << QStringLiteral("load %1 '%2'").arg(row).arg(id);
        return loads;
    }
    void putOnAir(int row) override {
        at(row).marker = kOnAirMark;
        did << QStringLiteral("on air %1").arg(row);
    }
    void reportFailedLoad(int row) override {
        at(row);
        did << QStringLiteral("failed %1").arg(row);
    }
    bool putUnreadOnAir(int row) override {
        // Only with the database down does the row go on air unread; otherwise false tells the
        // step to carry on as for any failed load.
        if (!databaseDown)
            return false;
        at(row).marker = kOnAirMark;
        did << QStringLiteral("unread on air %1").arg(row);
        return true;
    }
    void relist() override { did << QStringLiteral("relist"); }
    void stopAtEnd() override {
        isRunning = false;
        did << QStringLiteral("stop");
    }
    void restartAt(int row) override {
        at(row);
        did << QStringLiteral("restart %1").arg(row);
    }

private:
    // An out-of-range row records a test failure, then hands back one shared static row so the
    // caller can go on. Writes to it last from call to call.
    Row& at(int row) {
        static Row outside;
        EXPECT_TRUE(row >= 1 && row <= rows()) << "row " << row << " of " << rows();
        return row >= 1 && row <= rows() ? table[size_t(row - 1)] : outside;
    }
};

const QString on = kOnAirMark;

// currow is the row number handed to the step and currowAfter the number it must leave. did is the
// exact action log expected.
struct StepCase {
    const char* what;
    std::vector<Row> table;
    int currow;
    bool loop;
    QStringList did;
    int currowAfter;
};

// Traced, "the first marked row wins": rows 2 and 3 are both marked and currow is 4. The step
// starts from row 2, plays it and loads row 3. A failed load is logged, its row is marked played
// and the step moves on. The relists come last, one per failure.
TEST(RundownSteps, ForwardStep) {
    const StepCase cases[] = {
        {"next row", {{on, "1", ""}, {"", "2", ""}}, 0, false, {"played 1", "load 2 '2'", "on air 2"}, 2},
        {"Loop, last row on air: the first row follows",
         {{"", "1", ""}, {"", "2", ""}, {on, "3", ""}},
         0,
         true,
         {"played 3", "load 1 '1'", "on air 1"},
         1},
        {"no Loop, last row on air: the run stops",
         {{"", "1", ""}, {on, "2", ""}},
         0,
         false,
         {"played 2", "stop"},
         2},
        {"rows without a script id are passed over",
         {{on, "1", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "5", ""}},
         0,
         false,
         {"played 1", "skipped 2", "skipped 3", "skipped 4", "load 5 '5'", "on air 5"},
         5},
        {"rows with a state are passed over",
         {{on, "1", ""}, {"", "2", "BREAK"}, {"", "3", "SKIP"}, {"", "4", ""}},
         0,
         false,
         {"played 1", "skipped 2", "skipped 3", "load 4 '4'", "on air 4"},
         4},
        {"a row after a stated row is not tested for its script id again",
         {{on, "1", ""}, {"", "2", "SKIP"}, {"", "", ""}, {"", "4", ""}},
         0,
         false,
         {"played 1", "skipped 2", "load 3 ''", "failed 3", "played 3", "load 4 '4'", "on air 4", "relist"},
         4},
        {"an id of one blank is loaded, and fails",
         {{on, "1", ""}, {"", " ", ""}, {"", "3", ""}},
         0,
         false,
         {"played 1", "load 2 ' '", "failed 2", "played 2", "load 3 '3'", "on air 3", "relist"},
         3},
        {"only passed-over rows below: the run stops, Loop ticked or not",
         {{on, "1", ""}, {"", "", ""}, {"", "3", "BREAK"}},
         0,
         true,
         {"played 1", "skipped 2", "skipped 3", "stop"},
         4},
        {"no mark (the grid was reloaded): the step goes on from the row number",
         {{"", "1", ""}, {"", "2", ""}, {"", "3", ""}, {"", "4", ""}},
         2,
         false,
         {"played 2", "load 3 '3'", "on air 3"},
         3},
        {"the first marked row wins",
         {{"", "1", ""}, {on, "2", ""}, {on, "3", ""}, {"", "4", ""}},
         4,
         false,
         {"played 2", "load 3 '3'", "on air 3"},
         3},
        {"a row number below 0 counts as 0",
         {{"", "1", ""}, {"", "2", ""}},
         -1,
         false,
         {"load 1 '1'", "on air 1"},
         1},
        {"a row number past the end stops the run", {{"", "1", ""}}, 5, true, {"stop"}, 5},
        {"an empty grid stops the run without touching a cell", {}, 3, true, {"stop"}, 3},
        {"failed loads: one line each in row order, then one re-listing each",
         {{on, "1", ""}, {"", "x2", ""}, {"", "x3", ""}, {"", "4", ""}},
         0,
         false,
         {"played 1", "load 2 'x2'", "failed 2", "played 2", "load 3 'x3'", "failed 3", "played 3",
          "load 4 '4'", "on air 4", "relist", "relist"},
         4},
        {"failed loads down to the end stop the run",
         {{on, "1", ""}, {"", "x2", ""}},
         0,
         false,
         {"played 1", "load 2 'x2'", "failed 2", "played 2", "stop", "relist"},
         2},
        {"Loop, a failed row and then only passed-over rows: the run stops at the end",
         {{on, "x1", ""}, {"", "x2", ""}, {"", "", ""}, {"", "x4", "SKIP"}},
         0,
         true,
         {"played 1", "load 2 'x2'", "failed 2", "played 2", "skipped 3", "skipped 4", "stop", "relist"},
         5},
        {"Loop, the others fail: the row on air plays again",
         {{"", "x1", ""}, {on, "2", ""}, {"", "x3", ""}},
         0,
         true,
         {"played 2", "load 3 'x3'", "failed 3", "played 3", "load 1 'x1'", "failed 1", "played 1",
          "load 2 '2'", "on air 2", "relist", "relist"},
         2},
        {"Loop and every row fails: each is tried once, then the run stops",
         {{"", "x1", ""}, {on, "x2", ""}, {"", "x3", ""}},
         0,
         true,
         {"played 2", "load 3 'x3'", "failed 3", "played 3", "load 1 'x1'", "failed 1", "played 1",
          "load 2 'x2'", "failed 2", "played 2", "stop", "relist", "relist", "relist"},
         3},
    };
    // Each case gets a fresh table, so a case sees no marks or log from the one before.
    for (const StepCase& c : cases) {
        TableRun run(c.table);
        run.loop = c.loop;
        int currow = c.currow;
        newsroom::forwardStep(run, currow);
        EXPECT_EQ(run.did, c.did) << c.what;
        EXPECT_EQ(currow, c.currowAfter) << c.what;

        // Looking ahead names the script the step tries first, and touches
        // nothing: no mark, no yield, no stop.
        TableRun look(c.table);
        look.loop = c.loop;
        look.onYield = [&] { ADD_FAILURE() << "yielded: " << c.what; };
        const std::optional<QString> peeked = newsroom::peekNext(look, c.currow);
        // The first "load" entry in the expected log is the script peekNext must name. With no
        // such entry, it must name nothing.
        const auto firstLoad =
            std::find_if(c.did.begin(), c.did.end(), [](const QString& d) { return d.startsWith("load "); });
        if (firstLoad == c.did.end()) {
            EXPECT_FALSE(peeked.has_value()) << c.what;
        } else {
            ASSERT_TRUE(peeked.has_value()) << c.what;
            EXPECT_TRUE(firstLoad->endsWith(" '" + *peeked + "'")) << c.what;
        }
        // Peeking leaves no log entry and no marker changed.
        EXPECT_TRUE(look.did.isEmpty()) << c.what;
        for (std::size_t i = 0; i < c.table.size(); ++i)
            EXPECT_EQ(look.table[i].marker, c.table[i].marker) << c.what;
    }
}

// With the run paused, the step only moves currow to the marked row (3) and touches no row.
TEST(RundownSteps, PausedStepOnlyFindsTheRowOnAir) {
    TableRun run({{"", "1", ""}, {"", "2", ""}, {on, "3", ""}});
    run.isRunning = false;
    int currow = 1;
    newsroom::forwardStep(run, currow);
    EXPECT_EQ(currow, 3);
    EXPECT_TRUE(run.did.isEmpty()) << run.did.join(", ").toStdString();
}

// The first step goes from row 1 to row 2 without reading Loop. The second starts with the last
// row on air and reads it exactly once.
TEST(RundownSteps, LoopBoxIsReadOnlyWithTheLastRowOnAir) {
    TableRun run({{on, "1", ""}, {"", "2", ""}});
    int currow = 0;
    newsroom::forwardStep(run, currow);
    EXPECT_EQ(run.loopReads, 0);
    newsroom::forwardStep(run, currow);
    EXPECT_EQ(run.loopReads, 1);
}

TEST(RundownSteps, RunPausedDuringTheRetriesEndsThem) {
    // The operator pauses while the failed row is reported.
    int currow = 0;
    struct PausingRun : TableRun {
        using TableRun::TableRun;
        // Pausing inside the failure report ends the retries. Row 2 is not marked played, the one
        // relist still follows, and currow stays 2.
        void reportFailedLoad(int row) override {
            TableRun::reportFailedLoad(row);
            isRunning = false;
        }
    } pausing({{on, "1", ""}, {"", "x2", ""}, {"", "3", ""}});
    newsroom::forwardStep(pausing, currow);
    EXPECT_EQ(pausing.did, (QStringList{"played 1", "load 2 'x2'", "failed 2", "relist"}));
    EXPECT_EQ(currow, 2);
}

TEST(RundownSteps, GridShrinkingBetweenPassesIsNeverReadPastItsEnd) {
    // Rows vanish while the step passes over rows without a script id; the
    // step must stop at the new end instead of reading the old rows.
    TableRun run({{on, "1", ""}, {"", "", ""}, {"", "", ""}, {"", "", ""}, {"", "5", ""}});
    // Each yield cuts the grid to two rows. After skipping row 2 the step stops, leaving currow at
    // 3, one past the new end.
    run.onYield = [&] { run.table.resize(2); };
    int currow = 0;
    newsroom::forwardStep(run, currow);
    EXPECT_EQ(run.did, (QStringList{"played 1", "skipped 2", "stop"}));
    EXPECT_EQ(currow, 3);
}

// Jumps restart at a row instead of loading it. On an empty grid the run stops and currow stays 0.
TEST(RundownSteps, ForwardJump) {
    const StepCase cases[] = {
        {"before any run: the first row the rules accept",
         {{"", "", ""}, {"", "2", "BREAK"}, {"", "3", ""}},
         0,
         false,
         {"skipped 1", "skipped 2", "restart 3"},
         3},
        {"from the row on air", {{on, "1", ""}, {"", "2", ""}}, 0, false, {"played 1", "restart 2"}, 2},
        {"last row, Loop ticked", {{"", "1", ""}, {on, "2", ""}}, 0, true, {"played 2", "restart 1"}, 1},
        {"last row, no Loop", {{"", "1", ""}, {on, "2", ""}}, 0, false, {"played 2", "stop"}, 2},
        {"an empty grid", {}, 0, true, {"stop"}, 0},
    };
    for (const StepCase& c : cases) {
        TableRun run(c.table);
        run.loop = c.loop;
        // Starting paused shows that jumps do not check running().
        run.isRunning = false; // a jump goes whether or not a run is going
        int currow = c.currow;
        newsroom::jumpForward(run, currow);
        EXPECT_EQ(run.did, c.did) << c.what;
        EXPECT_EQ(currow, c.currowAfter) << c.what;
    }
}

// When the backward jump stops, currow ends one above where the search ended. On an empty grid 2
// becomes 1, a number below the top goes from -1 to -2, and the first row on air gives 0.
TEST(RundownSteps, BackwardJump) {
    const StepCase cases[] = {
        {"first row on air: the run stops at the top",
         {{on, "1", ""}, {"", "2", ""}},
         0,
         true,
         {"played 1", "stop"},
         0},
        {"last row on air, a script above",
         {{"", "1", ""}, {on, "2", ""}},
         0,
         false,
         {"played 2", "restart 1"},
         1},
        {"over a row without a script id",
         {{"", "1", ""}, {"", "", ""}, {on, "3", ""}},
         0,
         false,
         {"played 3", "skipped 2", "restart 1"},
         1},
        {"over stated rows; a row reached there is not tested for its id",
         {{"", "", ""}, {"", "2", "SKIP"}, {on, "3", ""}},
         0,
         false,
         {"played 3", "skipped 2", "restart 1"},
         1},
        {"only passed-over rows above",
         {{"", "1", "SKIP"}, {"", "", ""}, {on, "3", ""}},
         0,
         true,
         {"played 3", "skipped 2", "skipped 1", "stop"},
         0},
        {"an empty grid", {}, 2, false, {"stop"}, 1},
        {"a row number below the top", {{"", "1", ""}}, -1, false, {"stop"}, -2},
    };
    for (const StepCase& c : cases) {
        TableRun run(c.table);
        run.loop = c.loop;
        int currow = c.currow;
        newsroom::jumpBackward(run, currow);
        EXPECT_EQ(run.did, c.did) << c.what;
        EXPECT_EQ(currow, c.currowAfter) << c.what;
    }
}

// nextStartRow gives the first row below the failed one that has no state, even one without a
// script id, or nothing when none is left. It never acts on the table.
TEST(RundownSteps, StartRetryPassesOverStatedRows) {
    struct Case {
        const char* what;
        std::vector<Row> table;
        int failed;
        std::optional<int> next;
    };
    const Case cases[] = {
        {"the row below", {{"", "", ""}, {"", "2", ""}}, 1, 2},
        {"a row without a script is tried: its load fails in turn",
         {{"", "", ""}, {"", "", ""}, {"", "3", ""}},
         1,
         2},
        {"BREAK and SKIP rows are never put on air",
         {{"", "1", ""}, {"", "", ""}, {"", "3", "BREAK"}, {"", "4", "SKIP"}, {"", "5", ""}},
         2,
         5},
        {"only stated rows below", {{"", "", ""}, {"", "2", "BREAK"}, {"", "3", "SKIP"}}, 1, std::nullopt},
        {"the last row", {{"", "1", ""}, {"", "", ""}}, 2, std::nullopt},
        {"an empty grid", {}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        TableRun run(c.table);
        EXPECT_EQ(newsroom::nextStartRow(run, c.failed), c.next) << c.what;
        EXPECT_TRUE(run.did.isEmpty()) << c.what << ": " << run.did.join(", ").toStdString();
    }
}

} // namespace

namespace {

TEST(RundownSteps, ARowTheDatabaseCouldNotGiveGoesOnAirEmptyAndTheRunGoesOn) {
    // Loop ticked, every load failing: without the database's answer no row
    // is to blame, so the run neither stops nor walks the whole rundown.
    TableRun run({{"", "1", ""}, {on, "2", ""}, {"", "3", ""}});
    run.loop = true;
    run.databaseDown = true;
    int currow = 0;
    newsroom::forwardStep(run, currow);
    EXPECT_EQ(run.did, (QStringList{"played 2", "load 3 '3'", "failed 3", "unread on air 3", "relist"}));
    EXPECT_TRUE(run.isRunning);
    // The next hand-off tries the next row, on a database that is back.
    run.did.clear();
    run.databaseDown = false;
    newsroom::forwardStep(run, currow);
    EXPECT_EQ(run.did, (QStringList{"played 3", "load 1 '1'", "on air 1"}));
    EXPECT_TRUE(run.isRunning);
}

// Stepping backward never wraps round, Loop or not. A failed row above is reported and passed, and
// an empty grid moves currow from 0 to -1.
TEST(RundownSteps, BackwardStep) {
    const StepCase cases[] = {
        {"previous row", {{"", "1", ""}, {on, "2", ""}}, 0, false, {"played 2", "load 1 '1'", "on air 1"}, 1},
        {"rows without a script id and stated rows are passed over",
         {{"", "1", ""}, {"", "2", "SKIP"}, {"", "", ""}, {on, "4", ""}},
         0,
         false,
         {"played 4", "skipped 3", "skipped 2", "load 1 '1'", "on air 1"},
         1},
        {"a row that does not load: reported, and the step goes on above it",
         {{"", "1", ""}, {"", "x2", ""}, {on, "3", ""}},
         0,
         false,
         {"played 3", "load 2 'x2'", "failed 2", "played 2", "load 1 '1'", "on air 1", "relist"},
         1},
        {"first row on air: the run stops, Loop or not",
         {{on, "1", ""}, {"", "2", ""}},
         0,
         true,
         {"played 1", "stop"},
         0},
        {"nothing above loads: the run stops at the top",
         {{"", "x1", ""}, {on, "2", ""}},
         0,
         true,
         {"played 2", "load 1 'x1'", "failed 1", "played 1", "stop", "relist"},
         0},
        {"an empty grid", {}, 0, false, {"stop"}, -1},
    };
    // A fresh table per case, as in the forward cases.
    for (const StepCase& c : cases) {
        TableRun run(c.table);
        run.loop = c.loop;
        int currow = c.currow;
        newsroom::backwardStep(run, currow);
        EXPECT_EQ(run.did, c.did) << c.what;
        EXPECT_EQ(currow, c.currowAfter) << c.what;
    }
    // Paused: only the row on air is found.
    TableRun paused({{"", "1", ""}, {on, "2", ""}});
    paused.isRunning = false;
    int currow = 0;
    newsroom::backwardStep(paused, currow);
    EXPECT_EQ(currow, 2);
    EXPECT_TRUE(paused.did.isEmpty());
}

} // namespace
