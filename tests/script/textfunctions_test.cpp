/*
 * Three Globals text helpers are tested here: stripbrackets, which cuts square-bracket notes from
 * script text; InStrReverse, a backward substring search using one-based positions; and Reverse,
 * which reverses a string by character.
 */
#include "app/globals.h"
#include "script/textfunctions.h"

#include <gtest/gtest.h>

namespace {

struct StripCase {
    const char* name;
    QString in;
    QString out;
};

class StripBrackets : public testing::TestWithParam<StripCase> {};

TEST_P(StripBrackets, RemovesNotes) {
    EXPECT_EQ(Globals::stripbrackets(GetParam().in), GetParam().out);
}

// A note runs from a [ to the first ] after it and takes the one blank or CR that follows. In the
// nested case only "[b [c] " goes. A ] before any [, or a [ with no ], is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripBrackets,
    testing::Values(StripCase{"NoOpenBracket", "a ] b ] c", "a ] b ] c"},
                    StripCase{"NoteAndBlank", "Hello [note] world", "Hello world"},
                    StripCase{"NoteOnOwnLine", "one\r[note]\rtwo", "one\rtwo"},
                    StripCase{"NoteAtEnd", "end [note]", "end "},
                    StripCase{"SeveralNotes", "[a] b [c] d [e] f", "b d f"},
                    StripCase{"OpenWithoutClose", "keep [this and [that", "keep [this and [that"},
                    StripCase{"Nested", "a [b [c] d] e", "a d] e"},
                    StripCase{"CloseBeforeOpen", "x] y [z] w", "x] y w"},
                    StripCase{"CloseBeforeOpenNoPair", "x] y [z", "x] y [z"},
                    StripCase{"ManyStrayCloses", "]]] [a] b ]", "]]] b ]"}, StripCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions count from 1, and 0 means not found. Start -1 searches the whole string; otherwise a
// match must end at or before start, so in xxabyab start 6 skips the ab at 6 and finds the one at
// 3.
TEST(InStrReverse, FindsLastOccurrenceEndingAtOrBeforeStart) {
    const QString s = QStringLiteral("a]b]c");
    EXPECT_EQ(Globals::InStrReverse(-1, s, "]"), 4);
    EXPECT_EQ(Globals::InStrReverse(3, s, "]"), 2);
    EXPECT_EQ(Globals::InStrReverse(1, s, "]"), 0);
    EXPECT_EQ(Globals::InStrReverse(0, s, "]"), 0);
    EXPECT_EQ(Globals::InStrReverse(5, s, "]"), 4);
    EXPECT_EQ(Globals::InStrReverse(-1, s, "a]b]cd"), 0);
    EXPECT_EQ(Globals::InStrReverse(-1, QStringLiteral("xxabyab"), "ab"), 6);
    EXPECT_EQ(Globals::InStrReverse(6, QStringLiteral("xxabyab"), "ab"), 3);
}

// Reversal works on whole code points, so a surrogate pair keeps its order.
TEST(Reverse, ReversesCharacters) {
    EXPECT_EQ(Globals::Reverse(""), "");
    EXPECT_EQ(Globals::Reverse("a"), "a");
    EXPECT_EQ(Globals::Reverse("ab"), "ba");
    EXPECT_EQ(Globals::Reverse("abc"), "cba");
    // A character outside the basic plane stays whole.
    EXPECT_EQ(Globals::Reverse(QString::fromUtf8("a\xF0\x9F\x98\x80z")), QString::fromUtf8("z\xF0\x9F\x98\x80"
                                                                                           "a"));
}

} // namespace
