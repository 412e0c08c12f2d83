#include "newsroom/mysqlcommunityserver.h"

#include "platform/systemlog.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>
#include <utility>

namespace {

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("zir-mysql-%1").arg(++counter);
}

// The client's codes for a link that is gone: the server went away, the
// link broke or timed out during a statement, the server closed an idle
// link or had it killed.
bool isLostLink(const QSqlError& error) {
    static const QStringList codes{QStringLiteral("2006"), QStringLiteral("2013"), QStringLiteral("2055"),
                                   QStringLiteral("4031"), QStringLiteral("1927")};
    if (codes.contains(error.nativeErrorCode()))
        return true;
    const QString text = error.text();
    return text.contains(QLatin1String("gone away"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("lost connection"), Qt::CaseInsensitive);
}

// The servers' codes for a statement they ended at the session's time limit
// (MariaDB's max_statement_time, MySQL's max_execution_time): the link is
// still up.
bool isEndedForTime(const QSqlError& error) {
    static const QStringList codes{QStringLiteral("1969"), QStringLiteral("3024")};
    return codes.contains(error.nativeErrorCode());
}

} // namespace

MySQLCommunityServer::MySQLCommunityServer() : m_connectionName(nextConnectionName()) {}

MySQLCommunityServer::~MySQLCommunityServer() {
    Close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool MySQLCommunityServer::open() {
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    db.setHostName(Host);
    db.setPort(Port);
    db.setUserName(UserName);
    db.setPassword(Password);
    db.setDatabaseName(DatabaseName);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                        "MYSQL_OPT_WRITE_TIMEOUT=%2")
                             .arg(std::max(1, ConnectTimeoutSeconds))
                             .arg(std::max(1, ReadTimeoutSeconds)));
    if (!db.open()) {
        refuse(db.lastError().text());
        return false;
    }
    m_linkDown = false;
    m_backoffMillis = 0;
    // Its own failure is ignored, unless it found the new link dead too.
    if (!SessionStatement.isEmpty() && !attempt(SessionStatement, {}, nullptr, nullptr) && m_linkDown)
        return false;
    if (!limitStatementTime())
        return false;
    m_error.clear();
    m_errorCode.clear();
    m_failed = false;
    return true;
}

bool MySQLCommunityServer::Connect() {
    m_wanted = true;
    m_outageLogged = false;
    m_sinceAttempt.start();
    // Looks at every statement that is out too long from now on.
    if (OneWaitPerOutage) {
        watch();
        startWatch();
    }
    QElapsedTimer took;
    took.start();
    if (open())
        return true;
    // A first connect that failed is tried again by the next statement,
    // after the same back-off as a lost link.
    m_linkDown = true;
    m_backoffMillis = kRefusedBackoffMillis;
    if (took.elapsed() >= kQuickFailureMillis) {
        m_backoffMillis = kFirstBackoffMillis;
        stopWaiting(false);
    }
    return false;
}

void MySQLCommunityServer::ConnectOnceAnswering(const QString& reason) {
    m_wanted = true;
    m_outageLogged = true;
    m_linkDown = true;
    m_backoffMillis = kFirstBackoffMillis;
    m_sinceAttempt.start();
    refuse(reason);
    if (OneWaitPerOutage)
        stopWaiting(false);
}

void MySQLCommunityServer::Close() {
    m_wanted = false;
    m_retry = nullptr;
    m_retryQuestion = 0;
    m_notAnswering = false;
    m_unanswered = {};
    m_unansweredQuestion = 0;
    if (m_watch)
        m_watch->stop();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
}

