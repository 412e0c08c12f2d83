// Connecting to the sample newsroom: the connect-time chain, the rundown
// popups and their choices, a wrong password, reconnects and failures.
#include "app/errors.h"
#include "control/connectdb.h"
#include "newsroom/database.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/rundownmodel.h"
#include "newsroom/rundownsteps.h"
#include "newsroomfixture.h"
#include "widgets/label.h"
#include "widgets/popupmenu.h"

#include <QTcpServer>
#include <QThread>

namespace {

using Connect = NewsroomTest;

TEST_F(Connect, ChainFillsThePopupsAndShowsTheFirstRundown) {
    Globals::connectdb();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
    ASSERT_TRUE(Globals::isdbconnected);
    // Folder names are shown as stored; rundown names un-escaped.
    EXPECT_EQ(rows(win->RDMpop), QStringList({"News &amp; Weather", "Sport", "Empty Shelf"}));
    EXPECT_EQ(tags(win->RDMpop), QStringList({"10", "20", "30"}));
    EXPECT_EQ(rows(win->rdspop), QStringList({"Monday", "Tuesday"}));
    EXPECT_EQ(rows(win->rdpop), QStringList({"6 O'Clock & Late", "Late Bulletin"}));
    EXPECT_EQ(tags(win->rdpop), QStringList({"100", "101"}));
    EXPECT_EQ(win->myrdparentid, "100");
    EXPECT_EQ(win->rdid->text(), "100");
    EXPECT_EQ(win->rdmfolderid->text(), "10");
    EXPECT_EQ(win->rdsfolderid->text(), "11");
    EXPECT_EQ(win->rundown->Rows(), 7);
    EXPECT_EQ(gridColumn(3).first(), "A1");
    ASSERT_TRUE(Globals::rolesdic);
    EXPECT_EQ(Globals::rolesdic->Value("ANCHOR1"), "Kim Lee");
    // The script folders are filled too, and the display names are loaded.
    EXPECT_EQ(rows(win->Daypop), QStringList({"Today &amp; Tomorrow", "Archive"}));
    EXPECT_EQ(Globals::getname("paused"), "Pausa");
    EXPECT_EQ(Globals::getname("Stopped"), "Stopped & ready");
    EXPECT_EQ(Globals::getname("Unused Word"), "");
    EXPECT_EQ(Globals::getname("Running"), "Running");
    ASSERT_TRUE(Globals::zirhelpdictionary);
    EXPECT_EQ(Globals::zirhelpdictionary->Value("Paused"), "The prompter waits & holds the text");
}

TEST_F(Connect, ChoicesCarryDownToTheGrid) {
    Globals::connectdb();
    win->RDMpop->setListIndex(1);
    EXPECT_EQ(rows(win->rdspop), QStringList({"Weekend"}));
    EXPECT_EQ(rows(win->rdpop), QStringList({"Match Day"}));
    EXPECT_EQ(gridColumn(1), QStringList({"M-1", "M-2"}));
    EXPECT_EQ(win->myrdparentid, "200");

    // A master folder without sub folders hides the rundowns and keeps the grid.
    win->RDMpop->setListIndex(2);
    EXPECT_TRUE(rows(win->rdspop).isEmpty());
    EXPECT_TRUE(rows(win->rdpop).isEmpty());
    EXPECT_TRUE(win->rdpop->isHidden());
    EXPECT_EQ(win->rundown->Rows(), 2);
    EXPECT_EQ(win->myrdparentid, "200");

    win->RDMpop->setListIndex(0);
    EXPECT_FALSE(win->rdpop->isHidden());
    EXPECT_EQ(win->myrdparentid, "100");

    // A sub folder without rundowns empties the grid; the rundown id stays.
    win->rdspop->setListIndex(1);
    EXPECT_TRUE(rows(win->rdpop).isEmpty());
    EXPECT_EQ(win->rundown->Rows(), 0);
    EXPECT_EQ(win->myrdparentid, "100");

    win->rdspop->setListIndex(0);
    win->rdpop->setListIndex(1);
    EXPECT_EQ(win->myrdparentid, "101");
    EXPECT_EQ(gridColumn(1), QStringList({"L-1", "L-B", "L-2"}));
    EXPECT_EQ(Globals::rolesdic->Value("Anchor1"), "Sam Roe");

    // While a relay command sets the popups, a rundown choice loads nothing.
    Globals::systemchoosing = true;
    win->rdpop->setListIndex(0);
    EXPECT_EQ(win->myrdparentid, "101");
    Globals::systemchoosing = false;
}

TEST_F(Connect, WrongPasswordShowsTheErrorAndLeavesEverythingAsItWas) {
    EasyPrefs::SetPrefString(QStringLiteral("MySQL Password"), QStringLiteral("no-such-secret"));
    Globals::connectdb();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Startup Connect ErrorAccess denied")))
        << dialogs.messages[0].toStdString();
    EXPECT_FALSE(dialogs.messages[0].contains(QStringLiteral("no-such-secret")));
    EXPECT_FALSE(Globals::isdbconnected);
    EXPECT_EQ(win->RDMpop->ListCount(), 0);
    EXPECT_FALSE(Globals::zirdictionary);

    // The setting's default is the account's password.
    EasyPrefs::DeletePref(QStringLiteral("MySQL Password"));
    Globals::connectdb();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(Globals::isdbconnected);
    EXPECT_EQ(win->rundown->Rows(), 7);

    // A failed reconnect keeps the flag; later statements fail on their own,
    // and a load that cannot reach the server leaves the grid as it was.
    Globals::mysqlport = 1;
    Globals::connectdb();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("Startup Connect Error")));
    EXPECT_TRUE(Globals::isdbconnected);
    win->myrdparentid = QStringLiteral("200");
    win->refreshrd();
    EXPECT_EQ(win->rundown->Rows(), 7);
}

