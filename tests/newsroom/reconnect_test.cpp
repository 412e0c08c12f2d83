// The newsroom connection heals itself: a server that was killed and came
// back, one that froze and thawed, and a statement held past the read
// time-out by another connection's lock. Each case runs against a real
// MariaDB server; the ones that kill or freeze it use a server of their own.
#include "app/globals.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomdatabase.h"
#include "newsroom/newsroomqueries.h"
#include "newsroomdb.h"
#include "privatemariadb.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The items of rundown 100 in the sample newsroom.
constexpr int kItems = 7;

std::unique_ptr<MySQLCommunityServer> scriptuserOn(int port) {
    auto db = std::make_unique<MySQLCommunityServer>();
    db->Host = QStringLiteral("127.0.0.1");
    db->Port = port;
    db->UserName = QStringLiteral("scriptuser");
    db->Password = QStringLiteral("tulpa");
    db->DatabaseName = QStringLiteral("nrs");
    db->ReadTimeoutSeconds = 3;
    newsroom::useNewsroomCharacterSet(*db);
    return db;
}

int rowsOf(const newsroom::RecordSet& set) {
    return set ? set->RecordCount() : -1;
}

// Calls `attempt` until it holds, for up to a minute: the server and the
// back-off take their time on a loaded machine.
template <typename F> bool eventually(F attempt) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 60000) {
        if (attempt())
            return true;
        QThread::msleep(200);
    }
    return false;
}

class PrivateServerTest : public testing::Test {
protected:
    void SetUp() override {
        zirtest::requireTestServer();
        const QString started = server.start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        db = scriptuserOn(server.port());
        ASSERT_TRUE(db->Connect()) << db->ErrorMessage().toStdString();
        ASSERT_EQ(rowsOf(newsroom::selectRundownItems(*db, QStringLiteral("100"))), kItems);
    }

    zirtest::PrivateMariaDb server;
    std::unique_ptr<MySQLCommunityServer> db;
};

TEST_F(PrivateServerTest, ARestartedServerIsUsedAgainByTheStatementThatFoundTheLinkDead) {
    // Restarted behind the connection's back: the first select finds the old
    // link dead at once, opens a new one and is answered on it.
    server.kill();
    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_EQ(rowsOf(newsroom::selectRundownItems(*db, QStringLiteral("100"))), kItems);
    // The new link talks in the newsroom's character set, as the first did.
    const auto charset = db->SQLSelectCursor(QStringLiteral("select @@character_set_client as cs"));
    ASSERT_TRUE(charset);
    EXPECT_EQ(charset->Field(QStringLiteral("cs")).StringValue(), QStringLiteral("utf8mb3"));

    // The item-state write may go twice, so it too is sent again on the new link.
    server.kill();
    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(newsroom::writeItemState(*db, QStringLiteral("I-101"), QStringLiteral("SKIP")))
        << db->ErrorMessage().toStdString();
    EXPECT_EQ(server.query(QStringLiteral("select RDIState from rundownitems_t where RDItemID='I-101'")),
              QStringLiteral("SKIP\n"));
}

TEST_F(PrivateServerTest, WhileTheServerIsDownStatementsFailAndItsReturnNeedsNoNewConnect) {
    server.kill();
    EXPECT_EQ(newsroom::selectRundownItems(*db, QStringLiteral("100")), nullptr);
    EXPECT_TRUE(db->ConnectionLost());
    EXPECT_FALSE(newsroom::writeItemState(*db, QStringLiteral("I-101"), QStringLiteral("SKIP")));
    EXPECT_TRUE(db->ConnectionLost());

    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(eventually(
        [&] { return rowsOf(newsroom::selectRundownItems(*db, QStringLiteral("100"))) == kItems; }));
    EXPECT_FALSE(db->ConnectionLost());
    EXPECT_TRUE(newsroom::writeItemState(*db, QStringLiteral("I-101"), QStringLiteral("SKIP")));
}

