/*
 * Turns QTableWidget into a headerless list in which at most one row is selected. Row tags live in
 * a user role of each row's column-0 item. Column widths come from a comma list of pixel counts
 * and "*" entries, and are applied again after each resize or column-count change. Key and mouse
 * presses are offered first to the owner's callbacks, which may consume them. Sorting, moving and
 * dragging rows take the items out and put them back, so each item keeps its text and tag.
 */
#include "widgets/listbox.h"

#include "widgets/frameworkkeys.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Because the tag sits on the column-0 item, it moves with the row through Sort and MoveRow.
constexpr int kRowTagRole = Qt::UserRole + 1;

// Lets the owner paint a cell's background before the text goes on it.
class BackgroundDelegate : public QStyledItemDelegate {
public:
    explicit BackgroundDelegate(ListBox* list) : QStyledItemDelegate(list), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The painter is saved and restored so any pen, brush or clip the callback sets does not
        // reach the default text painting. The callback's bool result is not used.
        if (m_list->CellBackgroundPaint) {
            painter->save();
            m_list->CellBackgroundPaint(*painter, option.rect, index.row(), index.column());
            painter->restore();
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    ListBox* m_list;
};

} // namespace

ListBox::ListBox(int columns, const QString& columnWidths, bool dragReorderRows, QWidget* parent)
    : QTableWidget(0, columns, parent), m_widths(columnWidths.split(QLatin1Char(','))) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Setting the minimum to 0 lets a fixed width below the style's default minimum take effect.
    horizontalHeader()->setMinimumSectionSize(0);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setItemDelegate(new BackgroundDelegate(this));
    if (dragReorderRows) {
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::InternalMove);
        setDefaultDropAction(Qt::MoveAction);
        setDropIndicatorShown(true);
    }
    // Every selection change raises Change, including those from setListIndex, RemoveRow and
    // MoveRow.
    connect(this, &QTableWidget::itemSelectionChanged, this, [this] { emit Change(); });
    // The viewport may not have its final width yet; resizeEvent applies the widths again once it
    // does.
    applyColumnWidths();
}

