#include "newsroom/answerwatch.h"

#include "newsroom/mysqlcommunityserver.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

namespace {

// A connect that failed sooner than this was refused, not held: the next
// one waits a moment instead of hammering the server.
constexpr int kRefusedWithinMillis = 1000;

// The server's code for a lock it would not wait for.
const QString kLockWaitTimeout = QStringLiteral("1205");

bool asks(MySQLCommunityServer& db, const SqlStatement& question) {
    if (question.text.isEmpty())
        return true;
    if (question.returnsRows)
        return db.SQLSelect(question.text, question.values).has_value();
    db.SQLExecute(question.text, question.values);
    return !db.Error();
}

// A statement that needs no table: its answer says the server serves at all.
bool serves(MySQLCommunityServer& db) {
    return db.SQLSelect(QStringLiteral("select 1"), {}).has_value();
}

// Answered: the table opens. Held: a lock refused it, or the server ended
// the read at its time limit. Unanswered: the link was lost.
enum class TableReply { Answered, Held, Unanswered };

// A read that opens the table and fetches nothing. A name that is not a
// plain table name is never put into a statement.
TableReply readTable(MySQLCommunityServer& db, const QString& table) {
    // One per thread: several watches may read tables at once.
    thread_local const QRegularExpression plain(QStringLiteral("^\\w+(\\.\\w+)?$"));
    if (!plain.match(table).hasMatch())
        return TableReply::Answered;
    if (db.SQLSelect(QStringLiteral("select 1 from ") + table + QStringLiteral(" limit 0"), {}))
        return TableReply::Answered;
    if (db.ConnectionLost())
        return db.IsConnected() ? TableReply::Held : TableReply::Unanswered;
    // Any other refusal is the server's answer about the table.
    return db.ErrorCode() == kLockWaitTimeout ? TableReply::Held : TableReply::Answered;
}

// A third of the owner's wait: time enough to connect and ask before the
// owner's statement times out.
std::chrono::milliseconds lookAfter(const AnswerWatch::Login& login) {
    return std::chrono::milliseconds(std::max(500, login.readTimeoutSeconds * 1000 / 3));
}

} // namespace

QStringList tablesNamedBy(const QString& statement) {
    // One per thread: the GUI thread and each watch match at once.
    thread_local const QRegularExpression named(
        QStringLiteral("\\b(?:from|join|update|into)\\s+`?(\\w+(?:\\.\\w+)?)`?"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (const QRegularExpressionMatch& match : named.globalMatch(statement)) {
        const QString table = match.captured(1);
        if (!tables.contains(table, Qt::CaseInsensitive))
            tables << table;
    }
    return tables;
}

AnswerWatch::~AnswerWatch() {
    stop();
}

void AnswerWatch::start(const Login& login, std::function<void()> news) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A changed login is used from the watch's next connect on.
    m_login = login;
    if (m_thread.joinable())
        return;
    m_stopping = false;
    m_thread = std::thread(&AnswerWatch::watch, this, std::move(news));
}

void AnswerWatch::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_question.reset();
        m_held.clear();
        m_inAir = false;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
}

AnswerWatch::Flight AnswerWatch::takeOff(const QString& statement) {
    Flight flight;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inAir = true;
        m_flightStatement = statement;
        m_tookOff = Clock::now();
        flight = Flight{++m_flight, m_served};
        // Woken only when it would sleep past the look: one statement after
        // another costs the watch no wake each.
        wake = m_tookOff + lookAfter(m_login) < m_wakeAt;
    }
    if (wake)
        m_wake.notify_all();
    return flight;
}

void AnswerWatch::land() {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_inAir = false;
        // A watch that looked keeps its link until the statement is back.
        wake = m_flightLooked == m_flight;
    }
    if (wake)
        m_wake.notify_all();
}

QStringList AnswerWatch::answeredDuring(quint64 number) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_flightAnswered == number ? m_flightTablesAnswered : QStringList();
}

quint64 AnswerWatch::ask(const SqlStatement& question) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_question)
            return m_asked;
        m_question = question;
        ++m_asked;
    }
    m_wake.notify_all();
    return m_asked;
}

void AnswerWatch::hold(const QStringList& tables) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const QString& table : tables)
            if (!m_held.contains(table, Qt::CaseInsensitive))
                m_held << table;
    }
    m_wake.notify_all();
}

QStringList AnswerWatch::heldTables() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

void AnswerWatch::release(const QString& table) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.removeIf([&](const QString& held) { return held.compare(table, Qt::CaseInsensitive) == 0; });
}

void AnswerWatch::answer(const Round& round) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The tables it read answered too, also one the round found held a
    // moment before.
    for (const QString& table : tablesNamedBy(round.question->text))
        m_held.removeIf([&](const QString& held) { return held.compare(table, Qt::CaseInsensitive) == 0; });
    if (m_question && m_asked == round.number)
        m_question.reset();
    m_answered = std::max(m_answered.load(), round.number);
}

bool AnswerWatch::flightDue(Clock::time_point now) const {
    return m_inAir && m_flightLooked != m_flight && now - m_tookOff >= lookAfter(m_login);
}

void AnswerWatch::sleepUntil(std::unique_lock<std::mutex>& lock, Clock::time_point when) {
    if (m_inAir && m_flightLooked != m_flight)
        when = std::min(when, m_tookOff + lookAfter(m_login));
    m_wakeAt = when;
    if (when == Clock::time_point::max())
        m_wake.wait(lock);
    else
        m_wake.wait_until(lock, when);
    m_wakeAt = Clock::time_point::min();
}

