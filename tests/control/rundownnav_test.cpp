// A run through the rundown grid of the control window, with the scripts in
// the throw-away MariaDB server that tools/test starts: the next item goes
// into the idle buffer, passed-over rows and played rows get their pictures,
// a script that is missing is logged and passed, the end stops the run, and
// the two jumps restart prompting.
#include "app/globals.h"
#include "control/controlwin.h"
#include "control/keydown.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroomdb.h"
#include "platform/clock.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "prompter/myscroll.h"
#include "prompter/promptwin.h"
#include "prompter/setupspeeds.h"
#include "rendersettings.h"
#include "widgets/cgridsort.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"

#include "qstringprint.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kDatabase = QStringLiteral("zir_rundownnav_test_%1").arg(QCoreApplication::applicationPid());
const QString kOnAir = QStringLiteral("\u2022");

int testPort() {
    return zirtest::testMysqlPort();
}

// The items of the rundown: page, slug, script id, state. Script ids are
// numbers, as in a newsroom; 6 names a script that the database does not
// hold, and 0 says an item has no script.
struct Item {
    const char* page;
    const char* slug;
    const char* scriptId;
    const char* state;
};
const Item kItems[] = {
    {"A1", "Open", "1", ""},       {"A2", "Tease", "", ""},    {"A3", "Weather", "2", "BREAK"},
    {"A4", "Sports", "3", "SKIP"}, {"A5", "Council", "5", ""}, {"A6", "Lost", "6", ""},
    {"A7", "Close", "7", ""},
};

