#pragma once
// The relay link: the TCP connection to the newsroom's relay server and all
// that belongs to it, in one owner. It connects and reconnects, collects the
// bytes received into the receive buffer, takes whole lines off it in passes
// of the poll timer and hands each to the line handler, and sends lines with
// a bounded queue. The control window keeps the lamp and what a line does.
//
// A pass runs lines for a few milliseconds at most and then lets the event
// loop in, so a flood of lines never keeps the operator's keys waiting. The
// socket is read only while the buffer is short; a peer that sends faster
// than the lines are obeyed is held back by TCP instead of filling memory.
#include "newsroom/relayframing.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

class QTcpSocket;
class QTimer;

class RelayLink : public QObject {
    Q_OBJECT
public:
    explicit RelayLink(QObject* parent = nullptr);
    ~RelayLink() override;

    // The poll period and the reconnect period.
    static constexpr int kPollMs = 10;
    static constexpr int kReconnectMs = 5000;
    // How long a pass runs lines before it lets the event loop in.
    static constexpr std::int64_t kSliceMicros = 8000;
    // The socket is read while fewer bytes than this wait in the buffer.
    static constexpr qsizetype kReadWhileBelow = 2 * 1024 * 1024;
    // Bytes sent that the peer has not taken yet; a line that would go past
    // this means the peer stopped reading, and the link is dropped.
    static constexpr qint64 kMaxUnsent = 4 * 1024 * 1024;

    // The connect request. A link that is up or on its way to the same
    // endpoint is kept; a request for another endpoint replaces it.
    void connectTo(const QString& host, quint16 port);
    bool isConnected() const;

    // Sends one line and an LF. While the link is down the line is dropped
    // with a log line and the reconnect timer runs; it is never sent late.
    void send(const QByteArray& line);

    // Receives each non-empty line a pass takes, without its LF; false when
    // the receiver has gone and the pass must stop.
    using LineHandler = std::function<bool(const QByteArray&)>;
    void setLineHandler(LineHandler handler) { m_handler = std::move(handler); }

    // One pass over the receive buffer (the poll timer's tick). It is never
    // entered a second time while it runs, and it always arms the poll timer
    // again: at once when lines are left over, after kPollMs otherwise.
    void parserelay();

    RelayBuffer& buffer() { return m_buffer; }
    const RelayBuffer& buffer() const { return m_buffer; }

    // The parts, for the window's tests and the lamp.
    QTcpSocket* relaysock = nullptr;
    QTimer* recon = nullptr;
    QTimer* RelayTimer = nullptr;
    // True while a pass runs.
    bool amparsing = false;

signals:
    // The link is up.
    void linkUp();
    // An attempt failed or the link went down; the reconnect timer runs.
    void linkDown();

private:
    void onConnected();
    void onError();
    // The bytes waiting in the socket go into the receive buffer, as far as
    // the buffer takes them now.
    void takeBytes();
    // Ends the link (a failure, a replacement, a peer that stopped reading):
    // what was received is kept up to its last complete line.
    void dropLink();
    void startRetrying();

    RelayBuffer m_buffer;
    LineHandler m_handler;
};
