#pragma once
// A relay server for tests: listens on a free port of 127.0.0.1 in a thread
// of its own, so it answers while the test sleeps or waits on another
// process. It records the lines it receives and sends what the test scripts:
// whole lines, lines split across writes, several lines in one write.
#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>

class QTcpServer;
class QTcpSocket;

class FakeRelayServer : public QObject {
    Q_OBJECT
public:
    FakeRelayServer();
    ~FakeRelayServer() override;

    quint16 port() const { return m_port; }

    // Waits until a client has connected `count` times in all.
    bool waitForConnections(int count, int ms = 10000) const;
    int connections() const;
    bool hasClient() const;

    // Writes the bytes to the current client as one write.
    void send(const QByteArray& bytes);
    // Writes the pieces as separate writes, each flushed before the next.
    void sendPieces(const QList<QByteArray>& pieces, int gapMs = 30);
    // Closes the link to the current client; the server keeps listening.
    void closeClient();
    // Stops listening too, so connection attempts are refused.
    void stopListening();
    void listenAgain();
    // False makes the next client's link one the server never reads from:
    // what the client sends piles up in the socket buffers on both sides.
    void setReading(bool reading) { m_reading = reading; }

    // Lines received so far, without their LF.
    QList<QByteArray> lines() const;
    bool waitForLines(int count, int ms = 10000) const;

private:
    Q_INVOKABLE void setUp();
    Q_INVOKABLE void doSend(const QByteArray& bytes);
    Q_INVOKABLE void doClose();
    Q_INVOKABLE void doStop();
    Q_INVOKABLE void doListen();
    void onNewConnection();
    void onReadyRead();

    QThread m_thread;
    QTcpServer* m_server = nullptr;
    QTcpSocket* m_client = nullptr;
    quint16 m_port = 0;
    // While not listening, a socket bound to the port and not listening
    // keeps it: connection attempts are refused, and no other server on
    // the machine (a test running beside this one) is handed the port.
    int m_portHolder = -1;

    mutable QMutex m_mutex;
    QByteArray m_pending;
    QList<QByteArray> m_lines;
    int m_connections = 0;
    std::atomic<bool> m_reading{true};
};
