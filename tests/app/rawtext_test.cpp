/*
 * Checks that rawtext::decode and encode round-trip any byte sequence. Valid UTF-8 decodes to the
 * same QString that fromUtf8 gives and encodes back to the same bytes. Invalid, truncated or
 * surrogate sequences must also come back byte for byte after a decode followed by an encode.
 */
#include "app/rawtext.h"

#include <gtest/gtest.h>
#include <random>

namespace {

TEST(RawText, ValidUtf8BecomesOrdinaryText) {
    const QString text = QString::fromUtf8("Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC /home/\xD0\xB8");
    EXPECT_EQ(rawtext::decode(text.toUtf8()), text);
    EXPECT_EQ(rawtext::encode(text), text.toUtf8());
}

TEST(RawText, InvalidBytesComeBackUnchanged) {
    const QByteArray cases[] = {
        QByteArray("Mac Roman \x8E t\xE9l\xE9"), // single high bytes
        QByteArray("\xC0\x80"),                  // overlong NUL
        QByteArray("\xED\xA0\x80"),              // encoded surrogate
        QByteArray("\xF4\x90\x80\x80"),          // past U+10FFFF
        QByteArray("\xE2\x82"),                  // cut short at the end
        QByteArray("\xE2\x82x"),                 // cut short in the middle
        QByteArray("\xF0\x9F\x8E\xAC\xAC\xFF\xFE"),
        QByteArray("a\rb\0c", 5),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(rawtext::encode(rawtext::decode(bytes)), bytes);
    }
}

TEST(RawText, AnyBytesRoundTrip) {
    // A fixed seed makes the 2000 random strings, each 0 to 40 bytes long, the same on every run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        for (int i = length(random); i > 0; --i)
            bytes.append(char(byte(random)));
        // ASSERT stops at the first failing string and prints its bytes in hex.
        ASSERT_EQ(rawtext::encode(rawtext::decode(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

} // namespace
