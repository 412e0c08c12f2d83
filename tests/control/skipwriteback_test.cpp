// The skip write-back: an update that makes an item's state SKIP toggles the
// first selected row, tells the relay server and writes the newsroom
// database (a private copy of the sample newsroom).
#include "app/globals.h"
#include "controlwin_fixture.h"
#include "fakerelayserver.h"
#include "newsroom/newsroomqueries.h"
#include "newsroom/relaytext.h"
#include "newsroomdb.h"
#include "platform/dialogs.h"
#include "widgets/cgridsort.h"

#include <QFile>
#include <QItemSelectionModel>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFailed =
    QStringLiteral("Error: Exception on command from server.  Your rundown may be out of sync.");

class SkipWriteBack : public ControlwinTest {
protected:
    void SetUp() override {
        zirtest::requireTestServer();
        ControlwinTest::SetUp();
        platform::Dialogs::install(&dialogs);
        qputenv("ZIR_LOG_FILE", QFile::encodeName(logDir.filePath("log.txt")));
        database = zirtest::privateDatabaseName(QStringLiteral("relayskip"));
        ASSERT_EQ(zirtest::makeNewsroomCopy(database), QString());
        Globals::nrs = zirtest::rootConnection(database);
        ASSERT_TRUE(Globals::nrs->Connect()) << Globals::nrs->ErrorMessage().toStdString();
        Globals::isdbconnected = true;
        win->myrdparentid = QStringLiteral("100");
        win->refreshrd();
        grid = win->rundown;
        ASSERT_EQ(grid->CellText(1, 2), QStringLiteral("I-102"));

        Globals::myrelayip = QStringLiteral("127.0.0.1");
        Globals::myrelayport = server.port();
        win->connectrelay();
        ASSERT_TRUE(server.waitForConnections(1));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return win->relaysock->state() == QAbstractSocket::ConnectedState; }));
    }
    void TearDown() override {
        ControlwinTest::TearDown();
        Globals::nrs.reset();
        platform::Dialogs::install(nullptr);
        qunsetenv("ZIR_LOG_FILE");
        zirtest::rootSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
    }

    void run(const QByteArray& lines) { relayReceive(lines); }
    void select(std::initializer_list<int> rows) {
        grid->clearSelection();
        for (int row : rows)
            grid->selectionModel()->select(grid->model()->index(row - 1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // RDIState of every item of rundown 100, by item id.
    QMap<QString, QString> states() {
        QMap<QString, QString> result;
        auto db = zirtest::rootConnection(database);
        EXPECT_TRUE(db->Connect());
        const auto rows = db->SQLSelect(
            QStringLiteral("select RDItemID, RDIState from rundownitems_t where rdparentid=100"), {});
        EXPECT_TRUE(rows.has_value());
        for (const QSqlRecord& r : rows.value_or(std::vector<QSqlRecord>{}))
            result[r.value(0).toString()] =
                r.value(1).isNull() ? QStringLiteral("NULL") : r.value(1).toString();
        return result;
    }
    // The lines the server has received after waiting a little for more.
    QList<QByteArray> received(int atLeast) {
        server.waitForLines(atLeast, 3000);
        QTest::qWait(50);
        return server.lines();
    }
    QString log() const {
        QFile f(logDir.filePath("log.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir logDir;
    QString database;
    FakeRelayServer server;
    platform::ScriptedDialogs dialogs;
    CGridSort* grid = nullptr;
};

TEST_F(SkipWriteBack, WithoutASelectedRowNothingIsSentOrWritten) {
    const auto before = states();
    grid->clearSelection();
    run("RUNDOWN\t100\tUPDATE\tI-101\tRDIState\tSKIP\n");
    EXPECT_EQ(grid->CellText(16, 1), QStringLiteral("SKIP"));
    EXPECT_TRUE(received(0).isEmpty());
    EXPECT_EQ(states(), before);
}

TEST_F(SkipWriteBack, TheFirstSelectedRowIsToggledWhicheverRowWasUpdated) {
    auto expected = states();
    // I-101 has no state: it becomes skipped, though I-103 was updated.
    select({1, 5});
    run("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    expected["I-101"] = QStringLiteral("SKIP");
    EXPECT_EQ(received(1), QList<QByteArray>{"RUNDOWN\t100\tSTATE\tI-101\tSKIP"});
    EXPECT_EQ(states(), expected);

    // I-102 shows SKIP: it is cleared, with one blank on the line and in the
    // database. A state written in lower case counts.
    select({2});
    run("RUNDOWN\t100\tUPDATE2\tI-106\tRDISlug\tMayor\tRDIState\tskip\t\n");
    expected["I-102"] = QStringLiteral(" ");
    EXPECT_EQ(received(2).value(1), QByteArray("RUNDOWN\t100\tSTATE\tI-102\t "));
    EXPECT_EQ(states(), expected);

    // Other states and other fields start nothing.
    run("RUNDOWN\t100\tUPDATE\tI-106\tRDIState\tBREAK\nRUNDOWN\t100\tUPDATE\tI-106\tRDISlug\tSKIP\n");
    EXPECT_EQ(received(3).size(), 2);
    EXPECT_EQ(states(), expected);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SkipWriteBack, AnUpdateOfTheSelectedRowItselfClearsItAgain) {
    auto expected = states();
    select({5});
    run("RUNDOWN\t100\tUPDATE\tI-105\tRDIState\tSKIP\n");
    expected["I-105"] = QStringLiteral(" ");
    EXPECT_EQ(received(1), QList<QByteArray>{"RUNDOWN\t100\tSTATE\tI-105\t "});
    EXPECT_EQ(states(), expected);
}

TEST_F(SkipWriteBack, AnItemIdReachesTheDatabaseOnlyAsAValue) {
    const auto before = states();
    run("RUNDOWN\t100\tINSERT\tx' or '1'='1\t\t0\n");
    select({grid->Rows()});
    run("RUNDOWN\t100\tUPDATE\tI-101\tRDIState\tSKIP\n");
    EXPECT_EQ(received(1), QList<QByteArray>{"RUNDOWN\t100\tSTATE\tx' or '1'='1\tSKIP"});
    EXPECT_EQ(states(), before);
    EXPECT_TRUE(dialogs.messages.empty());
}

// Item ids that are not valid UTF-8 (a binary column here): the grid holds
// them as the bytes they are, two that differ only in such a byte stay two
// items, and the skip line and the skip statement carry the exact bytes.
TEST_F(SkipWriteBack, AnIdThatIsNotUtf8GoesBackAsTheBytesItCameAs) {
    ASSERT_EQ(zirtest::rootSql(QStringLiteral("ALTER TABLE rundownitems_t MODIFY RDItemID VARBINARY(32)"),
                               database),
              QString());
    ASSERT_EQ(
        zirtest::rootSql(QStringLiteral("INSERT INTO rundownitems_t (rdparentid, RDOrder, RDItemID) VALUES "
                                        "(100, 90, X'58E9'), (100, 91, X'58E8')"),
                         database),
        QString());
    win->refreshrd();
    const QString e9 = relayText("X\xE9"), e8 = relayText("X\xE8");
    ASSERT_NE(e9, e8);
    int rowE9 = 0, rowE8 = 0;
    for (int r = 1; r <= grid->Rows(); ++r) {
        if (grid->CellText(1, r) == e9)
            rowE9 = r;
        if (grid->CellText(1, r) == e8)
            rowE8 = r;
    }
    ASSERT_GT(rowE9, 0);
    ASSERT_GT(rowE8, 0);

    // The relay server names one of them by its bytes.
    run("RUNDOWN\t100\tUPDATE\tX\xE8\tRDISlug\tgrave\n");
    EXPECT_EQ(grid->CellText(4, rowE8), QStringLiteral("grave"));
    EXPECT_NE(grid->CellText(4, rowE9), QStringLiteral("grave"));
    // A relay INSERT of the other one's bytes is a new item, not a repeat.
    const int rows = grid->Rows();
    run("RUNDOWN\t100\tINSERT\tX\xE7\t\t0\nRUNDOWN\t100\tINSERT\tX\xE6\t\t0\n");
    EXPECT_EQ(grid->Rows(), rows + 2);

    select({rowE9});
    run("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    EXPECT_EQ(received(1), QList<QByteArray>{"RUNDOWN\t100\tSTATE\tX\xE9\tSKIP"});
    auto db = zirtest::rootConnection(database);
    ASSERT_TRUE(db->Connect());
    const auto states = db->SQLSelect(QStringLiteral("select hex(RDItemID), ifnull(RDIState, 'NULL') from "
                                                     "rundownitems_t where RDItemID like 'X%' order by 1"),
                                      {});
    ASSERT_TRUE(states.has_value());
    ASSERT_EQ(states->size(), 2u);
    EXPECT_EQ((*states)[0].value(0).toString(), QStringLiteral("58E8"));
    EXPECT_EQ((*states)[0].value(1).toString(), QStringLiteral("NULL"));
    EXPECT_EQ((*states)[1].value(0).toString(), QStringLiteral("58E9"));
    EXPECT_EQ((*states)[1].value(1).toString(), QStringLiteral("SKIP"));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SkipWriteBack, FailedStatementsAreReportedOrLogged) {
    ASSERT_EQ(zirtest::rootSql(QStringLiteral("ALTER TABLE rundownitems_t RENAME COLUMN RDIState TO Gone"),
                               database),
              QString());
    // The set fails: a box with the client's message and the statement.
    select({1});
    run("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].endsWith(
        QStringLiteral(" update rundownitems_t set RDIState='SKIP'  where RDItemID='I-101'")))
        << dialogs.messages[0].toStdString();
    EXPECT_GT(dialogs.messages[0].size(), 70);
    // The clear fails: no box, a log line.
    select({2});
    run("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(log().contains(QStringLiteral("Clearing a skip failed: ")));
    EXPECT_TRUE(
        log().contains(QStringLiteral("update rundownitems_t set RDIState=' '  where RDItemID='I-102'")));
    EXPECT_EQ(received(2).size(), 2);
}

// Another session holds the item's row: the skip waits for it once, and
// is written once the row is let go, not sent again to wait again while
// the row is still held.
TEST_F(SkipWriteBack, ASkipBehindARowLockWaitsOnceAndIsWrittenWhenTheRowIsLetGo) {
    Globals::nrs = zirtest::rootConnection(database);
    Globals::nrs->ReadTimeoutSeconds = 3;
    newsroom::useOneWaitPerOutage(*Globals::nrs);
    ASSERT_TRUE(Globals::nrs->Connect());
    auto holder = zirtest::rootConnection(database);
    ASSERT_TRUE(holder->Connect());
    holder->SQLExecute(QStringLiteral("START TRANSACTION"));
    holder->SQLExecute(QStringLiteral("UPDATE rundownitems_t SET RDIState='held' WHERE RDItemID='I-106'"));
    ASSERT_FALSE(holder->Error()) << holder->ErrorMessage().toStdString();

    Globals::mygoing = true;
    select({6});
    run("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\n");
    EXPECT_EQ(received(1), QList<QByteArray>{"RUNDOWN\t100\tSTATE\tI-106\tSKIP"});
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0]->text.startsWith(
        QStringLiteral("The skip of \"Q&A with the mayor\" waits to be written")))
        << dialogs.boxes[0]->text.toStdString();
    QTest::qWait(8000);
    EXPECT_FALSE(log().contains(QStringLiteral("Item states still wait to be written")))
        << "the write was sent again while the row was held";

    holder->SQLExecute(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return log().contains(QStringLiteral("Skip written to the newsroom database: I-106")); },
        30000));
    const auto state =
        holder->SQLSelect(QStringLiteral("select RDIState from rundownitems_t where RDItemID='I-106'"), {});
    ASSERT_TRUE(state && !state->empty());
    EXPECT_EQ(state->front().value(0).toString(), QStringLiteral("SKIP"));
    Globals::mygoing = false;
}

TEST_F(SkipWriteBack, WithoutADatabaseTheLineIsSentAndTheCommandFails) {
    Globals::nrs.reset();
    select({1});
    run("RUNDOWN\t100\tUPDATE\tI-103\tRDIState\tSKIP\nRUNDOWN\t100\tUPDATE\tI-104\tRDISlug\tafter\n");
    EXPECT_EQ(received(1), QList<QByteArray>{"RUNDOWN\t100\tSTATE\tI-101\tSKIP"});
    EXPECT_EQ(dialogs.messages, std::vector<QString>{kFailed});
    EXPECT_EQ(grid->CellText(4, 4), QStringLiteral("after"));
}

} // namespace
