#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace platform {

// Application events ("CLASS ID" pairs such as "misc fmps") sent to the
// running program by another process of the same user, over a local socket
// in the user's runtime folder.

// The socket's path for the current user.
QString appEventSocketPath();

// The receiving end, in the running program. Each well-formed event is
// acknowledged to the sender at once and then handed to the handler on the
// event loop, so a handler that opens a dialog never keeps the sender
// waiting.
class AppEventServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QString& eventClass, const QString& eventId)>;

    explicit AppEventServer(Handler handler, QObject* parent = nullptr);
    ~AppEventServer() override;

    // Starts listening. Only the one program that holds the single-instance
    // lock calls this, so a socket file left by a killed copy is replaced.
    bool listen(const QString& path = appEventSocketPath());
    QString serverPath() const;

private:
    void acceptConnections();

    Handler m_handler;
    QLocalServer* m_server;
};

// The sending end: delivers one event and waits for the acknowledgement.
// True when the running program received it; false when none runs.
bool sendAppEvent(const QString& eventClass, const QString& eventId,
                  const QString& path = appEventSocketPath(), int timeoutMs = 5000);

} // namespace platform
