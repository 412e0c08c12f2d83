/*
 * Turns QTableWidget into a grid addressed 1-based, column first and then row. Its cells are
 * GridItems: the prototype and writableItem create them, and asGridItem throws for any other item.
 * Each cell carries a shared style, a picture and three indents. StyleGridCell, StyleGridColumn
 * and StyleGridSelection are handles that store m_grid plus a column and/or row and work through
 * readItem, which never creates a cell, or writableItem, which creates one on demand. Column
 * settings such as alignment and cell factory id sit in the header item's data, and minimum widths
 * in m_minWidths, so setCols must run before column handles are used.
 */
#include "widgets/stylegrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <algorithm>
#include <stdexcept>

namespace {

// The most characters of a cell's text that are shown.
constexpr qsizetype kShownLength = 1000;

// Each cell keeps its style, picture and indents with its text, so a row
// exchange moves them all together.
class GridItem : public QTableWidgetItem {
public:
    GridItem() : QTableWidgetItem(QTableWidgetItem::UserType) {}
    // Copies made from the prototype stay GridItems and share the same style and picture objects.
    QTableWidgetItem* clone() const override { return new GridItem(*this); }
    QVariant data(int role) const override {
        // A style's colours override any stored background and foreground. They are read at every
        // paint, so a change to a shared style object shows in every cell that holds it.
        if (role == Qt::BackgroundRole && style)
            return QColor::fromRgb(style->BackColor);
        if (role == Qt::ForegroundRole && style)
            return QColor::fromRgb(style->TextColor);
        if (role == Qt::DecorationRole && picture)
            return picture->icon();
        if (role == Qt::DisplayRole) {
            // A cell shows one line a few hundred pixels wide; laying out a
            // text of megabytes for it at every paint would hold up the event
            // loop. The cell keeps its whole text (CellText).
            const QVariant value = QTableWidgetItem::data(role);
            // A 5000-character text shows only its first 1000 characters.
            if (value.typeId() == QMetaType::QString && value.toString().size() > kShownLength)
                return value.toString().left(kShownLength);
            return value;
        }
        return QTableWidgetItem::data(role);
    }
    std::shared_ptr<StyleGridStyle> style;
    std::shared_ptr<StyleGridPicture> picture;
    int leftIndent = 0;
    int rightIndent = 0;
    int topIndent = 0;
};

GridItem* asGridItem(QTableWidgetItem* item) {
    // An item that is not a GridItem (a plain QTableWidgetItem put in with setItem) throws instead
    // of being read as the wrong type.
    auto* cell = dynamic_cast<GridItem*>(item);
    if (!cell)
        throw std::logic_error("grid cell made outside the grid");
    return cell;
}
const GridItem* asGridItem(const QTableWidgetItem* item) {
    auto* cell = dynamic_cast<const GridItem*>(item);
    if (!cell)
        throw std::logic_error("grid cell made outside the grid");
    return cell;
}

constexpr int kFactoryRole = Qt::UserRole + 7;

} // namespace

const QIcon& StyleGridPicture::icon() const {
    // The icon is rebuilt only when there is none yet or the image's cacheKey has changed, so
    // repeated paints reuse one QIcon. A null image yields a null icon, which is rebuilt on each
    // call.
    if (m_icon.isNull() || m_iconOf != Picture.cacheKey()) {
        m_icon = Picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(Picture));
        m_iconOf = Picture.cacheKey();
    }
    return m_icon;
}

StyleGrid::StyleGrid(QWidget* parent)
    : QTableWidget(parent), m_defaultStyle(std::make_shared<StyleGridStyle>()) {
    // Cells the view creates itself come from this prototype, so they are GridItems too.
    setItemPrototype(new GridItem);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSectionsClickable(true);
    // A column of -1 shows no sort arrow until one is set.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setFixedWidth(16);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setCornerButtonEnabled(true);
    // The view's own corner button selects everything; here it reverses the sort.
    m_cornerButton = findChild<QAbstractButton*>();
    if (m_cornerButton) {
        // Every connection to clicked is removed, so the view's select-all no longer runs. If no
        // button was found, the corner keeps its default behaviour.
        disconnect(m_cornerButton, &QAbstractButton::clicked, nullptr, nullptr);
        connect(m_cornerButton, &QAbstractButton::clicked, this, [this] { onCornerButtonClick(); });
    }
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int logical) { onColumnHeaderClick(logical + 1); });
}

