#include "newsroom/relayframing.h"

RelayAppendReport appendRelayBytes(QByteArray& buffer, bool& discarding, QByteArrayView bytes,
                                   const RelayLimits& limits) {
    RelayAppendReport report;
    if (discarding) {
        const qsizetype lf = bytes.indexOf('\n');
        if (lf < 0) {
            report.droppedBytes = bytes.size();
            return report;
        }
        // The LF ends the dropped line; what follows starts a fresh one.
        report.droppedBytes = lf + 1;
        bytes = bytes.sliced(lf + 1);
        discarding = false;
    }
    if (buffer.size() + bytes.size() > limits.maxBuffer) {
        // No room: these bytes go, and so does the rest of the line they were
        // part of, so no half line is glued to the next one.
        report.droppedBytes += bytes.size() + dropUnfinishedRelayLine(buffer);
        report.bufferFull = true;
        discarding = bytes.isEmpty() || bytes.back() != '\n';
        return report;
    }
    const qsizetype oldSize = buffer.size();
    buffer.append(bytes);

    // Complete lines that came in this append and are too long.
    qsizetype start = oldSize > 0 ? buffer.lastIndexOf('\n', oldSize - 1) + 1 : 0;
    for (qsizetype lf = buffer.indexOf('\n', oldSize); lf >= 0; lf = buffer.indexOf('\n', start)) {
        if (lf - start > limits.maxLine) {
            buffer.remove(start, lf + 1 - start);
            report.droppedBytes += lf + 1 - start;
            report.overlongLine = true;
            continue;
        }
        start = lf + 1;
    }
    // An unfinished line that is already too long.
    if (buffer.size() - start > limits.maxLine) {
        report.droppedBytes += buffer.size() - start;
        report.overlongLine = true;
        buffer.truncate(start);
        discarding = true;
    }
    return report;
}

std::optional<QByteArray> takeRelayLine(QByteArray& buffer) {
    const qsizetype lf = buffer.indexOf('\n');
    if (lf < 0)
        return std::nullopt;
    QByteArray line = buffer.left(lf);
    buffer.remove(0, lf + 1);
    return line;
}

qsizetype dropUnfinishedRelayLine(QByteArray& buffer) {
    const qsizetype keep = buffer.lastIndexOf('\n') + 1;
    const qsizetype dropped = buffer.size() - keep;
    buffer.truncate(keep);
    return dropped;
}

void RelayBuffer::compact() {
    if (m_start == 0)
        return;
    m_bytes.remove(0, m_start);
    m_start = 0;
}

RelayAppendReport RelayBuffer::append(QByteArrayView bytes) {
    // The taken part goes before the buffer grows, so only waiting bytes
    // count against the limit and are moved.
    compact();
    return appendRelayBytes(m_bytes, m_discarding, bytes, m_limits);
}

std::optional<QByteArray> RelayBuffer::takeLine() {
    const qsizetype lf = m_bytes.indexOf('\n', m_start);
    if (lf < 0)
        return std::nullopt;
    QByteArray line = m_bytes.sliced(m_start, lf - m_start);
    m_start = lf + 1;
    if (m_start == m_bytes.size()) {
        m_bytes.clear();
        m_start = 0;
    } else if (m_start > 64 * 1024 && m_start > m_bytes.size() / 2) {
        compact();
    }
    return line;
}

bool RelayBuffer::hasLine() const {
    return m_bytes.indexOf('\n', m_start) >= 0;
}

qsizetype RelayBuffer::dropUnfinished() {
    m_discarding = false;
    compact();
    return dropUnfinishedRelayLine(m_bytes);
}

void RelayBuffer::clear() {
    m_bytes.clear();
    m_start = 0;
    m_discarding = false;
}
