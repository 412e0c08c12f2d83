// Loading rundowns of the sample newsroom into the grid of a fresh control
// window, with their auto-page flags and roles.
#include "controlwin_fixture.h"
#include "newsroomdb.h"
#include "widgets/cgridsort.h"

#include "newsroom/newsroomqueries.h"
#include "platform/dialogs.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

class RundownLoad : public ControlwinTest {
protected:
    void SetUp() override {
        ControlwinTest::SetUp();
        platform::Dialogs::install(&dialogs);
        zirtest::requireTestServer();
        Globals::nrs = zirtest::scriptuserConnection();
        ASSERT_TRUE(Globals::nrs->Connect()) << Globals::nrs->ErrorMessage().toStdString();
        Globals::isdbconnected = true;
    }
    void TearDown() override {
        ControlwinTest::TearDown();
        platform::Dialogs::install(nullptr);
        Globals::nrs.reset();
    }
    CGridSort& grid() { return *win->rundown; }
    QStringList column(int c) {
        QStringList out;
        for (int r = 1; r <= grid().Rows(); ++r)
            out << grid().CellText(c, r);
        return out;
    }
    void load(const QString& id) {
        win->myrdparentid = id;
        win->refreshrd();
    }
    std::shared_ptr<StyleGridStyle> style(int column, int row) { return grid().Cell(column, row).Style(); }

    platform::ScriptedDialogs dialogs;
};

TEST_F(RundownLoad, ItemsFillTheirColumnsWithSlugsStatesPageColoursAndLabels) {
    load(QStringLiteral("100"));
    ASSERT_EQ(grid().Rows(), 7);
    EXPECT_TRUE(win->autopage);
    EXPECT_EQ(column(1), QStringList({"I-101", "I-102", "I-103", "I-104", "I-105", "I-106", "7"}));
    EXPECT_EQ(column(4), QStringList({"Fire at the docks", "Council vote", "Weather & Traffic", "BREAK ONE",
                                      "Weather", "Q&A with the mayor", "Goodbye"}));
    EXPECT_EQ(column(3), QStringList({"A1", "A3", "A5", "", "B1", "B3", "B5"}));
    EXPECT_EQ(column(16), QStringList({"", "SKIP", "", "BREAK", "", "", ""}));
    EXPECT_EQ(column(17), QStringList({"1001", "1002", "", "0", "1003", "1004", "0"}));
    EXPECT_EQ(column(15), QStringList({"10", "20", "30", "40", "50", "60", "70"}));
    // Other texts are shown as stored, escapes included; no-field columns stay empty.
    EXPECT_EQ(grid().CellText(10, 1), "GFX &amp; map");
    EXPECT_EQ(grid().CellText(9, 1), "Anchor1");
    EXPECT_EQ(grid().CellText(11, 1), "0:30");
    EXPECT_EQ(column(2), QStringList(7, QString()));
    EXPECT_EQ(column(5), QStringList(7, QString()));

    EXPECT_EQ(style(3, 1), Globals::style_green);
    EXPECT_EQ(style(3, 2), Globals::style_green); // a skipped item with a script
    EXPECT_EQ(style(4, 2), Globals::style_grey);
    EXPECT_EQ(style(3, 3), Globals::style_red);
    EXPECT_EQ(style(4, 3), Globals::style_plain);
    EXPECT_EQ(style(3, 4), Globals::style_break); // a break without a script keeps its band
    EXPECT_EQ(style(3, 7), Globals::style_red);
    EXPECT_FALSE(grid().LockDrawing());

    win->getroles();
    ASSERT_TRUE(Globals::rolesdic);
    EXPECT_EQ(Globals::rolesdic->Value("anchor1"), "Kim Lee");
    EXPECT_EQ(Globals::rolesdic->Value("Anchor2"), "Sam Roe");
    EXPECT_TRUE(Globals::rolesdic->HasKey("Desk"));
}

TEST_F(RundownLoad, ANewRundownNeverLabelsWithThePreviousRundownsFlag) {
    load(QStringLiteral("100"));
    ASSERT_TRUE(win->autopage);
    load(QStringLiteral("101"));
    EXPECT_FALSE(win->autopage);
    EXPECT_EQ(column(4), QStringList({"Weather", "BREAK", "Night <headlines>"}));
    EXPECT_EQ(column(3), QStringList({"y1", "", "y2"}));
    EXPECT_EQ(column(16), QStringList({"", "BREAK", "SKIP"}));

    load(QStringLiteral("200"));
    EXPECT_TRUE(win->autopage); // a negative flag counts as on
    EXPECT_EQ(column(4), QStringList({"Match report", "Table & scores"}));
    EXPECT_EQ(style(3, 2), Globals::style_green); // a negative script id is a number, not 0
    EXPECT_EQ(column(3), QStringList({"A1", "A3"}));
}

