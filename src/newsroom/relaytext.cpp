#include "newsroom/relaytext.h"

#include "app/rawtext.h"

QString relayText(const QByteArray& bytes) {
    // Plain ASCII, by far the usual line, reads as it is.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return rawtext::decode(bytes);
    return QString::fromLatin1(bytes);
}

QByteArray relayBytes(const QString& text) {
    return relayHasRawBytes(text) ? rawtext::encode(text) : text.toUtf8();
}

bool relayHasRawBytes(const QString& text) {
    // A kept byte is a lone low surrogate U+DC80..U+DCFF; one after a high
    // surrogate is the second half of a character beyond U+FFFF.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (unit >= 0xDC80 && unit <= 0xDCFF && !(i > 0 && text[i - 1].isHighSurrogate()))
            return true;
    }
    return false;
}

QVariant relayIdValue(const QString& id) {
    if (relayHasRawBytes(id))
        return relayBytes(id);
    return id;
}

QString relayLogExcerpt(const QString& text) {
    return text.left(kLoggedRelayLineLength);
}

QString relayLogExcerpt(const QByteArray& bytes) {
    // The line may be megabytes long; only its start is decoded. Each code
    // unit of the text comes from at most three bytes, so the bytes taken
    // hold the units shown, and a character they cut off begins after the
    // 600th byte, past those units: the excerpt is the whole line's.
    return relayLogExcerpt(relayText(bytes.left(3 * kLoggedRelayLineLength + 3)));
}
