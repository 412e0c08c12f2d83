#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace platform {

// Thrown from a killed thread's yield point so its stack unwinds. It is no
// std::exception, so handlers for those let it pass; a catch-all that may
// run on a thread's stack must throw it on.
struct ThreadUnwind {};

// Cooperative threads. Each runs on its own fiber on the GUI thread and gives
// up the processor only where it yields, so it may touch widgets and shared
// state without locks. The scheduler is driven by the Qt event loop.
class CoopThread {
public:
    CoopThread();
    // Kills the thread. The stack unwinds after the subclass part is gone, so
    // a subclass whose members the stack still uses calls Kill() itself first.
    virtual ~CoopThread();
    CoopThread(const CoopThread&) = delete;
    CoopThread& operator=(const CoopThread&) = delete;

    // Starts the thread: Event_Run begins on a later pass of the event loop.
    // While the thread runs this does nothing; after it ended it runs again.
    void Run();
    // Ends the thread by unwinding its stack (destructors run). From inside
    // the thread itself it unwinds at once; from outside it never resumes.
    void Kill();
    // True from Run until Event_Run returns or the thread is killed.
    bool isRunning() const;

    // Scheduling weight, 1 (lowest) and up; 5 is normal.
    int Priority = 5;

protected:
    virtual void Event_Run() = 0;

public:
    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Inside a cooperative thread: return to the event loop and resume on a later
// pass. On the main thread: run each thread that is due once, then return
// (no events are processed). On any other thread it does nothing.
void yieldNow();

// Inside a cooperative thread: sleep, using no processor, until the clock's
// microsecond count reaches the deadline. On the main thread it runs due
// threads until the deadline passes.
void sleepUntilMicros(std::int64_t deadline);

// True while code runs inside a cooperative thread.
bool inCoopThread();

// One pass of the scheduler, as the event loop makes it: every thread that is
// due (ready, or asleep past its deadline on the installed clock) runs once,
// then failures that escaped a thread go to the unhandled-error handler. Tests
// use it to step threads against a FakeClock without running the event loop.
void runDueThreads();

// Receives every exception that escapes a thread's Event_Run. It is called
// from the event loop, never from inside a thread. An empty handler puts the
// default back, which writes the failure to the system log.
void setUnhandledErrorHandler(std::function<void(std::exception_ptr)> handler);

} // namespace platform
