// The real program in the "Database" system type, a run going, while its
// newsroom database is frozen (SIGSTOP): the operator's reads of the source
// (Refresh Directory, another sub folder) fail in a box that takes none of
// the presenter's keys, the source list keeps its rows, and once the server
// thaws the read is made by itself.
#include "newsroompeerfixture.h"

#include <QDeadlineTimer>

namespace {

// In the control window, counted from its top-left corner (the menu bar
// included): the source list, its first row, the time popup, "Refresh
// Directory", the folder page's Loop box and the run status.
const QRect kSourceList(354, 243, 224, 233);
const QPoint kFirstSource{450, 252};
const QPoint kTimePopup{466, 196};
const QPoint kRefresh{465, 488};
const QPoint kLoopBox{180, 171};
const QRect kStatus(11, 18, 129, 28);

class OutageSourcesE2E : public NewsroomPeerE2E {
protected:
    void keepShot(const QImage& shot, const QString& name) {
        E2ETest::keepShot(shot, "outagesources-" + name);
    }

    QImage controlShot() const { return screenshot().copy(geometry(control)); }
    int sourceRows() const { return darkBands(controlShot(), kSourceList); }
    bool statusGreen() const { return greenPixels(controlShot(), kStatus) > 30; }

    // The program in "Database" with the folder "Today & Tomorrow" / "Early"
    // listed (four scripts), "Council vote" moved to the prompting order
    // and a looping run of it going.
    void startDatabaseRun() {
        startDatabase();
        if (HasFatalFailure())
            return;
        click(control, kFirstSource.x(), kFirstSource.y());
        key(control, "ctrl+a");
        ASSERT_TRUE(waitUntil([this] { return sourceRows() == 3; }, 10000)) << "the script was not added";
        click(control, kLoopBox.x(), kLoopBox.y());
        key(control, "ctrl+p");
        ASSERT_TRUE(waitForLog("Starting Thread Run"));
        ASSERT_TRUE(waitUntil([this] { return statusGreen(); }, 10000)) << "the status does not read Running";
    }

    // A digit typed into the prompter sets the speed, and space pauses the
    // run and lets it go again.
    void expectThePrompterHasTheKeys(const char* digit) {
        int speeds = speedLines();
        key(prompt, digit);
        EXPECT_TRUE(waitForSpeedLines(++speeds, 10000)) << "a digit did not set the speed";
        key(prompt, "space");
        EXPECT_TRUE(waitUntil([this] { return !statusGreen(); }, 5000)) << "space did not pause the run";
        key(prompt, "space");
        EXPECT_TRUE(waitUntil([this] { return statusGreen(); }, 5000)) << "space did not let the run go";
    }
};

TEST_F(OutageSourcesE2E, FailedReadsDuringARunTakeNoKeysAndAreMadeOnceTheServerAnswers) {
    m_autoDialogs = false;
    startDatabaseRun();
    if (HasFatalFailure())
        return;
    const QStringList before = programWindows();
    keepShot(screenshot(), "before");

    db.pause();
    click(control, kRefresh.x(), kRefresh.y());
    QDeadlineTimer deadline(30000);
    while (newWindows(before).isEmpty() && !deadline.hasExpired())
        pause(200);
    ASSERT_FALSE(newWindows(before).isEmpty()) << "nothing told the operator";
    pause(1000);
    keepShot(screenshot(), "refresh-failed");
    expectThePrompterHasTheKeys("5");
    EXPECT_EQ(sourceRows(), 3) << "the source list lost its rows";

    // Another sub folder, "Late", in the time popup.
    click(control, kTimePopup.x(), kTimePopup.y());
    pause(500);
    xdotool({"key", "Down"});
    xdotool({"key", "Return"});
    pause(1500);
    const QImage chosen = screenshot();
    keepShot(chosen, "sub-folder-failed");
    EXPECT_EQ(darkBands(chosen.copy(geometry(control)), kSourceList), 3) << "the source list lost its rows";
    expectThePrompterHasTheKeys("4");

    // Thawed: the operator closes the boxes; the source list shows the
    // scripts of "Late" (one) without a click on Refresh Directory.
    db.resume();
    for (const QString& box : newWindows(before))
        closeWindow(box);
    EXPECT_TRUE(waitUntil([this] { return sourceRows() == 1; }, 30000))
        << "the source list was not read again: " << sourceRows() << " rows";
    keepShot(screenshot(), "thawed");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
