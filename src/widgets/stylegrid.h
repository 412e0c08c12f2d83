#pragma once
#include "app/basictypes.h"

#include <QIcon>
#include <QImage>
#include <QTableWidget>
#include <memory>

// The styled grid behind the rundown grid: cell styles, cell pictures,
// column headers, widths and alignments, whole-row selection, a drawing lock
// and a sort indicator. Rows count from 1 to Rows() and columns from 1 to
// Cols(); every cell is addressed column first.

// A cell style: background and text colour, shared by every cell that uses it.
class StyleGridStyle {
public:
    StyleGridStyle() = default;
    explicit StyleGridStyle(const StyleGridStyle& other) = default;
    Color BackColor = 0xFFFFFF;
    Color TextColor = 0x000000;
    // Called once after the colours are set; cells read the colours live.
    void Mutate() {}
};

// A picture shown in a picture cell.
class StyleGridPicture {
public:
    explicit StyleGridPicture(const QImage& picture) : Picture(picture) {}
    QImage Picture;
    // The picture as the grid draws it, made once (again only when Picture
    // changes). Handing the view the image itself made it a new icon at every
    // paint, and each left a scaled copy in the pixmap cache.
    const QIcon& icon() const;

private:
    mutable QIcon m_icon;
    mutable qint64 m_iconOf = 0;
};

class QAbstractButton;
class StyleGrid;

// One cell, reached through the grid.
class StyleGridCell {
public:
    StyleGridCell(StyleGrid* grid, int column, int row) : m_grid(grid), m_column(column), m_row(row) {}
    QString Text() const;
    void setText(const QString& text);
    std::shared_ptr<StyleGridStyle> Style() const;
    void setStyle(std::shared_ptr<StyleGridStyle> style);
    std::shared_ptr<StyleGridPicture> Image() const;
    void setImage(std::shared_ptr<StyleGridPicture> picture);
    int LeftIndent() const;
    void setLeftIndent(int pixels);
    int RightIndent() const;
    void setRightIndent(int pixels);
    int TopIndent() const;
    void setTopIndent(int pixels);

private:
    StyleGrid* m_grid;
    int m_column;
    int m_row;
};

class StyleGridRow {
public:
    StyleGridRow(StyleGrid* grid, int row) : m_grid(grid), m_row(row) {}
    StyleGridCell WritableCell(int column) const { return StyleGridCell(m_grid, column, m_row); }

private:
    StyleGrid* m_grid;
    int m_row;
};

class StyleGridColumn {
public:
    StyleGridColumn(StyleGrid* grid, int column) : m_grid(grid), m_column(column) {}
    QString HeaderText() const;
    void setHeaderText(const QString& text);
    int Width() const;
    void setWidth(int pixels);
    int MinWidth() const;
    void setMinWidth(int pixels);
    // -1 left, 0 centre, 1 right.
    int Alignment() const;
    void setAlignment(int alignment);
    int CellFactoryID() const;
    void setCellFactoryID(int id);

private:
    StyleGrid* m_grid;
    int m_column;
};

class StyleGridSelection {
public:
    explicit StyleGridSelection(StyleGrid* grid) : m_grid(grid) {}
    // The grid selects whole rows; the column is ignored.
    void Set(int column, int row);
    void Clear();
    int RowCount() const;
    // 0 when no row is selected.
    int FirstSelectedRow() const;

private:
    StyleGrid* m_grid;
};

class StyleGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StyleGrid(QWidget* parent = nullptr);

    int Cols() const { return columnCount(); }
    void setCols(int columns);
    int Rows() const { return rowCount(); }
    void setRows(int rows) { setRowCount(rows < 0 ? 0 : rows); }
    void AppendRow(const QString& text);
    void InsertRow(int row, const QString& text);
    void RemoveRow(int row);
    void SwapRows(int a, int b);

    QString CellText(int column, int row) const;
    void setCellText(int column, int row, const QString& text);
    StyleGridCell Cell(int column, int row) { return StyleGridCell(this, column, row); }
    StyleGridCell WritableCell(int column, int row) { return StyleGridCell(this, column, row); }
    StyleGridRow Row(int row) { return StyleGridRow(this, row); }
    StyleGridColumn Column(int column) { return StyleGridColumn(this, column); }
    StyleGridSelection Selection() { return StyleGridSelection(this); }
    std::shared_ptr<StyleGridStyle> GetDefaultStyle() const { return m_defaultStyle; }

    bool LockDrawing() const { return m_lockDrawing; }
    void setLockDrawing(bool on);
    int SortIndicatorColumn() const { return m_sortIndicatorColumn; }
    void setSortIndicatorColumn(int column);
    bool SortedBackwardsFlag() const { return m_sortedBackwards; }
    void setSortedBackwardsFlag(bool on);

    // Whole-row selection colour.
    void setSelectionColor(Color color);
    void setCellColors(Color odd, Color even);
    QAbstractButton* cornerButton() const { return m_cornerButton; }

    // Cell storage used by the cell, column and selection handles.
    QTableWidgetItem* writableItem(int column, int row);
    const QTableWidgetItem* readItem(int column, int row) const;
    int columnMinWidth(int column) const;
    void setColumnMinWidth(int column, int pixels);

    // No type-ahead: a letter or digit typed with the grid focused is a
    // prompter key and leaves the selected row alone.
    void keyboardSearch(const QString&) override {}

protected:
    virtual void onColumnHeaderClick(int) {}
    virtual void onCornerButtonClick() {}

private:
    void updateSortIndicator();
    std::shared_ptr<StyleGridStyle> m_defaultStyle;
    bool m_lockDrawing = false;
    int m_sortIndicatorColumn = 0;
    bool m_sortedBackwards = false;
    QAbstractButton* m_cornerButton = nullptr;
    QVector<int> m_minWidths;
};
