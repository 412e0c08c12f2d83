#include "newsroom/answerwatch.h"

#include "newsroom/mysqlcommunityserver.h"

#include <QElapsedTimer>
#include <chrono>

namespace {

// A question that failed sooner than this was refused, not held: the next
// one waits a moment instead of hammering the server.
constexpr int kRefusedWithinMillis = 1000;

bool asks(MySQLCommunityServer& db, const SqlStatement& question) {
    if (question.text.isEmpty())
        return true;
    if (question.returnsRows)
        return db.SQLSelect(question.text, question.values).has_value();
    db.SQLExecute(question.text, question.values);
    return !db.Error();
}

} // namespace

AnswerWatch::~AnswerWatch() {
    stop();
}

void AnswerWatch::start(const Login& login, const SqlStatement& question, std::function<void()> answered) {
    if (watching())
        return;
    stop();
    m_answered = false;
    m_thread = std::thread(&AnswerWatch::watch, this, login, question, std::move(answered));
}

void AnswerWatch::stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = false;
}

bool AnswerWatch::pauseBeforeAsking(int millis) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(millis), [this] { return m_stopping; });
}

void AnswerWatch::watch(Login login, SqlStatement question, std::function<void()> answered) {
    bool heard = false;
    {
        // Made, used and let go of on this thread, as Qt Sql requires.
        MySQLCommunityServer db;
        db.Host = login.host;
        db.Port = login.port;
        db.UserName = login.user;
        db.Password = login.password;
        db.DatabaseName = login.database;
        db.ConnectTimeoutSeconds = kConnectTimeoutSeconds;
        db.ReadTimeoutSeconds = kReadTimeoutSeconds;
        db.SessionStatement = login.sessionStatement;
        bool linked = false;
        int pause = 0;
        while (pauseBeforeAsking(pause)) {
            QElapsedTimer took;
            took.start();
            if (!linked)
                linked = db.Connect();
            if (linked) {
                heard = asks(db, question);
                if (heard)
                    break;
                linked = !db.ConnectionLost();
            }
            pause = took.elapsed() < kRefusedWithinMillis ? kPauseMillis : 0;
        }
        db.Close();
    }
    if (!heard)
        return;
    m_answered = true;
    answered();
}
