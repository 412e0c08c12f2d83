#pragma once
// Inside of the cooperative-thread scheduler; only coop.cpp uses it.
#include "platform/coop.h"
#include "platform/stackswitch.h"

#include <boost/context/fiber.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

namespace platform::coop {

using platform::ThreadUnwind;

// One cooperative thread as the scheduler sees it. It outlives its CoopThread
// object when that is destroyed from its own stack, until the stack unwinds.
struct FiberRecord {
    enum class State { Idle, Ready, Sleeping, Running };

    std::function<void()> body; // calls the owner's Event_Run
    const int* ownerPriority = nullptr;
    int lastPriority = 5;

    State state = State::Idle;
    bool active = false; // on the chain of resumed stacks right now
    std::int64_t deadline = 0;
    bool spinTail = false; // a short sleep: finish its last fraction awake

    bool killRequested = false;
    bool unwinding = false;
    int unwindBase = 0; // uncaught exceptions before the unwind was thrown

    boost::context::fiber fiber;  // the suspended stack
    boost::context::fiber caller; // whoever resumed it, while it runs
    StackBounds stack;            // this thread's own stack
    StackBounds callerStack;      // the stack that resumed it last

    int priority() {
        if (ownerPriority)
            lastPriority = *ownerPriority;
        return lastPriority;
    }
};

class Scheduler {
public:
    static Scheduler& instance();

    void start(const std::shared_ptr<FiberRecord>& rec);
    void kill(const std::shared_ptr<FiberRecord>& rec);
    // The owner object goes away: kill, or when it dies on its own stack,
    // unwind at that stack's next yield.
    void release(const std::shared_ptr<FiberRecord>& rec);

    FiberRecord* current() const { return m_current; }
    void yieldCurrent();
    void sleepCurrent(std::int64_t deadline);
    void sleepMainUntil(std::int64_t deadline);
    void runPass(bool deliverErrors);

    void setErrorHandler(std::function<void(std::exception_ptr)> handler);

private:
    Scheduler() = default;
    void resume(const std::shared_ptr<FiberRecord>& rec);
    void switchOut(FiberRecord& rec);
    bool unwindIfKilled(FiberRecord& rec);
    boost::context::fiber makeFiber(FiberRecord* rec);
    void forget(FiberRecord* rec);
    bool isDue(const FiberRecord& rec, std::int64_t now) const;
    void deliverErrors();
    void arm();

    std::vector<std::shared_ptr<FiberRecord>> m_threads; // in the order they were run
    FiberRecord* m_current = nullptr;
    std::vector<std::exception_ptr> m_errors;
    std::function<void(std::exception_ptr)> m_errorHandler;
    QTimer* m_timer = nullptr;
};

} // namespace platform::coop
