/*
 * A local relay server for tests, living on a thread of its own. Each public call that touches the
 * sockets is sent to that thread as a blocking queued call, so the test thread waits for it to
 * finish. Incoming bytes are split into lines under m_mutex. The test thread reads those lines and
 * the connection count through the same mutex, and polls them with waitUntil. Stopping keeps the
 * port bound so that listening can resume on the same number.
 */
#include "fakerelayserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits while the caller's own event loop keeps running, so a client in the
// same process goes on connecting and reading.
void spin(int ms) {
    // The do-while makes at least one pass, even for 0 ms. Each pass handles events for up to 5
    // ms, then sleeps 1 ms.
    QDeadlineTimer deadline(ms);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    } while (!deadline.hasExpired());
}

template <class F> bool waitUntil(F done, int ms) {
    QDeadlineTimer deadline(ms);
    // The condition is checked before the deadline, so a condition that already holds returns true
    // even with 0 ms. Otherwise it is polled about every 5 ms.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        spin(5);
    }
    return true;
}

} // namespace

FakeRelayServer::FakeRelayServer() {
    // The move comes before setUp, so the server and sockets made there belong to m_thread.
    // Because the call blocks, m_port is set by the time the constructor returns, and port() reads
    // it without locking.
    moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(this, "setUp", Qt::BlockingQueuedConnection);
}

FakeRelayServer::~FakeRelayServer() {
    // The sockets belong to the server thread, so they are deleted there, before the thread is
    // told to quit and is joined.
    QMetaObject::invokeMethod(
        this,
        [this] {
            delete m_client;
            m_client = nullptr;
            delete m_server;
            m_server = nullptr;
            if (m_portHolder >= 0)
                ::close(m_portHolder);
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void FakeRelayServer::setUp() {
    m_server = new QTcpServer;
    m_server->listen(QHostAddress::LocalHost, 0);
    m_port = m_server->serverPort();
    connect(m_server, &QTcpServer::newConnection, this, &FakeRelayServer::onNewConnection);
}

void FakeRelayServer::onNewConnection() {
    // The loop drains every pending connection. Only the newest one is kept as m_client, and the
    // one before it is deleted later.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        if (m_client)
            m_client->deleteLater();
        m_client = socket;
        if (!m_reading) {
            // Qt stops taking bytes off the connection once its buffer is full.
            socket->setReadBufferSize(1);
        } else {
            connect(socket, &QTcpSocket::readyRead, this, &FakeRelayServer::onReadyRead);
        }
        QMutexLocker lock(&m_mutex);
        ++m_connections;
        // Clearing here keeps a half line left by the earlier client from prefixing the new
        // client's first line.
        m_pending.clear();
    }
}

void FakeRelayServer::onReadyRead() {
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    const QByteArray bytes = socket->readAll();
    QMutexLocker lock(&m_mutex);
    m_pending += bytes;
    // Example: with "ab" already pending and "c\nd\n" arriving, the lines "abc" and "d" are added
    // and nothing remains pending.
    for (qsizetype lf = m_pending.indexOf('\n'); lf >= 0; lf = m_pending.indexOf('\n')) {
        m_lines.append(m_pending.left(lf));
        m_pending.remove(0, lf + 1);
    }
}

void FakeRelayServer::doSend(const QByteArray& bytes) {
    if (!m_client)
        return;
    m_client->write(bytes);
    m_client->flush();
    // This waits up to 1 s so the bytes have left the socket before the blocking send() returns.
    // sendPieces relies on this to make each piece a separate write.
    m_client->waitForBytesWritten(1000);
}

void FakeRelayServer::doClose() {
    if (!m_client)
        return;
    m_client->flush();
    m_client->disconnectFromHost();
    m_client->deleteLater();
    m_client = nullptr;
}

void FakeRelayServer::doStop() {
    m_server->close();
    // The listening socket is already closed here, so this plain socket can take the port.
    m_portHolder = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_portHolder < 0)
        return;
    const int yes = 1;
    ::setsockopt(m_portHolder, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_portHolder, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

void FakeRelayServer::doListen() {
    // The holder is closed first to free the port. The server then listens on the same m_port, so
    // clients reconnect to the address they had.
    if (m_portHolder >= 0) {
        ::close(m_portHolder);
        m_portHolder = -1;
    }
    m_server->listen(QHostAddress::LocalHost, m_port);
}

bool FakeRelayServer::waitForConnections(int count, int ms) const {
    return waitUntil([&] { return connections() >= count; }, ms);
}

int FakeRelayServer::connections() const {
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

bool FakeRelayServer::hasClient() const {
    bool has = false;
    QMetaObject::invokeMethod(
        const_cast<FakeRelayServer*>(this), [&] { has = m_client != nullptr; }, Qt::BlockingQueuedConnection);
    return has;
}

void FakeRelayServer::send(const QByteArray& bytes) {
    QMetaObject::invokeMethod(this, "doSend", Qt::BlockingQueuedConnection, Q_ARG(QByteArray, bytes));
}

void FakeRelayServer::sendPieces(const QList<QByteArray>& pieces, int gapMs) {
    for (const QByteArray& piece : pieces) {
        send(piece);
        spin(gapMs);
    }
}

void FakeRelayServer::closeClient() {
    QMetaObject::invokeMethod(this, "doClose", Qt::BlockingQueuedConnection);
}

void FakeRelayServer::stopListening() {
    QMetaObject::invokeMethod(this, "doStop", Qt::BlockingQueuedConnection);
}

void FakeRelayServer::listenAgain() {
    QMetaObject::invokeMethod(this, "doListen", Qt::BlockingQueuedConnection);
}

QList<QByteArray> FakeRelayServer::lines() const {
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

bool FakeRelayServer::waitForLines(int count, int ms) const {
    return waitUntil([&] { return lines().size() >= count; }, ms);
}
