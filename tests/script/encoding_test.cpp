#include "script/textencoding.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptEncoding, Utf8KeepsEveryCharacter) {
    const QString text = QString::fromUtf8("Grüße – café √ € 日本");
    EXPECT_EQ(script::decodeScriptBytes(text.toUtf8()), text);
}

TEST(ScriptEncoding, Utf8ByteOrderMarkIsDropped) {
    EXPECT_EQ(script::decodeScriptBytes(QByteArray("\xEF\xBB\xBFHello \xC3\xA9t\xC3\xA9")),
              QString::fromUtf8("Hello été"));
}

TEST(ScriptEncoding, OtherBytesAreMacRoman) {
    // "Café – ‘quoted’ √" as written by a Mac Roman editor.
    const QByteArray macRoman("Caf\x8E \xD0 \xD4quoted\xD5 \xC3\rnext");
    EXPECT_EQ(script::decodeScriptBytes(macRoman), QString::fromUtf8("Café – ‘quoted’ √\rnext"));
}

TEST(ScriptEncoding, MacRomanTableCorners) {
    QByteArray all;
    for (int b = 0x80; b <= 0xFF; ++b)
        all.append(char(b));
    const QString text = script::fromMacRoman(all);
    ASSERT_EQ(text.size(), 128);
    EXPECT_EQ(text.at(0), QChar(0x00C4));           // Ä
    EXPECT_EQ(text.at(0xA4 - 0x80), QChar(0x00A7)); // §
    EXPECT_EQ(text.at(0xC3 - 0x80), QChar(0x221A)); // √
    EXPECT_EQ(text.at(0xCA - 0x80), QChar(0x00A0)); // no-break space
    EXPECT_EQ(text.at(0xDB - 0x80), QChar(0x20AC)); // €
    EXPECT_EQ(text.at(0xF0 - 0x80), QChar(0xF8FF)); // the Apple sign
    EXPECT_EQ(text.at(0x7F), QChar(0x02C7));        // ˇ
    EXPECT_EQ(script::fromMacRoman("plain ASCII\t\r\n"), QStringLiteral("plain ASCII\t\r\n"));
}

} // namespace
