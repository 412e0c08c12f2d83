// Every newsroom link has the server end a statement of its own just before
// the link would stop waiting for it. Whatever held the statement (another
// session's table lock or row lock, or a server slow to answer), it fails as
// one that went unanswered, on a link that stays up, and nothing of it goes
// on running on the server while the hold lasts.
#include "capturedlog.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"
#include "newsroomdb.h"
#include "qstringprint.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct HeldStatement {
    const char* what;
    // Sent first by another session, which keeps its link meanwhile.
    QStringList holding;
    // The program's statement; true when the server took it.
    std::function<bool(MySQLCommunityServer&)> send;
};

qint64 connectionIdOf(MySQLCommunityServer& db) {
    const auto rows = db.SQLSelect(QStringLiteral("select connection_id()"), {});
    return rows && !rows->empty() ? rows->front().value(0).toLongLong() : -1;
}

TEST(NewsroomTimeLimit, AStatementTheServerEndsAtTheLimitLeavesTheLinkUpAndNothingRunning) {
    zirtest::requireTestServer();
    const QString name = zirtest::privateDatabaseName(QStringLiteral("timelimit"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(name), QString());
    const std::vector<HeldStatement> cases{
        {"a rundown load behind another session's table lock",
         {QStringLiteral("LOCK TABLES rundownitems_t WRITE")},
         [](MySQLCommunityServer& db) { return newsroom::selectRundownItems(db, "100") != nullptr; }},
        {"a skip behind another session's lock on the item's row",
         {QStringLiteral("SET autocommit=0"),
          QStringLiteral("UPDATE rundownitems_t SET RDIState='HELD' WHERE RDItemID='I-101'")},
         [](MySQLCommunityServer& db) { return newsroom::writeItemState(db, "I-101", "SKIP"); }},
        {"a read the server needs longer for than the link waits",
         {},
         [](MySQLCommunityServer& db) {
             return db.SQLSelect(QStringLiteral("select sleep(5) as slow"), {}).has_value();
         }},
    };
    for (const HeldStatement& held : cases) {
        SCOPED_TRACE(held.what);
        zirtest::CapturedLog log;
        auto holder = zirtest::rootConnection(name);
        ASSERT_TRUE(holder->Connect()) << holder->ErrorMessage().toStdString();
        for (const QString& statement : held.holding) {
            holder->SQLExecute(statement);
            ASSERT_FALSE(holder->Error()) << holder->ErrorMessage().toStdString();
        }
        // The program's own kind of link.
        auto reader = zirtest::rootConnection(name);
        reader->ReadTimeoutSeconds = 3;
        newsroom::useOneWaitPerOutage(*reader);
        ASSERT_TRUE(reader->Connect()) << reader->ErrorMessage().toStdString();
        const qint64 id = connectionIdOf(*reader);
        ASSERT_GT(id, 0);

        EXPECT_FALSE(held.send(*reader));
        EXPECT_EQ(reader->ErrorCode(), QStringLiteral("1969")) << reader->ErrorMessage().toStdString();
        EXPECT_TRUE(reader->ConnectionLost()) << "not told as a statement that went unanswered";
        EXPECT_FALSE(reader->NotAnswering()) << "the server did answer";

        // Nothing of it runs on the server while the hold lasts.
        auto looker = zirtest::rootConnection(name);
        ASSERT_TRUE(looker->Connect());
        const auto running = looker->SQLSelect(
            QStringLiteral(
                "select count(*) from information_schema.processlist where id=? and info is not null"),
            {id});
        ASSERT_TRUE(running && !running->empty()) << looker->ErrorMessage().toStdString();
        EXPECT_EQ(running->front().value(0).toLongLong(), 0);

        // The link is the same one, no loss told and none made again.
        EXPECT_TRUE(reader->IsConnected());
        EXPECT_EQ(connectionIdOf(*reader), id);
        EXPECT_FALSE(log.text().contains(QStringLiteral("Newsroom database connection lost")))
            << log.text().toStdString();
        EXPECT_FALSE(log.text().contains(QStringLiteral("Newsroom database reconnected")));
    }
    zirtest::dropDatabase(name);
}

} // namespace