class RundownRun : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (testPort() == 0 || !QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
            return;
        std::vector<zirtest::ScriptRow> rows;
        for (const char* id : {"1", "2", "3", "5", "7"})
            rows.push_back(
                {id, QStringLiteral("Slug s%1").arg(id),
                 QStringLiteral("<zirscript><zirtext><text>Story %1</text></zirtext></zirscript>").arg(id)});
        const QString problem = zirtest::makeScriptsDatabase(kDatabase, rows);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    static void TearDownTestSuite() { zirtest::dropDatabase(kDatabase); }

    void SetUp() override {
        ASSERT_NE(testPort(), 0) << "ZIR_TEST_MYSQL_PORT is not set: run the tests through tools/test";
        Globals::resetToLoadValues();
        useTestRenderSettings();
        Globals::systemtype = QStringLiteral("ZIR NCS");
        Globals::mymoves = "0,1,1,1,1,2,3,4,5,6,7";
        Globals::mydelays = "0,10000,5000,2500,0,0,0,0,0,0,0";
        Globals::setupspeeds();
        // The clock stands still: the scroll thread starts but never steps.
        platform::Clock::install(&clock);
        platform::Dialogs::install(&dialogs);
        qputenv("ZIR_LOG_FILE", dir.filePath("log.txt").toLocal8Bit());
        auto db = zirtest::rootConnection(kDatabase);
        ASSERT_TRUE(db->Connect()) << db->ErrorMessage().toStdString();
        Globals::nrs = db;
        Globals::isdbconnected = true;
        win = Controlwin::instance();
        PromptWin::instance();
        fillGrid();
    }

    void TearDown() override {
        Globals::newscroll = {};
        if (Controlwin::exists())
            delete Controlwin::instance();
        if (PromptWin::exists())
            delete PromptWin::instance();
        Globals::nrs.reset();
        qunsetenv("ZIR_LOG_FILE");
        platform::Dialogs::install(nullptr);
        platform::Clock::install(nullptr);
        Globals::resetToLoadValues();
    }

    // The rundown as the load leaves it: page in column 3, slug in column 4
    // and under RDISLUG, the state and the script id in their columns.
    void fillGrid() {
        CGridSort& g = *win->rundown;
        if (g.Cols() < 21)
            g.setCols(21);
        if (!win->mycoldict || !win->mycoldict->HasKey(QStringLiteral("RDIScriptID"))) {
            win->mycoldict = std::make_shared<CIDictionary<int>>();
            win->mycoldict->setValue(QStringLiteral("RDISLUG"), 4);
            win->mycoldict->setValue(QStringLiteral("RDIAudiosrc"), 9);
            win->mycoldict->setValue(QStringLiteral("RDIState"), 16);
            win->mycoldict->setValue(QStringLiteral("RDIScriptID"), 17);
        }
        g.setRows(0);
        for (const Item& item : kItems) {
            g.setRows(g.Rows() + 1);
            const int r = g.Rows();
            g.setCellText(3, r, QString::fromLatin1(item.page));
            g.setCellText(column("RDISLUG"), r, QString::fromLatin1(item.slug));
            g.setCellText(column("RDIState"), r, QString::fromLatin1(item.state));
            g.setCellText(column("RDIScriptID"), r, QString::fromLatin1(item.scriptId));
        }
    }

    int column(const char* name) const { return win->mycoldict->Value(QLatin1String(name)); }

    // Each row's mark: "on air", "played", "skipped" or "".
    QStringList marks() const {
        QStringList out;
        CGridSort& g = *win->rundown;
        for (int r = 1; r <= g.Rows(); ++r) {
            const auto picture = g.Cell(2, r).Image();
            const QString text = g.CellText(2, r);
            if (text == kOnAir && picture == win->arrow_p)
                out << "on air";
            else if (picture == win->arrowdwn_p && text.isEmpty())
                out << "played";
            else if (picture == win->redx_p)
                out << "skipped";
            else
                out << text;
        }
        return out;
    }

    QStringList log() const {
        QFile file(dir.filePath("log.txt"));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    int logCount(const QString& text) const {
        int n = 0;
        for (const QString& line : log())
            n += line.endsWith(text);
        return n;
    }

    void startAt(int row) {
        win->rundown->Selection().Set(1, row);
        win->startprompting();
        ASSERT_TRUE(Globals::mygoing || Globals::newscroll);
    }

    // The server drops the program's link, and the program finds nobody at
    // its address when it tries to open it again.
    void cutTheLink() {
        const auto id = Globals::nrs->SQLSelectCursor(QStringLiteral("select connection_id() as id"));
        ASSERT_TRUE(id);
        Globals::nrs->Port = [] {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            return int(probe.serverPort());
        }();
        ASSERT_EQ(
            zirtest::rootSql(QStringLiteral("KILL %1").arg(id->Field(QStringLiteral("id")).IntegerValue())),
            QString());
    }

    // The scroll thread switches to the preloaded buffer when it gets there.
    static void switchBuffers() { Globals::currentbuffer = 1 - Globals::currentbuffer; }

    QTemporaryDir dir;
    platform::FakeClock clock;
    platform::ScriptedDialogs dialogs;
    Controlwin* win = nullptr;
};

TEST_F(RundownRun, ForwardStepsPassOverRowsAndStopAtTheEnd) {
    startAt(1);
    EXPECT_EQ(marks(), (QStringList{"on air", "", "", "", "", "", ""}));

    Globals::myframe[1] = QImage();
    win->gonextnrsscript();
    EXPECT_EQ(marks(), (QStringList{"played", "skipped", "skipped", "skipped", "on air", "", ""}));
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_FALSE(Globals::myframe[1].isNull()) << "the next script waits in the idle buffer";
    EXPECT_EQ(Globals::currentbuffer, 0) << "the step leaves the buffer on screen alone";
    EXPECT_EQ(win->curfile_dis->toPlainText(), "Council");
    EXPECT_EQ(win->rundown->Cell(2, 5).LeftIndent(), 25);
    EXPECT_EQ(logCount("Beginning wastetobuffer 1 Slug s5"), 1);
    switchBuffers();

    // The next item's script is not in the database: it is logged and passed.
    Globals::myframe[0] = QImage();
    win->gonextnrsscript();
    EXPECT_EQ(marks(),
              (QStringList{"played", "skipped", "skipped", "skipped", "played", "played", "on air"}));
    EXPECT_EQ(logCount("Error loading script from database Lost"), 1);
    EXPECT_EQ(logCount("Beginning wastetobuffer 0 Slug s7"), 1);
    EXPECT_TRUE(Globals::myrunning);
    switchBuffers();

    win->gonextnrsscript();
    EXPECT_EQ(marks().last(), "played");
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_FALSE(Globals::mygoing);
    EXPECT_EQ(Globals::currow, 7);
    EXPECT_EQ(win->runlistbt2->text(), "Start Prompting");
    EXPECT_EQ(win->Statustext->text(), "Paused");
    EXPECT_EQ(win->Statustext->TextColor(), 0xFF0000u);
    EXPECT_EQ(win->curfile_dis->toPlainText(), "Close") << "the names on display stay";
}

TEST_F(RundownRun, LoopReturnsToTheTop) {
    startAt(7);
    win->LoopBox2->setChecked(true);
    win->gonextnrsscript();
    EXPECT_EQ(marks(), (QStringList{"on air", "", "", "", "", "", "played"}));
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_TRUE(Globals::myrunning);
}

TEST_F(RundownRun, LoopWithNothingLoadableEndsAfterOnePass) {
    startAt(1);
    win->LoopBox2->setChecked(true);
    // Every item loses its script while the first one is on air.
    for (int r = 1; r <= win->rundown->Rows(); ++r)
        win->rundown->setCellText(column("RDIScriptID"), r, QStringLiteral("6"));
    win->gonextnrsscript();
    EXPECT_FALSE(Globals::myrunning);
    const QStringList failed = [&] {
        QStringList out;
        for (const QString& line : log())
            if (line.contains("Error loading script from database "))
                out << line.section("database ", 1);
        return out;
    }();
    // Each loadable row tried once, in row order, ending with the row that
    // was on air; the stated rows are passed over on both passes.
    EXPECT_EQ(failed, (QStringList{"Tease", "Council", "Lost", "Close", "Open"}));
}

TEST_F(RundownRun, PausedStepOnlyFindsTheRowOnAir) {
    startAt(5);
    Globals::myrunning = false;
    Globals::currow = 2;
    win->gonextnrsscript();
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(marks(), (QStringList{"", "", "", "", "on air", "", ""}));
}

TEST_F(RundownRun, JumpsRestartPromptingAtTheNextAndPreviousItem) {
    startAt(1);
    win->jumpnextnrsscript();
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(marks(), (QStringList{"", "", "", "", "on air", "", ""})) << "the restart clears the marks";
    EXPECT_EQ(Globals::currentbuffer, 0);
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(logCount("Beginning wastetobuffer 0 Slug s5"), 1);

    // Back over the stated rows and the item without a script.
    for (int r : {3, 4})
        win->rundown->setCellText(column("RDIState"), r, QString());
    win->jumppreviousnrsscript();
    EXPECT_EQ(Globals::currow, 4);
    win->jumppreviousnrsscript();
    win->jumppreviousnrsscript();
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_EQ(marks(), (QStringList{"on air", "", "", "", "", "", ""}));

    win->jumppreviousnrsscript();
    EXPECT_FALSE(Globals::myrunning) << "there is nothing above the first item";
    EXPECT_EQ(Globals::currow, 0);
    EXPECT_EQ(marks().first(), "played");

    // Two jumps that ended at the top: the next forward jump starts at row 1.
    win->jumppreviousnrsscript();
    EXPECT_EQ(Globals::currow, -1);
    win->jumpnextnrsscript();
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_TRUE(Globals::myrunning);
}

TEST_F(RundownRun, BackwardStepLoadsThePreviousItemIntoTheIdleBuffer) {
    startAt(7);
    Globals::myframe[1] = QImage();
    win->gopreviousnrsscript();
    // The item above has no script in the database: logged and passed.
    EXPECT_EQ(marks(), (QStringList{"", "", "", "", "on air", "played", "played"}));
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(logCount("Error loading script from database Lost"), 1);
    EXPECT_EQ(logCount("Beginning wastetobuffer 1 Slug s5"), 1);
    EXPECT_FALSE(Globals::myframe[1].isNull()) << "the previous script waits in the idle buffer";
    EXPECT_EQ(Globals::currentbuffer, 0);
    EXPECT_EQ(win->curfile_dis->toPlainText(), "Council");
    EXPECT_TRUE(Globals::myrunning);
    switchBuffers();

    // Over the stated rows to the row without a script, which fails as in
    // the forward step, then the first item; nothing above it: the run stops.
    win->gopreviousnrsscript();
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_EQ(marks(), (QStringList{"on air", "played", "skipped", "skipped", "played", "played", "played"}));
    EXPECT_EQ(logCount("Error loading script from database Tease"), 1);
    win->gopreviousnrsscript();
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_EQ(win->Statustext->text(), "Paused");
}

// The program's link dies and the server cannot be reached: the next item
// goes on air as its band with nothing under it, the run goes on, and once
// the server answers again the hand-off after it loads as before.
TEST_F(RundownRun, AnItemTheDatabaseCannotGiveDoesNotEndTheRun) {
    startAt(1);
    win->LoopBox2->setChecked(true);
    const int realPort = Globals::nrs->Port;
    cutTheLink();
    if (HasFatalFailure())
        return;

    Globals::myframe[1] = QImage();
    win->gonextnrsscript();
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(marks(), (QStringList{"played", "skipped", "skipped", "skipped", "on air", "", ""}));
    EXPECT_EQ(logCount("Error loading script from database Council"), 1);
    EXPECT_FALSE(Globals::myframe[1].isNull()) << "the item's band waits in the idle buffer";
    EXPECT_EQ(win->curfile_dis->toPlainText(), "Council");
    switchBuffers();

    Globals::nrs->Port = realPort;
    QThread::msleep(2 * MySQLCommunityServer::kRefusedBackoffMillis);
    win->gonextnrsscript();
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(Globals::currow, 7);
    EXPECT_EQ(logCount("Beginning wastetobuffer 0 Slug s7"), 1);
}

// The operator is told which story went on air empty and why, in one box:
// the stories that follow it while the database is down are counted in it,
// and once the operator has closed it the next one opens a new box. A
// script that is simply not there is no news for the operator.
TEST_F(RundownRun, StoriesTheDatabaseCannotGiveAreNamedInOneBox) {
    dialogs.keepBoxesOpen = true;
    startAt(1);
    win->LoopBox2->setChecked(true);
    win->gonextnrsscript(); // Council
    switchBuffers();
    win->gonextnrsscript(); // Lost is not in the database: Close
    switchBuffers();
    EXPECT_EQ(logCount("Error loading script from database Lost"), 1);
    EXPECT_TRUE(dialogs.boxes.empty()) << "a missing script is not the database's failure";
    cutTheLink();
    if (HasFatalFailure())
        return;

    // Round the loop: Open and Council go on air empty, never read.
    for (const char* story : {"Open", "Council"}) {
        win->gonextnrsscript();
        EXPECT_TRUE(Globals::myrunning);
        EXPECT_EQ(win->curfile_dis->toPlainText(), story);
        switchBuffers();
    }
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    const auto box = dialogs.boxes[0];
    EXPECT_TRUE(box->text.startsWith(
        QStringLiteral("\"Open\" went on air empty: the newsroom database could not give its script (")))
        << box->text.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->text.contains("1 more stories could not be read"); }, 5000))
        << box->text.toStdString();
    EXPECT_EQ(logCount("Story not read from the database (1 since the message): Council"), 1);

    box->open = false;
    win->gonextnrsscript();
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_TRUE(dialogs.boxes[1]->text.startsWith("\"Lost\" went on air empty"))
        << dialogs.boxes[1]->text.toStdString();
}

