/*
 * Script file bytes become text and go back: valid UTF-8 is decoded as such with any byte order
 * mark dropped, and other bytes are read as Mac Roman, one character per byte. editableScript
 * records the encoding, the mark and the line end it found. storedScript uses that record to write
 * edited lines back in the same form, and refuses text the recorded encoding cannot hold.
 */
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

// Bytes that are not valid UTF-8 make the whole input Mac Roman, and the CR stays a CR because
// decodeScriptBytes does not change line ends.
TEST(ScriptEncoding, OtherBytesAreMacRoman) {
    // "Café – ‘quoted’ √" as written by a Mac Roman editor.
    const QByteArray macRoman("Caf\x8E \xD0 \xD4quoted\xD5 \xC3\rnext");
    EXPECT_EQ(script::decodeScriptBytes(macRoman), QString::fromUtf8("Café – ‘quoted’ √\rnext"));
}

// Each of the 128 bytes from 0x80 gives exactly one character, so a byte's character sits at index
// byte minus 0x80, and index 0x7F holds byte 0xFF.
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

#include "script/editablescript.h"

namespace {

// All 256 byte values, controls included, survive fromMacRoman and then toMacRoman unchanged. A
// character with no Mac Roman byte makes the whole result nullopt rather than being replaced.
TEST(ScriptEncoding, MacRomanWritesBackEveryByte) {
    QByteArray all;
    for (int b = 0; b <= 0xFF; ++b)
        all.append(char(b));
    EXPECT_EQ(script::toMacRoman(script::fromMacRoman(all)), std::optional<QByteArray>(all));
    EXPECT_EQ(script::toMacRoman(QString::fromUtf8("ł")), std::nullopt);
    EXPECT_EQ(script::toMacRoman(QString::fromUtf8("日")), std::nullopt);
}

TEST(EditableScript, KeepsTheFilesEncodingAndLineEnd) {
    struct Case {
        const char* name;
        QByteArray bytes;
        QString text;
        const char* lineEnd;
    };
    // Every line end reads as LF, and storedScript turns LF back into lineEnd; with no line end at
    // all, LF is assumed. A Latin-1 file is read as Mac Roman, hence U+00C8 for byte 0xE9, yet it
    // still round-trips. The mark case only round-trips because the mark is kept in the record. In
    // the mixed case CR is recorded, so writing back gives a\rb\rc, which differs from the input.
    const Case cases[] = {
        {"mac roman, CR", QByteArray("Caf\x8E cr\x8Fme\rnext\r"), QString::fromUtf8("Café crème\nnext\n"),
         "\r"},
        {"latin-1, LF", QByteArray("Caf\xE9\nx"),
         QStringLiteral("Caf") + QChar(0x00C8) + QStringLiteral("\nx"), "\n"},
        {"utf-8, CR LF", QByteArray("Caf\xC3\xA9\r\nx\r\n"), QString::fromUtf8("Café\nx\n"), "\r\n"},
        {"utf-8 mark", QByteArray("\xEF\xBB\xBFone"), QStringLiteral("one"), "\n"},
        {"empty", QByteArray(), QString(), "\n"},
        {"mixed", QByteArray("a\rb\nc"), QStringLiteral("a\nb\nc"), "\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const script::EditableScript e = script::editableScript(c.bytes);
        EXPECT_EQ(e.lineEnd, QLatin1String(c.lineEnd));
        EXPECT_EQ(e.text, c.text);
        // Mixed line ends cannot come back: the editor finds that out and
        // only shows such a file.
        EXPECT_EQ(script::storedScript(e.text.split(QLatin1Char('\n')), e) ==
                      std::optional<QByteArray>(c.bytes),
                  QLatin1String(c.name) != QLatin1String("mixed"));
    }
}

// The recorded encoding decides: a Mac Roman file takes é but not Ł, a pure ASCII file counts as
// UTF-8 and takes Ł, and a lone surrogate is refused even in UTF-8.
TEST(EditableScript, ATypedCharacterTheFileCannotHoldIsRefused) {
    const script::EditableScript macRoman = script::editableScript(QByteArray("Caf\x8E"));
    EXPECT_EQ(script::storedScript({QString::fromUtf8("Café é")}, macRoman),
              std::optional<QByteArray>(QByteArray("Caf\x8E \x8E")));
    EXPECT_EQ(script::storedScript({QString::fromUtf8("Łódź")}, macRoman), std::nullopt);
    const script::EditableScript utf8 = script::editableScript(QByteArray("plain"));
    EXPECT_EQ(script::storedScript({QString::fromUtf8("Łódź")}, utf8),
              std::optional<QByteArray>(QString::fromUtf8("Łódź").toUtf8()));
    EXPECT_EQ(script::storedScript({QString(QChar(0xD800))}, utf8), std::nullopt);
}

} // namespace
