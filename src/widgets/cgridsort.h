#pragma once
#include "newsroom/gridsortlogic.h"
#include "widgets/stylegrid.h"

#include <functional>

// The rundown grid: the styled grid with sorting of all rows or a range, and
// its reactions to header and corner-button clicks.
class CGridSort : public StyleGrid, public GridSortLogic {
    Q_OBJECT
public:
    explicit CGridSort(QWidget* parent = nullptr);

    // Runs the grid's open set-up and reports the control as created; the
    // owner calls it once its form exists.
    void openControl();

    // The owner's answers to the clicks; true means handled.
    std::function<bool()> CornerBtnClick;
    std::function<bool(int column)> ColumnHeaderMouseClick;

    int Cols() const override { return StyleGrid::Cols(); }
    int Rows() const override { return StyleGrid::Rows(); }
    QString CellText(int column, int row) const override { return StyleGrid::CellText(column, row); }
    void SwapRows(int a, int b) override { StyleGrid::SwapRows(a, b); }
    bool LockDrawing() const override { return StyleGrid::LockDrawing(); }
    void setLockDrawing(bool on) override { StyleGrid::setLockDrawing(on); }
    int SortIndicatorColumn() const override { return StyleGrid::SortIndicatorColumn(); }
    void setSortIndicatorColumn(int column) override { StyleGrid::setSortIndicatorColumn(column); }
    bool SortedBackwardsFlag() const override { return StyleGrid::SortedBackwardsFlag(); }
    void setSortedBackwardsFlag(bool on) override { StyleGrid::setSortedBackwardsFlag(on); }

signals:
    void Open();
    void ControlCreated();

protected:
    void raiseOpen() override { emit Open(); }
    bool raiseCornerBtnClick() override { return CornerBtnClick && CornerBtnClick(); }
    bool raiseColumnHeaderMouseClick(int column) override {
        return ColumnHeaderMouseClick && ColumnHeaderMouseClick(column);
    }
    void onColumnHeaderClick(int column) override { Event_ColumnHeaderClick(column); }
    void onCornerButtonClick() override { Event_CornerBtnClick(); }
};
