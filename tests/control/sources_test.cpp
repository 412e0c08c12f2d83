// The system type on the control window, the folder chooser of "Standard"
// and the root, day and time folders of "Folder".
#include "sourcesfixture.h"

#include "control/fn.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/popupmenu.h"

using zirtest::SourcesTest;

namespace {

// Reads the entries of a popup by index, from 0 up to ListCount(), so a whole popup can be
// compared in order; an empty popup gives an empty list.
QStringList rows(const PopupMenu* popup) {
    QStringList out;
    for (int i = 0; i < popup->ListCount(); ++i)
        out << popup->List(i);
    return out;
}

class SystemDisplayTest : public SourcesTest {
protected:
    // Each flag pairs two controls (chooser button and folder display, day and time popups, filter
    // popup and its label) and is true only when neither of the two is hidden.
    struct Look {
        int page;
        bool chooser, popups, filter;
    };
    Look look() const {
        return {win->PagePanel1->Value(), !win->choosedir_bt->isHidden() && !win->curdirdis->isHidden(),
                !win->Daypop->isHidden() && !win->timepop->isHidden(),
                !win->EdFilterPop->isHidden() && !win->edfilterlabel->isHidden()};
    }
};

} // namespace

// The cases run in order on one window. Type names match without regard to case, and the newsroom
// types expect the same popups and filter flags as "dataBASE" before them, so reordering the cases
// would change what they expect.
TEST_F(SystemDisplayTest, ShowsThePageAndSourceControlsOfEachType) {
    struct Case {
        const char* type;
        Look expected;
    };
    const Look standard{0, true, false, false};
    for (const Case& c :
         {Case{"STANDARD", standard}, Case{"standard", standard}, Case{"Folder", {0, false, true, false}},
          Case{"dataBASE", {0, false, true, true}}, Case{"VUD Ired", {1, false, true, true}},
          Case{"zir ncs", {1, false, true, true}}, Case{"Teletype", {1, false, true, true}}}) {
        SCOPED_TRACE(c.type);
        Globals::systemtype = QString::fromLatin1(c.type);
        // Every case starts from the same existing root folder.
        Globals::rootfolder = scratch.path();
        win->setsystemdisplay();
        const Look got = look();
        EXPECT_EQ(got.page, c.expected.page);
        EXPECT_EQ(got.chooser, c.expected.chooser);
        EXPECT_EQ(got.popups, c.expected.popups);
        EXPECT_EQ(got.filter, c.expected.filter)
            << "newsroom and unknown types leave the controls as they were";
    }
}

// The busy check comes right after refreshdir with no drain, so a scan that has only been started
// still counts as busy.
TEST_F(SystemDisplayTest, TheDatabaseTypeStartsNoFolderScan) {
    make("a.txt");
    Globals::systemtype = QStringLiteral("database");
    win->refreshdir();
    EXPECT_FALSE(myrefresh::busy());
    Globals::systemtype = QStringLiteral("Folder");
    win->refreshdir();
    EXPECT_TRUE(myrefresh::busy()) << "every other type scans the folder";
}

// The first folder is watched and a.txt is put in the order; c.txt is then made and the list
// refreshed, so before the chooser runs, the list shows only c.txt.
TEST_F(SourcesTest, TheChooserMakesTheFolderTheSourceAndWatchesIt) {
    make("first/a.txt");
    make("second/a.txt");
    make("second/b.txt");
    Globals::fwatch = std::make_shared<fn>();
    Globals::fwatch->Subscribe(path("first"));
    Globals::curdir = path("first");
    win->refreshdir();
    drain();
    win->dirlist->setListIndex(0);
    win->addtoend(); // a.txt of the first folder now stands in the order
    make("first/c.txt");
    win->refreshdir();
    drain();
    ASSERT_EQ(listed(), QStringList{"c.txt"});

    // The scripted dialogs hand this path to the folder dialog the button opens.
    dialogs.files.push_back(path("second"));
    win->choosedir_bt->click();
    // The count is read before drain, while the new pass has not yet filled the list.
    EXPECT_EQ(win->dirlist->ListCount(), 0) << "emptied at once, filled by the pass";
    drain();
    const QString chosen = QDir(path("second")).absolutePath();
    EXPECT_EQ(Globals::curdir, chosen);
    EXPECT_EQ(win->curdirdis->text(), chosen);
    EXPECT_EQ(EasyPrefs::GetPrefString("Script Folder", ""), chosen);
    EXPECT_EQ(Globals::fwatch->directories(), QStringList{chosen});
    EXPECT_EQ(win->choosedir_bt->text(), QStringLiteral("Source Directory"));
    EXPECT_EQ(listed(), QStringList{"b.txt"}) << "a.txt stands in the order and is not offered again";
    // c.txt belonged to the old folder, so its name must not stay in the file list after the
    // switch.
    EXPECT_FALSE(Globals::filelist->HasKey("c.txt"));
}

// No folder is queued for the dialog, so the chooser gets no answer and the source, list, button
// text and scan state are all expected to stay as they were.
TEST_F(SourcesTest, CancellingTheChooserChangesNothing) {
    win->dirlist->AddRow({"kept.txt"});
    const QString before = Globals::curdir;
    win->choosedir_bt->click();
    EXPECT_EQ(Globals::curdir, before);
    EXPECT_EQ(listed(), QStringList{"kept.txt"});
    EXPECT_EQ(win->choosedir_bt->text(), QStringLiteral("Choose Source Directory"));
    EXPECT_FALSE(myrefresh::busy());
}

