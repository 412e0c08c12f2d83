// The real program while its newsroom database is frozen (SIGSTOP) and the
// relay server asks for another rundown. The program goes on working with
// the rundown its grid shows: relay lines for it are obeyed and skips name
// it, until the asked rundown is loaded once the database answers, also
// when a preferences OK made a new link to it meanwhile. No failure of the
// frozen database opens a box that takes the presenter's keys, and the
// rundown popups keep their rows until they can be read again. Each case
// has a MariaDB server of its own.
#include "newsroompeerfixture.h"

#include <QElapsedTimer>
#include <algorithm>

namespace {

class OutageRundownE2E : public NewsroomPeerE2E {
protected:
    // Starts the program with the control window beside the prompter and
    // the relay link up; rundown 100 is on the grid.
    void start() {
        startLinked();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitUntil([this] { return gridRows() >= 5; }, 30000)) << "rundown 100 never showed";
    }

    // Where the newsroom page's controls stand on the screen: the page
    // begins below the menu bar, 19 pixels below the window's top.
    QRect onPage(int x, int y, int width, int height) const {
        const QRect g = geometry(control);
        return QRect(g.x() + x, g.y() + 19 + y, width, height);
    }
    // The text of the three rundown popups, without their frames and arrows.
    QRect masterPopup() const { return onPage(9 + 3, 101 + 3, 180, 22 - 6); }
    QRect subPopup() const { return onPage(9 + 3, 126 + 3, 180, 20 - 6); }
    QRect rundownPopup() const { return onPage(9 + 3, 152 + 3, 180, 20 - 6); }

    // Rows of text in the top of the rundown grid, as bands of dark pixels:
    // the header and the part a box in the middle of the screen may cover
    // are left out.
    int gridRows() const { return darkBands(screenshot(), onPage(9, 201, 566, 180)); }
};

// While the server is frozen the relay server asks for rundown 200; the grid
// keeps rundown 100, and so does the program: its lines are obeyed, a skip
// names it, and an INSERT for 200 adds nothing to 100's rows. Once the
// server thaws, 200 is loaded and the program works with it.
TEST_F(OutageRundownE2E, TheRundownIdStaysWithTheGridUntilTheAskedRundownIsLoaded) {
    start();
    if (HasFatalFailure())
        return;
    // An item of 100 on air, paused: a skip toggles its row.
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    pause(1000);
    const int rows = gridRows();

    db.pause();
    server.send("SYSTEM\tStudio1\tLoadRundown\t200\t1\t11\n");
    ASSERT_FALSE(waitForLogHolding("Error loading rundown 200: ", 30000).isEmpty());
    server.send("RUNDOWN\t200\tINSERT\tX-1\t\t0\nRUNDOWN\t100\tUPDATE\tI-106\tRDIState\tSKIP\n");
    EXPECT_EQ(lineSent(1), QByteArray("RUNDOWN\t100\tSTATE\tI-105\tSKIP"))
        << "a line for the rundown on the grid was not obeyed, or the skip named another";
    pause(1000);
    keepShot(screenshot(), "outagerundown-frozen");
    EXPECT_EQ(gridRows(), rows) << "a line for another rundown changed the grid";

    // Thawed: rundown 200 comes by itself, and the program follows it.
    db.resume();
    EXPECT_TRUE(waitUntil([this] { return gridRows() == 2; }, 30000)) << "rundown 200 was never loaded";
    const int runs = logCount("Starting Thread Run");
    server.send("SYSTEM\tStudio1\tGoItem\t200\t1007\nRUNDOWN\t200\tUPDATE\tM-2\tRDIState\tSKIP\n");
    EXPECT_TRUE(waitForLog("Starting Thread Run", runs + 1)) << "GoItem for rundown 200 was not obeyed";
    EXPECT_EQ(lineSent(2), QByteArray("RUNDOWN\t200\tSTATE\tM-1\tSKIP"));
    keepShot(screenshot(), "outagerundown-thawed");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// Rundown 101 lives in the folders of rundown 100, so choosing it needs no
// read of the frozen server: the popups would name it over a grid that
// still shows 100. They go on naming 100 until 101 is loaded.
TEST_F(OutageRundownE2E, TheRundownPopupNamesTheRundownOnTheGridUntilTheAskedOneIsLoaded) {
    start();
    if (HasFatalFailure())
        return;
    const QImage before = screenshot();

    db.pause();
    server.send("SYSTEM\tStudio1\tLoadRundown\t101\t10\t11\n");
    ASSERT_TRUE(waitUntil([this] { return logged("Error loading rundown 101: "); }, 30000));
    pause(1000);
    const QImage frozen = screenshot();
    keepShot(frozen, "outagerundown-same-folders-frozen");
    EXPECT_EQ(frozen.copy(rundownPopup()), before.copy(rundownPopup())) << "the popup names rundown 101";

    // Thawed: 101 is loaded, and the popup names it.
    db.resume();
    EXPECT_TRUE(
        waitUntil([&] { return screenshot().copy(rundownPopup()) != before.copy(rundownPopup()); }, 30000))
        << "the popup never named the rundown loaded";
    EXPECT_TRUE(waitUntil([this] { return gridRows() < 5; }, 30000)) << "rundown 101 was never loaded";
    keepShot(screenshot(), "outagerundown-same-folders-thawed");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// With the program's own boxes, during a run: the frozen server cannot give
// the folders of the rundown a LoadRundown names, nor take a skip. The boxes
// that say so leave the keyboard with the prompter, the popups keep their
// rows, and once the server thaws the popups show the asked rundown's
// folders.
TEST_F(OutageRundownE2E, FailuresOfAFrozenServerTakeNoKeysAndThePopupsKeepTheirRows) {
    m_autoDialogs = false;
    start();
    if (HasFatalFailure())
        return;
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    pause(1000);
    const QImage before = screenshot();
    keepShot(before, "outagerundown-before");
    const QStringList windowsBefore = programWindows();

    db.pause();
    server.send("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\nRUNDOWN\t100\tUPDATE\tI-106\tRDIState\tSKIP\n");
    ASSERT_FALSE(waitForLogHolding("Error loading rundown 200: ", 30000).isEmpty());
    EXPECT_TRUE(server.waitForLines(1, 15000)) << "the skip line never came";
    pause(1500);

    // The presenter's keys still reach the prompter.
    int speeds = speedLines();
    key(prompt, "5");
    EXPECT_TRUE(waitForSpeedLines(++speeds, 10000)) << "a digit did not set the speed";
    key(prompt, "Down");
    EXPECT_TRUE(waitForSpeedLines(++speeds, 10000)) << "the down arrow did not change the speed";

    // The popups still show what they showed: the folders of the rundown
    // on the grid.
    const QImage frozen = screenshot();
    keepShot(frozen, "outagerundown-boxes");
    EXPECT_GT(darkBands(frozen, subPopup()), 0) << "the sub-folder popup was emptied";
    EXPECT_GT(darkBands(frozen, rundownPopup()), 0) << "the rundown popup was emptied";
    for (const QRect& popup : {masterPopup(), subPopup(), rundownPopup()})
        EXPECT_EQ(frozen.copy(popup), before.copy(popup)) << "a popup changed";

    // Thawed: rundown 200 is loaded and the popups are read again for it.
    // The operator has read the boxes and closes them: they stand clear of
    // one another, and may stand over the grid.
    db.resume();
    for (const QString& box : programWindows())
        if (!windowsBefore.contains(box))
            closeWindow(box);
    EXPECT_TRUE(waitUntil([this] { return gridRows() == 2; }, 30000)) << "rundown 200 was never loaded";
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage now = screenshot();
            for (const QRect& popup : {masterPopup(), subPopup(), rundownPopup()})
                if (darkBands(now, popup) == 0 || now.copy(popup) == before.copy(popup))
                    return false;
            return true;
        },
        15000))
        << "the popups were not read again";
    keepShot(screenshot(), "outagerundown-popups-read");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// The relay server asks for rundown 200 while the server is frozen, and the
