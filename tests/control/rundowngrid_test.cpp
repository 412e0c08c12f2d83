// The rundown grid on a fresh control window: its columns, the shared
// styles, item states, state letters of relay rows, the Order sort and the
// automatic page labels written into the grid.
#include "controlwin_fixture.h"
#include "widgets/cgridsort.h"

namespace {

// Fixture for the rundown grid of a fresh control window; grid rows and columns are counted from
// 1, so row 1 is the first row.
class RundownGrid : public ControlwinTest {
protected:
    CGridSort& grid() { return *win->rundown; }
    // Appends rows whose Order cells hold the given values.
    void rows(std::initializer_list<const char*> orders) {
        // Each row gets the id "id<n>", where n is the row count after appending, so three calls
        // on an empty grid give id1, id2 and id3.
        for (const char* order : orders) {
            grid().AppendRow(QStringLiteral("id%1").arg(grid().Rows() + 1));
            // Rows() now names the row just appended, so the Order value lands in that row.
            grid().setCellText(win->mordercol, grid().Rows(), QString::fromLatin1(order));
        }
    }
    // Returns the style pointer itself, so tests can check it is the same shared Globals object
    // and not only the same colours.
    std::shared_ptr<StyleGridStyle> style(int column, int row) { return grid().Cell(column, row).Style(); }
    // Collects one column's texts from top to bottom; an empty grid gives an empty list.
    QStringList column(int c) {
        QStringList out;
        for (int r = 1; r <= grid().Rows(); ++r)
            out << grid().CellText(c, r);
        return out;
    }
};

TEST_F(RundownGrid, OpensWithTwentyOneColumnsTheirHeadersAndWidths) {
    EXPECT_EQ(grid().Cols(), 21);
    QStringList headers;
    // Only the first 17 of the 21 headers are checked.
    for (int c = 1; c <= 17; ++c)
        headers << grid().Column(c).HeaderText();
    EXPECT_EQ(headers, QStringList({"", "", "PG", "Slug", "S", "V", "Writer", "Video", "Audio", "Graphics",
                                    "Time", "TRT", "", "Back", "Order", "State", "ScriptID"}));
    EXPECT_EQ(win->mordercol, 15);
    EXPECT_EQ(win->mstatecol, 16);
    EXPECT_EQ(win->mycoldict->Value("rdistate"), 16);
    EXPECT_EQ(grid().Column(4).Width(), 300);
    EXPECT_EQ(grid().Column(11).Width(), 95);
    EXPECT_EQ(grid().Column(4).MinWidth(), 50);
    EXPECT_EQ(grid().Column(2).Alignment(), -1);
    EXPECT_EQ(grid().Column(3).Alignment(), 1);
}

TEST_F(RundownGrid, SharedStylesHaveTheirColours) {
    const struct {
        std::shared_ptr<StyleGridStyle>& style;
        Color back;
        Color text;
    } styles[] = {
        {Globals::style_green, 0x00FF00, 0x000000},  {Globals::style_blue, 0x0000FF, 0x000000},
        {Globals::style_yellow, 0xFFFF00, 0x000000}, {Globals::style_red, 0xFF0000, 0x000000},
        {Globals::style_plain, 0xFFFFFF, 0x000000},  {Globals::style_black, 0x000000, 0x000000},
        {Globals::style_grey, 0xFFFFFF, 0xAAAAC8},   {Globals::style_break, 0xAAAAC8, 0xAAAAC8},
    };
    const auto plain = grid().GetDefaultStyle();
    for (const auto& s : styles) {
        ASSERT_TRUE(s.style);
        // In the table, black text means the grid's default text colour, and a white background
        // with non-black text means the default background. So style_grey expects the default
        // background with text 0xAAAAC8, while style_plain expects a literal 0xFFFFFF background.
        EXPECT_EQ(s.style->BackColor, s.back == 0xFFFFFF && s.text != 0x000000 ? plain->BackColor : s.back);
        EXPECT_EQ(s.style->TextColor, s.text == 0x000000 ? plain->TextColor : s.text);
    }
}

TEST_F(RundownGrid, ItemStatesRestyleTheWholeRowAndStoreTheWord) {
    rows({"10", "20", "30"});
    // Giving a cell its own green style first shows that the state overwrites every cell style in
    // the row.
    grid().WritableCell(3, 1).setStyle(Globals::style_green);
    win->dosetstate(1, QStringLiteral("skip"));
    EXPECT_EQ(grid().CellText(16, 1), "SKIP");
    for (int c = 1; c <= 21; ++c)
        EXPECT_EQ(style(c, 1), Globals::style_grey) << c;
    // The restyle must release the drawing lock it takes.
    EXPECT_FALSE(grid().LockDrawing());

    // A blank, an empty and an unknown word all clear the stored state and restore plain styling.
    for (const char* none : {" ", "", "hold"}) {
        win->dosetstate(1, QString::fromLatin1(none));
        EXPECT_EQ(grid().CellText(16, 1), "") << none;
        for (int c = 1; c <= 21; ++c)
            EXPECT_EQ(style(c, 1), Globals::style_plain) << none << " column " << c;
    }

    // With auto-paging on, the BREAK row loses its label and restarts the letter, giving A1,
    // blank, B1.
    win->autopage = true;
    win->dosetstate(2, QStringLiteral("Break"));
    EXPECT_EQ(grid().CellText(16, 2), "BREAK");
    EXPECT_EQ(style(21, 2), Globals::style_break);
    EXPECT_EQ(column(3), QStringList({"A1", "", "B1"}));
    EXPECT_FALSE(grid().LockDrawing());
}

TEST_F(RundownGrid, RelayRowsShowRedStateLettersAndLettersTakeTheirColours) {
    rows({"10"});
    win->initrow(1);
    EXPECT_EQ(grid().CellText(5, 1), "n");
    EXPECT_EQ(grid().CellText(6, 1), "n");
    EXPECT_EQ(style(5, 1), Globals::style_red);
    EXPECT_EQ(style(6, 1), Globals::style_red);
    for (int c : {10, 11, 13}) {
        EXPECT_EQ(grid().Cell(c, 1).RightIndent(), 3);
        EXPECT_EQ(grid().Cell(c, 1).TopIndent(), 3);
    }
    // Passing false keeps the letter "n" and only recolours the cell ("E" gives blue). Passing
    // true writes the letter itself, and "x" gives plain.
    win->setcellstate(5, 1, QStringLiteral("E"), false);
    EXPECT_EQ(grid().CellText(5, 1), "n");
    EXPECT_EQ(style(5, 1), Globals::style_blue);
    win->setcellstate(6, 1, QStringLiteral("x"), true);
    EXPECT_EQ(grid().CellText(6, 1), "x");
    EXPECT_EQ(style(6, 1), Globals::style_plain);
}

TEST_F(RundownGrid, SortallOrdersByTheOrderValueEitherWay) {
    // Sorting is numeric: 10 follows 5, not 1 as it would in text order.
    rows({"5", "3", "10", "1"});
    win->sortall();
    EXPECT_EQ(column(15), QStringList({"1", "3", "5", "10"}));
    grid().setSortedBackwardsFlag(true);
    win->sortall();
    EXPECT_EQ(column(15), QStringList({"10", "5", "3", "1"}));
}

TEST_F(RundownGrid, PageLabelsFollowBreaksAndTheRowOnAirOnlyWhileOn) {
    rows({"1", "2", "3", "4", "5"});
    grid().setCellText(3, 1, QStringLiteral("db"));
    // With auto-paging off, the hand-written "db" label stays.
    win->doautopage(1);
    EXPECT_EQ(column(3), QStringList({"db", "", "", "", ""}));

    win->autopage = true;
    grid().setCellText(2, 2, QString::fromUtf8("•"));
    grid().setCellText(16, 4, QStringLiteral("break"));
    // Arguments 0, 5 and 99 all leave the same labels, so the argument does not bound which rows
    // are labelled.
    for (int arg : {0, 5, 99})
        win->doautopage(arg);
    EXPECT_EQ(column(3), QStringList({"A1", "A2", "A3", "", "B1"}));

    // Turning auto-paging off freezes the labels even after the on-air mark is removed.
    win->autopage = false;
    grid().setCellText(2, 2, QString());
    win->doautopage(1);
    EXPECT_EQ(column(3), QStringList({"A1", "A2", "A3", "", "B1"}));
}

} // namespace
