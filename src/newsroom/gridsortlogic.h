#pragma once
#include <QString>

// The sorting of the rundown grid, apart from any widget: sorts all rows or a
// range on one column, by text or by the integer value of the text, either
// way round, and the grid's reactions to header and corner-button clicks.
// Rows and columns count from 1, cells are addressed column first. A grid
// class provides the cell access below; tests use a plain table.
class GridSortLogic {
public:
    virtual ~GridSortLogic() = default;

    bool HandleColumnHeaderClicks = false;
    bool HandleCornerButtonClicks = false;

    void Sort(int column);
    void Sort(int column, int first, int last);
    void NumericSort(int column);
    void NumericSort(int column, int first, int last);

    // The grid's handlers of its open, header-click and corner-click events.
    void Event_Open();
    void Event_ColumnHeaderClick(int column);
    void Event_CornerBtnClick();

    int sortColumn() const { return m_iColumn; }
    bool lastWasNumeric() const { return m_bLastWasNumeric; }

    // The leading number of a text, as the numeric sort reads it (0 when the
    // text does not start with a number), brought to a 32-bit integer.
    static int numericKey(const QString& text);

    // The grid the logic works on.
    virtual int Cols() const = 0;
    virtual int Rows() const = 0;
    virtual QString CellText(int column, int row) const = 0;
    virtual void SwapRows(int a, int b) = 0;
    virtual bool LockDrawing() const = 0;
    virtual void setLockDrawing(bool on) = 0;
    virtual int SortIndicatorColumn() const = 0;
    virtual void setSortIndicatorColumn(int column) = 0;
    virtual bool SortedBackwardsFlag() const = 0;
    virtual void setSortedBackwardsFlag(bool on) = 0;

protected:
    // Events raised to the owner; true means the owner handled them.
    virtual void raiseOpen() {}
    virtual bool raiseCornerBtnClick() { return false; }
    virtual bool raiseColumnHeaderMouseClick(int) { return false; }

    void pSort(int first, int last);
    void pNumericSort(int first, int last);
    int pNumComp(int a, int b) const;

    int m_iColumn = 0;
    int m_iSortOrder = 0;
    bool m_bLastWasNumeric = false;

private:
    void sortEntry(int column, int first, int last, bool numeric);
    void resortLast();
    template <class Key, class Compare> void partition(int first, int last, Key key, Compare compare);
};
