/*
 * Converts bytes to text and back so that any byte sequence survives the round trip. decode walks
 * the bytes, turning ASCII and each valid UTF-8 sequence into its character, as a surrogate pair
 * above U+FFFF, and each other byte into the single unit kEscapeBase plus that byte. encode walks
 * the UTF-16 units, writing surrogate pairs and ordinary units as UTF-8 and each escape unit as
 * its raw byte. The helpers in the unnamed namespace serve only these two.
 */
#include "app/rawtext.h"

namespace rawtext {

namespace {

// Only bytes 0x80..0xFF are ever escaped, so escape units fall in 0xDC80..0xDCFF; a stray byte
// 0xA9 becomes U+DCA9.
constexpr char16_t kEscapeBase = 0xDC00;

bool isContinuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Length of the valid UTF-8 sequence starting at bytes[at], or 0 when the byte
// there does not start one. Overlong forms, surrogates and code points past
// U+10FFFF count as invalid.
int validSequenceLength(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    const unsigned char lead = byte(0);
    int length = 0;
    // The second byte's allowed range is narrowed per lead: E0 needs A0..BF (no overlong forms),
    // ED needs 80..9F (no surrogates), F0 needs 90..BF, and F4 needs 80..8F (nothing past
    // U+10FFFF); leads C0, C1 and F5..FF reach the else branch.
    unsigned char secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data is invalid, so only its lead is escaped and the
    // bytes after it are examined again.
    if (at + length > bytes.size())
        return 0;
    if (byte(1) < secondLow || byte(1) > secondHigh)
        return 0;
    for (int i = 2; i < length; ++i)
        if (!isContinuation(byte(i)))
            return 0;
    return length;
}

char32_t decodeSequence(const QByteArray& bytes, qsizetype at, int length) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[at + i]); };
    static constexpr unsigned char leadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    // leadMask is indexed by length; E2 82 AC gives 0x02, then 0x82, then 0x20AC.
    char32_t codePoint = byte(0) & leadMask[length];
    for (int i = 1; i < length; ++i)
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    return codePoint;
}

// Callers pass at most 0x10FFFF; U+00E9 comes out as C3 A9.
void appendUtf8(QByteArray& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out.append(char(codePoint));
    } else if (codePoint < 0x800) {
        out.append(char(0xC0 | (codePoint >> 6)));
        out.append(char(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.append(char(0xE0 | (codePoint >> 12)));
        out.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.append(char(0x80 | (codePoint & 0x3F)));
    } else {
        out.append(char(0xF0 | (codePoint >> 18)));
        out.append(char(0x80 | ((codePoint >> 12) & 0x3F)));
        out.append(char(0x80 | ((codePoint >> 6) & 0x3F)));
        out.append(char(0x80 | (codePoint & 0x3F)));
    }
}

} // namespace

QString decode(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    qsizetype at = 0;
    while (at < bytes.size()) {
        const int length = validSequenceLength(bytes, at);
        const auto lead = static_cast<unsigned char>(bytes[at]);
        // validSequenceLength returns 0 for ASCII as well, so this test must come before the
        // escape branch or every ASCII byte would be escaped.
        if (lead < 0x80) {
            text.append(QChar(lead));
            ++at;
        } else if (length == 0) {
            text.append(QChar(char16_t(kEscapeBase + lead)));
            ++at;
        } else {
            const char32_t codePoint = decodeSequence(bytes, at, length);
            // Only 4-byte sequences reach U+10000 and above; the ED limit keeps 3-byte results out
            // of the surrogate range.
            if (QChar::requiresSurrogates(codePoint)) {
                text.append(QChar(QChar::highSurrogate(codePoint)));
                text.append(QChar(QChar::lowSurrogate(codePoint)));
            } else {
                text.append(QChar(char16_t(codePoint)));
            }
            at += length;
        }
    }
    return text;
}

QByteArray encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        // Pairs are tested before the escape range because a genuine pair can have a low half in
        // DC80..DCFF (U+10080 is D800 DC80).
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(unit, text[i + 1].unicode()));
            ++i;
        } else if (unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF) {
            bytes.append(char(unit - kEscapeBase));
        } else if (QChar::isSurrogate(unit)) {
            appendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            appendUtf8(bytes, unit);
        }
    }
    return bytes;
}

} // namespace rawtext
