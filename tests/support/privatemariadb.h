#pragma once
// A MariaDB server of one test's own, holding the sample newsroom as the
// database nrs with the account scriptuser: a test may kill it, restart it
// on the same port, or stop and continue it, without disturbing the shared
// test server that other tests use at the same time.
#include <QString>
#include <QTemporaryDir>
#include <memory>

class QProcess;

namespace zirtest {

class PrivateMariaDb {
public:
    PrivateMariaDb();
    ~PrivateMariaDb();
    PrivateMariaDb(const PrivateMariaDb&) = delete;
    PrivateMariaDb& operator=(const PrivateMariaDb&) = delete;

    // Creates the data folder, starts the server and loads the newsroom;
    // "" on success, else what went wrong.
    QString start();
    // Kills the server at once (no shutdown), as a crash would.
    void kill();
    // Starts it again on the same port with the same data; "" on success.
    QString restart();
    // Freezes and thaws the server process: it keeps its port and its
    // links but answers nothing in between.
    void pause();
    void resume();

    int port() const { return m_port; }
    // Statements as root over the server's own socket; "" on success.
    QString sql(const QString& statements, const QString& database = QStringLiteral("nrs")) const;
    // One select as root on nrs: its rows as tab-separated lines.
    QString query(const QString& select) const;

private:
    QString launch();

    QTemporaryDir m_dir;
    int m_port = 0;
    std::unique_ptr<QProcess> m_server;
};

} // namespace zirtest