TEST_F(PrivateServerTest, AFrozenServerEndsTheStatementAtTheReadTimeOutAndIsUsedAgainWhenItThaws) {
    server.pause();
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(newsroom::selectRundownItems(*db, QStringLiteral("100")), nullptr);
    const qint64 first = took.elapsed();
    EXPECT_TRUE(db->ConnectionLost());
    // The statements right after it, in the same operator action, do not
    // wait for a connect of their own.
    took.restart();
    EXPECT_EQ(newsroom::selectRundownAutoPage(*db, QStringLiteral("100")), nullptr);
    EXPECT_EQ(newsroom::selectRundownRoles(*db, QStringLiteral("100")), nullptr);
    const qint64 after = took.elapsed();
    // A new connect, as preferences OK makes, waits for the connect time-out.
    took.restart();
    auto fresh = scriptuserOn(server.port());
    EXPECT_FALSE(fresh->Connect());
    const qint64 connect = took.elapsed();
    std::cout << "frozen server: first statement " << first << " ms, the two after it " << after
              << " ms, a new connect " << connect << " ms\n";
    server.resume();
    EXPECT_TRUE(eventually(
        [&] { return rowsOf(newsroom::selectRundownItems(*db, QStringLiteral("100"))) == kItems; }));
    EXPECT_TRUE(newsroom::writeItemState(*db, QStringLiteral("I-103"), QStringLiteral(" ")));
}

// Another connection holds a write lock on the items longer than the read
// time-out: one load fails, and the next one after the lock is gone works.
TEST(NewsroomLock, AStatementHeldPastTheReadTimeOutDelaysOnlyItself) {
    zirtest::requireTestServer();
    const QString name = zirtest::privateDatabaseName(QStringLiteral("lock"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(name), QString());
    auto holder = zirtest::rootConnection(name);
    ASSERT_TRUE(holder->Connect());
    auto reader = zirtest::rootConnection(name);
    reader->ReadTimeoutSeconds = 3;
    ASSERT_TRUE(reader->Connect());
    ASSERT_EQ(rowsOf(newsroom::selectRundownItems(*reader, QStringLiteral("100"))), kItems);

    holder->SQLExecute(QStringLiteral("LOCK TABLES rundownitems_t WRITE"));
    ASSERT_FALSE(holder->Error()) << holder->ErrorMessage().toStdString();
    EXPECT_EQ(newsroom::selectRundownItems(*reader, QStringLiteral("100")), nullptr);
    EXPECT_TRUE(reader->ConnectionLost());
    holder->SQLExecute(QStringLiteral("UNLOCK TABLES"));
    ASSERT_FALSE(holder->Error());

    EXPECT_TRUE(eventually(
        [&] { return rowsOf(newsroom::selectRundownItems(*reader, QStringLiteral("100"))) == kItems; }));
    EXPECT_EQ(rowsOf(newsroom::selectRundownRoles(*reader, QStringLiteral("100"))), 1);
    holder.reset();
    reader.reset();
    zirtest::dropDatabase(name);
}

// A connection that was closed on purpose stays closed.
TEST(NewsroomClose, AClosedConnectionIsNotOpenedAgain) {
    zirtest::requireTestServer();
    auto db = zirtest::scriptuserConnection();
    ASSERT_TRUE(db->Connect());
    db->Close();
    EXPECT_EQ(newsroom::selectRundownItems(*db, QStringLiteral("100")), nullptr);
    EXPECT_FALSE(db->IsConnected());
}

// The program's link is let go of by one call, for the orderly end before the
// application object goes: no Qt Sql connection is left behind.
TEST(NewsroomClose, ClosingTheProgramsLinkLeavesNoConnection) {
    zirtest::requireTestServer();
    const int before = int(QSqlDatabase::connectionNames().size());
    ASSERT_TRUE(newsroom::openDatabase(QStringLiteral("127.0.0.1"), zirtest::testMysqlPort(),
                                       QStringLiteral("tulpa")));
    ASSERT_TRUE(Globals::nrs);
    EXPECT_EQ(Globals::nrs->ReadTimeoutSeconds, newsroom::kGuiReadTimeoutSeconds);
    EXPECT_EQ(rowsOf(newsroom::selectRundownItems(*Globals::nrs, QStringLiteral("100"))), kItems);
    // A second open replaces the first link instead of adding one.
    ASSERT_TRUE(newsroom::openDatabase(QStringLiteral("127.0.0.1"), zirtest::testMysqlPort(),
                                       QStringLiteral("tulpa")));
    EXPECT_EQ(int(QSqlDatabase::connectionNames().size()), before + 1);
    newsroom::closeDatabase();
    EXPECT_FALSE(Globals::nrs);
    EXPECT_EQ(int(QSqlDatabase::connectionNames().size()), before);
    newsroom::closeDatabase();
}

} // namespace
