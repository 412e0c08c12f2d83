#pragma once
// The newsroom database connection: a thin wrapper around one QMYSQL
// connection. Statements are always prepared and every outside value goes in
// as a bound parameter, so no value can change a statement. Connecting and
// every answer of the server are bounded by short time-outs, so a server that
// stops answering holds the program for seconds, not minutes.
//
// A connection the server lost (a restart, a kill, an answer later than the
// read time-out) is opened again by the next statement, no sooner than a
// back-off allows after a failed attempt; a statement that is safe to repeat
// and found the link dead at once is sent a second time on the new link.

#include "newsroom/databasecursor.h"

#include <QElapsedTimer>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class MySQLCommunityServer {
public:
    MySQLCommunityServer();
    ~MySQLCommunityServer();
    MySQLCommunityServer(const MySQLCommunityServer&) = delete;
    MySQLCommunityServer& operator=(const MySQLCommunityServer&) = delete;

    QString Host;
    int Port = 3306;
    QString UserName;
    QString Password;
    QString DatabaseName;

    // Seconds a connect, or one read or write of an answer, may take.
    static constexpr int kConnectTimeoutSeconds = 3;
    static constexpr int kReadTimeoutSeconds = 5;
    // The read time-out this connection uses; set before Connect.
    int ReadTimeoutSeconds = kReadTimeoutSeconds;
    // Sent after every connect, a reconnect included, so a new link talks
    // as the first one did; its outcome is ignored.
    QString SessionStatement;

    // A failure found within this many milliseconds says the link was dead
    // before the statement was sent, so repeating it costs no second wait.
    static constexpr int kQuickFailureMillis = 1000;
    // Back-off between reconnect attempts that waited for their time-out.
    static constexpr int kFirstBackoffMillis = 1000;
    static constexpr int kLongestBackoffMillis = 8000;
    // After an attempt the server refused at once.
    static constexpr int kRefusedBackoffMillis = 250;

    bool Connect();
    // Closes the link for good: later statements do not open it again.
    void Close();
    bool IsConnected() const;
    // True when the last statement failed because there was no link to the
    // server (lost, or not to be opened again yet).
    bool ConnectionLost() const { return m_linkDown && m_failed; }
    // The last error the server or the driver reported.
    QString ErrorMessage() const { return m_error; }
    // True when the last statement failed.
    bool Error() const { return m_failed; }

    // Whether a statement may be sent a second time after the link it went
    // out on was found lost: reads, and writes that leave the same result
    // however often they run.
    enum class Repeat { No, Safe };

    // Runs a statement that returns no rows, the values bound in order to its
    // "?" placeholders. Error() tells whether it failed.
    void SQLExecute(const QString& statement, const QVariantList& values = {}, Repeat repeat = Repeat::No);

    // Runs a select with the values bound in order to its "?" placeholders.
    // The record set, or null when the statement fails (ErrorMessage() says why).
    std::shared_ptr<DatabaseCursor> SQLSelectCursor(const QString& statement,
                                                    const QVariantList& values = {});

    // The same select as plain rows: no value when the statement fails.
    std::optional<std::vector<QSqlRecord>> SQLSelect(const QString& statement, const QVariantList& values);

    // Names a failure without asking the server, for a statement that was
    // refused before it was sent; the next select or execute clears it.
    void refuse(const QString& message);

private:
    bool run(const QString& statement, const QVariantList& values, QSqlRecord* shape,
             std::vector<QSqlRecord>* rows, Repeat repeat);
    bool attempt(const QString& statement, const QVariantList& values, QSqlRecord* shape,
                 std::vector<QSqlRecord>* rows);
    bool open();
    bool ensureOpen();
    bool reopen();
    void markLost(const QString& message, bool waited);

    QString m_connectionName;
    QString m_error;
    bool m_failed = false;
    // Connect was asked for and Close was not: a lost link is opened again.
    bool m_wanted = false;
    bool m_linkDown = false;
    bool m_outageLogged = false;
    int m_backoffMillis = 0;
    QElapsedTimer m_sinceAttempt;
};
