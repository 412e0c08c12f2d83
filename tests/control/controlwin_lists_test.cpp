// Moving scripts between the source list and the prompting order.
#include "controlwin_fixture.h"

#include "platform/dialogs.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

// Reads one column of every row, top to bottom, for comparison with an expected list.
QStringList column(const ListBox* list, int col) {
    QStringList out;
    for (int r = 0; r < list->ListCount(); ++r)
        out << list->Cell(r, col);
    return out;
}

// Every test starts in Standard mode with the temporary folder as the current directory.
// folderPath is the absolute folder path with a trailing slash, which is the value order rows
// carry in column 2. The scripted dialogs count beeps.
class ListOpsTest : public ControlwinTest {
protected:
    void SetUp() override {
        ControlwinTest::SetUp();
        platform::Dialogs::install(&dialogs);
        Globals::systemtype = QStringLiteral("Standard");
        Globals::curdir = folder.path();
        folderPath = QDir(folder.path()).absolutePath() + QLatin1Char('/');
    }
    void TearDown() override {
        platform::Dialogs::install(nullptr);
        ControlwinTest::TearDown();
    }
    void source(const QStringList& names) {
        for (const QString& n : names)
            win->dirlist->AddRow({n});
    }
    // Order rows carry an empty marker in column 0, the name in column 1, and the folder in column
    // 2.
    void order(const QStringList& names) {
        for (const QString& n : names)
            win->rundownlist->AddRow({QString(), n, folderPath});
    }
    // Creates an empty file so the script exists on disk; QFile closes it at scope exit. The
    // ASSERT returns only from this helper.
    void touch(const QString& name) {
        QFile f(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    platform::ScriptedDialogs dialogs;
    QTemporaryDir folder;
    QString folderPath;
};

} // namespace

// With nothing selected in the order, A is appended and the selection stays at -1. With row 0
// selected, A goes in at row 1 and row 0 stays selected. In both cases A leaves the source, and B
// moves up to row 0.
TEST_F(ListOpsTest, AddPutsTheRowBelowTheSelectionAndKeepsIt) {
    struct Case {
        int orderSelected;
        QStringList expected;
        int selectedAfter;
    };
    for (const Case& c : {Case{-1, {"o1", "o2", "A"}, -1}, Case{0, {"o1", "A", "o2"}, 0}}) {
        win->rundownlist->DeleteAllRows();
        win->dirlist->DeleteAllRows();
        order({"o1", "o2"});
        source({"A", "B"});
        win->rundownlist->setListIndex(c.orderSelected);
        win->dirlist->setListIndex(0);
        win->addtorundown();
        EXPECT_EQ(column(win->rundownlist, 1), c.expected);
        EXPECT_EQ(win->rundownlist->ListIndex(), c.selectedAfter);
        const int added = int(c.expected.indexOf("A"));
        EXPECT_EQ(win->rundownlist->Cell(added, 0), QString());
        EXPECT_EQ(win->rundownlist->Cell(added, 2), folderPath);
        EXPECT_EQ(column(win->dirlist, 0), QStringList{"B"});
        EXPECT_EQ(win->dirlist->ListIndex(), 0) << "the row that moved up is selected";
    }
}

// The order selection stays on k and the source selection stays on row 0. So each add inserts the
// next source row directly below k: A, then B above A, then C above B.
TEST_F(ListOpsTest, RepeatedAddsBelowOneRowStackInReverse) {
    order({"k"});
    source({"A", "B", "C"});
    win->rundownlist->setListIndex(0);
    win->dirlist->setListIndex(0);
    for (int i = 0; i < 3; ++i)
        win->addtorundown();
    EXPECT_EQ(column(win->rundownlist, 1), (QStringList{"k", "C", "B", "A"}));
}

// Taking row 1 of two leaves no row at that index, so the source selection becomes -1. The second
// call then finds nothing selected.
TEST_F(ListOpsTest, AddingTheLastSourceRowLeavesNoSourceSelection) {
    source({"A", "B"});
    win->dirlist->setListIndex(1);
    win->addtoend();
    EXPECT_EQ(column(win->rundownlist, 1), QStringList{"B"});
    EXPECT_EQ(win->dirlist->ListIndex(), -1);
    win->addtoend(); // nothing selected: nothing happens
    EXPECT_EQ(win->rundownlist->ListCount(), 1);
}

// In database mode, the id from dirlist's second column fills the order's column 2 and moves from
// dirdict to rundict.
TEST_F(ListOpsTest, DatabaseAddMovesTheIdBetweenTheSets) {
    Globals::systemtype = QStringLiteral("database");
    win->dirlist->AddRow({"Slug", "42"});
    win->dirdict->setValue("42", "true");
    win->dirlist->setListIndex(0);
    win->addtoend();
    EXPECT_EQ(win->rundownlist->Cell(0, 2), QStringLiteral("42"));
    EXPECT_FALSE(win->dirdict->HasKey("42"));
    EXPECT_TRUE(win->rundict->HasKey("42"));
}

// Add All appends every source row in source order, whatever row of the order is selected, and
// leaves that selection at 0. With an empty source list it changes nothing.
TEST_F(ListOpsTest, AddAllMovesEveryRowInOrder) {
    order({"o1"});
    win->rundownlist->setListIndex(0);
    win->rdaddall(); // empty source list: nothing
    EXPECT_EQ(win->rundownlist->ListCount(), 1);
    source({"A", "B", "C"});
    win->rdaddall();
    EXPECT_EQ(column(win->rundownlist, 1), (QStringList{"o1", "A", "B", "C"}));
    EXPECT_EQ(column(win->rundownlist, 2), QStringList(4, folderPath));
    EXPECT_EQ(win->dirlist->ListCount(), 0);
    EXPECT_EQ(win->rundownlist->ListIndex(), 0);
}

// old.txt is created so the replaced script exists and can return to the source list. The marker
// and selection checks after the loop see only the last case, where the marked row was replaced.
TEST_F(ListOpsTest, ReplaceCases) {
    touch("old.txt");
    struct Case {
        const char* systemtype;
        int orderSelected;
        QStringList orderAfter;
        QStringList sourceAfter;
    };
    const Case cases[] = {
        {"Database", 0, {"old.txt"}, {"new.txt"}},    // does nothing
        {"Standard", -1, {"old.txt", "new.txt"}, {}}, // appends like add at the end
        {"Standard", 0, {"new.txt"}, {"old.txt"}},    // the replaced script is offered again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.systemtype);
        win->rundownlist->DeleteAllRows();
        win->dirlist->DeleteAllRows();
        Globals::systemtype = QLatin1String(c.systemtype);
        win->rundownlist->AddRow({QStringLiteral("•"), "old.txt", folderPath});
        source({"new.txt"});
        win->rundownlist->setListIndex(c.orderSelected);
        win->dirlist->setListIndex(0);
        win->rdreplace();
        EXPECT_EQ(column(win->rundownlist, 1), c.orderAfter);
        EXPECT_EQ(column(win->dirlist, 0), c.sourceAfter);
    }
    EXPECT_FALSE(column(win->rundownlist, 0).contains(QStringLiteral("•")));
    EXPECT_EQ(win->rundownlist->ListIndex(), -1);
}

// gone.txt is not on disk, so replacing it puts nothing back, and new.txt's move leaves the source
// list empty.
TEST_F(ListOpsTest, ReplaceDoesNotOfferAScriptThatIsGone) {
    order({"gone.txt"});
    source({"new.txt"});
    win->rundownlist->setListIndex(0);
    win->dirlist->setListIndex(0);
    win->rdreplace();
    EXPECT_EQ(win->dirlist->ListCount(), 0);
}

// "live.TXT" in the now-showing box matches "Live.txt" despite the different case. Removing that
// row only beeps once; both rows and the selection are unchanged.
TEST_F(ListOpsTest, RemovingTheScriptOnAirOnlyBeeps) {
    order({"a.txt", "Live.txt"});
    win->curfile_dis->setPlainText(QStringLiteral("live.TXT"));
    win->rundownlist->setListIndex(1);
    win->removerundown();
    EXPECT_EQ(dialogs.beeps, 1);
    EXPECT_EQ(column(win->rundownlist, 1), (QStringList{"a.txt", "Live.txt"}));
    EXPECT_EQ(win->rundownlist->ListIndex(), 1);
}

// b.txt exists, so it returns to the source list between a.txt and c.txt. gone.txt is missing on
// disk and leaves both lists, so the source keeps 3 rows. No beep sounds because nothing is shown
// as on air.
TEST_F(ListOpsTest, RemoveReturnsAnExistingScriptSorted) {
    touch("b.txt");
    order({"b.txt", "gone.txt", "c.txt"});
    source({"a.txt", "c.txt"});
    win->rundownlist->setListIndex(0);
    win->removerundown();
    EXPECT_EQ(column(win->dirlist, 0), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(win->rundownlist->ListIndex(), 0) << "the next row is selected";
    win->removerundown(); // gone.txt leaves both lists
    EXPECT_EQ(column(win->rundownlist, 1), QStringList{"c.txt"});
    EXPECT_EQ(win->dirlist->ListCount(), 3);
    win->removerundown(); // last row: no selection afterwards
    EXPECT_EQ(win->rundownlist->ListIndex(), -1);
    EXPECT_EQ(dialogs.beeps, 0);
}

// Rows opened from a list file may name scripts that the source list still
// offers: whatever leaves the order, each script is listed once, and the
// folder scan knows every name the list holds.
TEST_F(ListOpsTest, AScriptReturnsToTheSourceListOnlyOnce) {
    // A fresh filelist starts the folder-scan set empty. The test then checks that d.txt is in it
    // after the lists settle.
    Globals::filelist = std::make_shared<Dictionary>();
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
        touch(QString::fromLatin1(name));
    source({"a.txt", "b.txt", "c.txt", "d.txt"});
    order({"a.txt", "b.txt", "c.txt"});

    win->rundownlist->setListIndex(0);
    // a.txt is already in the source list, so removing it from the order adds no second copy.
    win->removerundown();
    EXPECT_EQ(column(win->dirlist, 0), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));

    win->rundownlist->setListIndex(0);
    win->dirlist->setListIndex(3);
    // d.txt leaves the source list. b.txt is already listed there, so it is not added again.
    win->rdreplace(); // b.txt leaves the order, d.txt takes its place
    EXPECT_EQ(column(win->dirlist, 0), (QStringList{"a.txt", "b.txt", "c.txt"}));

    // c.txt is already in the source list and d.txt is not, so only d.txt is added, in sorted
    // place. The order ends empty.
    win->BevelButton3_Action(); // Clear All: d.txt and c.txt come back
    EXPECT_EQ(column(win->dirlist, 0), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(win->rundownlist->ListCount(), 0);
    EXPECT_TRUE(Globals::filelist->HasKey(QStringLiteral("d.txt")));
}

// Shifting up from the top or down from the bottom changes nothing. A middle row swaps with its
// neighbour, and the marker, folder and selection go with it.
TEST_F(ListOpsTest, ShiftMovesTheRowWithItsMarkerAndStopsAtTheEnds) {
    struct Case {
        int selected;
        const char* direction;
        QStringList expected;
        int selectedAfter;
    };
    const Case cases[] = {
        {0, "u", {"a", "b", "c"}, 0},
        {2, "d", {"a", "b", "c"}, 2},
        {1, "u", {"b", "a", "c"}, 0},
        {1, "d", {"a", "c", "b"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        win->rundownlist->DeleteAllRows();
        order({"a", "b", "c"});
        win->rundownlist->setCell(c.selected, 0, QStringLiteral("•"));
        win->rundownlist->setListIndex(c.selected);
        win->shiftrow(QLatin1String(c.direction));
        EXPECT_EQ(column(win->rundownlist, 1), c.expected);
        EXPECT_EQ(win->rundownlist->ListIndex(), c.selectedAfter);
        EXPECT_EQ(win->rundownlist->Cell(c.selectedAfter, 0), QStringLiteral("•"));
        EXPECT_EQ(win->rundownlist->Cell(c.selectedAfter, 2), folderPath);
    }
}

TEST_F(ListOpsTest, DraggingARowMovesItWhole) {
    order({"a", "b", "c"});
    win->rundownlist->setCell(0, 0, QStringLiteral("•"));
    // The destination counts in the row numbering before the move: 3 is the gap after c, so a
    // lands last and keeps its marker.
    win->rundownlist->MoveRow(0, 3);
    EXPECT_EQ(column(win->rundownlist, 1), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(win->rundownlist->Cell(2, 0), QStringLiteral("•"));
}

// Up moves the selection one row up and stops at row 0. Down from no selection picks row 0 and
// stops at the last row. With no selection going up, or with an empty list, the selection stays at
// -1.
TEST_F(ListOpsTest, MenuSelectionMoves) {
    struct Case {
        int rows;
        int selected;
        bool down;
        int expected;
    };
    const Case cases[] = {
        {3, 1, false, 0}, {3, 0, false, 0}, {3, -1, false, -1}, // up
        {3, -1, true, 0}, {3, 2, true, 2},  {0, -1, true, -1},  // down
    };
    for (const Case& c : cases) {
        win->rundownlist->DeleteAllRows();
        for (int i = 0; i < c.rows; ++i)
            order({QString::number(i)});
        win->rundownlist->setListIndex(c.selected);
        // Both handlers return false in every case here.
        EXPECT_FALSE(c.down ? win->_MenuHLDwn_Action() : win->_MenuHLUp_Action());
        EXPECT_EQ(win->rundownlist->ListIndex(), c.expected);
    }
}
