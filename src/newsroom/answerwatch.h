#pragma once
// Asks a newsroom server that stopped answering, from a thread and a
// connection of its own, until it answers again, so the thread that found
// it silent never waits for it a second time. The question is the statement
// that went unanswered: a table lock that held it holds the question too,
// until the lock lifts.

#include <QString>
#include <QVariantList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One statement with the values bound to its "?" placeholders; a select
// unless `returnsRows` is false.
struct SqlStatement {
    QString text;
    QVariantList values;
    bool returnsRows = true;
};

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
    };

    // Seconds one connect, and one answer, of the watch may take: they bound
    // how long stopping the watch may wait for its thread.
    static constexpr int kConnectTimeoutSeconds = 1;
    static constexpr int kReadTimeoutSeconds = 2;
    // Between questions that failed at once (a server that refuses).
    static constexpr int kPauseMillis = 250;

    AnswerWatch() = default;
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // Starts asking `question` on a thread of its own unless a watch is under
    // way. Once the server has answered, `answered` runs on that thread and
    // the watch ends. An empty question only asks for a connect.
    void start(const Login& login, const SqlStatement& question, std::function<void()> answered);
    // Asking, and no answer yet.
    bool watching() const { return m_thread.joinable() && !m_answered; }
    // The last watch saw the server answer.
    bool answered() const { return m_answered; }
    // Ends the watch and joins its thread: at most one connect or one answer
    // of the watch's own time-outs.
    void stop();

private:
    void watch(Login login, SqlStatement question, std::function<void()> answered);
    // Waits between two questions; false when the watch is to end.
    bool pauseBeforeAsking(int millis);

    std::thread m_thread;
    std::atomic<bool> m_answered{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
};