TEST_F(RundownLoad, BadIdsEmptyRundownsAndNoConnection) {
    load(QStringLiteral("100"));
    for (const char* id : {"", "100 OR 1=1", "100; drop table x", "999"}) {
        load(QString::fromLatin1(id));
        EXPECT_EQ(grid().Rows(), 0) << id;
        EXPECT_FALSE(grid().LockDrawing());
    }
    EXPECT_FALSE(win->autopage); // rundown 999 has no flag
    load(QStringLiteral("100"));
    Globals::isdbconnected = false;
    load(QStringLiteral("200"));
    EXPECT_EQ(grid().Rows(), 7);
    Globals::isdbconnected = true;
    // A failed reconnect leaves an unconnected object: statements fail quietly.
    Globals::nrs = zirtest::scriptuserConnection();
    load(QStringLiteral("200"));
    EXPECT_EQ(grid().Rows(), 0);
    auto roles = Globals::rolesdic;
    win->getroles();
    EXPECT_EQ(Globals::rolesdic, roles);
}

// Text, integers of every width and dates are shown; other types show empty cells.
TEST_F(RundownLoad, FieldTypesBecomeCellTexts) {
    const QString copy = zirtest::privateDatabaseName(QStringLiteral("nrs_types"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(copy), "");
    ASSERT_EQ(
        zirtest::rootSql(QStringLiteral("UPDATE rundownitems_t SET RDIWriterID=NULL, RDIVideoSrc=NULL, "
                                        "RDIAudioSrc=NULL, RDIGxfSRC=NULL, RDITRT=NULL; ALTER TABLE "
                                        "rundownitems_t MODIFY RDIWriterID DATETIME NULL, "
                                        "MODIFY RDIVideoSrc DOUBLE NULL, MODIFY RDIAudioSrc BIGINT NULL, "
                                        "MODIFY RDIGxfSRC INT NULL, MODIFY RDITRT DATE NULL; "
                                        "UPDATE rundownitems_t SET RDIWriterID='2026-12-14 18:05:00', "
                                        "RDIVideoSrc=1.5, RDIAudioSrc=7, RDIGxfSRC=-12, RDITRT='2026-01-02' "
                                        "WHERE RDItemID='M-1'"),
                         copy),
        "");
    Globals::nrs = zirtest::rootConnection(copy);
    ASSERT_TRUE(Globals::nrs->Connect());
    load(QStringLiteral("200"));
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().CellText(7, 1), "2026-12-14");
    EXPECT_EQ(grid().CellText(8, 1), "");
    EXPECT_EQ(grid().CellText(9, 1), "7");
    EXPECT_EQ(grid().CellText(10, 1), "-12");
    EXPECT_EQ(grid().CellText(11, 1), "2026-01-02");
    zirtest::rootSql(QStringLiteral("DROP DATABASE `%1`").arg(copy));
}

