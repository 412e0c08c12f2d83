// The newsroom connection heals itself: a server that was killed and came
// back, one that froze and thawed, and a statement held past the read
// time-out by another connection's lock. Each case runs against a real
// MariaDB server; the ones that kill or freeze it use a server of their own.
#include "app/globals.h"
#include "linkwaits.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomdatabase.h"
#include "newsroom/newsroomqueries.h"
#include "newsroom/scriptrecord.h"
#include "newsroomdb.h"
#include "privatemariadb.h"

#include <QCoreApplication>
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

using zirtest::eventually;
using zirtest::eventuallyWithEvents;
using zirtest::millisOf;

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

// The program's own link against a frozen server: one wait, then at once
// failures of every statement, whatever table it reads, until the server
// thaws; the retry then runs. Closing the link while it watches ends the
// watch at once and drops the retry.
TEST_F(PrivateServerTest, AFrozenServerHoldsTheProgramsLinkOnceAndItsThawRunsTheRetry) {
    newsroom::useOneWaitPerOutage(*db);
    server.pause();
    EXPECT_GE(millisOf([&] { EXPECT_EQ(newsroom::selectRundownItems(*db, "100"), nullptr); }), 2500);
    EXPECT_TRUE(db->NotAnswering());
    int retries = 0;
    db->retryWhenAnswering([&] { ++retries; });
    QThread::msleep(4000);
    QCoreApplication::processEvents();
    EXPECT_LT(millisOf([&] {
                  EXPECT_EQ(newsroom::selectRundownItems(*db, "100"), nullptr);
                  EXPECT_FALSE(newsroom::writeItemState(*db, "I-101", "SKIP"));
                  EXPECT_EQ(newsroom::selectRundownRoles(*db, "100"), nullptr);
                  EXPECT_FALSE(newsroom::fetchScript(*db, "1003"));
              }),
              500);
    EXPECT_TRUE(db->ConnectionLost());
    EXPECT_TRUE(db->NotAnswering());
    EXPECT_EQ(retries, 0);
    server.resume();
    EXPECT_TRUE(eventuallyWithEvents([&] { return retries == 1; }, 30000));
    EXPECT_EQ(rowsOf(newsroom::selectRundownItems(*db, QStringLiteral("100"))), kItems);

    server.pause();
    EXPECT_EQ(newsroom::selectRundownItems(*db, QStringLiteral("100")), nullptr);
    db->retryWhenAnswering([&] { ++retries; });
    const qint64 closing = millisOf([&] { db->Close(); });
    std::cout << "closing while the watch asks a frozen server: " << closing << " ms\n";
    EXPECT_LT(closing, 4000);
    server.resume();
    QThread::msleep(1500);
    QCoreApplication::processEvents();
    EXPECT_EQ(retries, 1);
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

// The program's own link waits once per outage. A write lock on the items
// that outlasts the read time-out holds one load. From then on, until the
// lock lifts, every statement on the items fails at once, with the lost
// link's failure, while the scripts and the rundowns, which the lock does not
// hold, are answered as before, right after the wait too; then the load
// asked to be tried again runs by itself and the link answers. The watch's
// questions do not pile up on the server.
TEST(NewsroomLock, ALockOnTheItemsHoldsTheLinkOnceAndLeavesTheOtherTablesInUse) {
    zirtest::requireTestServer();
    const QString name = zirtest::privateDatabaseName(QStringLiteral("onewait"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(name), QString());
    auto holder = zirtest::rootConnection(name);
    ASSERT_TRUE(holder->Connect());
    auto reader = zirtest::rootConnection(name);
    reader->ReadTimeoutSeconds = 3;
    newsroom::useOneWaitPerOutage(*reader);
    ASSERT_TRUE(reader->Connect());
    ASSERT_EQ(rowsOf(newsroom::selectRundownItems(*reader, QStringLiteral("100"))), kItems);

    holder->SQLExecute(QStringLiteral("LOCK TABLES rundownitems_t WRITE"));
    ASSERT_FALSE(holder->Error()) << holder->ErrorMessage().toStdString();
    const qint64 first = millisOf([&] { EXPECT_EQ(newsroom::selectRundownItems(*reader, "100"), nullptr); });
    EXPECT_GE(first, 2500);
    EXPECT_TRUE(reader->ConnectionLost());
    int retries = 0;
    reader->retryWhenAnswering([&] { ++retries; });

    // Six seconds of statements of every kind while the lock holds: none waits.
    QElapsedTimer locked;
    locked.start();
    qint64 longest = 0;
    while (locked.elapsed() < 6000) {
        longest =
            std::max(longest, millisOf([&] {
                         const auto script = newsroom::fetchScript(*reader, "1003");
                         ASSERT_TRUE(script) << reader->ErrorMessage().toStdString();
                         EXPECT_EQ(script->slug, QStringLiteral("Weather"));
                         EXPECT_EQ(rowsOf(newsroom::selectRundownRoles(*reader, "100")), 1);
                         EXPECT_EQ(newsroom::selectRundownItems(*reader, "100"), nullptr);
                         EXPECT_TRUE(reader->ConnectionLost());
                         EXPECT_TRUE(reader->ErrorMessage().startsWith("rundownitems_t does not answer: "))
                             << reader->ErrorMessage().toStdString();
                         EXPECT_FALSE(newsroom::writeItemState(*reader, "I-101", "SKIP"));
                         EXPECT_TRUE(reader->ConnectionLost());
                     }));
        if (HasFatalFailure())
            break;
        QCoreApplication::processEvents();
        QThread::msleep(100);
    }
    EXPECT_LT(longest, 500);
    EXPECT_EQ(retries, 0);
    EXPECT_FALSE(reader->NotAnswering());
    // The watch's questions end at once on the server too.
    auto counter = zirtest::rootConnection(name);
    ASSERT_TRUE(counter->Connect());
    const auto asking = counter->SQLSelectCursor(
        QStringLiteral("select count(*) as n from information_schema.processlist where info like ?"),
        {QStringLiteral("select distinct * from rundownitems_t%")});
    ASSERT_TRUE(asking);
    EXPECT_LE(asking->Field(QStringLiteral("n")).IntegerValue(), 2);

    holder->SQLExecute(QStringLiteral("UNLOCK TABLES"));
    ASSERT_FALSE(holder->Error());
    EXPECT_TRUE(eventuallyWithEvents([&] { return retries == 1; }, 15000));
    EXPECT_EQ(rowsOf(newsroom::selectRundownItems(*reader, QStringLiteral("100"))), kItems);
    EXPECT_TRUE(newsroom::writeItemState(*reader, QStringLiteral("I-101"), QStringLiteral("SKIP")));
    EXPECT_EQ(retries, 1);
    counter.reset();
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
