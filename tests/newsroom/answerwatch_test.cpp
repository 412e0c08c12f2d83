// The watch behind the program's own newsroom link, against a real MariaDB
// server that is slow to answer: it waits for an answer as long as the link
// does, keeps at most one copy of its question on the server, asks less and
// less often while it goes unanswered, ends nothing on the server itself, and
// leaves the link to the statements the server does answer meanwhile.
#include "linkwaits.h"
#include "newsroom/answerwatch.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"
#include "newsroomdb.h"
#include "privatemariadb.h"

#include <QCoreApplication>
#include <QMap>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <vector>

namespace {

using zirtest::eventuallyWithEvents;
using zirtest::millisOf;

// The program's link: three seconds for an answer, one wait per outage.
void likeTheProgramsLink(MySQLCommunityServer& db) {
    db.ReadTimeoutSeconds = 3;
    newsroom::useOneWaitPerOutage(db);
}

TEST(NewsroomWatch, TheTablesAStatementNamesAreTheOnesItReadsOrWrites) {
    const std::vector<std::pair<QString, QStringList>> cases{
        {"select distinct * from rundownitems_t left join scripts_t on rundownitems_t.rdiscriptid="
         "scripts_t.scriptid where rundownitems_t.rdparentid=? order by rundownitems_t.rdorder",
         {"rundownitems_t", "scripts_t"}},
        {"update rundownitems_t set RDIState=?  where RDItemID=?", {"rundownitems_t"}},
        {"Select scriptid,scriptslug,scriptbody from scripts_t where scriptid=?", {"scripts_t"}},
        {"select * from Scripts_SFolders where SSFolderparent=?", {"Scripts_SFolders"}},
        {"Select * from edlevels_t order by 'level'", {"edlevels_t"}},
        {"insert into `a_t` select * FROM b_t", {"a_t", "b_t"}},
        {"select count(*) from information_schema.processlist", {"information_schema.processlist"}},
        {"SET NAMES'utf8';", {}},
    };
    for (const auto& [statement, tables] : cases)
        EXPECT_EQ(tablesNamedBy(statement), tables) << statement.toStdString();
}

// The program's link to a server of the case's own, and a root link that
// looks at what that server runs and counts.
class NewsroomWatchOnItsOwnServer : public testing::Test {
protected:
    void SetUp() override {
        zirtest::requireTestServer();
        const QString started = server.start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        looker = linkAs(QStringLiteral("root"), QString());
        ASSERT_TRUE(looker->Connect()) << looker->ErrorMessage().toStdString();
        reader = linkAs(QStringLiteral("scriptuser"), QStringLiteral("tulpa"));
        likeTheProgramsLink(*reader);
        ASSERT_TRUE(reader->Connect()) << reader->ErrorMessage().toStdString();
    }

    std::unique_ptr<MySQLCommunityServer> linkAs(const QString& user, const QString& password) const {
        auto db = std::make_unique<MySQLCommunityServer>();
        db->Host = QStringLiteral("127.0.0.1");
        db->Port = server.port();
        db->UserName = user;
        db->Password = password;
        db->DatabaseName = QStringLiteral("nrs");
        return db;
    }

    // One of the server's counts since it started: "COM_KILL" (KILL
    // statements), "CONNECTIONS" (links asked for).
    qint64 counted(const QString& name) const {
        const auto rows = looker->SQLSelect(
            QStringLiteral(
                "select variable_value from information_schema.global_status where variable_name=?"),
            {name});
        return rows && !rows->empty() ? rows->front().value(0).toLongLong() : -1;
    }

