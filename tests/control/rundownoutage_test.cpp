// The rundown popups, the rundown load and the skip write while the newsroom
// database cannot be reached (its server killed) or fails during a run: the
// program keeps working with the rundown on the grid, the popups keep their
// rows, the operator is told in boxes that hold nothing up, and what could
// not be done is done once the server answers. Each case has a MariaDB
// server of its own.
#include "control/answerretries.h"
#include "control/connectdb.h"
#include "newsroomfixture.h"
#include "privatemariadb.h"
#include "qstringprint.h"
#include "widgets/label.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QThread>
#include <functional>

namespace {

class RundownOutage : public NewsroomTest {
protected:
    void SetUp() override {
        NewsroomTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString started = server.start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        Globals::mysqlport = server.port();
        Globals::allowsyscntrl = true;
        Globals::SysID = QStringLiteral("Studio1");
        Globals::connectdb();
        ASSERT_EQ(win->myrdparentid, QStringLiteral("100"));
        ASSERT_EQ(win->rundown->Rows(), 7);
    }

    // Turns the event loop, where the news that the server answers again
    // arrives, until `done` holds; false after a minute.
    static bool eventually(const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > 60000)
                return false;
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        return true;
    }

    // The popups' selected texts, from the outside in.
    QStringList chosen() const { return {win->RDMpop->Text(), win->rdspop->Text(), win->rdpop->Text()}; }

    // Every message so far went to a box that leaves the program running.
    bool onlyOpenBoxes() const { return dialogs.messages.size() == dialogs.boxes.size(); }

    zirtest::PrivateMariaDb server;
};

const QStringList kRundown100Folders{"News &amp; Weather", "Monday", "6 O'Clock & Late"};

