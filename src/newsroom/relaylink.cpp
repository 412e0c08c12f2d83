#include "newsroom/relaylink.h"

#include "newsroom/relaytext.h"
#include "platform/coop.h"
#include "platform/systemlog.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace {

// Bytes the socket reads ahead of the receive buffer.
constexpr qint64 kSocketReadAhead = 1024 * 1024;

QTimer* makeTimer(QObject* parent, const char* name, int ms, bool singleShot) {
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(ms);
    timer->setSingleShot(singleShot);
    return timer;
}

} // namespace

RelayLink::RelayLink(QObject* parent) : QObject(parent) {
    relaysock = new QTcpSocket(this);
    relaysock->setObjectName(QStringLiteral("relaysock"));
    connect(relaysock, &QTcpSocket::readyRead, this, &RelayLink::takeBytes);
    connect(relaysock, &QTcpSocket::connected, this, &RelayLink::onConnected);
    connect(relaysock, &QTcpSocket::errorOccurred, this, &RelayLink::onError);

    recon = makeTimer(this, "recon", kReconnectMs, false);
    RelayTimer = makeTimer(this, "RelayTimer", kPollMs, true);
    connect(RelayTimer, &QTimer::timeout, this, &RelayLink::parserelay);
    RelayTimer->start();
}

RelayLink::~RelayLink() {
    // Nothing may reach a half-destroyed owner.
    relaysock->disconnect(this);
    relaysock->abort();
}

void RelayLink::connectTo(const QString& host, quint16 port) {
    if (relaysock->state() != QAbstractSocket::UnconnectedState) {
        if (relaysock->peerName() == host && relaysock->peerPort() == port)
            return;
        dropLink();
    }
    relaysock->setReadBufferSize(kSocketReadAhead);
    relaysock->connectToHost(host, port);
}

bool RelayLink::isConnected() const {
    return relaysock->state() == QAbstractSocket::ConnectedState;
}

void RelayLink::onConnected() {
    recon->stop();
    emit linkUp();
}

void RelayLink::onError() {
    // A temporary condition leaves the socket usable: nothing to do.
    if (relaysock->error() == QAbstractSocket::TemporaryError)
        return;
    dropLink();
    startRetrying();
}

void RelayLink::startRetrying() {
    if (!recon->isActive())
        recon->start();
    emit linkDown();
}

void RelayLink::dropLink() {
    // What already came is obeyed; only an unfinished last line goes, so no
    // half line is glued to the first bytes of the next connection.
    const QByteArray rest = relaysock->readAll();
    if (!rest.isEmpty())
        m_buffer.append(rest);
    relaysock->abort();
    const qsizetype dropped = m_buffer.dropUnfinished();
    if (dropped > 0)
        platform::systemLog(
            QStringLiteral("Relay link lost, unfinished line of %1 bytes dropped").arg(dropped));
}

void RelayLink::takeBytes() {
    // A long buffer is worked off first; the socket holds the rest back.
    while (m_buffer.size() < kReadWhileBelow && relaysock->bytesAvailable() > 0) {
        // Only what is there: a read of the whole room would allocate it
        // every time, for a line of a few bytes.
        const QByteArray bytes =
            relaysock->read(std::min<qint64>(relaysock->bytesAvailable(), kReadWhileBelow - m_buffer.size()));
        if (bytes.isEmpty())
            return;
        const RelayAppendReport report = m_buffer.append(bytes);
        if (report.overlongLine)
            platform::systemLog(
                QStringLiteral("Relay line too long, %1 bytes dropped").arg(report.droppedBytes));
        else if (report.bufferFull)
            platform::systemLog(
                QStringLiteral("Relay buffer full, %1 bytes dropped").arg(report.droppedBytes));
    }
}

void RelayLink::send(const QByteArray& line) {
    if (!isConnected()) {
        platform::systemLog(QStringLiteral("Relay link down, line not sent: ") + relayLogExcerpt(line) +
                            QStringLiteral(" (%1 bytes)").arg(line.size()));
        if (!recon->isActive())
            recon->start();
        return;
    }
    // A peer that takes nothing must not make the program keep everything it
    // would have sent.
    const qint64 unsent = relaysock->bytesToWrite();
    if (unsent + line.size() + 1 > kMaxUnsent) {
        platform::systemLog(
            QStringLiteral("Relay server is not reading, link dropped with %1 bytes unsent").arg(unsent));
        dropLink();
        startRetrying();
        return;
    }
    relaysock->write(line + '\n');
}

void RelayLink::parserelay() {
    if (amparsing) {
        RelayTimer->start();
        return;
    }
    amparsing = true;
    RelayTimer->stop();
    takeBytes();
    QPointer<RelayLink> self(this);
    QElapsedTimer slice;
    slice.start();
    bool leftOver = false;
    // Bytes that arrive while a line runs are taken in this same pass.
    while (auto line = m_buffer.takeLine()) {
        if (!line->isEmpty() && m_handler && !m_handler(*line)) {
            if (self)
                amparsing = false;
            return;
        }
        platform::yieldNow();
        // The owner went while a thread ran.
        if (!self)
            return;
        takeBytes();
        if (slice.nsecsElapsed() >= kSliceMicros * 1000) {
            leftOver = m_buffer.hasLine();
            break;
        }
    }
    amparsing = false;
    RelayTimer->setInterval(leftOver ? 0 : kPollMs);
    RelayTimer->start();
}
