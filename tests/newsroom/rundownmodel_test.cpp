// The rundown grid's model without a grid: column table, field map, state
// letters, item states, page labels, cell texts, roles and un-escaping.
#include "app/globals.h"
#include "newsroom/database.h"
#include "newsroom/rundownmodel.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using newsroom::CellStyle;

// The column table holds 18 entries while the grid shows 21 columns. Entry 0 has neither a title
// nor a database name, so titles are collected from index 1, and each later index is also the
// column number the field map returns.
TEST(RundownColumns, TitlesFieldsAndSpecialColumns) {
    const newsroom::ColumnModel model = newsroom::buildColumns();
    EXPECT_EQ(model.gridColumns, 21);
    ASSERT_EQ(model.columns.size(), 18u);
    EXPECT_TRUE(model.columns[0]->ColName.isEmpty());
    EXPECT_TRUE(model.columns[0]->ColDBName.isEmpty());
    QStringList titles;
    for (std::size_t i = 1; i < model.columns.size(); ++i)
        titles << model.columns[i]->ColName;
    EXPECT_EQ(titles, QStringList({"", "", "PG", "Slug", "S", "V", "Writer", "Video", "Audio", "Graphics",
                                   "Time", "TRT", "", "Back", "Order", "State", "ScriptID"}));
    // Order and State sit at columns[15] and columns[16], the same numbers the field map gives for
    // "RDOrder" and "rdistate".
    EXPECT_EQ(model.ordercol, 15);
    EXPECT_EQ(model.statecol, 16);
    const RDColumn& slug = *model.columns[4];
    EXPECT_EQ(slug.ColDefWidth, "300");
    EXPECT_EQ(slug.colminwidth, 50);
    EXPECT_EQ(slug.ColAlign, 0);
    // Index 11 is the column titled "Time", with alignment -1. Index 13 is the untitled column,
    // whose minimum width is 3.
    EXPECT_EQ(model.columns[11]->ColAlign, -1);
    EXPECT_EQ(model.columns[13]->colminwidth, 3);
    EXPECT_TRUE(model.columns[7]->ColType.isEmpty());

    const struct {
        const char* field;
        int column;
    } lookups[] = {{"rdistate", 16},   {"RDISCriptID", 17}, {"RDISLUG", 4},     {"", 14},
                   {"RDIAudiosrc", 9}, {"RDIaudiosrc", 9},  {"RDITEMID", 1},    {"RDOrder", 15},
                   {"RDIBlock", 3},    {"RDIGxfSRC", 10},   {"RDIWriterID", 7}, {"RDITRT", 11}};
    for (const auto& l : lookups) {
        ASSERT_TRUE(model.fields->HasKey(QString::fromLatin1(l.field))) << l.field;
        EXPECT_EQ(model.fields->Value(QString::fromLatin1(l.field)), l.column) << l.field;
    }
    // A name that only begins with a known field ("RDIState" plus "2") is not a key.
    EXPECT_FALSE(model.fields->HasKey(QStringLiteral("RDIState2")));
}

TEST(RundownColumns, StateLettersAndItemStates) {
    const struct {
        const char* letter;
        CellStyle style;
    } letters[] = {{"n", CellStyle::Red},   {"N", CellStyle::Red},    {"a", CellStyle::Green},
                   {"d", CellStyle::Green}, {"w", CellStyle::Yellow}, {"E", CellStyle::Blue},
                   {"p", CellStyle::Plain}, {"x", CellStyle::Plain},  {"", CellStyle::Plain}};
    for (const auto& l : letters)
        EXPECT_EQ(newsroom::letterStyle(QString::fromLatin1(l.letter)), l.style) << l.letter;

    // itemState ignores case ("skip", "Break") but wants the whole word. A blank, a longer word or
    // another word gives None. stateWord turns a state back into its upper-case word, and None
    // into "".
    EXPECT_EQ(newsroom::itemState("skip"), newsroom::ItemState::Skip);
    EXPECT_EQ(newsroom::itemState("Break"), newsroom::ItemState::Break);
    for (const char* none : {"", " ", "SKIPPED", "hold"})
        EXPECT_EQ(newsroom::itemState(QString::fromLatin1(none)), newsroom::ItemState::None) << none;
    EXPECT_EQ(newsroom::stateWord(newsroom::itemState("skip")), "SKIP");
    EXPECT_EQ(newsroom::stateWord(newsroom::ItemState::None), "");
}

// Each row: its state and its play marker; the expected label, "-" for a
// BREAK row whose cell is left alone.
QStringList labels(const std::vector<std::pair<QString, QString>>& rows) {
    // One labeler serves every row, so block letters and numbers carry over from row to row.
    newsroom::PageLabeler labeler;
    QStringList out;
    for (const auto& [state, marker] : rows)
        out << labeler.next(state, marker).value_or(QStringLiteral("-"));
    return out;
}