// A newsroom whose script ids are unsigned: the ids are shown and the items
// with a script have a green page cell, as with signed ids.
TEST_F(RundownLoad, UnsignedColumnsAreShown) {
    const QString copy = zirtest::privateDatabaseName(QStringLiteral("nrs_unsigned"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(copy), "");
    const QString altered =
        zirtest::rootSql(QStringLiteral("UPDATE rundownitems_t SET RDIScriptID=NULL WHERE RDIScriptID<0; "
                                        "ALTER TABLE rundownitems_t MODIFY RDIScriptID INT UNSIGNED NULL, "
                                        "MODIFY RDOrder SMALLINT UNSIGNED NOT NULL; "
                                        "ALTER TABLE scripts_t MODIFY ScriptID INT UNSIGNED NOT NULL; "
                                        "UPDATE rundownitems_t SET RDIScriptID=4000000000 "
                                        "WHERE RDItemID='I-106'"),
                         copy);
    ASSERT_TRUE(altered.isEmpty()) << altered.toStdString();
    Globals::nrs = zirtest::rootConnection(copy);
    ASSERT_TRUE(Globals::nrs->Connect());
    load(QStringLiteral("100"));
    ASSERT_EQ(grid().Rows(), 7);
    EXPECT_EQ(column(17), QStringList({"1001", "1002", "", "0", "1003", "4000000000", "0"}));
    EXPECT_EQ(column(15), QStringList({"10", "20", "30", "40", "50", "60", "70"}));
    EXPECT_EQ(column(4).value(0), "Fire at the docks"); // the script's slug through the unsigned join
    EXPECT_EQ(style(3, 1), Globals::style_green);
    EXPECT_EQ(style(3, 6), Globals::style_green);
    EXPECT_EQ(style(3, 3), Globals::style_red);
    EXPECT_EQ(style(3, 7), Globals::style_red);
    zirtest::rootSql(QStringLiteral("DROP DATABASE `%1`").arg(copy));
}

// Another connection holds a lock on the items past the read time-out: that
// load gives up after one time-out and is made again in the background once
// the lock is gone; the load after it is not held up.
TEST_F(RundownLoad, ALockHeldPastTheReadTimeOutDelaysOneLoadAndNothingAfterIt) {
    const QString copy = zirtest::privateDatabaseName(QStringLiteral("nrs_lock"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(copy), "");
    Globals::nrs = zirtest::rootConnection(copy);
    Globals::nrs->ReadTimeoutSeconds = 3;
    ASSERT_TRUE(Globals::nrs->Connect());
    auto holder = zirtest::rootConnection(copy);
    ASSERT_TRUE(holder->Connect());
    holder->SQLExecute(QStringLiteral("LOCK TABLES rundownitems_t WRITE"));
    ASSERT_FALSE(holder->Error()) << holder->ErrorMessage().toStdString();

    load(QStringLiteral("100"));
    EXPECT_EQ(grid().Rows(), 0);
    holder->SQLExecute(QStringLiteral("UNLOCK TABLES"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid().Rows() == 7; }, 30000));
    EXPECT_EQ(column(1).value(0), "I-101");

    load(QStringLiteral("101"));
    EXPECT_GT(grid().Rows(), 0);
    holder.reset();
    zirtest::rootSql(QStringLiteral("DROP DATABASE `%1`").arg(copy));
}

// The program's link against a lock that outlasts the read time-out: the
// load that waits leaves the grid as it was; while the lock holds, a newer
// load fails at once and changes nothing either; once the lock lifts, the
// newest load comes by itself.
TEST_F(RundownLoad, ALoadThatCannotReachTheServerKeepsTheRowsAndComesOnceItAnswers) {
    const QString copy = zirtest::privateDatabaseName(QStringLiteral("nrs_keep"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(copy), "");
    Globals::nrs = zirtest::rootConnection(copy);
    Globals::nrs->ReadTimeoutSeconds = 3;
    newsroom::useOneWaitPerOutage(*Globals::nrs);
    ASSERT_TRUE(Globals::nrs->Connect());
    dialogs.keepBoxesOpen = true;
    load(QStringLiteral("101"));
    const QStringList shown = column(1);
    ASSERT_EQ(shown, QStringList({"L-1", "L-B", "L-2"}));
    auto holder = zirtest::rootConnection(copy);
    ASSERT_TRUE(holder->Connect());
    holder->SQLExecute(QStringLiteral("LOCK TABLES rundownitems_t WRITE"));
    ASSERT_FALSE(holder->Error()) << holder->ErrorMessage().toStdString();

    load(QStringLiteral("100"));
    EXPECT_EQ(column(1), shown);
    EXPECT_FALSE(grid().LockDrawing());
    QElapsedTimer took;
    took.start();
    load(QStringLiteral("200"));
    EXPECT_LT(took.elapsed(), 500);
    EXPECT_EQ(column(1), shown);
    QTest::qWait(2000);
    EXPECT_EQ(column(1), shown);
    // The operator learns why in one box; the second failed load is counted
    // in it.
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0]->text.startsWith(
        "Rundown 100 could not be loaded: the newsroom database did not answer ("))
        << dialogs.boxes[0]->text.toStdString();
    EXPECT_TRUE(dialogs.boxes[0]->text.endsWith("1 more rundown loads failed after it."))
        << dialogs.boxes[0]->text.toStdString();

    holder->SQLExecute(QStringLiteral("UNLOCK TABLES"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return column(1) == QStringList({"M-1", "M-2"});
        },
        15000))
        << column(1).join(' ').toStdString();
    holder.reset();
    Globals::nrs.reset();
    zirtest::rootSql(QStringLiteral("DROP DATABASE `%1`").arg(copy));
}

} // namespace
