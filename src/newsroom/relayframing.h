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

// The receive buffer of the relay link. Lines are taken off its front without
// moving the bytes behind them each time, so a backlog of many lines costs
// its length once, not once per line.
class RelayBuffer {
public:
    explicit RelayBuffer(const RelayLimits& limits = {}) : m_limits(limits) {}

    // Appends received bytes; an overlong line, or what does not fit, is
    // dropped as appendRelayBytes does.
    RelayAppendReport append(QByteArrayView bytes);
    std::optional<QByteArray> takeLine();
    // True when a complete line is waiting.
    bool hasLine() const;
    // Drops an unfinished last line, returning its length; a line that was
    // being thrown away ends with it.
    qsizetype dropUnfinished();
    // Bytes waiting, complete lines and an unfinished one.
    qsizetype size() const { return m_bytes.size() - m_start; }
    bool isEmpty() const { return size() == 0; }
    // What is waiting, as one block of bytes.
    QByteArray bytes() const { return m_bytes.mid(m_start); }
    void clear();

private:
    void compact();

    RelayLimits m_limits;
    QByteArray m_bytes;
    // Where the waiting bytes start; everything before has been taken.
    qsizetype m_start = 0;
    bool m_discarding = false;
};
