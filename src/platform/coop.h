#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// Cooperative threads. Each runs on its own fiber on the GUI thread and gives
// up the processor only where it yields, so it may touch widgets and shared
// state without locks. The scheduler is driven by the Qt event loop.
class CoopThread {
public:
    CoopThread();
    virtual ~CoopThread();
    CoopThread(const CoopThread&) = delete;
    CoopThread& operator=(const CoopThread&) = delete;

    // Starts the thread: Event_Run begins on a later pass of the event loop.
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
// (no events are processed).
void yieldNow();

// Inside a cooperative thread: sleep, using no processor, until the clock's
// microsecond count reaches the deadline. On the main thread it runs due
// threads until the deadline passes.
void sleepUntilMicros(std::int64_t deadline);

// True while code runs inside a cooperative thread.
bool inCoopThread();

} // namespace platform
