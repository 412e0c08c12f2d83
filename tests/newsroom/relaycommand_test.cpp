// Which command a relay line is, and the small plans its fields make.
#include "newsroom/relaycommand.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The shared context: rundown "42", the flag that the noControl context clears, and the system
// name "Sys1".
const RelayContext kContext{QStringLiteral("42"), true, QStringLiteral("Sys1")};

// When fails is set, classifyRelayLine must throw RelayLineError, and the command field is not
// read.
struct LineCase {
    const char* line;
    RelayContext context;
    RelayCommand command; // ignored when the line fails
    bool fails;
};

TEST(RelayCommandWord, EachLineIsTheCommandItsWordsName) {
    const RelayContext noControl{QStringLiteral("42"), false, QStringLiteral("Sys1")};
    const RelayContext noRundown{QString(), true, QStringLiteral("Sys1")};
    // Command words and system names match in any case ("rundown", "update", "sys1", "GOITEM"). A
    // trailing CR stays in the last field, so "PausePrompter\r" matches nothing. A line that names
    // this rundown but has no sub-command throws, while another rundown's line passes. An empty
    // rundown id in the context matches an empty id field. SCRIPT needs a sixth field, and unknown
    // words or stray bytes give None.
    const LineCase cases[] = {
        {"RUNDOWN\t42\tINSERT\tA\t\t3", kContext, RelayCommand::Insert, false},
        {"rundown\t42\tupdate\tA\tRDISlug\tText", kContext, RelayCommand::Update, false},
        {"RUNDOWN\t42\tUPDATE2\tA\tRDISlug\tText\t", kContext, RelayCommand::Update2, false},
        {"RUNDOWN\t42\tORDER\tA-1,B-2", kContext, RelayCommand::Order, false},
        {"RUNDOWN\t42\tAUTOPAGE\tYES", kContext, RelayCommand::Autopage, false},
        {"RUNDOWN\t42\tDELETE\tA", kContext, RelayCommand::Delete, false},
        {"RUNDOWN\t42\tSTATE\tA\tSKIP", kContext, RelayCommand::State, false},
        {"RUNDOWN\t42\tROLES", kContext, RelayCommand::Roles, false},
        {"RUNDOWN\t42\tREFRESH", kContext, RelayCommand::None, false},
        // Another rundown: its sub-command is never looked at.
        {"RUNDOWN\t43", kContext, RelayCommand::None, false},
        {"RUNDOWN\t\tROLES", noRundown, RelayCommand::Roles, false},
        {"RUNDOWN", kContext, RelayCommand::None, true},
        {"RUNDOWN\t42", kContext, RelayCommand::None, true},
        {"SYSTEM\tsys1\tLoadRundown\t7\t1\t2", kContext, RelayCommand::LoadRundown, false},
        {"SYSTEM\tSys1\tGOITEM\t42\t900", kContext, RelayCommand::GoItem, false},
        {"SYSTEM\tSys1\tStartPrompter", kContext, RelayCommand::StartPrompter, false},
        {"SYSTEM\tSys1\tPausePrompter", kContext, RelayCommand::PausePrompter, false},
        {"SYSTEM\tSys1\tPausePrompter\r", kContext, RelayCommand::None, false},
        {"SYSTEM\tSys1\tPlayClip", kContext, RelayCommand::None, false},
        {"SYSTEM\tSys2\tStartPrompter", kContext, RelayCommand::None, false},
        // Control off: nothing after the word is read, so short lines pass.
        {"SYSTEM\tSys1\tStartPrompter", noControl, RelayCommand::None, false},
        {"SYSTEM", noControl, RelayCommand::None, false},
        {"SYSTEM", kContext, RelayCommand::None, true},
        {"SYSTEM\tSys2", kContext, RelayCommand::None, false},
        {"SCRIPT\t1\t2\t3\t4\tSTATUS", kContext, RelayCommand::None, false},
        {"SCRIPT\t1\t2\t3\t4", kContext, RelayCommand::None, true},
        {"WIRE", kContext, RelayCommand::None, false},
        {"IM\tanything", kContext, RelayCommand::None, false},
        {"\r", kContext, RelayCommand::None, false},
        {"\x01\x02\xff", kContext, RelayCommand::None, false},
    };
    for (const LineCase& c : cases) {
        // The line is split at TABs into the fields that classifyRelayLine reads by index.
        const RelayFields fields(QString::fromUtf8(c.line));
        if (c.fails) {
            EXPECT_THROW(classifyRelayLine(fields, c.context), RelayLineError) << c.line;
        } else {
            EXPECT_EQ(classifyRelayLine(fields, c.context), c.command) << c.line;
        }
    }
}

