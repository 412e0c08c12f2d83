#pragma once
// Watches the newsroom server for a connection whose thread must not wait
// for it twice, from a thread and a link of its own.
//
// When a statement of the owner's has been out for a third of the owner's
// read time-out, the watch asks the server a trivial statement (does it
// answer at all?) and reads each table the statement names (which of them
// does a lock hold?), so that when the statement times out the owner knows at
// once whether the server is silent or only a table is held. After a time-out
// it goes on, round after round: the trivial statement, a read of each table
// still held, and the question a retry waits for, until that is answered and
// no table is held.
//
// The watch waits for an answer as long as its owner does, on one link at
// most, and never ends a statement itself: its link, like the owner's, has
// the server end a statement just before the client would give up on it, so
// no copy of a question is left running when it asks again (on a server that
// takes no such limit, a copy runs until it is answered). The question goes
// out only after the owner's statement came back, which the server has ended
// the same way. A question that goes unanswered is asked again after a pause
// that doubles, up to a few seconds, until one is answered; a server that
// answers nothing at all is tried again at once, each try bounded by its
// time-out, so its return is known soon. A table lock is not waited for at
// all (it refuses at once).

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class MySQLCommunityServer;

// One statement with the values bound to its "?" placeholders; a select
// unless `returnsRows` is false.
struct SqlStatement {
    QString text;
    QVariantList values;
    bool returnsRows = true;
};

// The tables a statement reads or writes: the names after from, join,
// update and into. Enough for the program's own statements.
QStringList tablesNamedBy(const QString& statement);

class AnswerWatch {
public:
    struct Login {
        QString host;
        int port = 3306;
        QString user;
        QString password;
        QString database;
        // Sent after each connect of the watch.
        QString sessionStatement;
        // How long the owner waits for one answer; the watch waits as long.
        int readTimeoutSeconds = 0;
    };

    // Seconds one connect of the watch may take.
    static constexpr int kConnectTimeoutSeconds = 1;
    // Between connects that failed at once (a server that refuses).
    static constexpr int kPauseMillis = 250;
    // Between rounds in which the server answered but a table stayed held
    // or the question was refused.
    static constexpr int kAskAgainMillis = 1000;
    // After a question the server did not answer in time: the first pause,
    // which doubles with each such question up to the longest.
    static constexpr int kFirstBackoffMillis = 1000;
    static constexpr int kLongestBackoffMillis = 8000;

    AnswerWatch() = default;
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // Sets the watch's thread going, unless it runs. It idles, with no link
    // to the server, while there is nothing to look at. `news` runs on that
    // thread after each answered question.
    void start(const Login& login, std::function<void()> news);
    // Ends the watch and joins its thread, forgetting what it waited for: at
    // most one connect or one answer of the watch's time-outs.
    void stop();

    // A statement of the owner's goes out: its number, and how often the
    // server had been seen answering before it went.
    struct Flight {
        quint64 number = 0;
        quint64 served = 0;
    };
    Flight takeOff(const QString& statement);
    // It came back, answered or not.
    void land();
    // The tables of flight `number` that answered a read while it was out.
    QStringList answeredDuring(quint64 number) const;

    // Asks `question` until the server answers it, unless a question asked
    // earlier is still unanswered: that one is kept. Gives the number of the
    // question now waited for; answered() reaches it once it is answered. An
    // empty question only asks for a connect.
    quint64 ask(const SqlStatement& question);
    // Reads each table, every round, until it answers.
    void hold(const QStringList& tables);

    // The number of the last question answered, 0 before any.
    quint64 answered() const { return m_answered; }
    // How many rounds found the server answering a trivial statement.
    quint64 served() const { return m_served; }
    // The tables that have not answered since they were held.
    QStringList heldTables() const;

private:
    using Clock = std::chrono::steady_clock;

    struct Round {
        std::optional<SqlStatement> question;
        quint64 number = 0;
        QStringList held;
        // The flight to look at, 0 for none, and its tables.
        quint64 flight = 0;
        QStringList flightTables;
    };
    enum class Outcome {
        // The server answered; nothing was asked.
        Looked,
        Answered,
        // The server answered, but a table stayed held or the question was
        // refused.
        Refused,
        // A connect the server refused at once.
        NotLinked,
        // The server answered nothing in time, not even a trivial statement.
        Silent,
        // The server answered the rest, but not the question in time.
        Unanswered,
    };
    // When the watch goes again after a round. The watch's thread's.
    struct Pace {
        // No round before this, but for a statement of the owner's to look at.
        Clock::time_point next = Clock::time_point::min();
        // No question before this: a question that went unanswered is asked
        // again after a pause, which doubles with each such question.
        Clock::time_point askAt = Clock::time_point::min();
        int backoffMillis = 0;
        // The server was silent: rounds go on, without the question until
        // its pause ends, until it answers.
        bool silent = false;
        void after(Outcome outcome, Clock::time_point began);
    };

    void watch(std::function<void()> news);
    // Waits until there is a round to go or the watch is to end, letting go
    // of the link while it idles; none when the watch is to end.
    std::optional<Round> nextRound(std::unique_lock<std::mutex>& lock, const std::function<void()>& idle,
                                   const Pace& pace);
    // One round on `db`, connecting first unless `linked`.
    Outcome go(MySQLCommunityServer& db, bool& linked, const Login& login, const Round& round,
               const std::function<void()>& news);
    bool flightDue(Clock::time_point now) const;
    void release(const QString& table);
    void answer(const Round& round);
    // Sleeps until `when`, or until the statement out now is to be looked
    // at, or until woken.
    void sleepUntil(std::unique_lock<std::mutex>& lock, Clock::time_point when);

    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex.
    Login m_login;
    bool m_stopping = false;
    std::optional<SqlStatement> m_question;
    quint64 m_asked = 0;
    QStringList m_held;
    quint64 m_flight = 0;
    bool m_inAir = false;
    QString m_flightStatement;
    Clock::time_point m_tookOff;
    quint64 m_flightLooked = 0;
    quint64 m_flightAnswered = 0;
    QStringList m_flightTablesAnswered;
    // When the watch's thread wakes by itself; the earliest time while it is
    // awake.
    Clock::time_point m_wakeAt = Clock::time_point::min();
    std::atomic<quint64> m_answered{0};
    std::atomic<quint64> m_served{0};
};