void AnswerWatch::Pace::after(Outcome outcome, Clock::time_point began) {
    const Clock::time_point now = Clock::now();
    silent = outcome == Outcome::Silent || outcome == Outcome::NotLinked;
    switch (outcome) {
    case Outcome::Looked:
        break;
    case Outcome::Answered:
        backoffMillis = 0;
        next = askAt = Clock::time_point::min();
        break;
    case Outcome::Refused:
        next = std::max(next, began + std::chrono::milliseconds(kAskAgainMillis));
        break;
    case Outcome::NotLinked:
        next = now + std::chrono::milliseconds(kPauseMillis);
        break;
    case Outcome::Silent:
        // Each try waits for its time-out already.
        next = now;
        break;
    case Outcome::Unanswered:
        backoffMillis = std::clamp(backoffMillis * 2, kFirstBackoffMillis, kLongestBackoffMillis);
        askAt = now + std::chrono::milliseconds(backoffMillis);
        break;
    }
}

std::optional<AnswerWatch::Round> AnswerWatch::nextRound(std::unique_lock<std::mutex>& lock,
                                                         const std::function<void()>& idle,
                                                         const Pace& pace) {
    for (;;) {
        if (m_stopping)
            return std::nullopt;
        const Clock::time_point now = Clock::now();
        // A statement of the owner's out too long is looked at at once.
        const bool due = flightDue(now);
        const bool paced = now >= pace.next;
        const bool asking = paced && m_question && now >= pace.askAt;
        // A silent server is tried until it answers, whether or not the
        // question may go yet.
        const bool trying = paced && (!m_held.isEmpty() || (pace.silent && m_question));
        if (due || asking || trying) {
            Round round;
            if (asking) {
                round.question = m_question;
                round.number = m_asked;
            }
            if (paced)
                round.held = m_held;
            if (due) {
                // Looked at once, whatever the look finds.
                m_flightLooked = m_flight;
                round.flight = m_flight;
                round.flightTables = tablesNamedBy(m_flightStatement);
            }
            return round;
        }
        if (!m_question && m_held.isEmpty() && !m_inAir) {
            // Nothing to look at: no link is kept to the server meanwhile.
            lock.unlock();
            idle();
            lock.lock();
            if (m_stopping || m_question || !m_held.isEmpty() || m_inAir)
                continue;
        }
        Clock::time_point wake = Clock::time_point::max();
        if (!m_held.isEmpty() || (pace.silent && m_question))
            wake = pace.next;
        if (m_question)
            wake = std::min(wake, std::max(pace.next, pace.askAt));
        sleepUntil(lock, wake);
    }
}

AnswerWatch::Outcome AnswerWatch::go(MySQLCommunityServer& db, bool& linked, const Login& login,
                                     const Round& round, const std::function<void()>& news) {
    QElapsedTimer took;
    took.start();
    if (!linked) {
        db.Host = login.host;
        db.Port = login.port;
        db.UserName = login.user;
        db.Password = login.password;
        db.DatabaseName = login.database;
        db.ConnectTimeoutSeconds = kConnectTimeoutSeconds;
        db.ReadTimeoutSeconds = std::max(login.readTimeoutSeconds, kConnectTimeoutSeconds);
        db.SessionStatement = login.sessionStatement;
        linked = db.Connect();
        if (!linked)
            return took.elapsed() < kRefusedWithinMillis ? Outcome::NotLinked : Outcome::Silent;
    }
    // The link stays when the server ended the statement itself.
    const auto failed = [&](Outcome outcome) {
        linked = db.IsConnected();
        return outcome;
    };
    if (!serves(db))
        return db.ConnectionLost() ? failed(Outcome::Silent) : Outcome::Refused;
    if (round.flight != 0) {
        QStringList answered;
        for (const QString& table : round.flightTables) {
            const TableReply reply = readTable(db, table);
            if (reply == TableReply::Unanswered)
                return failed(Outcome::Silent);
            if (reply == TableReply::Answered)
                answered << table;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_flightAnswered = round.flight;
        m_flightTablesAnswered = answered;
    }
    // Counted once the tables of a statement out too long are known, so
    // the owner reads both together.
    ++m_served;
    if (!round.question && round.held.isEmpty())
        return Outcome::Looked;
    for (const QString& table : round.held) {
        const TableReply reply = readTable(db, table);
        if (reply == TableReply::Unanswered)
            return failed(Outcome::Silent);
        if (reply == TableReply::Answered)
            release(table);
    }
    if (round.question) {
        if (asks(db, *round.question)) {
            answer(round);
            news();
            return Outcome::Answered;
        }
        if (db.ConnectionLost())
            return failed(Outcome::Unanswered);
    }
    return Outcome::Refused;
}

void AnswerWatch::watch(std::function<void()> news) {
    // Made, used and let go of on this thread, as Qt Sql requires.
    MySQLCommunityServer db;
    bool linked = false;
    const auto idle = [&] {
        if (linked)
            db.Close();
        linked = false;
    };
    Pace pace;
    for (;;) {
        std::optional<Round> round;
        Login login;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            round = nextRound(lock, idle, pace);
            login = m_login;
        }
        if (!round)
            break;
        const Clock::time_point began = Clock::now();
        pace.after(go(db, linked, login, *round, news), began);
    }
    db.Close();
}