bool MySQLCommunityServer::IsConnected() const {
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

void MySQLCommunityServer::refuse(const QString& message) {
    m_error = message;
    m_errorCode.clear();
    m_failed = true;
    m_heldBack = false;
    m_endedForTime = false;
}

// A statement this link gives up on must not go on running on the server,
// holding a lock or a thread there: the server ends it just before the
// link's read time-out would. MariaDB takes the limit in seconds for every
// statement, MySQL in milliseconds for selects; on a server that takes
// neither a statement runs until it is answered. False only when the link
// was found dead.
bool MySQLCommunityServer::limitStatementTime() {
    const int millis = std::max(1, ReadTimeoutSeconds) * 1000 - kEndBeforeTimeOutMillis;
    const QString limits[] = {QStringLiteral("SET SESSION max_statement_time=") +
                                  QString::number(millis / 1000.0, 'f', 3),
                              QStringLiteral("SET SESSION max_execution_time=") + QString::number(millis)};
    for (const QString& limit : limits) {
        if (attempt(limit, {}, nullptr, nullptr))
            return true;
        if (m_linkDown)
            return false;
    }
    return true;
}

// Unanswered as a time-out is, but the server said so and the link stays:
// nothing to open again, and the server is known to answer.
void MySQLCommunityServer::markEndedForTime(const QString& message) {
    refuse(message);
    m_endedForTime = true;
    stopWaiting(true, false);
}

void MySQLCommunityServer::markLost(const QString& message, bool waited) {
    refuse(message);
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
    if (!m_linkDown) {
        platform::systemLog(QStringLiteral("Newsroom database connection lost: ") + message);
        m_outageLogged = false;
    }
    m_linkDown = true;
    // A link found dead at once may be opened again by the next statement.
    // One that made its statement wait for the time-out is left alone a
    // moment, so the statements after it in the same operator action fail
    // at once instead of each waiting for a connect.
    m_backoffMillis = waited ? kFirstBackoffMillis : 0;
    m_sinceAttempt.start();
    if (waited)
        stopWaiting(true);
}

// From here on statements fail at once until the watch has seen the server
// answer at all (unless it just did, ending the statement itself); the one
// that waited, and the tables it names, stay refused until the watch has
// seen them answer, so a lock on one of them costs no second wait.
void MySQLCommunityServer::stopWaiting(bool statementWaited, bool serverSilent) {
    if (!OneWaitPerOutage)
        return;
    AnswerWatch& w = watch();
    if (serverSilent)
        m_notAnswering = true;
    m_outageReason = m_error;
    if (statementWaited) {
        // What the watch saw while the statement was out counts: a server
        // it found answering, and the tables that answered its reads.
        m_servedAtWait = m_flight.served;
        QStringList tables = tablesNamedBy(m_sent.text);
        for (const QString& table : w.answeredDuring(m_flight.number))
            tables.removeAll(table);
        w.hold(tables);
        m_unanswered = m_sent;
        m_unansweredQuestion = w.ask(m_probe);
    } else {
        m_servedAtWait = w.served();
        w.ask(m_probe);
    }
    startWatch();
}

void MySQLCommunityServer::retryWhenAnswering(std::function<void()> retry) {
    if (!m_wanted)
        return;
    m_retry = std::move(retry);
    m_retryQuestion = watch().ask(m_probe);
    startWatch();
}

AnswerWatch& MySQLCommunityServer::watch() {
    if (!m_mailbox)
        m_mailbox = std::make_unique<QObject>();
    if (!m_watch)
        m_watch = std::make_unique<AnswerWatch>();
    return *m_watch;
}

void MySQLCommunityServer::startWatch() {
    QObject* mailbox = m_mailbox.get();
    // The watch waits for an answer as long as this connection does.
    const AnswerWatch::Login login{
        Host, Port, UserName, Password, DatabaseName, WatchSessionStatement, ReadTimeoutSeconds};
    // Runs on the watch's thread; the news is read on this connection's.
    m_watch->start(login, [this, mailbox] {
        QMetaObject::invokeMethod(
            mailbox, [this] { seenAnswering(); }, Qt::QueuedConnection);
    });
}

bool MySQLCommunityServer::servedSinceWait() const {
    return m_watch && m_watch->served() > m_servedAtWait;
}

void MySQLCommunityServer::takeAnswers(bool runRetry) {
    if (!m_watch)
        return;
    const quint64 answered = m_watch->answered();
    if (m_unansweredQuestion != 0 && answered >= m_unansweredQuestion) {
        m_unanswered = {};
        m_unansweredQuestion = 0;
    }
    if (!runRetry || m_retryQuestion == 0 || answered < m_retryQuestion)
        return;
    m_retryQuestion = 0;
    // The server answers: the retry's statements need not wait for a back-off.
    m_backoffMillis = 0;
    if (std::function<void()> retry = std::exchange(m_retry, nullptr))
        retry();
}

void MySQLCommunityServer::seenAnswering() {
    // Closed since: nothing is waited for any more.
    if (!m_wanted)
        return;
    takeAnswers(true);
}

QString MySQLCommunityServer::heldBack(const QString& statement, const QVariantList& values) {
    if (!m_watch)
        return {};
    if (const QStringList held = m_watch->heldTables(); !held.isEmpty())
        for (const QString& table : tablesNamedBy(statement))
            if (held.contains(table, Qt::CaseInsensitive))
                return table + QStringLiteral(" does not answer");
    if (m_unansweredQuestion != 0 && m_unanswered.text == statement && m_unanswered.values == values)
        return QStringLiteral("Still unanswered");
    return {};
}

bool MySQLCommunityServer::refuseWhileDown() {
    const QString waiting = QStringLiteral("Not connected: ");
    refuse(m_error.startsWith(waiting) ? m_error : waiting + m_error);
    return false;
}

// Opens the link again when the back-off allows; one attempt, bounded by the
// connect time-out. Attempts that waited for their time-out back off longer
// and longer, up to a few seconds, so a server that hangs does not hold every
// statement; one that refused at once is asked again soon.
bool MySQLCommunityServer::reopen() {
    if (m_sinceAttempt.isValid() && m_sinceAttempt.elapsed() < m_backoffMillis)
        return refuseWhileDown();
    QElapsedTimer took;
    took.start();
    const bool opened = open();
    m_sinceAttempt.start();
    if (opened) {
        platform::systemLog(QStringLiteral("Newsroom database reconnected"));
        m_outageLogged = false;
        return true;
    }
    m_linkDown = true;
    const bool waited = took.elapsed() >= kQuickFailureMillis;
    if (waited)
        m_backoffMillis = std::clamp(m_backoffMillis * 2, kFirstBackoffMillis, kLongestBackoffMillis);
    else
        m_backoffMillis = kRefusedBackoffMillis;
    if (!m_outageLogged) {
        platform::systemLog(QStringLiteral("Newsroom database reconnect failed: ") + m_error);
        m_outageLogged = true;
    }
    if (waited)
        stopWaiting(false);
    return false;
}

bool MySQLCommunityServer::ensureOpen(const QString& statement, const QVariantList& values) {
    if (m_notAnswering) {
        // The watch's news is read here, not waited for.
        if (!servedSinceWait())
            return refuseWhileDown();
        m_notAnswering = false;
        m_backoffMillis = 0;
    }
    takeAnswers(false);
    if (const QString held = heldBack(statement, values); !held.isEmpty()) {
        refuse(held + QStringLiteral(": ") + m_outageReason);
        m_heldBack = true;
        return false;
    }
    if (!m_linkDown && IsConnected())
        return true;
    if (!m_wanted) {
        refuse(QStringLiteral("Not connected"));
        return false;
    }
    return reopen();
}

bool MySQLCommunityServer::attempt(const QString& statement, const QVariantList& values, QSqlRecord* shape,
                                   std::vector<QSqlRecord>* rows) {
    if (!OneWaitPerOutage || !m_watch)
        return send(statement, values, shape, rows);
    m_flight = m_watch->takeOff(statement);
    const bool answered = send(statement, values, shape, rows);
    m_watch->land();
    return answered;
}

bool MySQLCommunityServer::send(const QString& statement, const QVariantList& values, QSqlRecord* shape,
                                std::vector<QSqlRecord>* rows) {
    QElapsedTimer took;
    took.start();
    m_sent = SqlStatement{statement, values, rows != nullptr};
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    const auto fail = [&](const QSqlError& error) {
        if (isLostLink(error))
            markLost(error.text(), took.elapsed() >= kQuickFailureMillis);
        else if (isEndedForTime(error))
            markEndedForTime(error.text());
        else
            refuse(error.text());
        m_errorCode = error.nativeErrorCode();
        return false;
    };
    if (!query.prepare(statement))
        return fail(query.lastError());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        return fail(query.lastError());
    if (shape)
        *shape = query.record();
    if (rows) {
        while (query.next())
            rows->push_back(query.record());
        // A link that breaks while the rows come in leaves a short result.
        if (query.lastError().isValid()) {
            rows->clear();
            return fail(query.lastError());
        }
    }
    m_error.clear();
    m_errorCode.clear();
    m_failed = false;
    return true;
}

bool MySQLCommunityServer::run(const QString& statement, const QVariantList& values, QSqlRecord* shape,
                               std::vector<QSqlRecord>* rows, Repeat repeat, const SqlStatement& probe) {
    m_probe = probe;
    if (!ensureOpen(statement, values))
        return false;
    QElapsedTimer took;
    took.start();
    if (attempt(statement, values, shape, rows))
        return true;
    // Sent again only when the link was dead before it went out: a statement
    // that waited for its time-out is not made to wait a second time.
    if (!m_linkDown || repeat != Repeat::Safe || took.elapsed() >= kQuickFailureMillis)
        return false;
    if (!reopen())
        return false;
    if (rows)
        rows->clear();
    return attempt(statement, values, shape, rows);
}

void MySQLCommunityServer::SQLExecute(const QString& statement, const QVariantList& values, Repeat repeat,
                                      const SqlStatement& probe) {
    run(statement, values, nullptr, nullptr, repeat, probe);
}

std::shared_ptr<DatabaseCursor> MySQLCommunityServer::SQLSelectCursor(const QString& statement,
                                                                      const QVariantList& values) {
    QSqlRecord shape;
    std::vector<QSqlRecord> rows;
    if (!run(statement, values, &shape, &rows, Repeat::Safe, {statement, values}))
        return nullptr;
    return std::make_shared<DatabaseCursor>(std::move(shape), std::move(rows));
}

std::optional<std::vector<QSqlRecord>> MySQLCommunityServer::SQLSelect(const QString& statement,
                                                                       const QVariantList& values) {
    std::vector<QSqlRecord> rows;
    if (!run(statement, values, nullptr, &rows, Repeat::Safe, {statement, values}))
        return std::nullopt;
    return rows;
}
