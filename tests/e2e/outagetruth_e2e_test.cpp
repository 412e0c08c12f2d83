// What the program shows while its newsroom database stops answering (the
// server frozen with SIGSTOP) is true: in the "Database" system type a story
// the database cannot give is told in the box that takes no keys, and the
// names on display follow what is on air; a rundown row without a script is
// never blamed on the database; boxes open at once can all be seen; a cue
// that fails leaves the selection on the story asked for and names nothing.
#include "newsroompeerfixture.h"

#include <QDeadlineTimer>
#include <algorithm>
#include <functional>

namespace {

// In the control window, counted from its top-left corner (the menu bar
// included): the newsroom page's Loop box and its Jump to Item button, and
// the rundown grid.
const QPoint kLoopBox2{427, 129};
const QPoint kJumpToItem2{357, 170};
const QRect kGrid(9, 202, 566, 290);
// The script name's canvas in the prompter window's header.
const QRect kHeaderName(206, 0, 329, 40);

// The mayor's story as the loader names it.
const QString kMayor = QStringLiteral("Q&amp;A with the mayor");

class OutageTruthE2E : public NewsroomPeerE2E {
protected:
    void keepShot(const QImage& shot, const QString& name) { E2ETest::keepShot(shot, "outagetruth-" + name); }

    // The program in "ZIR NCS" with rundown 100 of the sample newsroom in
    // the grid and the relay link up. Its first row is "Fire at the docks",
    // its last two the mayor's story (row 6) and "Goodbye" (row 7, script
    // id 0: it has no script).
    void startNewsroom() {
        startLinked();
        pause(500);
    }

    // A rundown run from "Fire at the docks", moving fast; the server stops
    // answering once the mayor's story is cued, so the rows after it cannot
    // be read.
    void runIntoTheStoppedDatabase(bool loop) {
        startNewsroom();
        if (HasFatalFailure())
            return;
        if (loop)
            click(control, kLoopBox2.x(), kLoopBox2.y());
        server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
        ASSERT_TRUE(waitForLog("Starting Thread Run"));
        // GoItem cues the story paused; the relay's pause toggle sets it going.
        server.send("SYSTEM\tStudio1\tPausePrompter\n");
        key(prompt, "9");
        ASSERT_FALSE(
            waitForAnyLog({"Beginning wastetobuffer 0 " + kMayor, "Beginning wastetobuffer 1 " + kMayor},
                          30000)
                .isEmpty());
        db.pause();
    }

    // The yellow "Now Showing" field, on the screen.
    QRect nowShowing(const QImage& shot) const {
        const QRect g = geometry(control);
        return nowShowingField(shot, QRect(g.left() + 230, g.top(), 370, 120));
    }
    QImage nowShowingPicture(const QImage& shot) const { return shot.copy(nowShowing(shot)); }

    // The script name in the prompter's header, on the screen.
    QRect headerName() const { return kHeaderName.translated(geometry(prompt).topLeft()); }

