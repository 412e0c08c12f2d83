// The newsroom database stops answering (its server frozen with SIGSTOP)
// while the relay server cues stories and a rundown run hands over from one
// story to the next: whenever a story goes on air empty or the run stops
// because its script could not be read, the operator is told which story and
// why, in one box that neither holds the program up nor takes the
// presenter's keys.
#include "newsroompeerfixture.h"

#include <QElapsedTimer>

namespace {

class UnreadScriptE2E : public NewsroomPeerE2E {
protected:
    void SetUp() override {
        NewsroomPeerE2E::SetUp();
        if (HasFatalFailure())
            return;
        // Rundown 100 becomes six stories in a row, each with a script and
        // no state, so a run goes from one to the next.
        const QString filled = db.sql(
            "DELETE FROM rundownitems_t WHERE rdparentid=100;"
            "INSERT INTO rundownitems_t (rdparentid, RDOrder, RDItemID, RDIScriptID, RDISlug, RDIState) "
            "VALUES "
            "(100, 10, 'U-1', 1001, 'Fire', NULL), (100, 20, 'U-2', 1002, 'Council', NULL),"
            "(100, 30, 'U-3', 1003, 'Weather', NULL), (100, 40, 'U-4', 1004, 'Mayor', NULL),"
            "(100, 50, 'U-5', 1003, 'Weather again', NULL), (100, 60, 'U-6', 1002, 'Council again', NULL);");
        ASSERT_TRUE(filled.isEmpty()) << filled.toStdString();
    }
    void startProgram() {
        ASSERT_TRUE(launch());
        control = window("ZIRPrompter Control v[0-9.]*");
        ASSERT_FALSE(control.isEmpty());
        xdotool({"windowmove", "--sync", control, "660", "0"});
        prompt = window("ZIR Prompt");
        ASSERT_FALSE(prompt.isEmpty());
        ASSERT_TRUE(server.waitForConnections(1, 20000)) << "the program never connected to the relay server";
        pause(500);
    }

    void keepShot(const QImage& shot, const QString& name) {
        E2ETest::keepShot(shot, "unreadscript-" + name);
    }

    // A run on air with the first story, the next one read ahead while the
    // server still answered; then the server stops answering and the run
    // moves on at the highest speed.
    void runIntoTheStoppedDatabase() {
        startProgram();
        server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
        ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Fire at the docks"));
        ASSERT_TRUE(waitForLog("Starting Thread Run"));
        // GoItem cues the story paused; the relay's pause toggle sets it going.
        server.send("SYSTEM\tStudio1\tPausePrompter\n");
        pause(1500);
        db.pause();
        key(prompt, "9");
    }
};

// The acceptance: GoItem on a story never read before, with the server
// stopped, tells the operator within 15 s which story and why.
TEST_F(UnreadScriptE2E, GoItemOnAnUnreadStoryWhileTheDatabaseIsStoppedSaysSo) {
    startProgram();
    db.pause();
    QElapsedTimer sent;
    sent.start();
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
    const QString shown = waitForLogHolding(
        "Dialog: The run stopped: the newsroom database could not give the script of \"Weather\" (", 20000);
    ASSERT_FALSE(shown.isEmpty()) << "nothing told the operator";
    EXPECT_LT(sent.elapsed(), 15000);
    // The database's own reason stands in the brackets.
    EXPECT_GT(shown.mid(shown.indexOf('(') + 1).chopped(2).trimmed().size(), 5) << shown.toStdString();
    EXPECT_FALSE(shown.contains("scriptuser")) << "no account details";
    EXPECT_EQ(logCount("Starting Thread Run"), 0) << "nothing was on air to run";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// At a hand-off in a rundown run the story that could not be read goes on
// air as its band over empty space, and the operator is told.
TEST_F(UnreadScriptE2E, AHandOffToAnUnreadStorySaysItWentOnAirEmpty) {
    runIntoTheStoppedDatabase();
    if (HasFatalFailure())
        return;
    // "Council" was read ahead and goes on air from its copy; "Weather"
    // after it was never read.
    const QString shown = waitForLogHolding(
        "Dialog: \"Weather\" went on air empty: the newsroom database could not give its script (", 30000);
    ASSERT_FALSE(shown.isEmpty()) << "nothing told the operator";
    EXPECT_EQ(logCount("Beginning wastetobuffer 1 Council vote"), 1);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// With the program's own boxes: a run that goes on over one unreadable story
// after another brings up one box, which counts the stories after the first;
// keys typed into the prompter still set the speed while it is up.
TEST_F(UnreadScriptE2E, ARunOverUnreadStoriesBringsUpOneBoxAndTheKeysStillWork) {
    m_autoDialogs = false;
    runIntoTheStoppedDatabase();
    if (HasFatalFailure())
        return;
    const qsizetype before = programWindows().size();
    ASSERT_FALSE(waitForLogHolding("Error loading script from database Weather", 30000).isEmpty());
    // The stories after it are counted, not boxed.
    ASSERT_FALSE(
        waitForLogHolding("Story not read from the database (2 since the message): ", 60000).isEmpty());
    pause(500);
    keepShot(screenshot(), "one-box");
    EXPECT_EQ(programWindows().size(), before + 1) << "one box, and only one";

    // The prompter kept the keyboard: a digit and an arrow reach its key map.
    int speeds = speedLines();
    xdotool({"key", "5"});
    EXPECT_TRUE(waitForSpeedLines(++speeds, 10000)) << "a digit did not set the speed";
    xdotool({"key", "Down"});
    EXPECT_TRUE(waitForSpeedLines(++speeds, 10000)) << "the down arrow did not change the speed";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
