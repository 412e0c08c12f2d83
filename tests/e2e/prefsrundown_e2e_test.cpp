// Preferences OK in the middle of a newsroom show: the reconnect finds the
// folders and the rundown that were chosen and selects them again, so the
// grid and the run going through it keep their rundown, whether OK changed
// nothing or moved the link to another database server, which it then uses
// at once. Each case has a MariaDB server of its own.
#include "newsroompeerfixture.h"

#include <functional>
#include <memory>

namespace {

// Window coordinates of the preferences form's database port.
const QPoint kDatabasePort{313 + 57, 80 + 10};

// Rundown 200, the one rundown of the second master folder, gets a story
// after its first one, so a hand-off from the first shows which rundown it
// worked from. No story of rundown 100 uses that script.
const char* const kSecondStory =
    "INSERT INTO rundownitems_t (rdparentid, RDOrder, RDItemID, RDIScriptID, RDISlug, RDIState) "
    "VALUES (200, 15, 'M-3', 1002, 'Council', NULL)";

class PrefsRundownE2E : public NewsroomPeerE2E {
protected:
    void SetUp() override {
        NewsroomPeerE2E::SetUp();
        if (HasFatalFailure())
            return;
        const QString added = db.sql(kSecondStory);
        ASSERT_TRUE(added.isEmpty()) << added.toStdString();
        writeFastNewsroomPrefs();
    }

    // The program with the control window beside the prompter, rundown 200
    // loaded by the relay server and its first story cued, paused.
    void startOnTheSecondMasterFolder() {
        startLinked();
        if (HasFatalFailure())
            return;
        pause(500);
        server.send("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\n");
        server.send("SYSTEM\tStudio1\tGoItem\t200\t1007\n");
        ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Match report"));
        ASSERT_TRUE(waitForLog("Starting Thread Run"));
        pause(500);
    }

    // Rows of text in the rundown grid, as bands of dark pixels.
    int gridRows(const QString& shotName) const {
        const QImage shot = screenshot();
        keepShot(shot, "prefsrundown-" + shotName);
        const QRect g = geometry(control);
        return darkBands(shot, QRect(g.x() + 9, g.y() + 220, 566, 270));
    }

    // The item's state in a server's database, "NULL" for none.
    static QString itemState(const zirtest::PrivateMariaDb& server, const QString& item) {
        const QString select =
            QStringLiteral("select ifnull(RDIState,'NULL') from rundownitems_t where RDItemID='%1'");
        return server.query(select.arg(item)).trimmed();
    }

    // The relay server cues the rundown's second story and then sets another
    // story to SKIP: the program obeys the cue only for the rundown on its
    // grid, and the skip goes back, to the relay server and to the
    // database, for the story selected by the cue.
    void cueAndSkipTheSecondStory() {
        const int runs = logCount("Starting Thread Run");
        server.send("SYSTEM\tStudio1\tGoItem\t200\t1002\n");
        EXPECT_TRUE(waitForLog("Starting Thread Run", runs + 1)) << "the cue for rundown 200 was not obeyed";
        server.send("RUNDOWN\t200\tUPDATE\tM-2\tRDIState\tSKIP\n");
        server.waitForLines(1, 15000);
        EXPECT_EQ(server.lines().value(0), QByteArray("RUNDOWN\t200\tSTATE\tM-3\tSKIP"));
    }

    // A second server, made by the case that needs it; it outlives the
    // program, which quits in TearDown.
    std::unique_ptr<zirtest::PrivateMariaDb> moved;
};

TEST_F(PrefsRundownE2E, OkWithNothingChangedKeepsTheRundownOnTheGridAndTheRunGoesOnThroughIt) {
    startOnTheSecondMasterFolder();
    if (HasFatalFailure())
        return;
    const int rowsBefore = gridRows("before-ok");
    ASSERT_GE(rowsBefore, 2);

    pressOk();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(gridRows("after-ok"), rowsBefore) << "the grid shows another rundown";

    // The operator lets the run go: the hand-off plays the next story of
    // rundown 200.
    key(prompt, "9");
    key(prompt, "space");
    const QString next = waitForLogHolding("Beginning wastetobuffer 1 ", 30000);
    EXPECT_TRUE(next.endsWith("Beginning wastetobuffer 1 Council vote")) << next.toStdString();
    EXPECT_TRUE(waitForLog("Go to next script file", 1, 30000));
    keepShot(screenshot(), "prefsrundown-next-story");

    cueAndSkipTheSecondStory();
    EXPECT_EQ(itemState(db, "M-3"), QStringLiteral("SKIP"));
    keepShot(screenshot(), "prefsrundown-after-skip");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(PrefsRundownE2E, OkWithTheDatabaseOnAnotherPortUsesItAtOnceAndKeepsTheRundown) {
    // The same newsroom on a second server.
    moved = std::make_unique<zirtest::PrivateMariaDb>();
    const QString started = moved->start();
    ASSERT_TRUE(started.isEmpty()) << "the second MariaDB server did not start: " << started.toStdString();
    const QString added = moved->sql(kSecondStory);
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();

    startOnTheSecondMasterFolder();
    if (HasFatalFailure())
        return;
    const int rowsBefore = gridRows("before-move");
    ASSERT_GE(rowsBefore, 2);

    pressOk([&](const QString& prefs) {
        click(prefs, kDatabasePort.x(), kDatabasePort.y());
        xdotool({"key", "ctrl+a"});
        xdotool({"type", QString::number(moved->port())});
        pause(300);
        keepShot(screenshot(), "prefsrundown-new-port");
    });
    if (HasFatalFailure())
        return;
    EXPECT_EQ(logCount("Dialog: Startup Connect Error"), 0);
    EXPECT_EQ(gridRows("after-move"), rowsBefore) << "the grid shows another rundown";

    // The skip is written to the server the settings name now.
    cueAndSkipTheSecondStory();
    EXPECT_EQ(itemState(*moved, "M-3"), QStringLiteral("SKIP"));
    EXPECT_EQ(itemState(db, "M-3"), QStringLiteral("NULL"));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
