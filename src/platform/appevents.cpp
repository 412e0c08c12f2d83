#include "platform/appevents.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <unistd.h>

namespace platform {
namespace {

// An event line is two short words; anything longer is not ours.
constexpr qint64 kMaxLine = 256;
const QByteArray kAck = "delivered\n";

bool parseEvent(const QByteArray& line, QString* eventClass, QString* eventId) {
    const QList<QByteArray> words = line.trimmed().simplified().split(' ');
    if (words.size() != 2 || words[0].isEmpty())
        return false;
    *eventClass = QString::fromUtf8(words[0]);
    *eventId = QString::fromUtf8(words[1]);
    return true;
}

} // namespace

QString appEventSocketPath() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return QDir(dir).filePath(QStringLiteral("zirprompter-events-%1").arg(::getuid()));
}

AppEventServer::AppEventServer(Handler handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &AppEventServer::acceptConnections);
}

AppEventServer::~AppEventServer() = default;

bool AppEventServer::listen(const QString& path) {
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

QString AppEventServer::serverPath() const {
    return m_server->fullServerName();
}

void AppEventServer::acceptConnections() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxLine)
                    socket->abort();
                return;
            }
            const QByteArray line = socket->readLine(kMaxLine);
            QString eventClass, eventId;
            if (!parseEvent(line, &eventClass, &eventId)) {
                socket->abort();
                return;
            }
            socket->write(kAck);
            socket->flush();
            socket->disconnectFromServer();
            QTimer::singleShot(0, this, [this, eventClass, eventId] { m_handler(eventClass, eventId); });
        });
    }
}

bool sendAppEvent(const QString& eventClass, const QString& eventId, const QString& path, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(eventClass.toUtf8() + ' ' + eventId.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.endsWith('\n') && reply.size() < kMaxLine) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(timeoutMs))
            break;
        reply += socket.readAll();
    }
    return reply == kAck;
}

} // namespace platform