    QStringList linesHolding(const QString& text) const {
        QStringList found;
        for (const QString& line : logLines())
            if (line.contains(text))
                found << line;
        return found;
    }
};

// A run through the prompting order of the "Database" type: the stories the
// frozen server cannot give go on air empty, each told in the box and named
// on air while it is; once the run has ended nothing is named.
TEST_F(OutageTruthE2E, DatabaseTypeTellsTheStoriesItCouldNotReadAndNamesWhatIsOnAir) {
    startDatabase();
    if (HasFatalFailure())
        return;
    key(control, "ctrl+t"); // Add All
    key(control, "ctrl+p"); // Start Prompting, at "Council vote"
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    key(prompt, "6");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 1 Fire at the docks", 1, 30000));
    db.pause();
    // Slow enough that an empty story stands a few seconds.
    key(prompt, "4");
    // The story cued before the freeze is named while it is on air.
    pause(1500);
    const QImage fireShot = screenshot();
    keepShot(fireShot, "database-fire");
    const QImage fireShowing = nowShowingPicture(fireShot);
    const QImage fireHeader = fireShot.copy(headerName());
    const double headerInk = inkedColumns(fireShot, headerName());
    ASSERT_GT(darkPixels(fireShot, nowShowing(fireShot)), 50) << "Now Showing names no story";
    ASSERT_GT(headerInk, 0.05) << "the header names no story";

    // The last story cannot have been read before the freeze: it goes on
    // air empty, the box says so, and it is the story named.
    const QString shown = waitForLogHolding("Dialog: \"Q&amp;A with the mayor\" went on air empty: the "
                                            "newsroom database could not give its script (",
                                            60000);
    ASSERT_FALSE(shown.isEmpty()) << "nothing told the operator";
    const QImage emptyShot = screenshot();
    keepShot(emptyShot, "database-empty-on-air");
    EXPECT_TRUE(logged("Error loading script from database Q&amp;A with the mayor"));
    EXPECT_GT(darkPixels(emptyShot, nowShowing(emptyShot)), 50) << "Now Showing names no story";
    EXPECT_NE(nowShowingPicture(emptyShot), fireShowing) << "Now Showing still names the story before";
    EXPECT_NE(emptyShot.copy(headerName()), fireHeader) << "the header still names the story before";
    EXPECT_GT(inkedColumns(emptyShot, headerName()), headerInk / 5) << "the header names no story";

    // The order ends: nothing is named once the run has stopped.
    ASSERT_TRUE(waitForLog("End Tread", 1, 60000));
    pause(500);
    const QImage endShot = screenshot();
    keepShot(endShot, "database-ended");
    EXPECT_LE(darkPixels(endShot, nowShowing(endShot)), 5) << "Now Showing names a story after the run";
    // With block page numbers shown, a header that names nothing shows a
    // lone ":".
    EXPECT_LT(inkedColumns(endShot, headerName()), headerInk / 5) << "the header names a story after the run";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A looping rundown run: "Goodbye" (script id 0) comes up while the server
// is frozen; it has no text to lose, so the box names the first story that
// really lost its text, and no line counts "Goodbye".
TEST_F(OutageTruthE2E, ARowWithoutAScriptIsNeverBlamedOnTheDatabase) {
    runIntoTheStoppedDatabase(true);
    if (HasFatalFailure())
        return;
    const QString first =
        waitForLogHolding("went on air empty: the newsroom database could not give its script (", 60000);
    ASSERT_FALSE(first.isEmpty()) << "nothing told the operator";
    EXPECT_TRUE(first.contains("Dialog: \"Fire at the docks\" went on air empty")) << first.toStdString();
    // Two more passes over the rundown: its rows with a script are told
    // each time, "Goodbye" never.
    ASSERT_TRUE(waitForLog("Error loading script from database Fire at the docks", 3, 90000));
    for (const QString& line : linesHolding("Goodbye"))
        EXPECT_TRUE(line.endsWith("Error loading script from database Goodbye")) << line.toStdString();
    EXPECT_EQ(logCount("End Tread"), 0) << "the looping run ended";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// With the program's own boxes: the story box, the rundown-load box and the
// relay failure box come up one after another while the server is frozen.
// None covers another, and the prompter keeps the keyboard.
TEST_F(OutageTruthE2E, BoxesOpenAtOnceCanAllBeSeen) {
    m_autoDialogs = false;
    startNewsroom();
    if (HasFatalFailure())
        return;
    // The presenter's keys go to the prompter.
    int speeds = speedLines();
    key(prompt, "3");
    ASSERT_TRUE(waitForSpeedLines(++speeds, 10000)) << "a digit did not set the speed";
    const QStringList before = programWindows();
    db.pause();
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
    QDeadlineTimer deadline(30000);
    while (newWindows(before).size() < 1 && !deadline.hasExpired())
        pause(200);
    ASSERT_EQ(newWindows(before).size(), 1) << "the story box did not open";
    server.send("SYSTEM\tStudio1\tLoadRundown\t101\t10\t11\n");
    while (newWindows(before).size() < 2 && !deadline.hasExpired())
        pause(200);
    ASSERT_EQ(newWindows(before).size(), 2) << "the rundown-load box did not open";
    // A SCRIPT line needs six fields: this one fails.
    server.send("SCRIPT\tshort\n");
    while (newWindows(before).size() < 3 && !deadline.hasExpired())
        pause(200);
    pause(1000);
    const QStringList boxes = newWindows(before);
    ASSERT_EQ(boxes.size(), 3) << "the relay failure box did not open";
    keepShot(screenshot(), "three-boxes");
    for (int i = 0; i < boxes.size(); ++i) {
        const QRect a = geometry(boxes[i]);
        EXPECT_TRUE(QRect(0, 0, 1280, 1024).contains(a)) << "a box is off the screen";
        for (int j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(a.intersects(geometry(boxes[j])))
                << "box " << i << " and box " << j << " cover one another";
    }
    // The prompter kept the keyboard: a digit reaches its key map.
    speeds = speedLines();
    xdotool({"key", "5"});
    EXPECT_TRUE(waitForSpeedLines(++speeds, 10000)) << "a digit did not set the speed";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// The run has ended with the server frozen; the operator cues the mayor's
// story. The cue cannot start the run, the selection stays on the story
// asked for, nothing is named, and a start once the server answers begins
// there.
class FailedCue : public OutageTruthE2E, public testing::WithParamInterface<const char*> {
protected:
    void cueTheMayor() {
        if (std::string(GetParam()) == "relay") {
            server.send("SYSTEM\tStudio1\tGoItem\t100\t1004\n");
            return;
        }
        // The mayor's row, then "Jump to Item".
        click(control, kGrid.x() + 200, rowCentre(6));
        pause(300);
        click(control, kJumpToItem2.x(), kJumpToItem2.y());
    }
    // The middle of a grid row, in the control window: the first row's top
    // is 20 pixels below the grid's, each row 22 pixels high.
    static int rowCentre(int row) { return kGrid.y() + 20 + (row - 1) * 22 + 11; }
    // The colour of most of a row's slug cell: white, or the selection's.
    QRgb rowBackground(const QImage& shot, int row) const {
        const QRect slug(control.isEmpty() ? 0 : geometry(control).x() + 250, rowCentre(row) - 8, 150, 16);
        return backgroundColour(shot, slug.translated(0, geometry(control).y()), 2) & 0xFFFFFF;
    }
};

TEST_P(FailedCue, LeavesTheSelectionOnTheStoryAskedForAndNamesNothing) {
    runIntoTheStoppedDatabase(false);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitForLog("End Tread", 1, 60000));
    pause(500);
    const QImage ended = screenshot();
    keepShot(ended, QString("cue-%1-ended").arg(GetParam()));
    const double headerInk = inkedColumns(ended, headerName());
    const int starts = logCount("Starting Thread Run");
    const QString stopped = "Dialog: The run stopped: the newsroom database could not give the script of ";
    const qsizetype stops = linesHolding(stopped).size();

    cueTheMayor();
    QDeadlineTimer deadline(30000);
    while (linesHolding(stopped).size() == stops && !deadline.hasExpired())
        pause(100);
    ASSERT_GT(linesHolding(stopped).size(), stops) << "the operator was not told";
    pause(1000);
    const QImage cued = screenshot();
    keepShot(cued, QString("cue-%1-failed").arg(GetParam()));
    EXPECT_EQ(logCount("Starting Thread Run"), starts) << "the run started";
    EXPECT_EQ(rowBackground(cued, 7), 0xFFFFFFu) << "the selection went to the last row";
    EXPECT_NE(rowBackground(cued, 6), 0xFFFFFFu) << "the story asked for is not selected";
    EXPECT_LE(darkPixels(cued, nowShowing(cued)), 5) << "Now Showing names a story that is not on air";
    EXPECT_LT(inkedColumns(cued, headerName()), std::max(headerInk, 0.05) / 5)
        << "the header names a story that is not on air";

    // The server answers again; Start begins at the story asked for. The
    // first statement may still find the link down: the operator tries again.
    db.resume();
    const QString begun = "Beginning wastetobuffer 0 " + kMayor;
    const int before = logCount(begun);
    for (int attempt = 0; attempt < 10 && logCount(begun) == before; ++attempt) {
        pause(1000);
        key(control, "ctrl+p");
        waitForLog(begun, before + 1, 3000);
    }
    EXPECT_EQ(logCount(begun), before + 1) << "the start did not begin at the story asked for";
    EXPECT_TRUE(waitForLog("Starting Thread Run", starts + 1, 30000));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(RelayOrJump, FailedCue, testing::Values("relay", "jump"));

} // namespace
