/*
 * Runs a throwaway MariaDB server inside a temporary folder. start() builds a fresh data folder
 * with mariadb-install-db, then launch() runs mariadbd on a free loopback port and polls it until
 * it answers. After that, start() loads the newsroom schema and users through the mariadb client.
 * Every child program goes through run(), which turns any failure into a text, so an empty string
 * means success throughout. The held server process is the shared state that kill(), restart(),
 * pause() and resume() act on.
 */
#include "privatemariadb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <signal.h>

namespace zirtest {

namespace {

// Listens on port 0 so the system picks a free loopback port, then reads the number back; returns
// 0 if listening fails. The probe closes on return, which frees the port for mariadbd.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Runs one program to completion and returns "" on success, else a text naming the program. It
// waits up to 10 s to start and 120 s to finish. For a crash or a nonzero exit, the text also
// carries the program's stderr. Stdout is read only on success and only when output is given.
QString run(const QString& program, const QStringList& args, const QByteArray& input = {},
            QString* output = nullptr) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return program + QStringLiteral(" did not start");
    if (!input.isEmpty())
        process.write(input);
    // Stdin is closed even with no input, so a client reading statements from stdin sees end of
    // input instead of waiting for more.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return program + QStringLiteral(" did not finish");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return program + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return QString();
}

} // namespace

PrivateMariaDb::PrivateMariaDb() = default;

// Continues a server that pause() froze, then kills it; both calls do nothing when no server is
// held.
PrivateMariaDb::~PrivateMariaDb() {
    resume();
    kill();
}

QString PrivateMariaDb::start() {
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // Temporary files of its own: servers that share /tmp may trip over
    // each other's, and a machine under load may need a second try.
    QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
    QString problem;
    // Up to three tries, each from scratch: kill any server left by a failed try, wipe the data
    // folder, pick a new port, then initialise and launch. The loop stops at the first try where
    // both succeed, and problem keeps the last try's error.
    for (int attempt = 0; attempt < 3; ++attempt) {
        kill();
        QDir(m_dir.filePath(QStringLiteral("data"))).removeRecursively();
        m_port = freePort();
        problem = run(QStringLiteral("mariadb-install-db"),
                      {QStringLiteral("--no-defaults"), QStringLiteral("--user=root"),
                       QStringLiteral("--datadir=") + m_dir.filePath(QStringLiteral("data")),
                       QStringLiteral("--tmpdir=") + m_dir.filePath(QStringLiteral("tmp")),
                       QStringLiteral("--auth-root-authentication-method=normal")});
        if (problem.isEmpty())
            problem = launch();
        if (problem.isEmpty())
            break;
    }
    if (!problem.isEmpty())
        return problem;
    // Both fixture files must open before any statement runs, so a missing file leaves the server
    // with no database created.
    QFile schema(QStringLiteral(ZIR_FIXTURES "/newsroom/nrs.sql"));
    QFile users(QStringLiteral(ZIR_FIXTURES "/newsroom/users.sql"));
    if (!schema.open(QIODevice::ReadOnly) || !users.open(QIODevice::ReadOnly))
        return QStringLiteral("the sample newsroom is missing");
    // The empty database name keeps the client from selecting nrs, which does not exist yet. The
    // schema then runs in nrs, the default, and users.sql again runs with no database selected.
    if (QString e = sql(QStringLiteral("CREATE DATABASE nrs CHARACTER SET utf8mb4"), QString()); !e.isEmpty())
        return e;
    if (QString e = sql(QString::fromUtf8(schema.readAll())); !e.isEmpty())
        return e;
    return sql(QString::fromUtf8(users.readAll()), QString());
}