TEST_F(RundownRun, AStartTheDatabaseCannotGiveStopsTheRunAndSaysWhy) {
    startAt(1);
    cutTheLink();
    if (HasFatalFailure())
        return;
    win->rundown->Selection().Set(1, 5);
    win->startprompting();
    EXPECT_FALSE(Globals::myrunning);
    ASSERT_EQ(dialogs.messages.size(), 1u) << "one message for the whole start";
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        "The run stopped: the newsroom database could not give the script of \"Council\" ("))
        << dialogs.messages[0].toStdString();
    // The start went on to the rows below and none loaded: the cue still
    // points at the story asked for, and nothing is named as on air.
    EXPECT_EQ(win->rundown->Selection().FirstSelectedRow(), 5);
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(win->curfile_dis->toPlainText(), "");
    EXPECT_EQ(marks(), (QStringList{"", "", "", "", "", "", ""}));
}

// While the link is down, an item whose script id says it has none is passed
// over as when the link is up: it is not blamed on the database, and the box
// names the next story that really could not be read.
TEST_F(RundownRun, AnItemWithoutAScriptIsNoFailureOfTheDatabase) {
    dialogs.keepBoxesOpen = true;
    startAt(1);
    win->rundown->setCellText(column("RDIScriptID"), 5, QStringLiteral("0"));
    cutTheLink();
    if (HasFatalFailure())
        return;
    win->gonextnrsscript();
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(marks(), (QStringList{"played", "skipped", "skipped", "skipped", "played", "on air", ""}));
    EXPECT_EQ(logCount("Error loading script from database Council"), 1);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0]->text.startsWith("\"Lost\" went on air empty"))
        << dialogs.boxes[0]->text.toStdString();
    EXPECT_EQ(win->curfile_dis->toPlainText(), "Lost");
}

