#pragma once
#include <QStringList>
#include <QTableWidget>
#include <functional>

// The framework-style list box: rows of text cells, some columns hidden
// (width 0), a tag per row, one selected row at most. The selection is a row
// index, -1 for none; removing the selected row leaves none selected; setting
// the selection from code raises Change at once.
class ListBox : public QTableWidget {
    Q_OBJECT
public:
    ListBox(int columns, const QString& columnWidths, bool dragReorderRows, QWidget* parent = nullptr);

    int ListCount() const { return rowCount(); }
    int ListIndex() const;
    void setListIndex(int row);
    // Index of the row most recently appended or inserted.
    int LastIndex() const { return m_lastIndex; }

    void AddRow(const QStringList& cells);
    void InsertRow(int row, const QStringList& cells);
    void RemoveRow(int row);
    void DeleteAllRows();
    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QString RowTag(int row) const;
    void setRowTag(int row, const QString& tag);
    void setColumnCountKeepingWidths(int columns);

    // The column the list's own sort uses (ascending, by text, case ignored).
    int SortedColumn = 0;
    void Sort();

    // Moves a whole row, as the operator's drag does; to is the index the row
    // is dropped before (rowCount() drops it at the end).
    void MoveRow(int from, int to);

    // No type-ahead: letters and digits typed into the control window are
    // the prompter's keys and must not move the selection. Arrows and the
    // list's other keys work as before.
    void keyboardSearch(const QString&) override {}

    // Event handlers that answer whether they consumed the event.
    std::function<bool(const QString& key)> KeyDown;
    std::function<bool(int x, int y)> MouseDown;
    std::function<bool(QPainter& g, const QRect& cell, int row, int column)> CellBackgroundPaint;

signals:
    void Change();
    void DoubleClick();
    void GotFocus();
    void LostFocus();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void updateGeometries() override;

private:
    void applyColumnWidths();
    void fillRow(int row, const QStringList& cells);
    QList<QTableWidgetItem*> takeRow(int row);
    void putRow(int row, const QList<QTableWidgetItem*>& items);

    QStringList m_widths;
    int m_lastIndex = -1;
};
