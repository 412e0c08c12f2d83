// Filling a popup from a comma list and the prompting order from a
// "rundown.txt".
#include "control/buildapop.h"
#include "control/openrundown.h"
#include "sourcesfixture.h"

#include "widgets/popupmenu.h"

// "Mon,,Tue" splits at each comma into three rows, and the empty middle field stays as an empty
// row. The row "old" added first is gone, so filling replaces the popup's rows rather than adding
// to them. A non-empty list shows the popup; an empty one leaves no rows and hides it.
TEST(BuildAPop, OneRowPerFieldOrHiddenWhenThereIsNone) {
    PopupMenu popup;
    popup.AddRow("old");
    Globals::buildapop(&popup, "Mon,,Tue");
    ASSERT_EQ(popup.ListCount(), 3);
    EXPECT_EQ(popup.List(0), "Mon");
    EXPECT_EQ(popup.List(1), "");
    EXPECT_EQ(popup.List(2), "Tue");
    EXPECT_FALSE(popup.isHidden());
    EXPECT_EQ(popup.ListIndex(), -1) << "filling chooses nothing";
    Globals::buildapop(&popup, "");
    EXPECT_EQ(popup.ListCount(), 0);
    EXPECT_TRUE(popup.isHidden());
}

using zirtest::SourcesTest;

TEST_F(SourcesTest, OpenRundownTakesTheSecondFieldOfEachLine) {
    make("day/rundown.txt");
    {
        QFile f(path("day/rundown.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The lines carry three, two and one tab-separated fields. Each row takes the second
        // field, so the third line, which has no second field, gives a row with an empty name
        // instead of being skipped.
        f.write("1\tfirst.txt\tx\n2\tsecond.txt\n3\n");
    }
    win->rundownlist->AddRow({QString(), "old.txt", "/"});
    Globals::openrundown(path("day"));
    // Every row's third column gets the folder's absolute path with a trailing slash, and the
    // "old.txt" row is replaced.
    const QString where = QDir(path("day")).absolutePath() + '/';
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"first.txt", "second.txt", ""}));
    EXPECT_EQ(zirtest::column(win->rundownlist, 2), (QStringList{where, where, where}));

    Globals::openrundown(path("new/0600"));
    EXPECT_TRUE(QFileInfo(path("new/0600")).isDir()) << "the folder is made when missing";
    EXPECT_EQ(Globals::newdirpath, QDir(path("new/0600")).absolutePath());
    EXPECT_EQ(win->rundownlist->ListCount(), 3) << "without a rundown.txt the order stays";
}
