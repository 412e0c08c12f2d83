// Relay text keeps every byte: valid UTF-8 reads as its characters, any
// other byte is kept as itself, and the text turns back into the same bytes.
#include "newsroom/relaytext.h"

#include <gtest/gtest.h>

namespace {

TEST(RelayText, EveryByteSequenceComesBackUnchanged) {
    const QByteArray cases[] = {
        "RUNDOWN\t100\tSTATE\tI-1\tSKIP",
        "caf\xC3\xA9 \xF0\x9F\x8E\xA5",    // valid UTF-8, 2 and 4 bytes
        "X\xE9",                           // a Latin-1 byte
        "\xC0\x80",                        // overlong NUL
        "\xED\xA0\x80\xED\xB3\xA9",        // encoded surrogates
        "\xE2\x82",                        // a sequence cut short
        "\xF4\x90\x80\x80 \xF5 \xFF \x80", // past U+10FFFF, bytes never used
        "\xC3\xA9\xE9\xC3",                // mixed, ending half way
        QByteArray("a\0b", 3),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        EXPECT_EQ(relayBytes(relayText(bytes)), bytes);
    }
}

TEST(RelayText, ValidUtf8ReadsAsItsCharactersAndOtherBytesStayApart) {
    const QByteArray valid = "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x8E\xA5";
    EXPECT_EQ(relayText(valid), QString::fromUtf8(valid));
    EXPECT_FALSE(relayHasRawBytes(relayText(valid)));
    EXPECT_EQ(relayIdValue(relayText(valid)).typeId(), QMetaType::QString);

    // Two ids that differ only in a byte that is not UTF-8 differ as text,
    // also when case is ignored.
    const QString e9 = relayText("X\xE9"), c9 = relayText("X\xC9"), e8 = relayText("X\xE8");
    EXPECT_NE(e9, e8);
    EXPECT_NE(e9.compare(c9, Qt::CaseInsensitive), 0);
    EXPECT_NE(e9, QStringLiteral("X\u00E9"));
    EXPECT_TRUE(relayHasRawBytes(e9));
    // Such an id is bound as its bytes.
    const QVariant bound = relayIdValue(e9);
    EXPECT_EQ(bound.typeId(), QMetaType::QByteArray);
    EXPECT_EQ(bound.toByteArray(), QByteArray("X\xE9"));
}

// A log line shows the first 200 characters of a relay line, however long
// the line; read from bytes, only the line's start is decoded, and it reads
// as the whole line does, also where a character straddles the bytes taken.
TEST(RelayText, ALogExcerptIsTheLinesFirst200Characters) {
    const QByteArray euro = "\xE2\x82\xAC";     // 3 bytes, one unit
    const QByteArray film = "\xF0\x9F\x8E\xA5"; // 4 bytes, two units
    const QByteArray cases[] = {
        "RUNDOWN\t7\tSTATE\tA1\tSKIP",
        QByteArray(600 * 1024, 'x'),
        euro.repeated(1000),
        film.repeated(1000),
        QByteArray(2000, '\xE9'),
        QByteArray(599, 'a') + euro.repeated(300),
        QByteArray(598, 'a') + film.repeated(300),
        QByteArray(150, 'a') + euro.repeated(150) + QByteArray(1000, 'b'),
        QByteArray(199, 'a') + film + QByteArray(1000, 'b'),
        QByteArray(200, 'a'),
        QByteArray(201, 'a'),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(40).toHex().toStdString());
        const QString whole = relayText(bytes);
        EXPECT_EQ(relayLogExcerpt(whole), whole.left(200));
        EXPECT_EQ(relayLogExcerpt(bytes), whole.left(200));
    }
    EXPECT_EQ(relayLogExcerpt(QString(201, u'z')).size(), 200);
    EXPECT_EQ(relayLogExcerpt(QStringLiteral("short")), QStringLiteral("short"));
}

} // namespace
