// The rundown grid's sort logic on a plain table: text and numeric keys, both
// directions, ranges, and the header and corner-button reactions.
#include "newsroom/gridsortlogic.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A plain table behind the sort logic; records what the grid was asked.
class TableGrid : public GridSortLogic {
public:
    explicit TableGrid(const QStringList& column1, int cols = 2) : m_cols(cols) {
        for (int r = 0; r < column1.size(); ++r)
            rows.push_back({column1[r], QStringLiteral("id%1").arg(r + 1)});
    }
    int Cols() const override { return m_cols; }
    int Rows() const override { return int(rows.size()); }
    // Rows and columns are 1-based, as the grid interface uses them, so row 1 is rows[0] and
    // column 1 is the key cell.
    QString CellText(int column, int row) const override { return rows[size_t(row - 1)][column - 1]; }
    void SwapRows(int a, int b) override { std::swap(rows[size_t(a - 1)], rows[size_t(b - 1)]); }
    bool LockDrawing() const override { return lock; }
    // Every call is counted, so a test can tell a lock that was never touched from one that was
    // set and cleared again.
    void setLockDrawing(bool on) override {
        lock = on;
        ++lockChanges;
    }
    int SortIndicatorColumn() const override { return indicator; }
    void setSortIndicatorColumn(int column) override { indicator = column; }
    bool SortedBackwardsFlag() const override { return backwards; }
    void setSortedBackwardsFlag(bool on) override { backwards = on; }

    QStringList column(int c) const {
        QStringList out;
        for (const auto& r : rows)
            out << r[c - 1];
        return out;
    }

    std::vector<QStringList> rows;
    bool lock = false;
    int lockChanges = 0;
    int indicator = 0;
    bool backwards = false;
    // Both raise hooks return this flag; true stands for an owner that handled the click itself.
    bool ownerHandles = false;

protected:
    bool raiseColumnHeaderMouseClick(int) override { return ownerHandles; }
    bool raiseCornerBtnClick() override { return ownerHandles; }

private:
    int m_cols;
};

} // namespace

TEST(GridSort, SortsByTextOrNumberEitherWay) {
    struct Case {
        QStringList keys;
        bool numeric;
        bool backwards;
        QStringList expected;
    };
    // By number "9","10","2" gives 2, 9, 10, but by text it gives "10","2","9" because the texts
    // are compared character by character. In the last keyed case the numeric keys are 0, 12 and
    // -3, so "x" falls between "-3" and "12abc".
    const Case cases[] = {
        {{"5", "3", "9", "1"}, true, false, {"1", "3", "5", "9"}},
        {{"5", "3", "9", "1"}, true, true, {"9", "5", "3", "1"}},
        {{"9", "10", "2"}, true, false, {"2", "9", "10"}},
        {{"9", "10", "2"}, false, false, {"10", "2", "9"}},
        {{"pear", "Apple", "fig"}, false, false, {"Apple", "fig", "pear"}},
        {{"pear", "Apple", "fig"}, false, true, {"pear", "fig", "Apple"}},
        {{"x", "12abc", "-3"}, true, false, {"-3", "x", "12abc"}},
        {{}, true, false, {}},
    };
    for (const Case& c : cases) {
        TableGrid grid(c.keys);
        // The direction comes only from the flag set beforehand; Sort and NumericSort take no
        // direction argument.
        grid.backwards = c.backwards;
        c.numeric ? grid.NumericSort(1) : grid.Sort(1);
        EXPECT_EQ(grid.column(1), c.expected) << c.keys.join(',').toStdString();
        EXPECT_FALSE(grid.lock);
        EXPECT_EQ(grid.backwards, c.backwards) << "sorting never flips the direction";
    }
}

// Rows with equal keys are expected to end in reverse order, and the id column shows whole rows
// moving: keys 3,1,2 sorted put id2, id3, id1 in order.
TEST(GridSort, EqualKeysSwapAndRowsMoveWhole) {
    TableGrid two({"a", "a"});
    two.Sort(1);
    EXPECT_EQ(two.column(2), (QStringList{"id2", "id1"}));
    TableGrid three({"a", "a", "a"});
    three.Sort(1);
    EXPECT_EQ(three.column(2), (QStringList{"id3", "id2", "id1"}));
    TableGrid rows({"3", "1", "2"});
    rows.NumericSort(1);
    EXPECT_EQ(rows.column(2), (QStringList{"id2", "id3", "id1"}));
}

