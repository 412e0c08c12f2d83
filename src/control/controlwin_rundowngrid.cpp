// The rundown grid's model on the control window: the shared cell styles,
// the column definitions applied to the grid, the set-up of a row the relay
// inserts, state letters, item states, the sort on the Order column and the
// automatic page labels. The rules themselves live in newsroom/rundownmodel.
#include "control/controlwin.h"

#include "app/globals.h"
#include "newsroom/rundownmodel.h"
#include "platform/coop.h"
#include "widgets/cgridsort.h"

namespace {

// Each style starts as a copy of the grid's default style; a colour passed as nullopt keeps the
// default's value, so grey changes only the text colour.
std::shared_ptr<StyleGridStyle> makeStyle(const CGridSort& grid, std::optional<Color> back,
                                          std::optional<Color> text) {
    auto style = std::make_shared<StyleGridStyle>(*grid.GetDefaultStyle());
    if (back)
        style->BackColor = *back;
    if (text)
        style->TextColor = *text;
    style->Mutate();
    return style;
}

// Returns a reference to the global style itself, so a cell is given the shared object that
// initstyles built; Plain falls out of the switch to style_plain.
const std::shared_ptr<StyleGridStyle>& sharedStyle(newsroom::CellStyle style) {
    using newsroom::CellStyle;
    switch (style) {
    case CellStyle::Green:
        return Globals::style_green;
    case CellStyle::Blue:
        return Globals::style_blue;
    case CellStyle::Yellow:
        return Globals::style_yellow;
    case CellStyle::Red:
        return Globals::style_red;
    case CellStyle::Black:
        return Globals::style_black;
    case CellStyle::Grey:
        return Globals::style_grey;
    case CellStyle::Break:
        return Globals::style_break;
    case CellStyle::Plain:
        break;
    }
    return Globals::style_plain;
}

// Switches the grid's drawing lock on and, on every way out, off again.
class DrawingLock {
public:
    // Not copyable, so each lock is switched off exactly once, when this object leaves scope.
    explicit DrawingLock(CGridSort& grid) : m_grid(grid) { m_grid.setLockDrawing(true); }
    ~DrawingLock() { m_grid.setLockDrawing(false); }
    DrawingLock(const DrawingLock&) = delete;
    DrawingLock& operator=(const DrawingLock&) = delete;

private:
    CGridSort& m_grid;
};

} // namespace

void Controlwin::initstyles() {
    const CGridSort& grid = *rundown;
    constexpr Color kStateGrey = 0xAAAAC8; // RGB 170, 170, 200
    // Break uses the same grey for background and text, so a break row's text blends into its
    // background, while Skip keeps the default background.
    Globals::style_green = makeStyle(grid, 0x00FF00, std::nullopt);
    Globals::style_blue = makeStyle(grid, 0x0000FF, std::nullopt);
    Globals::style_yellow = makeStyle(grid, 0xFFFF00, std::nullopt);
    Globals::style_red = makeStyle(grid, 0xFF0000, std::nullopt);
    Globals::style_plain = makeStyle(grid, 0xFFFFFF, std::nullopt);
    Globals::style_black = makeStyle(grid, 0x000000, std::nullopt);
    Globals::style_grey = makeStyle(grid, std::nullopt, kStateGrey);
    Globals::style_break = makeStyle(grid, kStateGrey, kStateGrey);
}

void Controlwin::initcolumns() {
    // The model's parts are moved out, so it is not read again after these lines.
    newsroom::ColumnModel model = newsroom::buildColumns();
    rundown->setCols(model.gridColumns);
    mycolumns = std::move(model.columns);
    mycoldict = std::move(model.fields);
    mordercol = model.ordercol;
    mstatecol = model.statecol;
}

void Controlwin::setcolumns() {
    // Starts at 1, skipping entry 0, so mycolumns[i] describes grid column i, as in the rundown
    // loader's own loop.
    for (int i = 1; i < int(mycolumns.size()); ++i) {
        const RDColumn& definition = *mycolumns[i];
        StyleGridColumn column = rundown->Column(i);
        column.setHeaderText(definition.ColName);
        column.setWidth(definition.ColDefWidth.toInt());
        column.setAlignment(definition.ColAlign);
        column.setMinWidth(definition.colminwidth);
        // Yields after each column so other cooperative threads keep running while the grid is set
        // up.
        platform::yieldNow();
    }
}

void Controlwin::initrow(int row) {
    // Columns 5 and 6 get the letter n and the style letterStyle chooses for it.
    setcellstate(5, row, QStringLiteral("n"), true);
    setcellstate(6, row, QStringLiteral("n"), true);
    for (int column : {10, 11, 13}) {
        StyleGridCell cell = rundown->Cell(column, row);
        cell.setRightIndent(3);
        cell.setTopIndent(3);
    }
}

void Controlwin::setcellstate(int column, int row, const QString& letter, bool settext) {
    // With settext false only the style changes and the cell keeps its text.
    StyleGridCell cell = rundown->WritableCell(column, row);
    if (settext)
        cell.setText(letter);
    cell.setStyle(sharedStyle(newsroom::letterStyle(letter)));
}

void Controlwin::dosetstate(int row, const QString& state) {
    const newsroom::ItemState kind = newsroom::itemState(state);
    const StyleGridRow gridRow = rundown->Row(row);
    // Skip gives the grey style, Break the break style, and any other state the plain one.
    const std::shared_ptr<StyleGridStyle>& style = kind == newsroom::ItemState::Skip ? Globals::style_grey
                                                   : kind == newsroom::ItemState::Break
                                                       ? Globals::style_break
                                                       : Globals::style_plain;
    {
        // The lock ends with this block, which turns drawing on again; that is why the loader
        // locks again after each call.
        DrawingLock lock(*rundown);
        gridRow.WritableCell(mstatecol).setText(newsroom::stateWord(kind));
        // Columns run from 1 to Cols inclusive, so the whole row takes the state's style.
        for (int column = 1; column <= rundown->Cols(); ++column) {
            gridRow.WritableCell(column).setStyle(style);
            platform::yieldNow();
        }
        if (kind == newsroom::ItemState::Break)
            doautopage(row);
    }
}

void Controlwin::sortall() {
    // A numeric sort puts an Order of 10 after 9, not after 1.
    rundown->NumericSort(mordercol);
}

// The row passed in is unused: every call relabels the whole grid from row 1.
void Controlwin::doautopage(int) {
    if (!autopage)
        return;
    // One labeler is reused across all rows, so each row's label can depend on the rows above it.
    newsroom::PageLabeler labeler;
    for (int row = 1; row <= rundown->Rows(); ++row) {
        const QString state = rundown->CellText(mstatecol, row);
        const QString marker = rundown->CellText(newsroom::kPlayMarkerColumn, row);
        // A row for which the labeler gives no label keeps the page text it already had.
        if (const std::optional<QString> label = labeler.next(state, marker))
            rundown->setCellText(newsroom::kPageColumn, row, *label);
        platform::yieldNow();
    }
}