TEST_F(RundownOutage, ALoadRundownTheServerCannotServeLeavesTheIdWithTheGridUntilItIsLoaded) {
    server.kill();
    relayReceive("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\n");
    EXPECT_EQ(win->myrdparentid, QStringLiteral("100"));
    EXPECT_EQ(gridColumn(1).first(), QStringLiteral("I-101"));
    // The popups show what they showed, with their rows.
    EXPECT_EQ(chosen(), kRundown100Folders);
    EXPECT_EQ(rows(win->rdspop), QStringList({"Monday", "Tuesday"}));
    EXPECT_EQ(win->rdmfolderid->text(), QStringLiteral("10"));
    EXPECT_EQ(win->rdsfolderid->text(), QStringLiteral("11"));
    EXPECT_FALSE(Globals::systemchoosing);
    // Lines for the rundown on the grid are obeyed; the asked one's are not.
    relayReceive("RUNDOWN\t200\tINSERT\tX-1\t\t0\nRUNDOWN\t100\tUPDATE\tI-101\tRDISlug\tstill here\n");
    EXPECT_EQ(win->rundown->Rows(), 7);
    EXPECT_EQ(win->rundown->CellText(4, 1), QStringLiteral("still here"));
    // The folders are chosen with the load, so only the load is told of.
    EXPECT_EQ(dialogs.messages.size(), 1u) << "the load";
    EXPECT_TRUE(onlyOpenBoxes());

    // Once the server answers, the rundown is loaded, the program takes its
    // id and the popups show its folders.
    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(eventually([&] { return win->myrdparentid == QLatin1String("200"); }));
    EXPECT_EQ(gridColumn(1), QStringList({"M-1", "M-2"}));
    EXPECT_EQ(chosen(), QStringList({"Sport", "Weekend", "Match Day"}));
    EXPECT_EQ(win->rdmfolderid->text(), QStringLiteral("20"));
    EXPECT_EQ(win->rdsfolderid->text(), QStringLiteral("21"));
    EXPECT_FALSE(Globals::systemchoosing);
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(RundownOutage, TheOperatorsChoicesTheServerCannotServeAreMadeOnceItAnswers) {
    // A rundown: the grid, its id and the hidden caption stay until it is loaded.
    server.kill();
    win->rdpop->setListIndex(1);
    EXPECT_EQ(win->myrdparentid, QStringLiteral("100"));
    EXPECT_EQ(win->rdid->text(), QStringLiteral("100"));
    EXPECT_EQ(win->rundown->Rows(), 7);
    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(eventually([&] { return win->myrdparentid == QLatin1String("101"); }));
    EXPECT_EQ(win->rdid->text(), QStringLiteral("101"));
    EXPECT_EQ(gridColumn(1), QStringList({"L-1", "L-B", "L-2"}));

    // A master folder: the popups below it keep their rows until they can
    // be read, then the chain runs down to its first rundown.
    server.kill();
    win->RDMpop->setListIndex(1);
    EXPECT_EQ(rows(win->rdspop), QStringList({"Monday", "Tuesday"}));
    EXPECT_EQ(rows(win->rdpop), QStringList({"6 O'Clock & Late", "Late Bulletin"}));
    EXPECT_EQ(win->myrdparentid, QStringLiteral("101"));
    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(eventually([&] { return win->myrdparentid == QLatin1String("200"); }));
    EXPECT_EQ(rows(win->rdspop), QStringList({"Weekend"}));
    EXPECT_EQ(rows(win->rdpop), QStringList({"Match Day"}));
    EXPECT_EQ(gridColumn(1), QStringList({"M-1", "M-2"}));
    EXPECT_FALSE(dialogs.messages.empty());
    EXPECT_TRUE(onlyOpenBoxes());
}

// The operator chooses a rundown once the server is back, before the retry
// of a LoadRundown it could not serve has run: the later choice stays.
TEST_F(RundownOutage, AChoiceMadeAfterTheServerCameBackIsNotUndoneByTheRetry) {
    server.kill();
    relayReceive("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\n");
    ASSERT_EQ(win->myrdparentid, QStringLiteral("100"));
    ASSERT_TRUE(server.restart().isEmpty());
    // Past the back-off after the refused reconnect; the news that the
    // server answers waits in the event queue meanwhile.
    QThread::msleep(1000);
    win->rdpop->setListIndex(1);
    ASSERT_EQ(win->myrdparentid, QStringLiteral("101"));
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_EQ(win->myrdparentid, QStringLiteral("101"));
    EXPECT_EQ(gridColumn(1), QStringList({"L-1", "L-B", "L-2"}));
    EXPECT_EQ(chosen(), QStringList({"News &amp; Weather", "Monday", "Late Bulletin"}));
}

// Errors the server answers with: during a run in boxes that hold nothing
// up, the popups keeping their rows; outside a run as before.
TEST_F(RundownOutage, DuringARunErrorsOfTheServerOpenNoBoxThatWaits) {
    ASSERT_EQ(server.sql(QStringLiteral("RENAME TABLE rundowns_sfolders TO gone;"
                                        "ALTER TABLE rundownitems_t RENAME COLUMN RDIState TO Gone")),
              QString());
    Globals::mygoing = true;
    win->RDMpop->setListIndex(1);
    EXPECT_EQ(rows(win->rdspop), QStringList({"Monday", "Tuesday"}));
    win->rundown->selectionModel()->select(win->rundown->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    relayReceive("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Error: ")))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[1].endsWith(
        QStringLiteral(" update rundownitems_t set RDIState='SKIP'  where RDItemID='I-101'")))
        << dialogs.messages[1].toStdString();
    EXPECT_TRUE(onlyOpenBoxes());

    Globals::mygoing = false;
    win->RDMpop->setListIndex(0);
    relayReceive("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    EXPECT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(dialogs.boxes.size(), 2u) << "outside a run the boxes wait for OK";
}

// Work kept for one connection is not run for the next.
TEST(AnswerRetries, ANewConnectionStartsWithNothingWaiting) {
    auto first = std::make_shared<MySQLCommunityServer>();
    auto second = std::make_shared<MySQLCommunityServer>();
    AnswerRetries retries;
    retries.add(first, AnswerRetries::Kind::RundownLoad, [] {});
    retries.add(first, AnswerRetries::Kind::Popups, [] {});
    EXPECT_TRUE(retries.waiting(AnswerRetries::Kind::RundownLoad));
    EXPECT_TRUE(retries.waiting(AnswerRetries::Kind::Popups));
    retries.add(second, AnswerRetries::Kind::Popups, [] {});
    EXPECT_FALSE(retries.waiting(AnswerRetries::Kind::RundownLoad));
    EXPECT_TRUE(retries.waiting(AnswerRetries::Kind::Popups));
}

} // namespace