    zirtest::PrivateMariaDb server;
    std::unique_ptr<MySQLCommunityServer> looker;
    std::unique_ptr<MySQLCommunityServer> reader;
};

// A select the server needs four seconds for goes unanswered on the link:
// the server ends it at the link's limit and the link stays up. The server
// answers everything else at once, so the link goes on with the other
// statements right away; only that select fails at once. The watch asks it
// again on one link of its own, whose copy the server ends the same way,
// never while another copy runs, and after longer and longer pauses; it ends
// nothing on the server itself.
TEST_F(NewsroomWatchOnItsOwnServer, ASlowSelectRunsOnceAtATimeAndTheOtherStatementsAreAnswered) {
    const qint64 killsBefore = counted(QStringLiteral("COM_KILL"));
    const qint64 linksBefore = counted(QStringLiteral("CONNECTIONS"));
    const QString tag = QStringLiteral("slow_%1").arg(QCoreApplication::applicationPid());
    const QString slow = QStringLiteral("select sleep(4) as %1 from rundowns_t where rdid=?").arg(tag);
    EXPECT_GE(millisOf([&] { EXPECT_FALSE(reader->SQLSelect(slow, {100})); }), 2000);
    EXPECT_TRUE(reader->ConnectionLost());
    EXPECT_TRUE(reader->IsConnected()) << "the server ended the select, the link stays";
    int retries = 0;
    reader->retryWhenAnswering([&] { ++retries; });

    EXPECT_FALSE(reader->NotAnswering());
    EXPECT_LT(millisOf([&] {
                  const auto roles = newsroom::selectRundownRoles(*reader, "100");
                  EXPECT_TRUE(roles && roles->RecordCount() == 1) << reader->ErrorMessage().toStdString();
                  EXPECT_FALSE(reader->SQLSelect(slow, {100}));
                  EXPECT_TRUE(reader->ConnectionLost());
              }),
              500);

    // Twenty seconds of the watch asking, each copy of the select on the
    // server seen from when it starts to when it ends.
    struct Seen {
        qint64 from = 0;
        qint64 to = 0;
    };
    QMap<qint64, Seen> copies;
    qsizetype most = 0;
    QElapsedTimer asking;
    asking.start();
    while (asking.elapsed() < 20000) {
        const auto running =
            looker->SQLSelect(QStringLiteral("select query_id from information_schema.processlist "
                                             "where info like ? and id<>connection_id()"),
                              {QStringLiteral("%") + tag + QStringLiteral("%")});
        ASSERT_TRUE(running) << looker->ErrorMessage().toStdString();
        most = std::max(most, qsizetype(running->size()));
        for (const QSqlRecord& copy : *running) {
            const qint64 query = copy.value(0).toLongLong();
            if (!copies.contains(query))
                copies[query].from = asking.elapsed();
            copies[query].to = asking.elapsed();
        }
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    // The copies start in the order of their numbers.
    const QList<Seen> inOrder = copies.values();
    std::vector<qint64> pauses;
    for (qsizetype i = 1; i < inOrder.size(); ++i)
        pauses.push_back(inOrder[i].from - inOrder[i - 1].to);
    std::cout << "copies of the slow select the watch sent: " << copies.size() << ", at most " << most
              << " at once; pauses between them (ms):";
    for (const qint64 pause : pauses)
        std::cout << ' ' << pause;
    std::cout << '\n';
    EXPECT_EQ(most, 1);
    ASSERT_GE(copies.size(), 3) << "the watch does not ask again";
    EXPECT_GT(pauses.back(), pauses.front() + 1500)
        << "the watch asks as often after each unanswered question";
    EXPECT_EQ(counted(QStringLiteral("COM_KILL")), killsBefore) << "something was ended on the server";
    EXPECT_LE(counted(QStringLiteral("CONNECTIONS")) - linksBefore, 1) << "more links than the watch's one";
    EXPECT_EQ(retries, 0);

    // Closing waits for the watch's answer at most.
    const qint64 closing = millisOf([&] { reader->Close(); });
    std::cout << "closing while the watch asks the slow select: " << closing << " ms\n";
    EXPECT_LT(closing, 4500);
}

// A select that the server answers in two seconds (within the time the link
// gives a statement), once another session's lock has lifted, is answered to
// the watch, which waits as long as the link: the retry then runs.
TEST(NewsroomWatch, TheWatchWaitsForAnAnswerAsLongAsTheLinkDoes) {
    zirtest::requireTestServer();
    const QString name = zirtest::privateDatabaseName(QStringLiteral("watchwait"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(name), QString());
    auto holder = zirtest::rootConnection(name);
    ASSERT_TRUE(holder->Connect());
    auto reader = zirtest::rootConnection(name);
    likeTheProgramsLink(*reader);
    ASSERT_TRUE(reader->Connect());

    holder->SQLExecute(QStringLiteral("LOCK TABLES rundowns_t WRITE"));
    ASSERT_FALSE(holder->Error()) << holder->ErrorMessage().toStdString();
    const QString slow = QStringLiteral("select sleep(2) as s from rundowns_t where rdid=?");
    EXPECT_GE(millisOf([&] { EXPECT_FALSE(reader->SQLSelect(slow, {100})); }), 2000);
    int retries = 0;
    reader->retryWhenAnswering([&] { ++retries; });
    holder->SQLExecute(QStringLiteral("UNLOCK TABLES"));
    ASSERT_FALSE(holder->Error());

    EXPECT_TRUE(eventuallyWithEvents([&] { return retries == 1; }, 20000))
        << "the watch never heard the answer";
    EXPECT_TRUE(reader->SQLSelect(slow, {100})) << reader->ErrorMessage().toStdString();
    holder.reset();
    reader.reset();
    zirtest::dropDatabase(name);
}

} // namespace