TEST_F(Connect, OnlyASuccessfulConnectAsksTheRelayLinkToConnect) {
    QTcpServer relay;
    ASSERT_TRUE(relay.listen(QHostAddress::LocalHost));
    Globals::myrelayip = QStringLiteral("127.0.0.1");
    Globals::myrelayport = relay.serverPort();
    EasyPrefs::SetPrefString(QStringLiteral("MySQL Password"), QStringLiteral("wrong"));
    Globals::connectdb();
    EXPECT_FALSE(relay.waitForNewConnection(300));
    EasyPrefs::DeletePref(QStringLiteral("MySQL Password"));
    Globals::connectdb();
    EXPECT_TRUE(relay.waitForNewConnection(5000));
}

// What the popups and the grid show, after a choice and after a reconnect.
struct Shown {
    int master;
    int sub;
    int rundown;
    QString id;
    int rows;
};

class ConnectAgain : public NewsroomTest {
protected:
    Shown shown() const {
        return {win->RDMpop->ListIndex(), win->rdspop->ListIndex(), win->rdpop->ListIndex(),
                win->myrdparentid, win->rundown->Rows()};
    }
    void expectShown(const Shown& want) const {
        const Shown got = shown();
        EXPECT_EQ(got.master, want.master);
        EXPECT_EQ(got.sub, want.sub);
        EXPECT_EQ(got.rundown, want.rundown);
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(win->rdid->text(), want.id);
        EXPECT_EQ(got.rows, want.rows);
    }
    // What a run leaves in the grid: the on-air mark on a row. A load of the
    // rundown takes it off.
    void markOnAir(int row) const {
        win->rundown->setCellText(newsroom::kPlayMarkerColumn, row, newsroom::kOnAirMark);
    }
    QString markOf(int row) const { return win->rundown->CellText(newsroom::kPlayMarkerColumn, row); }
    void choose(int master, int sub, int rundown) const {
        win->RDMpop->setListIndex(master);
        win->rdspop->setListIndex(sub);
        win->rdpop->setListIndex(rundown);
    }
};

TEST_F(ConnectAgain, AReconnectSelectsTheChosenFoldersAndRundownAgainAndTheGridStaysAsItIs) {
    const Shown chosen[] = {
        {0, 0, 1, "101", 3}, // the second rundown of the first folders
        {1, 0, 0, "200", 2}, // the rundown of the second master folder
        {0, 0, 0, "100", 7}, // the first rundown, chosen again
    };
    Globals::connectdb();
    for (const Shown& c : chosen) {
        SCOPED_TRACE(c.id.toStdString());
        choose(c.master, c.sub, c.rundown);
        expectShown(c);
        markOnAir(c.rows);
        Globals::connectdb();
        EXPECT_TRUE(dialogs.messages.empty());
        expectShown(c);
        EXPECT_EQ(markOf(c.rows), newsroom::kOnAirMark) << "the rundown was loaded again";
        // The popups were read again all the same.
        EXPECT_EQ(rows(win->RDMpop), QStringList({"News &amp; Weather", "Sport", "Empty Shelf"}));
    }
}

TEST_F(ConnectAgain, AChoiceThatIsGoneGivesTheFirstRowFromThereDown) {
    struct Case {
        const char* gone;
        Shown chosen;
        Shown after;
    };
    const Case cases[] = {
        {"DELETE FROM rundowns_t WHERE rdid=101", {0, 0, 1, "101", 3}, {0, 0, 0, "100", 7}},
        {"DELETE FROM rundowns_sfolders WHERE RDSFolderID=21", {1, 0, 0, "200", 2}, {1, -1, -1, "200", 2}},
        {"DELETE FROM rundowns_mfolders WHERE RDMFolderID=20", {1, 0, 0, "200", 2}, {0, 0, 0, "100", 7}},
        {"UPDATE rundowns_t SET rdsfolderid=12 WHERE rdid=101", {0, 0, 1, "101", 3}, {0, 0, 0, "100", 7}},
    };
    const QString copy = zirtest::privateDatabaseName(QStringLiteral("nrs_reselect"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gone);
        ASSERT_EQ(zirtest::makeNewsroomCopy(copy), "");
        Globals::nrs = zirtest::rootConnection(copy);
        ASSERT_TRUE(Globals::nrs->Connect());
        Globals::isdbconnected = true;
        win->dordmfolderlist();
        choose(c.chosen.master, c.chosen.sub, c.chosen.rundown);
        expectShown(c.chosen);
        markOnAir(1);
        ASSERT_EQ(zirtest::rootSql(QString::fromLatin1(c.gone), copy), "");
        // The refill a connect makes.
        win->dordmfolderlist();
        expectShown(c.after);
        // Only a rundown that stayed keeps its marks.
        EXPECT_EQ(markOf(1), c.after.id == c.chosen.id ? newsroom::kOnAirMark : QString());
        EXPECT_TRUE(dialogs.messages.empty());
    }
    Globals::nrs.reset();
    zirtest::dropDatabase(copy);
}