// Traced: plain rows count up in steps of two (A1, A3). A BREAK moves to the next letter and
// restarts at 1. The row on air takes one more than the last number (A4), the row after it one
// more again (A5), then steps of two resume (A7).
TEST(PageLabels, BlocksLettersAndTheRowOnAir) {
    const QString brk = QStringLiteral("BREAK");
    const QString air = QString::fromUtf8("•");
    EXPECT_EQ(labels({{"", ""}, {"", ""}, {brk, ""}, {"", ""}, {"", ""}}),
              QStringList({"A1", "A3", "-", "B1", "B3"}));
    // A BREAK in the first row still uses up letter A, so the first item is B1.
    EXPECT_EQ(labels({{brk, ""}, {"", ""}}), QStringList({"-", "B1"}));
    // Each BREAK moves on one letter, so two in a row jump from A to C.
    EXPECT_EQ(labels({{"", ""}, {"", ""}, {brk, ""}, {brk, ""}, {"", ""}}),
              QStringList({"A1", "A3", "-", "-", "C1"}));
    EXPECT_EQ(labels({{"", ""}, {"", ""}, {"", air}, {"", ""}, {"", ""}}),
              QStringList({"A1", "A3", "A4", "A5", "A7"}));
    // A first row that is on air takes A0, so the row after it is A1.
    EXPECT_EQ(labels({{"", air}, {"", ""}}), QStringList({"A0", "A1"}));
    // A state written raw in lower case still breaks; SKIP rows are items.
    EXPECT_EQ(labels({{"", ""}, {"break", ""}, {"SKIP", ""}}), QStringList({"A1", "-", "B1"}));
    // A marker ending in an odd digit counts as no marker.
    EXPECT_EQ(labels({{"", "3"}, {"", "x"}}), QStringList({"A1", "A2"}));

    // Twenty-six BREAK rows use up a letter each. The two item rows after them get bare numbers, 1
    // and 3.
    std::vector<std::pair<QString, QString>> many(26, {brk, QString()});
    many.push_back({"", ""});
    many.push_back({"", ""});
    const QStringList beyond = labels(many);
    EXPECT_EQ(beyond.mid(26), QStringList({"1", "3"}));
}

TEST(RundownCells, ValuesBecomeTextsByTheirType) {
    // Strings come back as stored, with no un-escaping. Integers of every width and sign are
    // written in decimal.
    EXPECT_EQ(newsroom::cellTextOf(QVariant(QStringLiteral("A &amp; B"))), "A &amp; B");
    EXPECT_EQ(newsroom::cellTextOf(QVariant(-42)), "-42");
    // Dates and date-times both give the ISO date, and the time of day is dropped.
    EXPECT_EQ(newsroom::cellTextOf(QVariant(QDate(2026, 3, 4))), "2026-03-04");
    EXPECT_EQ(newsroom::cellTextOf(QVariant(QDateTime(QDate(2026, 12, 14), QTime(18, 5)))), "2026-12-14");
    // Doubles, booleans and null values give empty text.
    EXPECT_EQ(newsroom::cellTextOf(QVariant(1.5)), "");
    // Every integer type the driver gives, unsigned and 64-bit ones included.
    EXPECT_EQ(newsroom::cellTextOf(QVariant(qlonglong(-7))), "-7");
    EXPECT_EQ(newsroom::cellTextOf(QVariant(uint(4000000000u))), "4000000000");
    EXPECT_EQ(newsroom::cellTextOf(QVariant(qulonglong(18446744073709551615ull))), "18446744073709551615");
    EXPECT_EQ(newsroom::cellTextOf(QVariant::fromValue(ushort(65535))), "65535");
    EXPECT_EQ(newsroom::cellTextOf(QVariant(true)), "");
    EXPECT_EQ(newsroom::cellTextOf(QVariant()), "");

    // Any nonzero integer text names a script, negative ones included. "0", empty text and
    // non-numbers do not.
    EXPECT_TRUE(newsroom::namesScript("1001"));
    EXPECT_TRUE(newsroom::namesScript("-3"));
    EXPECT_FALSE(newsroom::namesScript("0"));
    EXPECT_FALSE(newsroom::namesScript(""));
    EXPECT_FALSE(newsroom::namesScript("abc"));
}

TEST(RundownLookups, RolesText) {
    // Entries are split on tabs and names ignore case, so "Anchor1" and "anchor1" are one key, 2
    // in all, and the later value Y wins. An entry with no "=" gets an empty value.
    auto roles = newsroom::parseRoles(QStringLiteral("Anchor1=X\tanchor1=Y\tDesk"));
    EXPECT_EQ(roles->Count(), 2);
    EXPECT_EQ(roles->Value("ANCHOR1"), "Y");
    EXPECT_TRUE(roles->HasKey("desk"));
    EXPECT_EQ(roles->Value("Desk"), "");
    // Only the piece between the first and second "=" is kept, so "A=B=C" gives "B".
    EXPECT_EQ(newsroom::parseRoles("A=B=C")->Value("a"), "B");
}

// "&amp;" is undone once, before the other entities: "&amp;quot;" becomes a quote, but "&amp;amp;"
// stops at "&amp;". Each pair of backslashes becomes one, so four become two, and three become
// two, the odd one left as it is.
TEST(RundownLookups, GetfromdbUndoesTheNewsroomEscapingInOrder) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"A &amp; B", "A & B"},
                 {"&amp;quot;", "\""},
                 {"&amp;amp;", "&amp;"},
                 {"&amp;lt;", "<"},
                 {"\\\\\\\\", "\\\\"},
                 {"\\\\\\", "\\\\"},
                 {"&quot;&apos;&lt;&gt;", "\"'<>"},
                 {"plain text", "plain text"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Globals::getfromdb(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown))
            << c.stored;
}

} // namespace
