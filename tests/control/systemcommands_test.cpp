// SYSTEM lines from the relay server: loading another rundown with its
// popups, cueing an item on air paused, starting and pausing the prompter.
#include "controlwin_fixture.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroomdb.h"
#include "platform/dialogs.h"
#include "prompter/myscroll.h"
#include "prompter/promptwin.h"
#include "widgets/cgridsort.h"
#include "widgets/label.h"
#include "widgets/popupmenu.h"

namespace {

const QString kFailed =
    QStringLiteral("Error: Exception on command from server.  Your rundown may be out of sync.");

class SystemCommands : public ControlwinTest {
protected:
    void SetUp() override {
        zirtest::requireTestServer();
        ControlwinTest::SetUp();
        platform::Dialogs::install(&dialogs);
        Globals::systemtype = QStringLiteral("ZIR NCS");
        Globals::allowsyscntrl = true;
        Globals::SysID = QStringLiteral("Studio1");
        database = zirtest::privateDatabaseName(QStringLiteral("relaysystem"));
        ASSERT_EQ(zirtest::makeNewsroomCopy(database), QString());
        Globals::nrs = zirtest::rootConnection(database);
        ASSERT_TRUE(Globals::nrs->Connect());
        Globals::isdbconnected = true;
        win->dordmfolderlist();
        grid = win->rundown;
    }
    void TearDown() override {
        // The run's thread and the prompter go before the window they use.
        Globals::newscroll = {};
        ControlwinTest::TearDown();
        if (PromptWin::exists())
            delete PromptWin::instance();
        platform::Dialogs::install(nullptr);
        // The prompter buffers go back to the picture pool while it exists.
        Globals::resetToLoadValues();
        zirtest::rootSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(database));
    }
    void run(const QByteArray& lines) { relayReceive(lines); }
    QStringList ids() const {
        QStringList texts;
        for (int r = 1; r <= grid->Rows(); ++r)
            texts << grid->CellText(1, r);
        return texts;
    }

    QString database;
    platform::ScriptedDialogs dialogs;
    CGridSort* grid = nullptr;
};

TEST_F(SystemCommands, LoadRundownShowsTheRundownAndSetsThePopups) {
    run("SYSTEM\tstudio1\tLoadRundown\t200\t20\t21\n");
    EXPECT_EQ(win->myrdparentid, QStringLiteral("200"));
    EXPECT_EQ(ids(), (QStringList{"M-1", "M-2"}));
    EXPECT_EQ(win->RDMpop->Text(), QStringLiteral("Sport"));
    EXPECT_EQ(win->rdspop->Text(), QStringLiteral("Weekend"));
    EXPECT_EQ(win->rdpop->Text(), QStringLiteral("Match Day"));
    EXPECT_FALSE(Globals::systemchoosing);

    // Folder ids that match no popup row: the grid shows the rundown and
    // the folder popups stay as they were.
    run("SYSTEM\tStudio1\tLoadRundown\t101\t98\t99\n");
    EXPECT_EQ(ids(), (QStringList{"L-1", "L-B", "L-2"}));
    EXPECT_EQ(win->RDMpop->Text(), QStringLiteral("Sport"));
    EXPECT_EQ(win->rdspop->Text(), QStringLiteral("Weekend"));
    EXPECT_TRUE(dialogs.messages.empty());

    // A rundown id that is no number never reaches a statement as text.
    run("SYSTEM\tStudio1\tLoadRundown\t0 or 1=1\t10\t11\n");
    for (const char* id : {"I-101", "L-1", "M-1"})
        EXPECT_FALSE(ids().contains(QLatin1String(id))) << id;
}

TEST_F(SystemCommands, NothingHappensForAnotherSystemOrWithoutControl) {
    // Filling the folder popups showed the first rundown.
    ASSERT_EQ(win->myrdparentid, QStringLiteral("100"));
    const QStringList shown = ids();
    run("SYSTEM\tStudio2\tLoadRundown\t200\t20\t21\n");
    Globals::allowsyscntrl = false;
    run("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\nSYSTEM\tStudio1\tStartPrompter\n");
    EXPECT_EQ(win->myrdparentid, QStringLiteral("100"));
    EXPECT_EQ(ids(), shown);
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(SystemCommands, AFailingPopupHandlerLeavesTheRundownPopupAlive) {
    // The sub-folder list cannot be read, so the master popup's handler
    // fails and reports it itself; the command goes on.
    ASSERT_EQ(zirtest::rootSql(QStringLiteral("RENAME TABLE rundowns_sfolders TO gone"), database),
              QString());
    run("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\n");
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(Globals::systemchoosing);
    EXPECT_EQ(ids(), (QStringList{"M-1", "M-2"}));
}

TEST_F(SystemCommands, GoItemPutsTheItemOnAirPaused) {
    run("SYSTEM\tStudio1\tLoadRundown\t100\t10\t11\n");
    ASSERT_EQ(grid->CellText(1, 5), QStringLiteral("I-105"));
    // Another rundown's item: nothing, although script 1003 is in the grid.
    run("SYSTEM\tStudio1\tGoItem\t101\t1003\n");
    EXPECT_EQ(grid->Selection().RowCount(), 0);
    EXPECT_FALSE(Globals::myrunning);

    run("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
    EXPECT_EQ(grid->Selection().FirstSelectedRow(), 5);
    EXPECT_EQ(Globals::currow, 5);
    EXPECT_EQ(grid->CellText(2, 5), QStringLiteral("•"));
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_EQ(win->Statustext->text(), QStringLiteral("Paused"));

    // PausePrompter lets it run; StartPrompter starts at the selected row.
    run("SYSTEM\tStudio1\tPausePrompter\n");
    EXPECT_TRUE(Globals::myrunning);
    grid->Selection().Clear();
    run("SYSTEM\tStudio1\tStartPrompter\n");
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(grid->CellText(2, 1), QStringLiteral("•"));
    EXPECT_TRUE(dialogs.messages.empty());
}

// An item whose script is gone, with nothing loadable below it: nothing goes
// on air, and the status says so instead of "Running" over an empty screen.
TEST_F(SystemCommands, GoItemOnAnItemThatDoesNotLoadEndsStopped) {
    run("SYSTEM\tStudio1\tLoadRundown\t100\t10\t11\n");
    ASSERT_EQ(grid->CellText(1, 6), QStringLiteral("I-106"));
    ASSERT_EQ(zirtest::rootSql(QStringLiteral("DELETE FROM scripts_t WHERE ScriptID=1004"), database),
              QString());
    run("SYSTEM\tStudio1\tGoItem\t100\t1004\n");
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_EQ(win->Statustext->text(), QStringLiteral("Stopped"));
    EXPECT_NE(win->Statustext->TextColor(), 0x00FF00u);
    for (int r = 1; r <= grid->Rows(); ++r)
        EXPECT_NE(grid->CellText(2, r), QStringLiteral("\u2022")) << "row " << r;
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