// operator presses OK in the preferences before it thaws: the new link takes
// over the load that waits, so 200 comes once the server answers, and the
// program follows it from then on, through a later OK too.
TEST_F(OutageRundownE2E, ALoadAskedForDuringTheOutageOutlivesAPreferencesOk) {
    start();
    if (HasFatalFailure())
        return;
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    pause(1000);
    const QImage before = screenshot();
    keepShot(before, "outagerundown-ok-before");

    db.pause();
    server.send("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\n");
    ASSERT_FALSE(waitForLogHolding("Error loading rundown 200: ", 30000).isEmpty());
    QElapsedTimer sinceOk;
    sinceOk.start();
    pressOk();
    if (HasFatalFailure())
        return;
    keepShot(screenshot(), "outagerundown-ok-frozen");
    pause(int(std::max<qint64>(0, 8000 - sinceOk.elapsed())));

    db.resume();
    EXPECT_TRUE(waitUntil([this] { return gridRows() == 2; }, 30000)) << "rundown 200 was never loaded";
    EXPECT_TRUE(waitUntil(
        [&] {
            const QImage now = screenshot();
            return darkBands(now, rundownPopup()) > 0 &&
                   now.copy(rundownPopup()) != before.copy(rundownPopup());
        },
        15000))
        << "the rundown popup does not name rundown 200";
    keepShot(screenshot(), "outagerundown-ok-thawed");
    const int runs = logCount("Starting Thread Run");
    server.send("SYSTEM\tStudio1\tGoItem\t200\t1007\nRUNDOWN\t200\tUPDATE\tM-2\tRDIState\tSKIP\n");
    EXPECT_TRUE(waitForLog("Starting Thread Run", runs + 1)) << "GoItem for rundown 200 was not obeyed";
    EXPECT_EQ(lineSent(1), QByteArray("RUNDOWN\t200\tSTATE\tM-1\tSKIP"));

    // OK again, the server answering: rundown 200 stays on the grid.
    pressOk();
    if (HasFatalFailure())
        return;
    keepShot(screenshot(), "outagerundown-ok-again");
    EXPECT_EQ(gridRows(), 2) << "the grid no longer shows rundown 200";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
