// The watch behind the program's own newsroom link, against a real MariaDB
// server that is slow to answer: it waits for an answer as long as the link
// does, keeps at most one copy of its question on the server, and leaves the
// link to the statements the server does answer meanwhile.
#include "linkwaits.h"
#include "newsroom/answerwatch.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"
#include "newsroomdb.h"

#include <QCoreApplication>
#include <QSet>
#include <gtest/gtest.h>
#include <iostream>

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

// A select the server needs four seconds for goes unanswered on the link.
// The server answers everything else at once, so the link goes on with the
// other statements right away; only that select fails at once. The watch
// asks it again after each wait as long as the link's, but never while its
// previous copy still runs on the server.
TEST(NewsroomWatch, ASlowSelectRunsOnceAtATimeAndTheOtherStatementsAreAnswered) {
    zirtest::requireTestServer();
    auto counter = zirtest::rootConnection(QStringLiteral("nrs"));
    ASSERT_TRUE(counter->Connect()) << counter->ErrorMessage().toStdString();
    auto reader = zirtest::scriptuserConnection();
    likeTheProgramsLink(*reader);
    ASSERT_TRUE(reader->Connect()) << reader->ErrorMessage().toStdString();
    const auto own = reader->SQLSelect(QStringLiteral("select connection_id()"), {});
    ASSERT_TRUE(own && !own->empty());
    const qint64 readerId = own->front().value(0).toLongLong();

    const QString tag = QStringLiteral("slow_%1").arg(QCoreApplication::applicationPid());
    const QString slow = QStringLiteral("select sleep(4) as %1 from rundowns_t where rdid=?").arg(tag);
    EXPECT_GE(millisOf([&] { EXPECT_FALSE(reader->SQLSelect(slow, {100})); }), 2500);
    EXPECT_TRUE(reader->ConnectionLost());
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

    // Twelve seconds of the watch asking, its copies counted on the server
    // (the link's own copy, which outlives its wait by a second, apart).
    QSet<qint64> copies;
    qsizetype most = 0;
    QElapsedTimer asking;
    asking.start();
    while (asking.elapsed() < 12000) {
        const auto running =
            counter->SQLSelect(QStringLiteral("select id from information_schema.processlist "
                                              "where info like ? and id<>? and id<>connection_id()"),
                               {QStringLiteral("%") + tag + QStringLiteral("%"), readerId});
        ASSERT_TRUE(running) << counter->ErrorMessage().toStdString();
        most = std::max(most, qsizetype(running->size()));
        for (const QSqlRecord& copy : *running)
            copies.insert(copy.value(0).toLongLong());
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    std::cout << "copies of the slow select the watch sent: " << copies.size() << ", at most " << most
              << " at once\n";
    EXPECT_EQ(most, 1);
    EXPECT_GE(copies.size(), 2) << "the watch does not ask again";
    EXPECT_EQ(retries, 0);

    // Closing waits for the watch's answer at most.
    const qint64 closing = millisOf([&] { reader->Close(); });
    std::cout << "closing while the watch asks the slow select: " << closing << " ms\n";
    EXPECT_LT(closing, 4500);
}

// A select that the server answers in two and a half seconds, once another
// session's lock has lifted, is answered to the watch, which waits as long as
// the link: the retry then runs.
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
    const QString slow = QStringLiteral("select sleep(2.5) as s from rundowns_t where rdid=?");
    EXPECT_GE(millisOf([&] { EXPECT_FALSE(reader->SQLSelect(slow, {100})); }), 2500);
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