namespace {

class FolderTypeTest : public SourcesTest {
protected:
    // The root path is set but not created; each test builds its own tree under it with make.
    void SetUp() override {
        SourcesTest::SetUp();
        Globals::systemtype = QStringLiteral("Folder");
        Globals::rootfolder = path("root");
    }
};

} // namespace

// Loose files at the root and day levels are not folders and must not appear in either popup. The
// first day and its first time folder are chosen, and curdir becomes that folder's absolute path.
TEST_F(FolderTypeTest, ListsTheFirstTimeFolderOfTheFirstDay) {
    for (const char* name : {"root/Mon/0600/a.txt", "root/Mon/1200/b.txt", "root/Mon/loose.txt",
                             "root/Tue/0600/c.txt", "root/notes.txt"})
        make(QString::fromLatin1(name));
    win->setsystemdisplay();
    drain();
    EXPECT_EQ(rows(win->Daypop), (QStringList{"Mon", "Tue"}));
    EXPECT_EQ(rows(win->timepop), (QStringList{"0600", "1200"}));
    EXPECT_EQ(win->Daypop->Text(), QStringLiteral("Mon"));
    EXPECT_EQ(win->timepop->Text(), QStringLiteral("0600"));
    EXPECT_EQ(Globals::curdir, QDir(path("root/Mon/0600")).absolutePath());
    EXPECT_EQ(listed(), QStringList{"a.txt"});
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(FolderTypeTest, FoldersComeInNameOrderWithoutRegardToCase) {
    // A trailing slash makes only a folder. Case-insensitive order puts "B2" between "b" and "C".
    for (const char* name : {"root/b/", "root/C/", "root/a/", "root/B2/"})
        make(QString::fromLatin1(name));
    win->scanroot();
    EXPECT_EQ(rows(win->Daypop), (QStringList{"a", "b", "B2", "C"}));
}

TEST_F(FolderTypeTest, ChoosingATimeFolderListsItsScriptsAgainEvenWithKnownNames) {
    for (const char* name : {"root/Mon/0600/a.txt", "root/Mon/0600/b.txt", "root/Tue/0900/a.txt"})
        make(QString::fromLatin1(name));
    win->setsystemdisplay();
    drain();
    win->dirlist->setListIndex(1);
    // Row 1 of Mon/0600 is b.txt; a.txt stays in the list and out of the order.
    win->addtoend(); // b.txt into the order
    win->Daypop->setListIndex(1);
    drain();
    EXPECT_EQ(win->timepop->Text(), QStringLiteral("0900"));
    EXPECT_EQ(Globals::curdir, QDir(path("root/Tue/0900")).absolutePath());
    EXPECT_EQ(listed(), QStringList{"a.txt"}) << "a name listed in the old folder is listed again";
}

// Sun sorts after Mon, so index 1 chooses the day that holds no time folders.
TEST_F(FolderTypeTest, ADayWithoutTimeFoldersKeepsTheSource) {
    make("root/Mon/0600/a.txt");
    make("root/Sun/");
    win->setsystemdisplay();
    drain();
    const QString before = Globals::curdir;
    win->Daypop->setListIndex(1);
    drain();
    EXPECT_EQ(win->timepop->ListCount(), 0);
    EXPECT_EQ(Globals::curdir, before);
    EXPECT_EQ(listed(), QStringList{"a.txt"});
}

// With no drain, only the synchronous effects are checked: no day folders are found, the
// hand-added time row is kept, and curdir keeps the fixture's scratch path.
TEST_F(FolderTypeTest, ARootWithOnlyFilesLeavesEverythingElse) {
    make("root/x.txt");
    win->timepop->AddRow("keep");
    win->setsystemdisplay();
    EXPECT_EQ(win->Daypop->ListCount(), 0);
    EXPECT_EQ(rows(win->timepop), QStringList{"keep"});
    EXPECT_EQ(Globals::curdir, scratch.path());
}

TEST_F(FolderTypeTest, MissingFoldersAreReported) {
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<QString> messages;
    };
    // The "missing root" case names a root that was never made, and it expects no message at all,
    // unlike a missing script folder.
    const std::vector<Case> cases{
        {"no root",
         [] {
             Globals::rootfolder.clear();
             Controlwin::instance()->scanroot();
         },
         {"Root Script folder is not defined."}},
        {"missing root", [] { Controlwin::instance()->scanroot(); }, {}},
        {"no root for a day",
         [] {
             Globals::rootfolder.clear();
             Controlwin::instance()->scanday("Mon");
         },
         {"Root Script folder is not defined."}},
        {"nil folder", [] { Controlwin::instance()->scanfolder(QString()); }, {"Bad path to scripts. NIL"}},
        {"missing folder",
         [this] { Controlwin::instance()->scanfolder(path("nowhere")); },
         {"Bad path to scripts. Folder doesn't exist."}},
    };
    // Messages, root and curdir are reset before each case, so every check sees only what that one
    // call did; none of them may move curdir or start a scan.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        Globals::rootfolder = path("root");
        Globals::curdir = scratch.path();
        c.act();
        EXPECT_EQ(dialogs.messages, c.messages);
        EXPECT_EQ(Globals::curdir, scratch.path());
        EXPECT_FALSE(myrefresh::busy());
    }
}
