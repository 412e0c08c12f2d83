#include "platform/appevents.h"

#include "platform/runtimefolder.h"
#include "platform/systemlog.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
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

void logProblem(const QString& text) {
    systemLog(QStringLiteral("ZIR Prompter: Event socket: ") + text);
}

} // namespace

QString appEventSocketPath() {
    const QString dir = privateRuntimeFolder();
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(QStringLiteral("zirprompter-events-%1").arg(::getuid()));
}

AppEventServer::AppEventServer(Handler handler, QObject* parent)
    : AppEventServer(std::move(handler), Limits{}, parent) {}

AppEventServer::AppEventServer(Handler handler, Limits limits, QObject* parent)
    : QObject(parent), m_handler(std::move(handler)), m_limits(limits), m_server(new QLocalServer(this)),
      m_watch(new QTimer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Connections beyond those served wait in the server's queue; once it
    // is full the server stops accepting, and the rest wait in the system's.
    m_server->setMaxPendingConnections(m_limits.connections);
    connect(m_server, &QLocalServer::newConnection, this, &AppEventServer::acceptConnections);
    m_watch->setInterval(m_limits.checkMs);
    connect(m_watch, &QTimer::timeout, this, &AppEventServer::checkListening);
}

AppEventServer::~AppEventServer() = default;

bool AppEventServer::listen(const QString& path) {
    m_path = path;
    m_failureLogged = false;
    const bool listening = startListening(true);
    m_watch->start();
    return listening;
}

bool AppEventServer::startListening(bool logFailure) {
    m_server->close();
    if (m_path.isEmpty()) {
        if (logFailure)
            logProblem(QStringLiteral("there is no private runtime folder"));
        return false;
    }
    QLocalServer::removeServer(m_path);
    if (m_server->listen(m_path))
        return true;
    if (logFailure)
        logProblem(QStringLiteral("cannot listen at ") + m_path + QStringLiteral(": ") +
                   m_server->errorString());
    return false;
}

QString AppEventServer::serverPath() const {
    return m_server->fullServerName();
}

bool AppEventServer::isListening() const {
    // The server keeps its name after it closed itself on a failed accept;
    // its descriptor tells.
    return m_server->isListening() && m_server->socketDescriptor() != -1;
}

void AppEventServer::checkListening() {
    if (m_path.isEmpty())
        return;
    const QFileInfo file(m_path);
    const bool fileThere = file.exists() && !file.isDir() && !file.isFile();
    if (isListening() && fileThere)
        return;
    if (!m_failureLogged) {
        logProblem(isListening() ? QStringLiteral("the socket file at ") + m_path + QStringLiteral(" is gone")
                                 : QStringLiteral("stopped listening: ") + m_server->errorString());
    }
    if (startListening(!m_failureLogged)) {
        logProblem(QStringLiteral("listening again at ") + m_path);
        m_failureLogged = false;
        acceptConnections();
    } else {
        // Tried again at every look; said once until it works.
        m_failureLogged = true;
    }
}

void AppEventServer::acceptConnections() {
    while (m_open < m_limits.connections) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        // A sender that went while its connection waited its turn left
        // nothing to answer, and its closing was signalled to no one: the
        // connection goes at once instead of holding a place until its idle
        // end, so a crowd of them gone is cleared in a moment.
        if (socket->state() == QLocalSocket::UnconnectedState && socket->bytesAvailable() == 0) {
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

void AppEventServer::serve(QLocalSocket* socket) {
    ++m_open;
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    // Aborting a connection that already closed while it waited signals
    // nothing, so the idle end deletes it outright and its place comes free.
    connect(idle, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    idle->start(m_limits.idleMs);
    // Each connection ends in destruction, which frees its place for one
    // that waits.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QObject::destroyed, this, [this] {
        --m_open;
        acceptConnections();
    });
    const auto onData = [this, socket] {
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
    };
    connect(socket, &QLocalSocket::readyRead, this, onData);
    // A connection that waited its turn may have sent its line already.
    if (socket->bytesAvailable() > 0)
        QTimer::singleShot(0, socket, onData);
}

bool sendAppEvent(const QString& eventClass, const QString& eventId, const QString& path, int timeoutMs) {
    if (path.isEmpty())
        return false;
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
