#pragma once
// Relay lines are bytes, and an item id must go back to the relay server and
// into the newsroom database as exactly the bytes it came as. The text of a
// line is its raw-text reading (app/rawtext.h): valid UTF-8 reads as its
// characters and every other byte is kept as a code unit of its own, so the
// text turns back into the same bytes and two ids that differ only in such
// bytes stay different.
#include <QByteArray>
#include <QString>
#include <QVariant>

// The text of relay bytes; every byte is kept.
QString relayText(const QByteArray& bytes);

// The bytes of a relay text: the inverse of relayText.
QByteArray relayBytes(const QString& text);

// True when the text holds a byte that is not valid UTF-8.
bool relayHasRawBytes(const QString& text);

// An id as a statement's bound value: the text as it was, or, for an id that
// holds bytes that are not valid UTF-8, exactly those bytes. A text value
// reaches the server as UTF-8, which cannot carry such a byte.
QVariant relayIdValue(const QString& id);

// What a log line shows of a relay line: its first kLoggedRelayLineLength
// characters. A line may be megabytes long, and a log line per such line
// would fill the disc.
constexpr qsizetype kLoggedRelayLineLength = 200;
QString relayLogExcerpt(const QString& text);
// The same for a line still in bytes; only its start is read.
QString relayLogExcerpt(const QByteArray& bytes);
