#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace platform {

// Application events ("CLASS ID" pairs such as "misc fmps") sent to the
// running program by another process of the same user, over a local socket
// in the user's private runtime folder.

// The socket's path for the current user ("" when there is no private
// runtime folder).
QString appEventSocketPath();

// The receiving end, in the running program. Each well-formed event is
// acknowledged to the sender at once and then handed to the handler on the
// event loop, so a handler that opens a dialog never keeps the sender
// waiting.
//
// A sender may hold a connection open without a word: only a few
// connections are served at a time, the rest wait in the system's queue,
// a connection that sends no event in time is dropped, and one whose sender
// went while it waited is dropped when its turn comes. Should the
// socket stop listening anyway (when the process runs out of file
// descriptors, the socket is closed and its file removed) or its file go
// missing, it listens again; failures go to the system log.
class AppEventServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& eventClass, const QString& eventId)>;

    struct Limits {
        int connections = 8; // served at the same time
        int idleMs = 5000;   // to send the event line
        int checkMs = 2000;  // between looks at the listening socket
    };

    explicit AppEventServer(Handler handler, QObject* parent = nullptr);
    AppEventServer(Handler handler, Limits limits, QObject* parent = nullptr);
    ~AppEventServer() override;

    // Starts listening. Only the one program that holds the single-instance
    // lock calls this, so a socket file left by a killed copy is replaced.
    bool listen(const QString& path = appEventSocketPath());
    QString serverPath() const;
    bool isListening() const;
    int openConnections() const { return m_open; }

private:
    void acceptConnections();
    void serve(QLocalSocket* socket);
    void checkListening();
    bool startListening(bool logFailure);

    Handler m_handler;
    Limits m_limits;
    QLocalServer* m_server;
    QTimer* m_watch;
    QString m_path;
    int m_open = 0;
    bool m_failureLogged = false;
};

// The sending end: delivers one event and waits for the acknowledgement.
// True when the running program received it; false when none runs.
bool sendAppEvent(const QString& eventClass, const QString& eventId,
                  const QString& path = appEventSocketPath(), int timeoutMs = 5000);

} // namespace platform
