// Preferences OK while the newsroom database does not answer, with the
// program's own boxes: during a run the failed connect is told in a box that
// takes no keys, OK costs no wait once the server is known silent, and the
// new link is made once the server answers. Outside a run the box that waits
// for OK stays. Each case has a MariaDB server of its own.
#include "newsroompeerfixture.h"

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <iostream>
#include <thread>

namespace {

// In the control window, counted from its top-left corner (the menu bar
// included): the newsroom page's Loop box.
const QPoint kLoopBox{427, 129};
// The pause sign in the prompter's header.
const QRect kPauseSign(26, 5, 170, 36);

class OutageReconnectE2E : public NewsroomPeerE2E {
protected:
    void SetUp() override {
        NewsroomPeerE2E::SetUp();
        if (HasFatalFailure())
            return;
        writeFastNewsroomPrefs();
    }

    void TearDown() override {
        stopWatchingAnswers();
        NewsroomPeerE2E::TearDown();
    }

    // Red pixels of the pause sign: it stands exactly while the run is
    // paused.
    int pauseSignPixels() const {
        const QImage shot = screenshot();
        const QRect sign = kPauseSign.translated(geometry(prompt).topLeft());
        int n = 0;
        for (int y = sign.top(); y <= sign.bottom(); ++y)
            for (int x = sign.left(); x <= sign.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
            }
        return n;
    }

    // Asks the program an application event after another from a thread of
    // its own, keeping the longest answer time, until stopWatchingAnswers.
    void watchAnswers() {
        watching = true;
        watcher = std::thread([this] {
            const QString path = eventSocket();
            while (watching) {
                const qint64 t = answerTime(path);
                longestAnswer = std::max<qint64>(longestAnswer, t < 0 ? kUnansweredMillis : t);
                pause(100);
            }
        });
    }
    void stopWatchingAnswers() {
        watching = false;
        if (watcher.joinable())
            watcher.join();
    }

    std::thread watcher;
    std::atomic<bool> watching{false};
    std::atomic<qint64> longestAnswer{0};
};

// A looping run goes on while the server is frozen; a relay LoadRundown has
// already waited for it once. Preferences OK then holds nothing: the
// presenter's digits and space reach the prompter at once, the failed
// connect is told in a box that takes no keys, and once the server thaws the
// new link is made and serves the relay server.
TEST_F(OutageReconnectE2E, OkDuringARunLeavesThePresenterTheKeysAndCostsNoWait) {
    m_autoDialogs = false;
    startLinked();
    if (HasFatalFailure())
        return;
    pause(500);
    click(control, kLoopBox.x(), kLoopBox.y());
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    // The relay's GoItem leaves the run paused: the presenter lets it go.
    key(prompt, "5");
    key(prompt, "space");
    ASSERT_TRUE(waitForLog("Go to next script file", 1, 30000)) << "the run does not hand over";
    ASSERT_TRUE(waitUntil([this] { return pauseSignPixels() == 0; }, 10000)) << "the run is paused";

    db.pause();
    server.send("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\n");
    ASSERT_FALSE(waitForLogHolding("Error loading rundown 200: ", 30000).isEmpty())
        << "the load did not wait for the frozen server";
    pause(1000);
    keepShot(screenshot(), "outagereconnect-frozen");

    const QString prefs = openPreferencesAt(control, {0, 0});
    ASSERT_FALSE(prefs.isEmpty()) << "the preferences window did not open";
    watchAnswers();
    pause(500);
    QElapsedTimer sinceOk;
    sinceOk.start();
    click(prefs, kPreferencesOk.x(), kPreferencesOk.y());

    // The presenter goes on: a digit sets the speed, and space, typed where
    // the keyboard is, pauses the run.
    pause(300);
    int speeds = speedLines();
    key(prompt, "3");
    EXPECT_TRUE(waitForSpeedLines(++speeds, 10000)) << "a digit typed after OK did not reach the prompter";
    keepShot(screenshot(), "outagereconnect-after-ok");
    xdotool({"key", "space"});
    pause(1000);
    // OK placed the control window on its monitor again, over the
    // prompter's header: it goes back beside the prompter for the pictures.
    xdotool({"windowmove", "--sync", control, "660", "0"});
    EXPECT_TRUE(waitUntil([this] { return pauseSignPixels() > 50; }, 5000))
        << "space typed after OK did not pause the run";
    keepShot(screenshot(), "outagereconnect-after-space");
    EXPECT_FALSE(waitForLogHolding("Startup Connect Error", 5000).isEmpty())
        << "the failed connect was not told";
    pause(int(std::max<qint64>(0, 8000 - sinceOk.elapsed())));
    stopWatchingAnswers();
    std::cout << "the longest answer to an application event after OK: " << longestAnswer << " ms\n";
    // A reconnect that waits for the frozen server holds the program 3 s.
    EXPECT_LT(longestAnswer, 2000) << "OK held the program";
    keepShot(screenshot(), "outagereconnect-boxes");

    // Thawed: the new link is made, and a relay LoadRundown and a skip are
    // served on it.
    db.resume();
    EXPECT_TRUE(waitForLog("Newsroom database connected once it answered", 1, 30000));
    server.send("SYSTEM\tStudio1\tLoadRundown\t101\t10\t11\n");
    const int runs = logCount("Starting Thread Run");
    // Cued again now and then: before the load it is not in the grid.
    EXPECT_TRUE(waitUntil(
        [&] {
            server.send("SYSTEM\tStudio1\tGoItem\t101\t1003\n");
            return waitForLog("Starting Thread Run", runs + 1, 2000);
        },
        40000))
        << "rundown 101 was never loaded";
    const qsizetype sent = server.lines().size();
    server.send("RUNDOWN\t101\tUPDATE\tL-2\tRDIState\tSKIP\n");
    EXPECT_EQ(lineSent(int(sent) + 1), QByteArray("RUNDOWN\t101\tSTATE\tL-1\tSKIP"));
    EXPECT_TRUE(waitUntil(
        [this] {
            return db.query("select ifnull(RDIState,'NULL') from rundownitems_t where RDItemID='L-1'")
                       .trimmed() == "SKIP";
        },
        15000))
        << "the skip was not written on the new link";
    keepShot(screenshot(), "outagereconnect-thawed");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// Outside a run, a connect the server refuses is told in the box that waits
// for OK, as before: it takes the keyboard, and the preferences window goes
// once it is answered.
TEST_F(OutageReconnectE2E, OkOutsideARunTellsAFailedConnectInABoxThatWaitsForOk) {
    m_autoDialogs = false;
    startLinked();
    if (HasFatalFailure())
        return;
    pause(500);
    db.kill();
    const QString prefs = openPreferencesAt(control, {0, 0});
    ASSERT_FALSE(prefs.isEmpty()) << "the preferences window did not open";
    const QStringList before = programWindows();
    click(prefs, kPreferencesOk.x(), kPreferencesOk.y());
    EXPECT_TRUE(waitUntil([&] { return !newWindows(before).isEmpty(); }, 20000)) << "no box came up";
    pause(1000);
    keepShot(screenshot(), "outagereconnect-outside-run");
    EXPECT_FALSE(window("Preferences", 0).isEmpty()) << "the preferences window went before the box";
    // Return, typed where the keyboard is, answers the box.
    xdotool({"key", "Return"});
    EXPECT_TRUE(waitGone("Preferences", 10000)) << "the box did not take the keyboard";
    const QString restarted = db.restart();
    EXPECT_TRUE(restarted.isEmpty()) << restarted.toStdString();
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