QString PrivateMariaDb::launch() {
    // Each launch makes a new QProcess and appends its merged output to server.log, so logs of
    // earlier tries and restarts stay in the file.
    m_server = std::make_unique<QProcess>();
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    m_server->setStandardOutputFile(m_dir.filePath(QStringLiteral("server.log")), QIODevice::Append);
    // Socket, pid file and tmp folder all live in the temporary folder, so sql() reaches this
    // server over its own socket whatever port it got.
    m_server->start(QStringLiteral("mariadbd"),
                    {QStringLiteral("--no-defaults"), QStringLiteral("--user=root"),
                     QStringLiteral("--datadir=") + m_dir.filePath(QStringLiteral("data")),
                     QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--port=%1").arg(m_port),
                     QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("sock")),
                     QStringLiteral("--tmpdir=") + m_dir.filePath(QStringLiteral("tmp")),
                     QStringLiteral("--pid-file=") + m_dir.filePath(QStringLiteral("pid"))});
    if (!m_server->waitForStarted(10000))
        return QStringLiteral("mariadbd did not start");
    QElapsedTimer waited;
    waited.start();
    // Polls with a trivial select every 200 ms for up to 60 s, stopping early once mariadbd has
    // exited. Both failure paths return the last 2000 bytes of server.log.
    while (waited.elapsed() < 60000) {
        if (sql(QStringLiteral("select 1"), QString()).isEmpty())
            return QString();
        if (m_server->state() == QProcess::NotRunning)
            break;
        QThread::msleep(200);
    }
    QFile log(m_dir.filePath(QStringLiteral("server.log")));
    log.open(QIODevice::ReadOnly);
    return QStringLiteral("mariadbd did not answer: ") + QString::fromUtf8(log.readAll().right(2000));
}

// Sends SIGKILL and waits up to 30 s for the process to end before dropping it. The data folder is
// left untouched, so restart() reuses it.
void PrivateMariaDb::kill() {
    if (!m_server)
        return;
    m_server->kill();
    m_server->waitForFinished(30000);
    m_server.reset();
}

// launch() reuses m_port, so the server returns on the port start() chose.
QString PrivateMariaDb::restart() {
    kill();
    return launch();
}

// SIGSTOP freezes mariadbd while its sockets stay open; readiness is then read from /proc.
void PrivateMariaDb::pause() {
    if (!m_server || m_server->processId() <= 0)
        return;
    const pid_t pid = pid_t(m_server->processId());
    ::kill(pid, SIGSTOP);
    // The signal lands a moment later: a statement sent before it does
    // would still be answered. Wait until the server reads as stopped.
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            // The state field follows the command name in parentheses, which may itself hold
            // spaces or ')'. So the last ')' is found and the state read two characters on: in
            // "1234 (mariadbd) T ..." that is 'T'. Polls every 5 ms and gives up silently after 5
            // s.
            const qsizetype end = line.lastIndexOf(')');
            if (end >= 0 && end + 2 < line.size() && line.at(end + 2) == 'T')
                return;
        }
        QThread::msleep(5);
    }
}

void PrivateMariaDb::resume() {
    if (m_server && m_server->processId() > 0)
        ::kill(pid_t(m_server->processId()), SIGCONT);
}

// Feeds the statements on stdin to the client as root over the server's socket. An empty database
// name leaves the default database off the command line.
QString PrivateMariaDb::sql(const QString& statements, const QString& database) const {
    QStringList args{QStringLiteral("--no-defaults"),
                     QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("sock")),
                     QStringLiteral("-uroot")};
    if (!database.isEmpty())
        args << database;
    return run(QStringLiteral("mariadb"), args, statements.toUtf8());
}

} // namespace zirtest

namespace zirtest {

// -N drops the header row and -B gives tab-separated output. run()'s error text is discarded, so a
// failing select returns "" just as one with no rows does.
QString PrivateMariaDb::query(const QString& select) const {
    QString rows;
    run(QStringLiteral("mariadb"),
        {QStringLiteral("--no-defaults"),
         QStringLiteral("--socket=") + m_dir.filePath(QStringLiteral("sock")), QStringLiteral("-uroot"),
         QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("nrs"), QStringLiteral("-e"), select},
        {}, &rows);
    return rows;
}

} // namespace zirtest
