/*
 * Sorts the grid's rows in place on one column and answers its header and corner clicks. Every
 * sort passes through sortEntry, which stores the column, the kind (text or numeric) and the
 * direction for resortLast. It then runs a quicksort whose comparisons read the cells afresh and
 * whose moves are row swaps. Direction comes from SortedBackwardsFlag, so the click handlers flip
 * that flag before they sort.
 */
#include "newsroom/gridsortlogic.h"

#include "platform/coop.h"

#include <cmath>
#include <limits>

void GridSortLogic::Sort(int column) {
    Sort(column, 1, Rows());
}
void GridSortLogic::Sort(int column, int first, int last) {
    sortEntry(column, first, last, false);
}
void GridSortLogic::NumericSort(int column) {
    NumericSort(column, 1, Rows());
}
void GridSortLogic::NumericSort(int column, int first, int last) {
    sortEntry(column, first, last, true);
}

void GridSortLogic::Event_Open() {
    HandleColumnHeaderClicks = true;
    HandleCornerButtonClicks = true;
    // Until another column is sorted, a corner click sorts column 1 as text.
    m_iColumn = 1;
    raiseOpen();
}

void GridSortLogic::resortLast() {
    if (m_bLastWasNumeric)
        NumericSort(m_iColumn);
    else
        Sort(m_iColumn);
}

void GridSortLogic::Event_ColumnHeaderClick(int column) {
    const bool handled = raiseColumnHeaderMouseClick(column);
    if (!HandleColumnHeaderClicks || handled)
        return;
    // With the lock already held, sortEntry leaves it alone, so the grid redraws once, at the
    // unlock below.
    setLockDrawing(true);
    // A click on the sorted column reverses it and keeps the last kind of sort; any other column
    // is sorted as text in the current direction.
    if (column == SortIndicatorColumn()) {
        setSortedBackwardsFlag(!SortedBackwardsFlag());
        resortLast();
    } else {
        Sort(column);
    }
    setLockDrawing(false);
}

void GridSortLogic::Event_CornerBtnClick() {
    const bool handled = raiseCornerBtnClick();
    if (!HandleCornerButtonClicks || handled)
        return;
    setSortedBackwardsFlag(!SortedBackwardsFlag());
    resortLast();
}

void GridSortLogic::sortEntry(int column, int first, int last, bool numeric) {
    // A column outside 1 to Cols() is ignored and leaves the stored sort untouched.
    if (column > Cols() || column < 1)
        return;
    setSortIndicatorColumn(column);
    m_bLastWasNumeric = numeric;
    m_iColumn = column;
    // Compares give -1 for less, so forward (-1) makes partition's scans pass keys below the pivot
    // on the left, which sorts ascending; backwards (1) sorts descending.
    m_iSortOrder = SortedBackwardsFlag() ? 1 : -1;
    // A caller that already holds the drawing lock redraws once when it lets go.
    const bool ownLock = !LockDrawing();
    if (ownLock)
        setLockDrawing(true);
    if (numeric)
        pNumericSort(first, last);
    else
        pSort(first, last);
    if (ownLock)
        setLockDrawing(false);
}

int GridSortLogic::pNumComp(int a, int b) const {
    // Compares rather than subtracts, so INT_MIN against INT_MAX gives -1 instead of overflowing.
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    return 0;
}

void GridSortLogic::pSort(int first, int last) {
    partition(
        first, last, [this](int row) { return CellText(m_iColumn, row); },
        [](const QString& a, const QString& b) {
            const int c = QString::compare(a, b, Qt::CaseInsensitive);
            // Brought to -1, 0 or 1 because partition tests for equality with m_iSortOrder, while
            // QString::compare may return any negative or positive value.
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        });
}

void GridSortLogic::pNumericSort(int first, int last) {
    partition(
        first, last, [this](int row) { return numericKey(CellText(m_iColumn, row)); },
        [this](int a, int b) { return pNumComp(a, b); });
}

// Hoare partition on a middle pivot; keys are read from the grid at every
// comparison and rows move only by whole-row exchanges. Yields at every scan
// step so the scroll thread keeps running through a long sort.
template <class Key, class Compare>
void GridSortLogic::partition(int first, int last, Key key, Compare compare) {
    // An empty grid or a one-row range has nothing to order; reading its
    // pivot would go past the rows.
    if (first >= last)
        return;
    // The pivot key is copied before any swap, so it stays fixed while its row moves.
    const auto pivot = key((first + last) / 2);
    int i = first;
    int j = last;
    do {
        while (compare(key(i), pivot) == m_iSortOrder) {
            platform::yieldNow();
            ++i;
        }
        while (compare(pivot, key(j)) == m_iSortOrder) {
            platform::yieldNow();
            --j;
        }
        if (i <= j) {
            SwapRows(i, j);
            ++i;
            --j;
        }
        platform::yieldNow();
    } while (j >= i);
    if (first < j)
        partition(first, j, key, compare);
    if (i < last)
        partition(i, last, key, compare);
}

int GridSortLogic::numericKey(const QString& text) {
    const QString t = text.trimmed();
    int end = 0;
    auto digitAt = [&t](int k) { return k < t.size() && t[k].isDigit(); };
    if (end < t.size() && (t[end] == QLatin1Char('+') || t[end] == QLatin1Char('-')))
        ++end;
    const int digitsStart = end;
    while (digitAt(end))
        ++end;
    if (end < t.size() && t[end] == QLatin1Char('.')) {
        ++end;
        while (digitAt(end))
            ++end;
    }
    // At least one digit is needed: "", "-" and "." all give 0.
    if (end == digitsStart || (end == digitsStart + 1 && t[digitsStart] == QLatin1Char('.')))
        return 0;
    if (end < t.size() && (t[end] == QLatin1Char('e') || t[end] == QLatin1Char('E'))) {
        int e = end + 1;
        if (e < t.size() && (t[e] == QLatin1Char('+') || t[e] == QLatin1Char('-')))
            ++e;
        // An exponent counts only with digits after it: "1e3x" reads 1000, "1e" reads 1.
        if (digitAt(e)) {
            while (digitAt(e))
                ++e;
            end = e;
        }
    }
    // Truncated toward zero, then clamped: "-3.9kg" gives -3 and "1e12" gives INT_MAX.
    const double value = std::trunc(t.left(end).toDouble());
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}
