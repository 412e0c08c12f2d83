/*
 * Keeps at most one waiting piece of work per kind in a shared array and runs it all from the
 * link's single retry callback. add stores the work and calls askAgain. askAgain registers a
 * callback that holds the array only weakly, so nothing runs once the owner is gone. runAll goes
 * through the kinds in enum order and stops after a connect has run.
 */
#include "control/answerretries.h"

#include "newsroom/mysqlcommunityserver.h"

#include <algorithm>
#include <utility>

void AnswerRetries::add(const std::shared_ptr<MySQLCommunityServer>& db, Kind kind,
                        std::function<void()> work) {
    (*m_waiting)[std::size_t(kind)] = std::move(work);
    askAgain(db);
}

void AnswerRetries::askAgain(const std::shared_ptr<MySQLCommunityServer>& db) {
    // Nothing is asked when there is no link or every slot is empty.
    if (!db ||
        std::none_of(m_waiting->begin(), m_waiting->end(), [](const auto& work) { return bool(work); }))
        return;
    std::weak_ptr<Waiting> waiting = m_waiting;
    // Replaces the retry asked for before, which ran the same work.
    db->retryWhenAnswering([waiting] { runAll(waiting); });
}

void AnswerRetries::runNow() {
    runAll(m_waiting);
}

void AnswerRetries::drop(Kind kind) {
    (*m_waiting)[std::size_t(kind)] = nullptr;
}

bool AnswerRetries::waiting(Kind kind) const {
    return bool((*m_waiting)[std::size_t(kind)]);
}

void AnswerRetries::runAll(const std::weak_ptr<Waiting>& waiting) {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
        const std::shared_ptr<Waiting> left = waiting.lock();
        if (!left)
            return;
        // Taken out first: work that finds the database gone again waits anew.
        if (std::function<void()> work = std::exchange((*left)[kind], nullptr)) {
            work();
            if (kind == std::size_t(Kind::Connect))
                return;
        }
    }
}
