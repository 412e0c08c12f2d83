#pragma once
// Work that waits for the newsroom database to answer again after it could
// not be reached: a rundown load, a read of the rundown popups. The
// connection keeps one retry at a time, so the work waits here, one piece of
// each kind, and all of it runs from that one retry, in the order of the
// kinds.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

class MySQLCommunityServer;

class AnswerRetries {
public:
    // In the order they run: the rundown is loaded before the popups that
    // show it are set.
    enum class Kind { RundownLoad, Popups, ScriptFolders };

    // Keeps `work` for when `db` answers again, in place of earlier work of
    // the same kind. Work kept for another connection is dropped: a new
    // connection starts with nothing waiting.
    void add(const std::shared_ptr<MySQLCommunityServer>& db, Kind kind, std::function<void()> work);
    bool waiting(Kind kind) const;

private:
    static constexpr std::size_t kKinds = 3;
    struct Waiting {
        std::weak_ptr<MySQLCommunityServer> db;
        std::array<std::function<void()>, kKinds> work;
    };
    static void runAll(const std::weak_ptr<Waiting>& waiting);

    // The connection's retry holds it weakly: work never outlives its owner.
    std::shared_ptr<Waiting> m_waiting = std::make_shared<Waiting>();
};