// The scroll thread's hand-off, on a fiber of its own as in a run.
struct HandOff : platform::CoopThread {
    explicit HandOff(Controlwin& w) : w(w) {}
    ~HandOff() override { Kill(); }
    void Event_Run() override { w.gonextnrsscript(); }
    Controlwin& w;
};

// A rundown load that comes while a hand-off looks through the grid (it
// yields between rows) empties the grid and fills it again. The hand-off
// must go on with the whole rundown, not with the rows filled so far: with
// fewer rows than the row on air it would take the rundown as played to its
// end and stop the run.
TEST_F(RundownRun, AHandOffOvertakenByARundownLoadGoesOnWithTheWholeRundown) {
    Globals::nrs = zirtest::scriptuserConnection();
    ASSERT_TRUE(Globals::nrs->Connect()) << Globals::nrs->ErrorMessage().toStdString();
    win->myrdparentid = QStringLiteral("100");
    win->refreshrd();
    ASSERT_EQ(win->rundown->Rows(), 7);
    startAt(5); // Weather
    HandOff handOff(*win);
    handOff.Run();
    platform::yieldNow(); // the hand-off looks at the first row and yields
    ASSERT_TRUE(handOff.isRunning());
    win->refreshrd();
    for (int pass = 0; handOff.isRunning() && pass < 10000; ++pass)
        platform::yieldNow();
    EXPECT_FALSE(handOff.isRunning());
    EXPECT_TRUE(Globals::myrunning) << "the hand-off ended the run";
    EXPECT_EQ(Globals::currow, 6);
    EXPECT_EQ(win->curfile_dis->toPlainText(), QStringLiteral("Q&A with the mayor"));
}

