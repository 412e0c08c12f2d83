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
//
// The GUI thread's link waits for the server at most once per outage: after
// a statement has waited for its time-out, later statements fail at once,
// as on a lost link, until a watch on a thread of its own has seen the
// server answer a trivial statement (the watch asks already while the
// statement is out, so a server that answers is known as such when it
// times out). Until the watch has seen them answer, the statement that went
// unanswered and every statement on a table that held it (another session's
// table lock) still fail at once, so a lock on one table costs one wait and
// leaves the other tables in use.
//
// Every link asks the server to end any statement of its own just before
// the link's read time-out: what the link gave up on does not go on running
// there. A statement the server ended so counts as one that waited for its
// time-out, on a link that stays up.

#include "newsroom/answerwatch.h"
#include "newsroom/databasecursor.h"

#include <QElapsedTimer>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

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
    // The time-outs this connection uses; set before Connect.
    int ConnectTimeoutSeconds = kConnectTimeoutSeconds;
    int ReadTimeoutSeconds = kReadTimeoutSeconds;
    // How long before the read time-out the server ends a statement.
    static constexpr int kEndBeforeTimeOutMillis = 500;
    // After a statement waited for its time-out, no statement waits for the
    // server again until it is seen answering (see above).
    bool OneWaitPerOutage = false;
    // Sent after every connect of the watch that looks for that answer.
    QString WatchSessionStatement;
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

    // A connect that waited for its time-out leaves the link knowing the
    // server silent: later statements fail at once until the watch sees it
    // answer, so the operator action after it does not wait a second time.
    bool Connect();
    // Makes no attempt now: the server is known not to answer (`reason`),
    // so statements fail at once until the watch has connected to it; the
    // first statement after that opens the link. For a new link that must
    // not hold the GUI thread for a server its predecessor found silent.
    void ConnectOnceAnswering(const QString& reason);
    // Closes the link for good: later statements do not open it again.
    void Close();
    bool IsConnected() const;
    // True when the last statement failed because there was no link to the
    // server (lost, or not to be opened again yet), because the server ended
    // it at the time limit, or because the server has not answered what the
    // statement needs since it last went silent.
    bool ConnectionLost() const { return (m_linkDown || m_heldBack || m_endedForTime) && m_failed; }
    // The last error the server or the driver reported.
    QString ErrorMessage() const { return m_error; }
    // The server's or the driver's code for that error ("1205": a lock it
    // would not wait for), empty when it has none.
    QString ErrorCode() const { return m_errorCode; }
    // True when the last statement failed.
    bool Error() const { return m_failed; }

    // Whether a statement may be sent a second time after the link it went
    // out on was found lost: reads, and writes that leave the same result
    // however often they run.
    enum class Repeat { No, Safe };

    // Runs a statement that returns no rows, the values bound in order to its
    // "?" placeholders. Error() tells whether it failed.
    // `probe` is what asks, after the statement went unanswered, whether the
    // server answers again: a read that waits where the statement waited.
    // Without one, a connect is asked for.
    void SQLExecute(const QString& statement, const QVariantList& values = {}, Repeat repeat = Repeat::No,
                    const SqlStatement& probe = {});

    // Runs a select with the values bound in order to its "?" placeholders.
    // The record set, or null when the statement fails (ErrorMessage() says why).
    std::shared_ptr<DatabaseCursor> SQLSelectCursor(const QString& statement,
                                                    const QVariantList& values = {});

    // The same select as plain rows: no value when the statement fails.
    std::optional<std::vector<QSqlRecord>> SQLSelect(const QString& statement, const QVariantList& values);

    // Names a failure without asking the server, for a statement that was
    // refused before it was sent; the next select or execute clears it.
    void refuse(const QString& message);

    // After a statement found the link lost: runs `retry` on this thread
    // once the server is seen answering again what the retried work needs
    // (the statement that failed, or the one still unanswered from before),
    // however long that takes. A later call replaces an earlier retry; Close
    // drops it.
    void retryWhenAnswering(std::function<void()> retry);
    // A statement waited for its time-out and the server has not been seen
    // answering since: statements fail at once.
    bool NotAnswering() const { return m_notAnswering && !servedSinceWait(); }

private:
    bool run(const QString& statement, const QVariantList& values, QSqlRecord* shape,
             std::vector<QSqlRecord>* rows, Repeat repeat, const SqlStatement& probe);
    bool attempt(const QString& statement, const QVariantList& values, QSqlRecord* shape,
                 std::vector<QSqlRecord>* rows);
    bool send(const QString& statement, const QVariantList& values, QSqlRecord* shape,
              std::vector<QSqlRecord>* rows);
    bool open();
    bool limitStatementTime();
    bool ensureOpen(const QString& statement, const QVariantList& values);
    bool reopen();
    bool refuseWhileDown();
    // What keeps the statement from the server while the watch has not seen
    // it answer; empty when nothing does.
    QString heldBack(const QString& statement, const QVariantList& values);
    void markLost(const QString& message, bool waited);
    void markEndedForTime(const QString& message);
    // `serverSilent`: false when the server itself ended the statement.
    void stopWaiting(bool statementWaited, bool serverSilent = true);
    AnswerWatch& watch();
    void startWatch();
    bool servedSinceWait() const;
    // Takes what the watch has seen answered; runs the retry when `runRetry`.
    void takeAnswers(bool runRetry);
    void seenAnswering();

    QString m_connectionName;
    QString m_error;
    QString m_errorCode;
    bool m_failed = false;
    // Connect was asked for and Close was not: a lost link is opened again.
    bool m_wanted = false;
    bool m_linkDown = false;
    bool m_outageLogged = false;
    int m_backoffMillis = 0;
    QElapsedTimer m_sinceAttempt;
    bool m_notAnswering = false;
    // The watch's count of trivial answers when the last wait ended.
    quint64 m_servedAtWait = 0;
    // The last statement refused because of what keeps it from the server.
    bool m_heldBack = false;
    // The last statement ended by the server at the time limit.
    bool m_endedForTime = false;
    // Why the last wait ended, for the statements refused after it.
    QString m_outageReason;
    // What the watch asks: the last statement sent or refused.
    SqlStatement m_probe;
    // The statement on its way to the server, or the last one sent, and
    // its flight as the watch knows it.
    SqlStatement m_sent;
    AnswerWatch::Flight m_flight;
    // The statement that went unanswered, refused at once until the watch
    // has answered question number m_unansweredQuestion (0: none).
    SqlStatement m_unanswered;
    quint64 m_unansweredQuestion = 0;
    std::function<void()> m_retry;
    quint64 m_retryQuestion = 0;
    // Lives on this connection's thread; the watch's news reaches the
    // connection through its event queue. Declared before the watch, so the
    // watch's thread has ended before it goes.
    std::unique_ptr<QObject> m_mailbox;
    std::unique_ptr<AnswerWatch> m_watch;
};