TEST_F(ConnectAgain, AReconnectLoadsTheChosenRundownWhoseLoadTheLostLinkLeftUndone) {
    Globals::connectdb();
    // The link is lost: the rundown chosen now cannot be loaded, and the grid
    // keeps the one before.
    Globals::mysqlport = 1;
    Globals::connectdb();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    win->rdpop->setListIndex(1);
    // The program goes on with the rundown on the grid until the chosen
    // one's rows are in hand.
    EXPECT_EQ(win->myrdparentid, "100");
    EXPECT_EQ(gridColumn(1).first(), "I-101");

    // The link is back: the rundown chosen goes into the grid.
    Globals::mysqlport = zirtest::testMysqlPort();
    Globals::connectdb();
    expectShown({0, 0, 1, "101", 3});
    EXPECT_EQ(gridColumn(1), QStringList({"L-1", "L-B", "L-2"}));
}

int connectionsWithId(MySQLCommunityServer& db, int id) {
    auto set = db.SQLSelectCursor(
        QStringLiteral("select count(*) as n from information_schema.PROCESSLIST where ID=?"), {id});
    return set ? set->Field(QStringLiteral("n")).IntegerValue() : -1;
}

TEST_F(Connect, AReconnectEndsThePreviousConnection) {
    Globals::connectdb();
    auto first = Globals::nrs->SQLSelectCursor(QStringLiteral("select CONNECTION_ID() as id"));
    ASSERT_TRUE(first);
    const int firstId = first->Field(QStringLiteral("id")).IntegerValue();
    Globals::connectdb();
    Globals::connectdb();
    EXPECT_TRUE(dialogs.messages.empty());
    int left = 1;
    for (int i = 0; i < 50 && left != 0; ++i) {
        left = connectionsWithId(*Globals::nrs, firstId);
        if (left != 0)
            QThread::msleep(20);
    }
    EXPECT_EQ(left, 0);
}

TEST_F(Connect, AMissingRecordSetInAFolderFillerIsReportedNotACrash) {
    const QString copy = zirtest::privateDatabaseName(QStringLiteral("nrs_broken"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(copy), "");
    ASSERT_EQ(zirtest::rootSql(QStringLiteral("DROP TABLE rundowns_sfolders"), copy), "");
    Globals::nrs = zirtest::rootConnection(copy);
    ASSERT_TRUE(Globals::nrs->Connect());
    Globals::isdbconnected = true;

    // Called directly, the failure reaches the caller.
    win->rdmfolderid->setText(QStringLiteral("10"));
    EXPECT_THROW(win->dordsfolderlist(), NilObjectException);
    // Inside the popup chain it goes to the unhandled-error report.
    win->dordmfolderlist();
    EXPECT_EQ(rows(win->RDMpop).size(), 3);
    EXPECT_EQ(win->rdspop->ListCount(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Unhandled Error")));
    EXPECT_TRUE(dialogs.messages[0].endsWith(QStringLiteral("No record set")))
        << dialogs.messages[0].toStdString();

    // The guard came down with the failure: a rundown choice loads again.
    win->rdspop->AddRow(QStringLiteral("Monday"));
    win->rdspop->setRowTag(0, QStringLiteral("11"));
    win->rdspop->setListIndex(0);
    EXPECT_EQ(rows(win->rdpop), QStringList({"6 O'Clock & Late", "Late Bulletin"}));
    EXPECT_EQ(win->rundown->Rows(), 7);

    // A rundown statement that fails shows its error and leaves the grid.
    win->rdsfolderid->setText(QStringLiteral("11 OR 1=1"));
    win->scanrddbfolder(win->rdmfolderid->text(), win->rdsfolderid->text());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1], "Error: Not a valid id: 11 OR 1=1");
    EXPECT_EQ(win->rundown->Rows(), 7);
    EXPECT_EQ(win->rdpop->ListCount(), 0);
    Globals::nrs.reset();
    zirtest::rootSql(QStringLiteral("DROP DATABASE `%1`").arg(copy));
}

} // namespace