TEST_F(RundownRun, StarKeyStepsInTheNewsroomTypes) {
    startAt(1);
    Globals::mykeydown(QStringLiteral("*"));
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(marks()[4], "on air");
    EXPECT_TRUE(Globals::nextcued) << "the hand-off of the picture on air would step over it";
}

TEST_F(RundownRun, StartsThatFailPassOverBreakAndSkipRows) {
    // Back from Council over the SKIP and the BREAK: the jump lands on the
    // item without a script, and its failed start goes on below it.
    startAt(5);
    win->jumppreviousnrsscript();
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(marks(), (QStringList{"", "", "", "", "on air", "", ""}));
    EXPECT_EQ(logCount("Slug s2"), 0) << "the BREAK item went on air";
    EXPECT_EQ(logCount("Slug s3"), 0) << "the SKIP item went on air";
    EXPECT_EQ(logCount("Beginning wastetobuffer 0 Slug s5"), 2);
    EXPECT_TRUE(Globals::myrunning);

    // The operator starts at the item without a script.
    startAt(2);
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(win->curfile_dis->toPlainText(), "Council");

    // Nothing but stated rows below a failed start: no row goes on air.
    win->rundown->setCellText(column("RDIState"), 5, QStringLiteral("SKIP"));
    win->rundown->setCellText(column("RDIState"), 6, QStringLiteral("BREAK"));
    win->rundown->setCellText(column("RDIState"), 7, QStringLiteral("SKIP"));
    win->rundown->Selection().Set(1, 2);
    win->startprompting();
    EXPECT_EQ(marks(), (QStringList{"", "", "", "", "", "", ""}));
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_EQ(logCount("Beginning wastetobuffer 0 Slug s5"), 3) << "Council was held off air this time";
}

} // namespace
