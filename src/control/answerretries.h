#pragma once
// Work that waits for the newsroom database to answer again after it could
// not be reached: a connect with new settings, item states not written, a
// rundown load, a read of the rundown popups or of the script folders. The
// work is the control window's, not a link's: it waits across a new link
// (preferences OK) and any number of failed tries, until it is done or newer
// work of its kind replaces it. A link keeps one retry at a time, so the work
// waits here, one piece of each kind, and all of it runs from that one
// retry, in the order of the kinds.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class MySQLCommunityServer;

class AnswerRetries {
public:
    // In the order they run. A connect waiting runs alone: the rest waits
    // for the link it makes. States are written before a rundown load
    // reads them, and the rundown is loaded before the popups that show it
    // are set.
    enum class Kind { Connect, StateWrites, RundownLoad, Popups, ScriptFolders };

    // Keeps `work` in place of earlier work of the same kind, and asks `db`
    // to run what waits once it answers.
    void add(const std::shared_ptr<MySQLCommunityServer>& db, Kind kind, std::function<void()> work);
    // Asks `db`, a new link, to run what waits once it answers.
    void askAgain(const std::shared_ptr<MySQLCommunityServer>& db);
    // Runs what waits now, on a link just made.
    void runNow();
    void drop(Kind kind);
    bool waiting(Kind kind) const;

private:
    static constexpr std::size_t kKinds = 5;
    using Waiting = std::array<std::function<void()>, kKinds>;
    static void runAll(const std::weak_ptr<Waiting>& waiting);

    // The link's retry holds it weakly: work never outlives its owner.
    std::shared_ptr<Waiting> m_waiting = std::make_shared<Waiting>();
};
