// The section-sign, control-character cue and plain script converters.
#include "script/cuescript.h"
#include "script/plainscript.h"
#include "script/sectionsignscript.h"
#include "scriptfixture.h"

#include <gtest/gtest.h>

namespace {

// The divider the section-sign converter appends after its text: CR, eleven dashes, CR.
const QString kEleven = QStringLiteral("\r-----------\r");
// The divider the cue converter appends when name dividers are off: CR, thirteen dashes, CR.
const QString kThirteen = QStringLiteral("\r-------------\r");

struct TextCase {
    const char* name;
    QString in;
    QString out;
};

// The case name becomes the gtest parameter name, so names must be unique and made only of
// letters, digits and underscores.
std::string caseName(const testing::TestParamInfo<TextCase>& info) {
    return info.param.name;
}

class SectionSign : public testing::TestWithParam<TextCase> {};

TEST_P(SectionSign, KeepsScriptPartWithoutNotes) {
    EXPECT_EQ(script::convertSectionSignScript(GetParam().in).prompterText, GetParam().out + kEleven);
}

// The text splits on §. Two or three parts keep the second, trimmed; one part is trimmed; four
// parts are kept untrimmed. Round-bracket notes are cut, but the blanks around them stay, so word
// (a note) word keeps two spaces. A close before any open drops all text up to it, and a second
// close drops all text after it. An open with no close loses only the bracket.
INSTANTIATE_TEST_SUITE_P(
    Cases, SectionSign,
    testing::Values(TextCase{"NoSectionIsTrimmed", "  Hello world \r", "Hello world"},
                    TextCase{"NoteBetweenWords", "word (a note) word", "word  word"},
                    TextCase{"TwoPartsKeepSecond", "header§  the script  ", "the script"},
                    TextCase{"ThreePartsKeepSecond", "header§ the script §trailer", "the script"},
                    TextCase{"FourPartsKeepAll", " a§b§c§d ", " a§b§c§d "},
                    TextCase{"TabsStay", "one\ttwo", "one\ttwo"},
                    TextCase{"SecondCloseDropsRest", "a (b) c) d", "a  c"},
                    TextCase{"OpenWithoutClose", "a (b c", "a b c"},
                    TextCase{"CloseBeforeOpenDropsStart", "drop) keep (note) rest", " keep  rest"},
                    TextCase{"Empty", "", ""}),
    caseName);

// scriptPart is the chosen part, trimmed, with its notes still in it.
TEST(SectionSignScript, ChosenPartReplacesRawText) {
    EXPECT_EQ(script::convertSectionSignScript("head§ body (x) §tail").scriptPart, "body (x)");
}

// A cue: STX ETX, type, TAB, "|"-separated data, optional TAB and rest, STX.
QString cue(const QString& body) {
    return QStringLiteral("\x02\x03") + body + QChar(2);
}

class CueScript : public testing::TestWithParam<TextCase> {};

TEST_P(CueScript, ReplacesCuesByMarkerLines) {
    EXPECT_EQ(script::convertCueScript(GetParam().in, false, false), GetParam().out + kThirteen);
}

// Fields are |-separated: the fourth is the duration and the sixth is the clip name, cut at <. An
// anchor takes the third backslash part of the seventh field, with its CR removed. Each marker or
// unknown cue stands on its own line between CRs, and a cue without a TAB is treated like an
// unknown type. An STX with no closing STX loses only itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, CueScript,
    testing::Values(
        TextCase{"VoiceOverSplitsLine",
                 "Intro text" + cue("V/O\tf1|f2|f3|0:30|f5|Clip name<b>junk\tignored") + " after cue",
                 "Intro text\r<<V/O (0:30) Clip name >>\r after cue"},
        TextCase{"SotWithoutLessThan", cue("SOT\t|||1:05||Mayor speaks"), "\r<<SOT (1:05) Mayor speaks >>\r"},
        TextCase{"MissingFieldsShowEmpty", cue("SOT\tonly|two"), "\r<<SOT ()  >>\r"},
        TextCase{"TypeKeepsItsCase", cue("v/o\t|||0:10||x"), "\r<<v/o (0:10) x >>\r"},
        TextCase{"Anchor", cue("ANCHOR\t||||||role\\label\\Jane\r Doe<b>"), "\r<<ANCHOR (Jane Doe) >>\r"},
        TextCase{"AnchorShortField", cue("ANCHOR\t||||||role\\label"), "\r<<ANCHOR () >>\r"},
        TextCase{"OtherTypeEmptyLine", "a" + cue("GFX\tdata") + "b", "a\r\rb"},
        TextCase{"CueWithoutTabEmptyLine", cue("V/O\t|||0:30||clip") + cue("no tab here"),
                 "\r<<V/O (0:30) clip >>\r\r\r"},
        TextCase{"NoCuesOnlyControlsRemoved",
                 "a\x01"
                 "b\x02"
                 "c",
                 "abc"},
        TextCase{"UnterminatedCueStays", "text " + QStringLiteral("\x02\x03V/O\tx"), "text \x03V/O\tx"},
        TextCase{"TwoCues", "one" + cue("SOT\t|||1||a") + "two" + cue("V/O\t|||2||b") + "three",
                 "one\r<<SOT (1) a >>\rtwo\r<<V/O (2) b >>\rthree"}),
    caseName);

// Runs of three or more CRs shrink to two only when the second argument is set.
TEST(CueScriptOptions, RemoveCrsCollapsesRunsToTwo) {
    EXPECT_EQ(script::convertCueScript("a\r\r\r\r\rb\r\rc", true, false), "a\r\rb\r\rc" + kThirteen);
    EXPECT_EQ(script::convertCueScript("a\r\r\r\r\rb", false, false), "a\r\r\r\r\rb" + kThirteen);
}

// With name dividers on, a single CR takes the place of the thirteen-dash divider.
TEST(CueScriptOptions, NameDividersEndWithOneCr) {
    EXPECT_EQ(script::convertCueScript("text", false, true), "text\r");
}

// A tab becomes five spaces and the result is trimmed. A line of dashes follows, its length given
// by the constant (ten or fourteen here), and it ends in LF.
TEST(PlainScript, TrimsAndAddsDividerWithoutNameDividers) {
    EXPECT_EQ(script::convertPlainScript("  word\tword  ", false, script::kPlainDividerDashes),
              "word     word\n----------\n");
    EXPECT_EQ(script::convertPlainScript("  word\tword  ", false, script::kOldFormatDividerDashes),
              "word     word\n--------------\n");
}

// With name dividers on, the blanks stay and no divider is added, but tabs still expand.
TEST(PlainScript, KeepsBlanksWithNameDividers) {
    EXPECT_EQ(script::convertPlainScript("  word\tword  ", true, script::kPlainDividerDashes),
              "  word     word  ");
}

} // namespace
