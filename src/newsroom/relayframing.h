#pragma once
// Cutting the bytes received on the relay link into lines. A line is the
// bytes before an LF; a CR before the LF stays part of the line. The buffer is
// bounded, so a peer that never sends an LF cannot make it grow forever.
#include <QByteArray>
#include <QByteArrayView>
#include <optional>

struct RelayLimits {
    // Longest line kept; a longer one is dropped whole.
    qsizetype maxLine = 1024 * 1024;
    // Most bytes waiting in the buffer, complete lines included.
    qsizetype maxBuffer = 32 * 1024 * 1024;
};

struct RelayAppendReport {
    // Bytes thrown away by this append: an overlong line, the rest of one, or
    // bytes that did not fit into the buffer.
    qsizetype droppedBytes = 0;
    bool overlongLine = false;
    bool bufferFull = false;
};

// Appends received bytes to the buffer. `discarding` carries, from one append
// to the next, that the line under way is being thrown away up to its LF.
RelayAppendReport appendRelayBytes(QByteArray& buffer, bool& discarding, QByteArrayView bytes,
                                   const RelayLimits& limits = {});

// Takes the first complete line off the front of the buffer, without its LF;
// nothing when the buffer holds no LF.
std::optional<QByteArray> takeRelayLine(QByteArray& buffer);

// Drops an unfinished last line (the bytes after the last LF) and returns how
// many bytes that was. Complete lines stay.
qsizetype dropUnfinishedRelayLine(QByteArray& buffer);
