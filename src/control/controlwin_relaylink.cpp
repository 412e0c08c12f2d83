// The relay link's transport: connecting, the lamp, reconnecting after an
// error, collecting received bytes and sending one line.
#include "app/globals.h"
#include "control/controlwin.h"
#include "newsroom/relayframing.h"
#include "platform/systemlog.h"
#include "widgets/formcontrols.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

constexpr Color kLampUp = 0x00FF00;
constexpr Color kLampDown = 0xFF0000;
// Bytes the socket reads ahead of the receive buffer.
constexpr qint64 kSocketReadAhead = 1024 * 1024;

} // namespace

void Controlwin::connectrelay() {
    const QString host = Globals::myrelayip;
    const auto port = quint16(Globals::myrelayport);
    const auto state = relaysock->state();
    if (state != QAbstractSocket::UnconnectedState) {
        // A link that is up or on its way to the same endpoint is kept; a
        // request for another endpoint replaces it.
        if (relaysock->peerName() == host && relaysock->peerPort() == port)
            return;
        takeRelayBytes();
        relaysock->abort();
        dropRelayRemnant();
    }
    relaysock->setReadBufferSize(kSocketReadAhead);
    relaysock->connectToHost(host, port);
}

void Controlwin::relaysock_Connected() {
    relaycon_dis->setVisible(true);
    relaycon_dis->setFillColor(kLampUp);
    recon->stop();
}

void Controlwin::relaysock_Error() {
    // A temporary condition leaves the socket usable: nothing to do.
    if (relaysock->error() == QAbstractSocket::TemporaryError)
        return;
    takeRelayBytes();
    relaysock->abort();
    dropRelayRemnant();
    if (!recon->isActive())
        recon->start();
    relaycon_dis->setFillColor(kLampDown);
}

void Controlwin::recon_Action() {
    connectrelay();
}

void Controlwin::relaysock_DataAvailable() {
    takeRelayBytes();
}

void Controlwin::takeRelayBytes() {
    const QByteArray bytes = relaysock->readAll();
    if (bytes.isEmpty())
        return;
    const RelayAppendReport report = appendRelayBytes(Globals::myrelaybuffer, m_relayDiscarding, bytes);
    if (report.overlongLine)
        platform::systemLog(QStringLiteral("Relay line too long, %1 bytes dropped").arg(report.droppedBytes));
    else if (report.bufferFull)
        platform::systemLog(QStringLiteral("Relay buffer full, %1 bytes dropped").arg(report.droppedBytes));
}

void Controlwin::dropRelayRemnant() {
    m_relayDiscarding = false;
    const qsizetype dropped = dropUnfinishedRelayLine(Globals::myrelaybuffer);
    if (dropped > 0)
        platform::systemLog(
            QStringLiteral("Relay link lost, unfinished line of %1 bytes dropped").arg(dropped));
}

void Controlwin::relay(const QString& line) {
    if (relaysock->state() == QAbstractSocket::ConnectedState) {
        relaysock->write(line.toUtf8() + '\n');
        return;
    }
    platform::systemLog(QStringLiteral("Relay link down, line not sent: ") + line);
    if (!recon->isActive())
        recon->start();
}