int ListBox::ListIndex() const {
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListBox::setListIndex(int row) {
    // Any index out of range, including -1, clears the selection.
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

void ListBox::fillRow(int row, const QStringList& cells) {
    // Every column gets an item, with an empty text where cells runs short, so Cell and RowTag
    // always find the item of a filled row.
    for (int c = 0; c < columnCount(); ++c)
        setItem(row, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
}

void ListBox::AddRow(const QStringList& cells) {
    InsertRow(rowCount(), cells);
}

void ListBox::InsertRow(int row, const QStringList& cells) {
    // InsertRow(99, …) on 3 rows appends at 3, and InsertRow(-5, …) inserts at 0.
    row = std::clamp(row, 0, rowCount());
    if (cells.size() > columnCount())
        setColumnCountKeepingWidths(int(cells.size()));
    insertRow(row);
    fillRow(row, cells);
    // RemoveRow, MoveRow and Sort leave this unchanged.
    m_lastIndex = row;
}

void ListBox::RemoveRow(int row) {
    if (row < 0 || row >= rowCount())
        return;
    // The check is made before the removal, because afterwards the row index means another row.
    const bool wasSelected = ListIndex() == row;
    removeRow(row);
    if (wasSelected)
        clearSelection();
}

void ListBox::DeleteAllRows() {
    setRowCount(0);
    m_lastIndex = -1;
}

QString ListBox::Cell(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void ListBox::setCell(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    if (column >= columnCount())
        setColumnCountKeepingWidths(column + 1);
    if (QTableWidgetItem* it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

QString ListBox::RowTag(int row) const {
    const QTableWidgetItem* it = item(row, 0);
    return it ? it->data(kRowTagRole).toString() : QString();
}

void ListBox::setRowTag(int row, const QString& tag) {
    if (row < 0 || row >= rowCount())
        return;
    if (!item(row, 0))
        setItem(row, 0, new QTableWidgetItem);
    item(row, 0)->setData(kRowTagRole, tag);
}

void ListBox::setColumnCountKeepingWidths(int columns) {
    setColumnCount(columns);
    applyColumnWidths();
}

QList<QTableWidgetItem*> ListBox::takeRow(int row) {
    QList<QTableWidgetItem*> items;
    for (int c = 0; c < columnCount(); ++c)
        items.append(takeItem(row, c));
    return items;
}

void ListBox::putRow(int row, const QList<QTableWidgetItem*>& items) {
    for (int c = 0; c < items.size(); ++c)
        setItem(row, c, items[c]);
}

void ListBox::Sort() {
    const int selected = ListIndex();
    std::vector<QList<QTableWidgetItem*>> rows;
    for (int r = 0; r < rowCount(); ++r)
        rows.push_back(takeRow(r));
    // The selected row's column-0 item identifies the row after sorting, so the same row can be
    // selected again at its new index.
    QTableWidgetItem* selectedKey = selected >= 0 ? rows[size_t(selected)].value(0) : nullptr;
    const int col = SortedColumn;
    // A stable sort keeps rows with equal keys in their current order, and a missing cell sorts as
    // an empty text. Example: rows "b", "A", "c" with row 0 selected sort to A, b, c, and row 1 is
    // selected.
    std::stable_sort(rows.begin(), rows.end(), [col](const auto& a, const auto& b) {
        const QString ka = a.value(col) ? a.value(col)->text() : QString();
        const QString kb = b.value(col) ? b.value(col)->text() : QString();
        return ka.compare(kb, Qt::CaseInsensitive) < 0;
    });
    // With signals blocked, the rows being put back and selected again raise no Change, since the
    // same row stays selected.
    QSignalBlocker quiet(this);
    for (int r = 0; r < int(rows.size()); ++r) {
        putRow(r, rows[size_t(r)]);
        if (selectedKey && rows[size_t(r)].value(0) == selectedKey)
            selectRow(r);
    }
}

void ListBox::MoveRow(int from, int to) {
    if (from < 0 || from >= rowCount())
        return;
    to = std::clamp(to, 0, rowCount());
    // A target of from or from+1 leaves the row where it is. Example: from 1 and to 4 in 5 rows
    // removes row 1, so the row goes in at 3, just before the row that was at 4.
    if (to == from || to == from + 1)
        return;
    const auto items = takeRow(from);
    // takeRow leaves an empty row behind; this removes it before the items are put in at their new
    // place.
    removeRow(from);
    const int dest = to > from ? to - 1 : to;
    insertRow(dest);
    putRow(dest, items);
    selectRow(dest);
}

void ListBox::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const QModelIndex at = indexAt(pos);
    // A drop below the last row or on empty space goes to the end.
    int to = rowCount();
    if (at.isValid()) {
        const QRect r = visualRect(at);
        // A drop on the lower half of a row goes after it: for a row spanning y 40–59, the centre
        // is 49, so y 55 gives that row's index + 1.
        to = pos.y() > r.center().y() ? at.row() + 1 : at.row();
    }
    // The dragged row is taken to be the selected one, since the press that starts a drag selects
    // its row. With no selection, -1 makes MoveRow do nothing.
    MoveRow(ListIndex(), to);
    // The row is already moved; a copy action keeps the view from deleting
    // the dragged row a second time.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ListBox::applyColumnWidths() {
    // Fixed widths are taken from the viewport, and the rest is shared equally by the "*" columns.
    // Example: "0,120,*" in a 400-pixel viewport hides column 0, makes column 1 120 wide and
    // column 2 280. Integer division drops any remainder. A star column whose share comes to 0
    // (fixed widths at or over the total) is hidden, and so is any entry that does not parse as a
    // number, since its value reads as 0.
    const int total = viewport()->width();
    int fixed = 0;
    int stars = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const QString w = c < m_widths.size() ? m_widths[c].trimmed() : QStringLiteral("*");
        if (w == QLatin1String("*"))
            ++stars;
        else
            fixed += w.toInt();
    }
    const int share = stars ? std::max(0, total - fixed) / stars : 0;
    for (int c = 0; c < columnCount(); ++c) {
        const QString w = c < m_widths.size() ? m_widths[c].trimmed() : QStringLiteral("*");
        const int width = w == QLatin1String("*") ? share : w.toInt();
        setColumnHidden(c, width == 0);
        if (width > 0)
            setColumnWidth(c, width);
    }
}

// The list shows its visible columns from its left edge, always: it has no
// sideways scrolling. Without this, making the current cell visible (a click,
// an arrow key, a drag near the edge) scrolls a column wider than the list to
// its far end, or onto a hidden column, and every row looks empty.
void ListBox::updateGeometries() {
    QTableWidget::updateGeometries();
    horizontalScrollBar()->setRange(0, 0);
}

void ListBox::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    applyColumnWidths();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    // The key goes to the owner as its framework text; a true answer skips the table's own key
    // handling, arrows included.
    if (KeyDown && KeyDown(frameworkKeyText(event)))
        return;
    QTableWidget::keyPressEvent(event);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
    // A true answer skips the table's handling, so the click neither selects nor starts a drag.
    if (MouseDown && MouseDown(int(event->position().x()), int(event->position().y())))
        return;
    QTableWidget::mousePressEvent(event);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base handler runs first, so the row is selected by the time DoubleClick is raised.
    QTableWidget::mouseDoubleClickEvent(event);
    emit DoubleClick();
}

namespace {
// The list gets and loses the focus only as the operator moves it between
// the controls of its window. Another window coming to the front (a dialog,
// a prompter window) or a popup opening leaves the list the window's focused
// control, so the buttons that follow the focus keep their states.
bool movesFocusInsideTheWindow(const QFocusEvent* event) {
    return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}
} // namespace

void ListBox::focusInEvent(QFocusEvent* event) {
    // In both focus handlers the base handler runs before the signal, so the widget's focus state
    // is current when listeners look.
    QTableWidget::focusInEvent(event);
    if (movesFocusInsideTheWindow(event))
        emit GotFocus();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
    QTableWidget::focusOutEvent(event);
    if (movesFocusInsideTheWindow(event))
        emit LostFocus();
}
