#include "control/answerretries.h"

#include "newsroom/mysqlcommunityserver.h"

#include <utility>

void AnswerRetries::add(const std::shared_ptr<MySQLCommunityServer>& db, Kind kind,
                        std::function<void()> work) {
    if (!db)
        return;
    if (m_waiting->db.lock() != db) {
        m_waiting->work = {};
        m_waiting->db = db;
    }
    m_waiting->work[std::size_t(kind)] = std::move(work);
    std::weak_ptr<Waiting> waiting = m_waiting;
    // Replaces the retry asked for before, which ran the same work.
    db->retryWhenAnswering([waiting] { runAll(waiting); });
}

bool AnswerRetries::waiting(Kind kind) const {
    return bool(m_waiting->work[std::size_t(kind)]);
}

void AnswerRetries::runAll(const std::weak_ptr<Waiting>& waiting) {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const std::shared_ptr<Waiting> left = waiting.lock();
        if (!left)
            return;
        // Taken out first: work that finds the database gone again waits anew.
        if (std::function<void()> work = std::exchange(left->work[kind], nullptr))
            work();
    }
}
