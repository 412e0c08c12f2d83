// The real program against a newsroom server that needs five seconds for
// every script read, through a kill and a restart of that server: the
// program never ends a session on the server, never has two copies of the
// script read running there at once, opens few links, and keeps answering
// the operator's keys. The server is the case's own; what it was asked is
// read from its side (its general log, its status counters and its process
// list).
#include "newsroompeerfixture.h"

#include <QElapsedTimer>
#include <QMap>
#include <atomic>
#include <mutex>
#include <thread>

namespace {

// The program's script read, as the server's process list shows it.
const QString kScriptRead = QStringLiteral("Select scriptid,scriptslug,scriptbody from scripts_t%");

class SlowServerE2E : public NewsroomPeerE2E {
protected:
    void TearDown() override {
        stopWatchingCopies();
        NewsroomPeerE2E::TearDown();
    }

    // Every statement the server runs from now on goes to its general log
    // (a table). The setting does not outlive a restart.
    void logEveryStatement() {
        const QString logging =
            db.sql(QStringLiteral("SET GLOBAL log_output='TABLE'; SET GLOBAL general_log=ON;"));
        ASSERT_TRUE(logging.isEmpty()) << logging.toStdString();
    }

    // Each script read from now on takes five seconds: scripts_t becomes a
    // view of its rows that sleeps for each row it gives.
    void slowDownTheScripts() {
        const QString slowed = db.sql(QStringLiteral("RENAME TABLE scripts_t TO scripts_rows;"
                                                     "CREATE VIEW scripts_t AS SELECT * FROM scripts_rows "
                                                     "WHERE SLEEP(5) = 0;"));
        ASSERT_TRUE(slowed.isEmpty()) << slowed.toStdString();
    }

    // A number the server gives as the only field of a select.
    int number(const QString& select) const { return db.query(select).trimmed().toInt(); }

    // What the server has been asked since it started, by the program's
    // account: links opened, and KILL statements (as the general log and
    // the server's own count have them).
    struct Asked {
        int links = 0;
        int kills = 0;
    };
    Asked asked() const {
        Asked a;
        a.links = number(QStringLiteral("select count(*) from mysql.general_log where command_type='Connect' "
                                        "and convert(argument using utf8mb4) like 'scriptuser@%'"));
        a.kills = number(QStringLiteral("select count(*) from mysql.general_log where "
                                        "upper(convert(argument using utf8mb4)) like 'KILL%'"));
        const QString status = db.query(QStringLiteral("show global status like 'Com_kill'"));
        a.kills = std::max(a.kills, status.section('\t', 1).trimmed().toInt());
        return a;
    }

    // Looks at the server's process list every 200 ms, from a thread of its
    // own, for copies of one script read running at once.
    void watchCopies() {
        m_watching = true;
        m_copies = std::thread([this] {
            const QString running = QStringLiteral("select info from information_schema.processlist "
                                                   "where user='scriptuser' and info like '%1'")
                                        .arg(kScriptRead);
            while (m_watching) {
                QMap<QString, int> copies;
                for (const QString& line : db.query(running).split('\n', Qt::SkipEmptyParts))
                    ++copies[line];
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    for (auto it = copies.begin(); it != copies.end(); ++it) {
                        m_mostCopies = std::max(m_mostCopies, it.value());
                        ++m_looksWithARead;
                    }
                }
                QThread::msleep(200);
            }
        });
    }
    void stopWatchingCopies() {
        m_watching = false;
        if (m_copies.joinable())
            m_copies.join();
    }

    // A speed key typed into the prompter is taken.
    void expectTheKeysWork(const QString& keyName) {
        const int speeds = speedLines();
        key(prompt, keyName);
        EXPECT_TRUE(waitForSpeedLines(speeds + 1, 5000)) << "the prompter did not take the speed key";
    }

    std::atomic<bool> m_watching{false};
    std::thread m_copies;
    std::mutex m_mutex;
    int m_mostCopies = 0;
    int m_looksWithARead = 0;
};

TEST_F(SlowServerE2E, ASlowServerThatRestartsIsNeverToldToEndASessionNorAskedTwiceAtOnce) {
    startLinked();
    if (HasFatalFailure())
        return;
    pause(2000);
    logEveryStatement();
    slowDownTheScripts();
    if (HasFatalFailure())
        return;
    watchCopies();

    // A story whose script cannot be read within the program's wait.
    QElapsedTimer running;
    running.start();
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
    pause(20000);
    expectTheKeysWork("5");
    const Asked before = asked();
    const qint64 beforeSeconds = running.elapsed() / 1000;

    db.kill();
    pause(2000);
    const QString restarted = db.restart();
    ASSERT_TRUE(restarted.isEmpty()) << restarted.toStdString();
    logEveryStatement();
    running.restart();
    pause(40000);
    expectTheKeysWork("3");
    keepShot(screenshot(), "slowserver-after-restart");
    const Asked after = asked();
    const qint64 afterSeconds = running.elapsed() / 1000;
    stopWatchingCopies();

    std::cout << "before the restart, " << beforeSeconds << " s: " << before.links << " links, "
              << before.kills << " KILL statements; after it, " << afterSeconds << " s: " << after.links
              << " links, " << after.kills
              << " KILL statements; most copies of one script read at once: " << m_mostCopies << " ("
              << m_looksWithARead << " looks found one running)\n";
    EXPECT_EQ(before.kills, 0);
    EXPECT_EQ(after.kills, 0);
    EXPECT_GT(m_looksWithARead, 0) << "the script read was never seen running: the case shows nothing";
    EXPECT_EQ(m_mostCopies, 1);
    // A link for each of the program's own that the restart broke, and a
    // few more; a link every few seconds would be some twenty.
    EXPECT_LE(before.links + after.links, 6);
    EXPECT_EQ(quit(), 0);
}

} // namespace