TEST(GridSort, RangeSortLeavesOtherRows) {
    TableGrid grid({"9", "4", "3", "2", "1"});
    // The rows are 1-based and inclusive: rows 2 to 4 (4,3,2) become 2,3,4 while 9 and 1 stay. The
    // one-row range 5 to 5 leaves everything as it was.
    grid.NumericSort(1, 2, 4);
    EXPECT_EQ(grid.column(1), (QStringList{"9", "2", "3", "4", "1"}));
    grid.NumericSort(1, 5, 5);
    EXPECT_EQ(grid.column(1), (QStringList{"9", "2", "3", "4", "1"}));
}

TEST(GridSort, ColumnOutsideTheGridChangesNothing) {
    // With two columns, 0, 3 and -1 all lie outside the grid: no row moves, the indicator keeps
    // its column and the lock is never set.
    for (int column : {0, 3, -1}) {
        TableGrid grid({"2", "1"});
        grid.indicator = 1;
        grid.NumericSort(column);
        EXPECT_EQ(grid.column(1), (QStringList{"2", "1"}));
        EXPECT_EQ(grid.indicator, 1);
        EXPECT_EQ(grid.lockChanges, 0);
    }
}

// A lock the caller already holds is expected to stay on, with no call to setLockDrawing at all.
TEST(GridSort, SortInsideACallersLockLeavesTheLock) {
    TableGrid grid({"2", "1"});
    grid.lock = true;
    grid.Sort(1);
    EXPECT_TRUE(grid.lock);
    EXPECT_EQ(grid.lockChanges, 0);
}

TEST(GridSort, NumericKeyReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        int key;
    };
    // The leading space is skipped and "-3.9" is cut to -3. "1e3" is read with its exponent, a
    // number too large for int is held at 2147483647, and ".5" counts as no number.
    for (const Case& c : {Case{"42", 42}, Case{" 7x", 7}, Case{"-3.9", -3}, Case{"abc", 0}, Case{"", 0},
                          Case{"1e3", 1000}, Case{"99999999999", 2147483647}, Case{".5", 0}}) {
        EXPECT_EQ(GridSortLogic::numericKey(QString::fromLatin1(c.text)), c.key) << c.text;
    }
}

TEST(GridSort, CornerClickReversesTheLastSort) {
    TableGrid grid({"5", "3", "9", "1"});
    // Event_Open is expected to make column 1 the sort column.
    grid.Event_Open();
    EXPECT_EQ(grid.sortColumn(), 1);
    grid.NumericSort(1);
    // The corner click flips the flag and sorts the table again, so the following NumericSort
    // keeps the descending order until a second click turns it back.
    grid.Event_CornerBtnClick();
    EXPECT_TRUE(grid.backwards);
    EXPECT_EQ(grid.column(1), (QStringList{"9", "5", "3", "1"}));
    grid.NumericSort(1); // a later sort keeps the reversed direction
    EXPECT_EQ(grid.column(1), (QStringList{"9", "5", "3", "1"}));
    grid.Event_CornerBtnClick();
    EXPECT_EQ(grid.column(1), (QStringList{"1", "3", "5", "9"}));
}

TEST(GridSort, HeaderClicks) {
    TableGrid grid({"10", "9", "2"});
    grid.Event_Open();
    grid.NumericSort(1);
    // After a numeric sort, clicking the indicator column keeps the numeric order and reverses it:
    // 10, 9, 2.
    grid.Event_ColumnHeaderClick(1); // the indicator column: reverse, same method
    EXPECT_EQ(grid.column(1), (QStringList{"10", "9", "2"}));
    EXPECT_TRUE(grid.backwards);
    // The direction is still backwards here, so sorting column 2 by text gives id3, id2, id1.
    grid.Event_ColumnHeaderClick(2); // another column: by text, current direction
    EXPECT_EQ(grid.indicator, 2);
    EXPECT_FALSE(grid.lastWasNumeric());
    EXPECT_EQ(grid.column(2), (QStringList{"id3", "id2", "id1"}));
    EXPECT_FALSE(grid.lock);
}

TEST(GridSort, HandledOrSwitchedOffClicksDoNothing) {
    // An owner that handles the click and handling switched off must both leave the rows, the
    // direction and the lock untouched.
    for (bool ownerHandles : {true, false}) {
        TableGrid grid({"2", "1"});
        grid.Event_Open();
        grid.ownerHandles = ownerHandles;
        if (!ownerHandles) {
            grid.HandleColumnHeaderClicks = false;
            grid.HandleCornerButtonClicks = false;
        }
        grid.Event_ColumnHeaderClick(1);
        grid.Event_CornerBtnClick();
        EXPECT_EQ(grid.column(1), (QStringList{"2", "1"}));
        EXPECT_FALSE(grid.backwards);
        EXPECT_EQ(grid.lockChanges, 0);
    }
}
