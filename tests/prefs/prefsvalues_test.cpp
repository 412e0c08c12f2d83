// The preferences window's value rules, without a window.
#include "app/settingbounds.h"
#include "prefs/monitorpreview.h"
#include "prefs/prefsvalues.h"
#include "screens/ascreen.h"

#include <gtest/gtest.h>

// leadingNumber skips leading blanks and stops at the first character that is not a digit, so
// "7.9" gives 7 and "-7.9" gives -7. Text with no digits gives 0, and a number past the int range
// is clamped to 2147483647, the largest int.
TEST(PrefsValues, LeadingNumber) {
    const std::pair<const char*, int> cases[] = {
        {"36", 36}, {" 12px", 12}, {"-5", -5},   {"", 0},
        {"abc", 0}, {"7.9", 7},    {"-7.9", -7}, {"99999999999", 2147483647}};
    for (const auto& [text, want] : cases)
        EXPECT_EQ(prefs::leadingNumber(text), want) << text;
}

// The rules the form and start-up share.
TEST(PrefsValues, WhatOkAccepts) {
    // A port must be plain decimal from 1 to 65535: no sign, blank, trailing newline, fraction or
    // non-ASCII character.
    for (const char* ok : {"1", "2115", "65535"})
        EXPECT_TRUE(settings::typedNumber(ok, settings::kPort)) << ok;
    for (const char* bad : {"", "0", "65536", "-1", "80a", " 80", "3306\n", "1.5", "\u0663"})
        EXPECT_FALSE(settings::typedNumber(bad, settings::kPort)) << bad;
    // A field side runs from 1 to 16384, so "540600" is refused even though it begins with a valid
    // 540.
    for (const char* ok : {"1", "16384", "540"})
        EXPECT_TRUE(settings::typedNumber(ok, settings::kFieldSide)) << ok;
    for (const char* bad : {"", "0", "99999", "540600", "-5", "12a"})
        EXPECT_FALSE(settings::typedNumber(bad, settings::kFieldSide)) << bad;
    // A field place may carry a sign, and typedNumber gives back the parsed value; a sign with no
    // digits is refused.
    EXPECT_EQ(settings::typedNumber("-20", settings::kFieldPlace), -20);
    EXPECT_FALSE(settings::typedNumber("-", settings::kFieldPlace));
    // A move is a whole number from 0 to 16384, with no blanks or separators.
    for (const char* ok : {"0", "7", "16384"})
        EXPECT_TRUE(settings::isSpeedMove(ok)) << ok;
    for (const char* bad : {"", "1.5", "2,3", "-1", "16385", " 1"})
        EXPECT_FALSE(settings::isSpeedMove(bad)) << bad;
    // A delay is a non-negative decimal. A fraction needs digits on both sides of the point, and
    // exponents and commas are refused.
    for (const char* ok : {"0", "10000", "107.5"})
        EXPECT_TRUE(settings::isSpeedDelay(ok)) << ok;
    for (const char* bad : {"", "2,3", "-1", "1e3", "x", ".5", "5."})
        EXPECT_FALSE(settings::isSpeedDelay(bad)) << bad;
    // An empty address passes here, and any whitespace inside or around one is refused.
    for (const char* ok : {"", "127.0.0.1", "db.example", "::1"})
        EXPECT_TRUE(settings::isServerAddress(ok)) << ok;
    for (const char* bad : {" ", "   ", "db example", "db\n", "\tdb"})
        EXPECT_FALSE(settings::isServerAddress(bad)) << bad;
    EXPECT_TRUE(prefs::hasLineBreak("a\nb"));
    EXPECT_TRUE(prefs::hasLineBreak("a\rb"));
    EXPECT_FALSE(prefs::hasLineBreak("a b"));
}

TEST(PrefsValues, ResolutionRowsAndTags) {
    // A refresh rate of 0 drops the rate from the row text. The tag joins width, height and depth
    // with tabs.
    EXPECT_EQ(prefs::resolutionText(1280, 800, 32, 60), "1280x800 60 32bit");
    EXPECT_EQ(prefs::resolutionText(1280, 800, 32, 0), "1280x800 32bit");
    EXPECT_EQ(prefs::resolutionTag(1024, 768, 32), "1024\t768\t32");
}

TEST(PrefsValues, MonitorCaptionsAndPromptCycle) {
    EXPECT_EQ(prefs::colourModeCaption(0), "White on Black");
    EXPECT_EQ(prefs::colourModeCaption(7), "Black on White");
    EXPECT_EQ(prefs::mirrorCaption(2), "Mirror On");
    EXPECT_FALSE(prefs::promptCaption(5).has_value());
    EXPECT_FALSE(prefs::controlCaption(2).has_value());
    // nextPromptMode cycles 0, 1, 2 and back to 0; a value outside that cycle, such as 9, is
    // returned unchanged.
    EXPECT_EQ(prefs::nextPromptMode(0), 1);
    EXPECT_EQ(prefs::nextPromptMode(2), 0);
    EXPECT_EQ(prefs::nextPromptMode(9), 9);
}

TEST(MonitorPreview, SizeColoursAndMirror) {
    ascreen m;
    // A default ascreen has no prompt mode, so no picture is drawn.
    EXPECT_TRUE(prefs::monitorPicture(m, 160, 120).isNull()) << "no prompter, no picture";
    m.prompt = 1;
    // Prompt mode 1 draws at half the box: 160x120 gives 80x60. A grey outline runs at the corner,
    // and mode 0 puts black near the bottom middle.
    QImage small = prefs::monitorPicture(m, 160, 120);
    EXPECT_EQ(small.size(), QSize(80, 60));
    EXPECT_EQ(small.pixel(0, 0) & 0xFFFFFF, 0x7F7F7Fu) << "grey outline";
    EXPECT_EQ(small.pixel(40, 58) & 0xFFFFFF, 0x000000u) << "white on black";
    // Prompt mode 2 fills the whole box, and mode 1 swaps the colours, so the same spot reads
    // white.
    m.prompt = 2;
    m.mode = 1;
    const QImage full = prefs::monitorPicture(m, 160, 120);
    EXPECT_EQ(full.size(), QSize(160, 120));
    EXPECT_EQ(full.pixel(80, 118) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(prefs::monitorPictureAt(m), QPoint(0, 0));
    m.mirror = 1;
    // Mirroring gives exactly the left-right flip of the unmirrored picture.
    EXPECT_EQ(prefs::monitorPicture(m, 160, 120), full.mirrored(true, false));
}