TEST(RelayFieldsTest, EmptyFieldsCountAndMissingOnesThrow) {
    // A field between two TABs and the one after a trailing TAB both count, so there are four
    // fields. Indexes outside 0 to size-1 throw instead of returning empty.
    const RelayFields f(QStringLiteral("A\t\tC\t"));
    EXPECT_EQ(f.size(), 4);
    EXPECT_EQ(f.at(1), QString());
    EXPECT_EQ(f.at(3), QString());
    EXPECT_THROW(f.at(4), RelayLineError);
    EXPECT_THROW(f.at(-1), RelayLineError);
}

TEST(RelayPlans, InsertPositionCountsTheRowsAbove) {
    // The position's leading number plus one, with the fraction cut off, so "2.9" gives 3 like
    // "2". Zero, negatives and text give row 0, and a number too big for int is clamped to its
    // maximum.
    const std::pair<const char*, int> cases[] = {
        {"3", 4},   {"0", 0},    {"", 0},
        {"x", 0},   {"-2", 0},   {" 2", 3},
        {"2.9", 3}, {"7abc", 8}, {"99999999999999999999", std::numeric_limits<int>::max()},
    };
    for (const auto& [position, row] : cases)
        EXPECT_EQ(relayInsertRow(QString::fromUtf8(position)), row) << position;
}

TEST(RelayPlans, LeadingNumber) {
    // Leading spaces are skipped, the sign and fraction are kept, and reading stops at the first
    // character that cannot continue the number. No digits at all, as in "." or "abc", gives 0.
    const std::pair<const char*, double> cases[] = {
        {"42", 42}, {"42abc", 42}, {"", 0},       {"abc", 0}, {"0", 0},
        {"-3", -3}, {" 5", 5},     {"1.5x", 1.5}, {".", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(relayLeadingNumber(QString::fromUtf8(text)), number) << text;
}

TEST(RelayPlans, OrderItemsSkipThoseWithoutADash) {
    // Entries are split at commas and then at their first dash. Anything after a second dash is
    // dropped, as with "15-1-extra". An entry with no dash ("x") is skipped, and empty sides
    // ("-4", "9-") are kept as empty strings.
    const auto items = relayOrderItems(QStringLiteral("12-3,x,15-1-extra,-4,9-"));
    const std::vector<std::pair<QString, QString>> expected{{"12", "3"}, {"15", "1"}, {"", "4"}, {"9", ""}};
    EXPECT_EQ(items, expected);
}

TEST(RelayPlans, Update2NeverUsesTheLastFieldAsText) {
    // RUNDOWN id UPDATE2 item n1 t1 n2 t2 [closing]
    EXPECT_EQ(relayUpdate2TextFields(7), (std::vector<int>{5}));    // ends with t2
    EXPECT_EQ(relayUpdate2TextFields(8), (std::vector<int>{5, 7})); // trailing TAB
    EXPECT_EQ(relayUpdate2TextFields(5), (std::vector<int>{}));     // one pair, nothing after
    EXPECT_EQ(relayUpdate2TextFields(6), (std::vector<int>{5}));
}

TEST(RelayPlans, SkipLine) {
    // The STATE line carries SKIP when the flag is true and a single space when it is false.
    EXPECT_EQ(relaySkipLine("42", "A7", true), QStringLiteral("RUNDOWN\t42\tSTATE\tA7\tSKIP"));
    EXPECT_EQ(relaySkipLine("42", "A7", false), QStringLiteral("RUNDOWN\t42\tSTATE\tA7\t "));
}

} // namespace
