// The folder-scan pass: what it lists, that it lists each script once, and
// how passes that overlap or outlive their folder behave.
#include "sourcesfixture.h"

#include "control/emptysourcelist.h"

#include <QRegularExpression>

using zirtest::SourcesTest;

namespace {

class FolderScanTest : public SourcesTest {
protected:
    // A pass is only requested by refreshdir and lists nothing until the threads run, so the drain
    // lets the whole pass finish before the test looks at the list.
    void refresh() {
        win->refreshdir();
        drain();
    }
};

} // namespace

// Of the ten names only five are expected: .h.txt with its leading dot, the folder sub/, the list
// file l.pmt, n.doc and the bare COUNTER are left out, and the rest come back sorted by name.
TEST_F(FolderScanTest, ListsOnlyScriptFilesInNameOrder) {
    for (const char* name :
         {"z.zsc", "a.txt", "m.rtf", "counter.txt", ".h.txt", "sub/", "l.pmt", "n.doc", "COUNTER", "notes"})
        make(QString::fromLatin1(name));
    refresh();
    EXPECT_EQ(listed(), (QStringList{"a.txt", "counter.txt", "m.rtf", "notes", "z.zsc"}))
        << "a whole name \"counter\" is skipped, a name without extension is plain text";
    EXPECT_FALSE(Globals::isrefreshing);
    // The file list answers for a.txt under the upper-case A.TXT, while later tests ask in lower
    // case, so these lookups do not depend on case.
    EXPECT_TRUE(Globals::filelist->HasKey("A.TXT"));
    const QStringList log = logLines();
    // Each logged line carries the types found for one item; exactly one of them pairs text/plain
    // with text/promptlist.
    EXPECT_TRUE(log.filter("text/plain text/promptlist").size() == 1) << log.join('\n').toStdString();
    EXPECT_EQ(log.filter(QRegularExpression("text/plain $")).size(), 1) << "n.doc has no type";
}

TEST_F(FolderScanTest, ListsNothingWhileNoPassRan) {
    make("a.txt");
    win->refreshdir();
    EXPECT_EQ(win->dirlist->ListCount(), 0) << "the pass runs when the threads next run";
    drain();
    EXPECT_EQ(listed(), QStringList{"a.txt"});
}

TEST_F(FolderScanTest, RefreshAddsOnlyNewFilesAndNeverAScriptInTheOrder) {
    make("a.txt");
    make("b.txt");
    refresh();
    win->dirlist->setListIndex(0);
    win->addtorundown();
    ASSERT_EQ(zirtest::column(win->rundownlist, 1), QStringList{"a.txt"});
    make("c.txt");
    refresh();
    // a.txt left the source list when it went into the order, and the later pass does not bring it
    // back; only the new c.txt joins, after b.txt.
    EXPECT_EQ(listed(), (QStringList{"b.txt", "c.txt"}));
    refresh();
    EXPECT_EQ(listed(), (QStringList{"b.txt", "c.txt"})) << "nothing is listed twice";
}

TEST_F(FolderScanTest, APassThatAddsNothingLeavesTheOrderAlone) {
    make("a.txt");
    refresh();
    win->dirlist->AddRow({"zz-by-hand"});
    win->dirlist->AddRow({"aa-by-hand"});
    refresh();
    // The hand-made rows keep the order they were added in, zz before aa, so a pass that adds no
    // file does not sort the list.
    EXPECT_EQ(listed(), (QStringList{"a.txt", "zz-by-hand", "aa-by-hand"}));
}

TEST_F(FolderScanTest, AFileDeletedBeforeItsTurnIsForgottenButKeepsItsRow) {
    make("a.txt");
    make("b.txt");
    refresh();
    make("c.txt");
    // The folder is read once per pass; files removed after that are still
    // visited as items that no longer exist.
    win->refreshdir();
    platform::runDueThreads(); // folder read, a.txt looked at
    ASSERT_TRUE(QFile::remove(path("b.txt")));
    ASSERT_TRUE(QFile::remove(path("c.txt")));
    drain();
    EXPECT_EQ(listed(), (QStringList{"a.txt", "b.txt"})) << "the pass never removes rows";
    // b.txt keeps its row, yet drops out of the file list once the pass reaches it and finds it
    // gone.
    EXPECT_FALSE(Globals::filelist->HasKey("b.txt"));
    EXPECT_FALSE(Globals::filelist->HasKey("c.txt")) << "a new file gone before its turn is not listed";
    EXPECT_TRUE(Globals::filelist->HasKey("a.txt"));
}

TEST_F(FolderScanTest, ARefreshAskedForDuringAPassRunsOnceAfterIt) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        make(QString::fromLatin1(name));
    win->refreshdir();
    platform::runDueThreads(); // first item listed, the pass yields
    ASSERT_TRUE(Globals::isrefreshing);
    make("d.txt"); // after the running pass read the folder
    // This request arrives while isrefreshing is still up; after the drain, d.txt is listed too
    // and the flag is down.
    win->refreshdir();
    drain();
    EXPECT_EQ(listed(), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    EXPECT_FALSE(Globals::isrefreshing);
}

// Each pass over a missing folder adds one message, and the guard is lowered after each, so the
// second pass is not shut out by the first.
TEST_F(FolderScanTest, AMissingFolderIsReportedOnEveryPassAndTheGuardComesDown) {
    Globals::curdir = path("gone");
    refresh();
    refresh();
    EXPECT_EQ(dialogs.messages,
              (std::vector<QString>{"Cannot find the source directory. Please choose another",
                                    "Cannot find the source directory. Please choose another"}));
    EXPECT_FALSE(Globals::isrefreshing);
    // With no folder chosen a pass still runs, but it adds no message.
    Globals::curdir.clear();
    refresh();
    EXPECT_EQ(dialogs.messages.size(), 2u) << "no folder at all is no error";
}

TEST_F(FolderScanTest, APassOverAFolderNoLongerChosenAddsNothingToTheNewList) {
    for (const char* name : {"old/a.txt", "old/b.txt", "old/c.txt", "new/x.txt"})
        make(QString::fromLatin1(name));
    Globals::curdir = path("old");
    win->refreshdir();
    platform::runDueThreads(); // a.txt listed
    // The operator chooses another folder while the pass is on its way.
    ::control::emptySourceList(*win->dirlist);
    // The pass over old is still pending here; after the drain, none of its remaining files may
    // show up in the list for new.
    win->scanfolder(path("new"));
    drain();
    EXPECT_EQ(listed(), QStringList{"x.txt"});
    EXPECT_FALSE(Globals::filelist->HasKey("b.txt"));
}

TEST_F(FolderScanTest, EmptyingTheListForAnotherFolderKeepsTheOrdersNames) {
    make("a.txt");
    make("b.txt");
    refresh();
    win->dirlist->setListIndex(0);
    win->addtoend();
    ::control::emptySourceList(*win->dirlist);
    EXPECT_EQ(win->dirlist->ListCount(), 0);
    EXPECT_TRUE(Globals::filelist->HasKey("a.txt"));
    EXPECT_FALSE(Globals::filelist->HasKey("b.txt"));
}

TEST_F(FolderScanTest, AScriptFromTheClipboardIsListed) {
    make("a.txt");
    refresh();
    dialogs.clipboard = QStringLiteral("Intro\rGood evening");
    win->scriptfromclip();
    drain();
    // The script is listed under its first line, the text before the CR.
    EXPECT_EQ(listed(), (QStringList{"a.txt", "Intro"}));
}
