// The real program while its newsroom database stops answering for a long
// time: another session's table lock during a relay LoadRundown holds the
// GUI thread once, not at every try of the load, and the load follows the
// lock's end; the same lock leaves the scripts to a story cued right behind
// the reload; a server frozen during a looping rundown run leaves the grid
// and the run as they were, and once it thaws the load follows and a skip
// reaches the database. Each case has a MariaDB server of its own.
#include "newsroompeerfixture.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class NewsroomOutageE2E : public NewsroomPeerE2E {
protected:
    void SetUp() override {
        NewsroomPeerE2E::SetUp();
        if (HasFatalFailure())
            return;
        writeFastNewsroomPrefs();
    }

    // Starts the program with the control window beside the prompter and
    // the relay link up.
    void start() {
        startLinked();
        pause(500);
    }

    // The item's state in the database, "NULL" for none.
    QString itemState(const QString& item) const {
        const QString select =
            QStringLiteral("select ifnull(RDIState,'NULL') from rundownitems_t where RDItemID='%1'");
        return db.query(select.arg(item)).trimmed();
    }

    struct Answers {
        int late = 0;
        int unanswered = 0;
        qint64 longest = 0;
    };

    // One application event a second for the given time, each on a thread
    // of its own so a held program does not slow the pace; `between` runs
    // half a second after the first, so what it starts does not line up
    // with the events. Waits for all of them.
    Answers eventsEverySecond(int seconds, const std::function<void()>& between) {
        std::mutex lock;
        std::vector<std::pair<int, qint64>> times;
        std::vector<std::thread> senders;
        const QString path = eventSocket();
        for (int i = 0; i < seconds; ++i) {
            senders.emplace_back([&, path, i] {
                const qint64 t = answerTime(path);
                std::lock_guard<std::mutex> guard(lock);
                times.emplace_back(i, t);
            });
            if (i == 0) {
                pause(500);
                between();
                pause(500);
            } else {
                pause(1000);
            }
        }
        for (std::thread& t : senders)
            t.join();
        Answers answers;
        std::sort(times.begin(), times.end());
        std::cout << "answer times, one event a second (ms):";
        for (const auto& [i, t] : times) {
            std::cout << ' ' << t;
            if (t < 0)
                ++answers.unanswered;
            else if (t > 1000)
                ++answers.late;
            answers.longest = std::max(answers.longest, t);
        }
        std::cout << '\n';
        return answers;
    }

    // Whether a story was put into a prompter buffer.
    bool putOnAir(const QString& story) const {
        const QStringList lines = logLines();
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.contains("Beginning wastetobuffer ") && line.endsWith(" " + story);
        });
    }

    // Rows of text in the rundown grid, as bands of dark pixels.
    int gridRows() const {
        const QRect g = geometry(control);
        return darkBands(screenshot(), QRect(g.x() + 9, g.y() + 220, 566, 270));
    }
};