void StyleGrid::setCols(int columns) {
    setColumnCount(std::max(0, columns));
    // New entries start at 0; shrinking drops the minimum widths of removed columns.
    m_minWidths.resize(columnCount());
    for (int c = 0; c < columnCount(); ++c)
        if (!horizontalHeaderItem(c))
            setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void StyleGrid::AppendRow(const QString& text) {
    InsertRow(Rows() + 1, text);
}

void StyleGrid::InsertRow(int row, const QString& text) {
    // row is the 1-based position the new row takes, clamped to 1…Rows()+1: with 3 rows,
    // InsertRow(10, …) gives r = 3, a fourth row at the end.
    const int r = std::clamp(row, 1, Rows() + 1) - 1;
    insertRow(r);
    // An empty header item shows no row number in the narrow vertical header.
    setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    // The text goes into column 1 only; the other cells stay without items until written.
    if (Cols() > 0)
        setCellText(1, r + 1, text);
}

void StyleGrid::RemoveRow(int row) {
    if (row >= 1 && row <= Rows())
        removeRow(row - 1);
}

void StyleGrid::SwapRows(int a, int b) {
    if (a == b || a < 1 || b < 1 || a > Rows() || b > Rows())
        return;
    for (int c = 0; c < columnCount(); ++c) {
        // Both items are taken out before either is set, because setItem deletes an item already
        // in the target cell.
        QTableWidgetItem* ia = takeItem(a - 1, c);
        QTableWidgetItem* ib = takeItem(b - 1, c);
        setItem(a - 1, c, ib);
        setItem(b - 1, c, ia);
    }
}

QString StyleGrid::CellText(int column, int row) const {
    const QTableWidgetItem* it = readItem(column, row);
    // Edit and display share the text; only the display is shortened.
    return it ? it->data(Qt::EditRole).toString() : QString();
}

void StyleGrid::setCellText(int column, int row, const QString& text) {
    // A position out of range is ignored, since writableItem returns nullptr there.
    if (QTableWidgetItem* it = writableItem(column, row))
        it->setText(text);
}

QTableWidgetItem* StyleGrid::writableItem(int column, int row) {
    // Positions out of range yield nullptr without creating a cell.
    if (column < 1 || row < 1 || column > Cols() || row > Rows())
        return nullptr;
    QTableWidgetItem* it = item(row - 1, column - 1);
    if (!it) {
        it = new GridItem;
        setItem(row - 1, column - 1, it);
    }
    return it;
}

const QTableWidgetItem* StyleGrid::readItem(int column, int row) const {
    if (column < 1 || row < 1 || column > Cols() || row > Rows())
        return nullptr;
    return item(row - 1, column - 1);
}

void StyleGrid::setLockDrawing(bool on) {
    m_lockDrawing = on;
    // Only the viewport stops painting; turning the lock off repaints it once.
    viewport()->setUpdatesEnabled(!on);
    if (!on)
        viewport()->update();
}

void StyleGrid::setSortIndicatorColumn(int column) {
    m_sortIndicatorColumn = column;
    updateSortIndicator();
}

void StyleGrid::setSortedBackwardsFlag(bool on) {
    m_sortedBackwards = on;
    updateSortIndicator();
}

void StyleGrid::updateSortIndicator() {
    // Turns the 1-based column into a header section; column 0 becomes -1, which hides the arrow.
    horizontalHeader()->setSortIndicator(m_sortIndicatorColumn - 1,
                                         m_sortedBackwards ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void StyleGrid::setSelectionColor(Color color) {
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, QColor::fromRgb(color));
    // The Inactive group is set too, so the selection keeps its colour when the grid loses focus.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, QColor::fromRgb(color));
    setPalette(pal);
}

void StyleGrid::setCellColors(Color odd, Color even) {
    QPalette pal = palette();
    pal.setColor(QPalette::Base, QColor::fromRgb(odd));
    pal.setColor(QPalette::AlternateBase, QColor::fromRgb(even));
    setPalette(pal);
    // Equal colours turn alternation off.
    setAlternatingRowColors(odd != even);
}

int StyleGrid::columnMinWidth(int column) const {
    // A column outside 1…size reads as minimum width 0.
    return column >= 1 && column <= m_minWidths.size() ? m_minWidths[column - 1] : 0;
}

void StyleGrid::setColumnMinWidth(int column, int pixels) {
    if (column >= 1 && column <= m_minWidths.size())
        m_minWidths[column - 1] = pixels;
}

// Cell handle

QString StyleGridCell::Text() const {
    return m_grid->CellText(m_column, m_row);
}
void StyleGridCell::setText(const QString& text) {
    m_grid->setCellText(m_column, m_row, text);
}

std::shared_ptr<StyleGridStyle> StyleGridCell::Style() const {
    const QTableWidgetItem* it = m_grid->readItem(m_column, m_row);
    // A cell with no item, or whose item has no style, reports the grid's default style object.
    return it && asGridItem(it)->style ? asGridItem(it)->style : m_grid->GetDefaultStyle();
}

void StyleGridCell::setStyle(std::shared_ptr<StyleGridStyle> style) {
    if (QTableWidgetItem* it = m_grid->writableItem(m_column, m_row)) {
        asGridItem(it)->style = std::move(style);
        it->setData(Qt::UserRole, it->data(Qt::UserRole)); // tells the view to repaint the cell
    }
}

std::shared_ptr<StyleGridPicture> StyleGridCell::Image() const {
    const QTableWidgetItem* it = m_grid->readItem(m_column, m_row);
    // A cell without an item has no picture.
    return it ? asGridItem(it)->picture : nullptr;
}

void StyleGridCell::setImage(std::shared_ptr<StyleGridPicture> picture) {
    if (QTableWidgetItem* it = m_grid->writableItem(m_column, m_row)) {
        asGridItem(it)->picture = std::move(picture);
        it->setData(Qt::UserRole, it->data(Qt::UserRole));
    }
}

// Expands to a getter and setter for each indent field. The getter reads 0 where the cell has no
// item; the setter creates the item and ignores positions out of range.
#define ZIR_INDENT_ACCESSORS(Name, field)                                                                    \
    int StyleGridCell::Name() const {                                                                        \
        const QTableWidgetItem* it = m_grid->readItem(m_column, m_row);                                      \
        return it ? asGridItem(it)->field : 0;                                                               \
    }                                                                                                        \
    void StyleGridCell::set##Name(int pixels) {                                                              \
        if (QTableWidgetItem* it = m_grid->writableItem(m_column, m_row))                                    \
            asGridItem(it)->field = pixels;                                                                  \
    }
ZIR_INDENT_ACCESSORS(LeftIndent, leftIndent)
ZIR_INDENT_ACCESSORS(RightIndent, rightIndent)
ZIR_INDENT_ACCESSORS(TopIndent, topIndent)
#undef ZIR_INDENT_ACCESSORS

// Column handle

QString StyleGridColumn::HeaderText() const {
    const QTableWidgetItem* h = m_grid->horizontalHeaderItem(m_column - 1);
    // An out-of-range column has no header item, so it reads as an empty text.
    return h ? h->text() : QString();
}

void StyleGridColumn::setHeaderText(const QString& text) {
    if (m_column < 1 || m_column > m_grid->Cols())
        return;
    // The header item keeps the column's other settings (its cell kind).
    if (QTableWidgetItem* header = m_grid->horizontalHeaderItem(m_column - 1))
        header->setText(text);
    else
        m_grid->setHorizontalHeaderItem(m_column - 1, new QTableWidgetItem(text));
}

int StyleGridColumn::Width() const {
    return m_grid->columnWidth(m_column - 1);
}

void StyleGridColumn::setWidth(int pixels) {
    // The width never goes below the column's minimum: with a minimum of 40, setWidth(25) gives
    // 40. setMinWidth alone does not widen a column.
    m_grid->setColumnWidth(m_column - 1, std::max(pixels, m_grid->columnMinWidth(m_column)));
}

int StyleGridColumn::MinWidth() const {
    return m_grid->columnMinWidth(m_column);
}
void StyleGridColumn::setMinWidth(int pixels) {
    m_grid->setColumnMinWidth(m_column, pixels);
}

int StyleGridColumn::Alignment() const {
    const QTableWidgetItem* h = m_grid->horizontalHeaderItem(m_column - 1);
    // The value is stored under UserRole + 3 of the header item; with no header item or no stored
    // value the result is -1, the same as left alignment.
    const int a = h ? h->data(Qt::UserRole + 3).toInt() : -1;
    return h && h->data(Qt::UserRole + 3).isValid() ? a : -1;
}

void StyleGridColumn::setAlignment(int alignment) {
    QTableWidgetItem* h = m_grid->horizontalHeaderItem(m_column - 1);
    if (!h)
        return;
    h->setData(Qt::UserRole + 3, alignment);
    const Qt::Alignment qa =
        alignment < 0 ? Qt::AlignLeft : (alignment > 0 ? Qt::AlignRight : Qt::AlignHCenter);
    // Every existing row of the column gets an item, created if needed; rows added later get no
    // alignment from here.
    for (int r = 1; r <= m_grid->Rows(); ++r)
        if (QTableWidgetItem* it = m_grid->writableItem(m_column, r))
            it->setTextAlignment(qa | Qt::AlignVCenter);
}

int StyleGridColumn::CellFactoryID() const {
    const QTableWidgetItem* h = m_grid->horizontalHeaderItem(m_column - 1);
    // The result is 0 with no header item or no stored id.
    return h ? h->data(kFactoryRole).toInt() : 0;
}

void StyleGridColumn::setCellFactoryID(int id) {
    if (QTableWidgetItem* h = m_grid->horizontalHeaderItem(m_column - 1))
        h->setData(kFactoryRole, id);
}

// Selection handle

void StyleGridSelection::Set(int, int row) {
    // The column is ignored, since only whole rows are selected; a row out of range changes
    // nothing.
    if (row >= 1 && row <= m_grid->Rows())
        m_grid->selectRow(row - 1);
}

void StyleGridSelection::Clear() {
    m_grid->clearSelection();
}

int StyleGridSelection::RowCount() const {
    return int(m_grid->selectionModel()->selectedRows().size());
}

int StyleGridSelection::FirstSelectedRow() const {
    const auto rows = m_grid->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return 0;
    // selectedRows gives no order, so the smallest index is taken. The result is 1-based, with 0
    // for no selection.
    int first = rows.first().row();
    for (const auto& r : rows)
        first = std::min(first, r.row());
    return first + 1;
}
