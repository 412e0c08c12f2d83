// The "Database" system type against the sample newsroom: script folder
// popups, the source list, the editorial-level filter.
#include "newsroomfixture.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/popupmenu.h"

namespace {

// Fixture for the sample newsroom. After the base setup runs, it sets the system type to
// "Database", so every window call in these tests takes the database branches.
class DatabaseSource : public NewsroomTest {
protected:
    void SetUp() override {
        NewsroomTest::SetUp();
        // This is set after NewsroomTest::SetUp has finished, so the type is in force for the
        // whole test body.
        Globals::systemtype = QStringLiteral("Database");
    }
    // Reads one column of the source list from top to bottom. Column 0 holds the shown script
    // names and column 1 the script ids, which the tests pair row by row.
    QStringList listed(int column = 0) const {
        QStringList out;
        for (int r = 0; r < win->dirlist->ListCount(); ++r)
            out << win->dirlist->Cell(r, column);
        return out;
    }
};

TEST_F(DatabaseSource, SystemDisplayListsFoldersScriptsAndLevels) {
    win->setsystemdisplay();
    // Gtest builds the streamed text only when the expectation fails, so front() is called only
    // when at least one message was recorded.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
    EXPECT_EQ(rows(win->Daypop), QStringList({"Today &amp; Tomorrow", "Archive"}));
    EXPECT_EQ(rows(win->timepop), QStringList({"Early", "Late"}));
    EXPECT_EQ(win->mfolderid->text(), "1");
    EXPECT_EQ(win->sfolderid->text(), "1");
    // Rows come in name order, not id order: ids 1002, 1001, 1005, 1004 in column 1 pair with
    // these names. The stored "&amp;" is listed as it is.
    EXPECT_EQ(listed(), QStringList({"Council vote", "Fire at the docks", QString::fromUtf8("Grüße aus Köln"),
                                     "Q&amp;A with the mayor"}));
    EXPECT_EQ(listed(1), QStringList({"1002", "1001", "1005", "1004"}));
    EXPECT_TRUE(win->dirdict->HasKey("1005"));
    // The levels are listed with tags 0, 1 and 2, where tag 0 is "Show All". After a rebuild none
    // of them is chosen yet.
    EXPECT_EQ(rows(win->EdFilterPop), QStringList({"Show All", "Draft", "Approved"}));
    EXPECT_EQ(tags(win->EdFilterPop), QStringList({"0", "1", "2"}));
    EXPECT_EQ(win->EdFilterPop->ListIndex(), -1);
    // The rundown popups are filled as well, but nothing is loaded outside the newsroom types.
    EXPECT_EQ(win->RDMpop->ListCount(), 3);
    EXPECT_EQ(win->rdspop->ListCount(), 0);
    EXPECT_EQ(win->rundown->Rows(), 0);
}

TEST_F(DatabaseSource, FilterAndFolderChoicesRelistTheSources) {
    win->setsystemdisplay();
    // Choosing index 2 ("Approved") relists the folder with only its two scripts at that level.
    win->EdFilterPop->setListIndex(2);
    EXPECT_EQ(listed(), QStringList({"Fire at the docks", "Q&amp;A with the mayor"}));
    // The level in force survives a folder change and a rebuild of the levels.
    win->timepop->setListIndex(1);
    // With the level still at Approved, the second sub folder lists only "Weather", so the filter
    // outlives the folder change.
    EXPECT_EQ(listed(), QStringList({"Weather"}));
    win->setsystemdisplay();
    // The rebuild brings back the first sub folder's approved scripts, so the chosen level
    // survived setsystemdisplay.
    EXPECT_EQ(listed(), QStringList({"Fire at the docks", "Q&amp;A with the mayor"}));

    // Choosing the level already in force changes nothing.
    win->dirlist->RemoveRow(0);
    // The row removed by hand stays gone: choosing the index already in force does not relist.
    win->EdFilterPop->setListIndex(2);
    EXPECT_EQ(listed(), QStringList({"Q&amp;A with the mayor"}));
    win->EdFilterPop->setListIndex(0);
    // Index 0, "Show All", brings every script of the folder back again.
    EXPECT_EQ(listed().size(), 4);

    win->Daypop->setListIndex(1);
    // The Archive day has a single sub folder, "Old", which holds two scripts.
    EXPECT_EQ(rows(win->timepop), QStringList({"Old"}));
    EXPECT_EQ(listed(), QStringList({"Match report", "Old story"}));
}

TEST_F(DatabaseSource, ScriptsInTheOrderOrAlreadyListedAreNotListedAgain) {
    win->setsystemdisplay();
    // Marks id 1001 as already in the prompting order, so refreshdir leaves it out of the source
    // list.
    win->rundict->setValue("1001", "true");
    win->dirdict->Clear();
    win->dirlist->DeleteAllRows();
    win->refreshdir();
    EXPECT_EQ(listed(1), QStringList({"1002", "1005", "1004"}));
    // A second refresh without clearing adds nothing, because ids already in dirdict are skipped.
    win->refreshdir();
    EXPECT_EQ(listed(1), QStringList({"1002", "1005", "1004"}));
}

TEST_F(DatabaseSource, BadFolderIdsAndNoConnection) {
    win->setsystemdisplay();
    const QStringList before = listed();
    // A folder id that is not a plain number is refused with exactly one message naming it, and
    // the listing stays as it was.
    win->scandbfolder(QStringLiteral("1 OR 1=1"), QStringLiteral("1"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "Error: Not a valid id: 1 OR 1=1");
    EXPECT_EQ(listed(), before);

    // Marked as disconnected and pointed at port 1, so the reconnect attempt fails and refreshdir
    // lists nothing.
    Globals::isdbconnected = false;
    Globals::mysqlport = 1;
    win->dirlist->DeleteAllRows();
    win->dirdict->Clear();
    win->refreshdir();
    EXPECT_TRUE(listed().isEmpty());
    win->setsystemdisplay(); // rebuilds the levels; the connect itself fails on a closed port
    // Without a connection, only the fixed "Show All" entry is left among the levels.
    EXPECT_EQ(rows(win->EdFilterPop), QStringList({"Show All"}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(dialogs.messages[1].startsWith("Startup Connect Error"));
}

TEST_F(DatabaseSource, AFailedSubFolderReadIsReportedAndTheProgramRunsOn) {
    // Works on a private copy of the newsroom without the sub folder table, so the main folder
    // read succeeds and the sub folder read fails.
    const QString copy = zirtest::privateDatabaseName(QStringLiteral("nrs_nosub"));
    ASSERT_EQ(zirtest::makeNewsroomCopy(copy), "");
    ASSERT_EQ(zirtest::rootSql(QStringLiteral("DROP TABLE Scripts_SFolders"), copy), "");
    Globals::nrs = zirtest::rootConnection(copy);
    ASSERT_TRUE(Globals::nrs->Connect());
    Globals::isdbconnected = true;
    // The day popup is filled, then the failing sub folder read leaves the time popup empty. It
    // gives one "Unhandled Error" message ending in "No record set", and the call returns
    // normally.
    win->domfolderlist();
    EXPECT_EQ(rows(win->Daypop).size(), 2);
    EXPECT_EQ(win->timepop->ListCount(), 0);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith("Unhandled Error"));
    EXPECT_TRUE(dialogs.messages[0].endsWith("No record set"));
    // The next choice works as before.
    win->timepop->AddRow(QStringLiteral("Early"));
    win->timepop->setRowTag(0, QStringLiteral("1"));
    win->timepop->setListIndex(0);
    EXPECT_EQ(listed().size(), 4);
    // The connection is released first, then the private copy is dropped.
    Globals::nrs.reset();
    zirtest::rootSql(QStringLiteral("DROP DATABASE `%1`").arg(copy));
}

} // namespace