TEST_F(NewsroomOutageE2E, ALongTableLockHoldsTheProgramOnceAndTheLoadFollowsItsEnd) {
    start();
    if (HasFatalFailure())
        return;
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    ASSERT_GE(answerTime(eventSocket()), 0) << "the program's event socket does not answer";

    // The lock outlasts many tries of the load; events go on at a steady
    // pace meanwhile and a little after.
    ASSERT_TRUE(lockItemsFor(24));
    const Answers answers =
        eventsEverySecond(27, [this] { server.send("SYSTEM\tStudio1\tLoadRundown\t101\t10\t11\n"); });
    std::cout << "during the lock: " << answers.late << " events answered more than 1 s late, "
              << answers.unanswered << " unanswered, the longest answer " << answers.longest << " ms\n";
    EXPECT_LE(answers.late, 2);
    EXPECT_EQ(answers.unanswered, 0);
    EXPECT_TRUE(waitUntil([this] { return logged("Error loading rundown 101: "); }, 20000));

    // The lock is gone: the load came by itself (GoItem finds its item in
    // the grid) and a skip reaches the database.
    background.back().join();
    const int runs = logCount("Starting Thread Run");
    server.send("SYSTEM\tStudio1\tGoItem\t101\t1003\nRUNDOWN\t101\tUPDATE\tL-2\tRDIState\tSKIP\n");
    EXPECT_EQ(lineSent(1), QByteArray("RUNDOWN\t101\tSTATE\tL-1\tSKIP"));
    EXPECT_TRUE(waitForLog("Starting Thread Run", runs + 1));
    EXPECT_EQ(itemState("L-1"), QStringLiteral("SKIP"));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A newsroom system reloads the rundown while another session holds a write
// lock on its items for half a minute, and cues a story right behind it. The
// reload waits once and keeps the grid; the story, whose script nobody read
// before, goes on air, since the scripts are not locked. Once the lock lifts
// the reload follows by itself, with what the other session changed.
TEST_F(NewsroomOutageE2E, ALockOnTheItemsLeavesTheScriptsToTheStoriesCued) {
    start();
    if (HasFatalFailure())
        return;
    // The other session gives the first item another story while it locks.
    ASSERT_TRUE(lockItemsFor(30, "UPDATE rundownitems_t SET RDIScriptID=1007 WHERE RDItemID='I-101';"));
    server.send("SYSTEM\tStudio1\tLoadRundown\t100\t10\t11\nSYSTEM\tStudio1\tGoItem\t100\t1003\n");
    EXPECT_TRUE(waitUntil([this] { return logged("Error loading rundown 100: "); }, 20000));
    EXPECT_TRUE(waitForLog("Starting Thread Run", 1, 20000)) << "the story cued did not go on air";
    EXPECT_TRUE(putOnAir("Weather"));
    pause(1000);
    keepShot(screenshot(), "newsroomoutage-lock-weather");
    EXPECT_FALSE(logged("could not give")) << logLines().join('\n').toStdString();
    EXPECT_FALSE(putOnAir("Match report")) << "the grid changed while the lock held";

    // The lock is gone: the reload comes by itself, and the story the other
    // session put first can be cued.
    background.back().join();
    QElapsedTimer cued;
    EXPECT_TRUE(waitUntil(
        [&] {
            if (putOnAir("Match report"))
                return true;
            // Cued again now and then: before the reload it is not in the grid.
            if (!cued.isValid() || cued.elapsed() > 2000) {
                server.send("SYSTEM\tStudio1\tGoItem\t100\t1007\n");
                cued.start();
            }
            return false;
        },
        20000))
        << "the reload did not follow the lock";
    EXPECT_FALSE(logged("could not give"));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(NewsroomOutageE2E, AFrozenServerLeavesTheGridAndTheLoopingRunAsTheyWere) {
    start();
    if (HasFatalFailure())
        return;
    // A looping run through rundown 100, moving fast.
    click(control, 427, 129);
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    // The relay's GoItem leaves the run paused: the operator lets it go.
    key(prompt, "9");
    key(prompt, "space");
    ASSERT_TRUE(waitForLog("Go to next script file", 2, 30000)) << "the run does not hand over";
    const int rowsBefore = gridRows();
    ASSERT_GE(rowsBefore, 5);

    db.pause();
    pause(6000);
    server.send("SYSTEM\tStudio1\tLoadRundown\t100\t10\t11\n");
    EXPECT_TRUE(waitUntil([this] { return logged("Error loading rundown 100: "); }, 20000));
    // The operator is told why the grid did not change.
    EXPECT_FALSE(waitForLogHolding(
                     "Dialog: Rundown 100 could not be loaded: the newsroom database did not answer (", 20000)
                     .isEmpty());
    const int handOffs = logCount("Go to next script file");
    // Half a minute of the frozen server: the run goes on over the grid's
    // rows, which stay.
    pause(25000);
    const QImage frozen = screenshot();
    keepShot(frozen, "newsroomoutage-frozen");
    // The play marker and the selection move with the run; the rows stay.
    EXPECT_GE(gridRows(), rowsBefore - 1);
    EXPECT_GT(logCount("Go to next script file"), handOffs + 2) << "the run stopped handing over";
    EXPECT_EQ(logCount("End Tread"), 0);
    // A story without a script is no failure of the database's: the box
    // names only the stories the database could not give, with its reason.
    EXPECT_FALSE(logged("could not give its script ()"));

    // Thawed: the load comes by itself, the run goes on, and a skip
    // reaches the database.
    db.resume();
    EXPECT_TRUE(waitForLog("Newsroom database reconnected", 1, 20000));
    pause(1000);
    EXPECT_GE(gridRows(), rowsBefore - 1);
    EXPECT_EQ(logCount("End Tread"), 0);
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\nRUNDOWN\t100\tUPDATE\tI-106\tRDIState\tSKIP\n");
    EXPECT_EQ(lineSent(1), QByteArray("RUNDOWN\t100\tSTATE\tI-105\tSKIP"));
    EXPECT_EQ(itemState("I-105"), QStringLiteral("SKIP"));
    keepShot(screenshot(), "newsroomoutage-thawed");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
