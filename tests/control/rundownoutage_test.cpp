// The rundown popups, the rundown load and the skip write while the newsroom
// database cannot be reached (its server killed) or fails during a run: the
// program keeps working with the rundown on the grid, the popups keep their
// rows, the operator is told in boxes that hold nothing up, and what could
// not be done is done once the server answers. Each case has a MariaDB
// server of its own.
#include "capturedlog.h"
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

// A LoadRundown the server cannot serve stays asked across a new link
// (preferences OK on air) and a retry that finds the server gone again; once
// it is loaded, the popups name it.
TEST_F(RundownOutage, ALoadRundownStaysAskedAcrossANewLinkAndARetryThatFails) {
    Globals::mygoing = true;
    server.kill();
    relayReceive("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\n");
    ASSERT_EQ(win->myrdparentid, QStringLiteral("100"));
    Globals::connectdb();
    ASSERT_EQ(dialogs.boxes.size(), 2u) << "the load and the connect";
    EXPECT_TRUE(dialogs.boxes[1]->text.startsWith(QStringLiteral("Startup Connect Error")));
    EXPECT_TRUE(onlyOpenBoxes());

    // The server comes back, and is gone again before the news of it is
    // read: the connect and the load that follow it fail once more.
    ASSERT_TRUE(server.restart().isEmpty());
    QThread::msleep(1500);
    server.kill();
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    EXPECT_EQ(win->myrdparentid, QStringLiteral("100"));
    EXPECT_EQ(chosen(), kRundown100Folders);

    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(eventually([&] { return win->myrdparentid == QLatin1String("200"); }));
    EXPECT_EQ(gridColumn(1), QStringList({"M-1", "M-2"}));
    EXPECT_TRUE(eventually([&] { return chosen() == QStringList({"Sport", "Weekend", "Match Day"}); }));
    EXPECT_TRUE(onlyOpenBoxes());

    // Another OK keeps it.
    Globals::connectdb();
    EXPECT_EQ(win->myrdparentid, QStringLiteral("200"));
    EXPECT_EQ(gridColumn(1), QStringList({"M-1", "M-2"}));
    Globals::mygoing = false;
}

// On air, a server the link already found silent costs preferences OK no
// wait: the connect is told in a box that leaves the keys alone and is made
// once the server answers. Outside a run the failed connect keeps its box
// that waits for OK.
TEST_F(RundownOutage, OnAirOkAgainstASilentServerWaitsForNothingAndConnectsOnceItAnswers) {
    zirtest::CapturedLog log;
    Globals::mygoing = true;
    server.pause();
    win->refreshrd(); // spends the outage's one wait
    ASSERT_TRUE(Globals::nrs->NotAnswering());
    QElapsedTimer ok;
    ok.start();
    Globals::connectdb();
    EXPECT_LT(ok.elapsed(), 1500) << "OK waited for the silent server";
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.boxes.back()->text.startsWith(QStringLiteral("Startup Connect Error")));
    EXPECT_TRUE(onlyOpenBoxes());
    // The new link knows the server silent too.
    ok.restart();
    win->refreshrd();
    EXPECT_LT(ok.elapsed(), 1500) << "the statement after OK waited again";

    server.resume();
    EXPECT_TRUE(eventually(
        [&] { return log.contains(QStringLiteral("Newsroom database connected once it answered")); }));
    EXPECT_TRUE(Globals::nrs->IsConnected());
    EXPECT_EQ(win->myrdparentid, QStringLiteral("100"));
    EXPECT_EQ(win->rundown->Rows(), 7);

    Globals::mygoing = false;
    server.kill();
    Globals::connectdb();
    EXPECT_EQ(dialogs.messages.size(), dialogs.boxes.size() + 1) << "outside a run the box waits for OK";
    EXPECT_TRUE(dialogs.messages.back().startsWith(QStringLiteral("Startup Connect Error")));
}

// A skip the relay server was told is written once the database answers;
// for each item the last state asked for is the one written.
TEST_F(RundownOutage, SkipsTheServerCouldNotTakeAreWrittenOnceItAnswersTheLastStateWinning) {
    zirtest::CapturedLog log;
    const auto stateOf = [&](const char* item) {
        return server
            .query(QStringLiteral("select ifnull(RDIState,'NULL') from rundownitems_t where RDItemID='%1'")
                       .arg(QLatin1String(item)))
            .trimmed();
    };
    const auto select = [&](int row) {
        win->rundown->selectionModel()->clearSelection();
        win->rundown->selectionModel()->select(win->rundown->model()->index(row - 1, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    server.kill();
    // I-105 skipped, then its row reads SKIP and the toggle clears it again:
    // only the clear is written.
    select(5);
    relayReceive("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    relayReceive("RUNDOWN\t100\tUPDATE\tI-105\tRDIState\tSKIP\n");
    // I-106 skipped.
    select(6);
    relayReceive("RUNDOWN\t100\tUPDATE\tI-101\tRDIState\tSKIP\n");
    ASSERT_FALSE(dialogs.boxes.empty());
    EXPECT_TRUE(dialogs.boxes.front()->text.startsWith(QStringLiteral("The skip of \"")))
        << dialogs.boxes.front()->text.toStdString();
    EXPECT_TRUE(dialogs.boxes.front()->text.contains(QStringLiteral("waits to be written")));
    EXPECT_TRUE(onlyOpenBoxes());

    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(eventually(
        [&] { return log.contains(QStringLiteral("Skip written to the newsroom database: I-106")); }));
    EXPECT_TRUE(log.contains(QStringLiteral("Skip cleared in the newsroom database: I-105")));
    EXPECT_FALSE(log.contains(QStringLiteral("Skip written to the newsroom database: I-105")));
    EXPECT_EQ(stateOf("I-106"), QStringLiteral("SKIP"));
    EXPECT_EQ(stateOf("I-105"), QStringLiteral(""));
}

} // namespace
