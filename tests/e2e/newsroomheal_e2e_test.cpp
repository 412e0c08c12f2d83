// The real program's newsroom link heals itself: its database is killed and
// restarted on the same port during a session, and the next relay commands
// load a rundown into the grid and write a skip without preferences OK.
#include "newsroompeerfixture.h"

#include <QDir>

namespace {

class NewsroomHealE2E : public NewsroomPeerE2E {
protected:
    QString state(const QString& item) const {
        return db.query("select ifnull(RDIState,'NULL') from rundownitems_t where RDItemID='" + item + "'")
            .trimmed();
    }
    QList<QByteArray> received(int count) {
        server.waitForLines(count, 15000);
        pause(200);
        return server.lines();
    }
};

TEST_F(NewsroomHealE2E, AfterTheDatabaseRestartsTheNextLoadFillsTheGridAndTheNextSkipIsWritten) {
    ASSERT_TRUE(launch());
    const QString control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    xdotool({"windowmove", "--sync", control, "660", "0"});
    ASSERT_TRUE(server.waitForConnections(1, 20000)) << "the program never connected to the relay server";
    pause(500);
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));

    // The server dies: a load while it is down fails and says so; the
    // program keeps answering.
    db.kill();
    server.send("SYSTEM\tStudio1\tLoadRundown\t101\t10\t11\n");
    EXPECT_FALSE(waitForLogHolding("Newsroom database connection lost: ").isEmpty());
    EXPECT_FALSE(waitForLogHolding("Error loading rundown 101: ").isEmpty());
    ASSERT_TRUE(db.restart().isEmpty());

    // Back on the same port: the next LoadRundown fills the grid (GoItem
    // finds its item there) and the next skip reaches the database.
    const int runs = logCount("Starting Thread Run");
    server.send("SYSTEM\tStudio1\tLoadRundown\t101\t10\t11\nSYSTEM\tStudio1\tGoItem\t101\t1003\n"
                "RUNDOWN\t101\tUPDATE\tL-2\tRDIState\tSKIP\n");
    EXPECT_EQ(received(1).value(0), QByteArray("RUNDOWN\t101\tSTATE\tL-1\tSKIP"));
    EXPECT_TRUE(waitForLog("Starting Thread Run", runs + 1));
    EXPECT_EQ(state("L-1"), QStringLiteral("SKIP"));
    EXPECT_TRUE(waitForLog("Newsroom database reconnected"));
    const QString folder = qEnvironmentVariable("ZIR_E2E_SHOTS");
    if (!folder.isEmpty())
        screenshot().save(QDir(folder).filePath("newsroomheal-after-restart.png"));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
