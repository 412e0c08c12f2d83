#include "platform/coopscheduler.h"

#include "platform/clock.h"
#include "platform/systemlog.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <boost/context/protected_fixedsize_stack.hpp>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <thread>

namespace platform::coop {
namespace {

namespace ctx = boost::context;

// Threads run painting code, which goes deep; a guard page turns an overflow
// into a clean crash instead of silent corruption.
constexpr std::size_t kStackBytes = 1024 * 1024;

// Guarded stacks that are cleared in the sanitizer's books before they go
// back to the system.
class StackAllocator {
public:
    explicit StackAllocator(std::size_t size) : m_inner(size) {}
    ctx::stack_context allocate() { return m_inner.allocate(); }
    void deallocate(ctx::stack_context& stack) noexcept {
        forgetStack(StackBounds{static_cast<char*>(stack.sp) - stack.size, stack.size});
        m_inner.deallocate(stack);
    }

private:
    ctx::protected_fixedsize_stack m_inner;
};

// Qt's precise timers land late by most of a millisecond. A sleep of up to
// kSpinStepLimitMicros has its timer set kSpinMarginMicros early and finishes
// on zero-timer passes: some processor time, but short scroll steps stay even.
// Longer sleeps take the timer's lateness, which is small against the step.
constexpr std::int64_t kSpinStepLimitMicros = 5000;
constexpr std::int64_t kSpinMarginMicros = 500;

std::int64_t nowMicros() {
    return Clock::instance().microseconds();
}

void logUnhandled(std::exception_ptr error) {
    QString what = QStringLiteral("unknown exception");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    systemLog(QStringLiteral("ZIR Prompter: Unhandled exception in a cooperative thread: ") + what);
}

} // namespace

Scheduler& Scheduler::instance() {
    // Never destroyed: thread objects held in static storage may still be
    // killed while the program shuts down.
    static Scheduler* scheduler = new Scheduler;
    return *scheduler;
}

void Scheduler::start(const std::shared_ptr<FiberRecord>& rec) {
    if (rec->state != FiberRecord::State::Idle)
        return;
    rec->state = FiberRecord::State::Ready;
    rec->killRequested = false;
    rec->unwinding = false;
    m_threads.push_back(rec);
    arm();
}

void Scheduler::kill(const std::shared_ptr<FiberRecord>& rec) {
    if (rec->state == FiberRecord::State::Idle)
        return;
    if (rec.get() == m_current) {
        rec->killRequested = true;
        unwindIfKilled(*rec); // throws, unless its stack is unwinding already
        return;
    }
    if (rec->active) {
        // It resumed the stack we are on, so it can only unwind once control
        // comes back to it: at its next yield.
        rec->killRequested = true;
        return;
    }
    if (!rec->fiber) { // never entered: nothing to unwind
        forget(rec.get());
        arm();
        return;
    }
    rec->killRequested = true;
    resume(rec);
}

void Scheduler::release(const std::shared_ptr<FiberRecord>& rec) {
    rec->ownerPriority = nullptr;
    if (rec->active)
        rec->killRequested = true;
    else
        kill(rec);
}

bool Scheduler::unwindIfKilled(FiberRecord& rec) {
    if (!rec.killRequested)
        return false;
    const int uncaught = std::uncaught_exceptions();
    // Destructors on the unwinding stack may yield; switching away in the
    // middle of an unwind would corrupt the exception state, so they run on.
    if (rec.unwinding && uncaught > rec.unwindBase)
        return true;
    // First unwind, or the thread caught the last one and went on: throw anew.
    rec.unwinding = true;
    rec.unwindBase = uncaught;
    throw ThreadUnwind{};
}

void Scheduler::switchOut(FiberRecord& rec) {
    void* fakeStack = nullptr;
    beginStackSwitch(&fakeStack, rec.callerStack);
    rec.caller = std::move(rec.caller).resume();
    endStackSwitch(fakeStack, &rec.callerStack);
    unwindIfKilled(rec);
}

void Scheduler::yieldCurrent() {
    FiberRecord& rec = *m_current;
    if (unwindIfKilled(rec))
        return;
    rec.state = FiberRecord::State::Ready;
    switchOut(rec);
}

void Scheduler::sleepCurrent(std::int64_t deadline) {
    FiberRecord& rec = *m_current;
    if (unwindIfKilled(rec))
        return;
    const std::int64_t now = nowMicros();
    if (now >= deadline)
        return;
    rec.state = FiberRecord::State::Sleeping;
    rec.deadline = deadline;
    rec.spinTail = deadline - now <= kSpinStepLimitMicros;
    switchOut(rec);
}

void Scheduler::sleepMainUntil(std::int64_t deadline) {
    for (;;) {
        runPass(false);
        const std::int64_t now = nowMicros();
        if (now >= deadline)
            return;
        std::int64_t wake = deadline;
        for (const auto& rec : m_threads) {
            if (rec->active)
                continue;
            if (rec->state == FiberRecord::State::Ready)
                wake = now;
            else if (rec->state == FiberRecord::State::Sleeping)
                wake = std::min(wake, rec->deadline);
        }
        // The process sleeps outright: the main thread's sleep processes no
        // events, so nothing but the threads could use the time anyway.
        if (wake > now)
            std::this_thread::sleep_for(std::chrono::microseconds(wake - now));
    }
}

bool Scheduler::isDue(const FiberRecord& rec, std::int64_t now) const {
    if (rec.active || rec.killRequested)
        return false;
    return rec.state == FiberRecord::State::Ready ||
           (rec.state == FiberRecord::State::Sleeping && now >= rec.deadline);
}

void Scheduler::runPass(bool deliverErrors) {
    const std::int64_t now = nowMicros();
    std::vector<std::shared_ptr<FiberRecord>> due;
    for (const auto& rec : m_threads)
        if (isDue(*rec, now))
            due.push_back(rec);
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a->priority() > b->priority(); });
    // A thread made ready during the pass waits for the next one, so every
    // due thread runs exactly once here.
    for (const auto& rec : due)
        if (isDue(*rec, now))
            resume(rec);
    if (deliverErrors && !m_current)
        this->deliverErrors();
    arm();
}

void Scheduler::resume(const std::shared_ptr<FiberRecord>& rec) {
    const std::shared_ptr<FiberRecord> keep = rec; // the owner may be destroyed meanwhile
    FiberRecord* const previous = m_current;
    m_current = rec.get();
    rec->active = true;
    rec->state = FiberRecord::State::Running;
    if (!rec->fiber)
        rec->fiber = makeFiber(rec.get());
    void* fakeStack = nullptr;
    beginStackSwitch(&fakeStack, rec->stack);
    rec->fiber = std::move(rec->fiber).resume();
    endStackSwitch(fakeStack, nullptr);
    m_current = previous;
    rec->active = false;
    if (!rec->fiber)
        forget(rec.get());
    arm();
}

ctx::fiber Scheduler::makeFiber(FiberRecord* rec) {
    // The stack is made here so that its bounds are known.
    StackAllocator allocator(kStackBytes);
    const ctx::stack_context stack = allocator.allocate();
    rec->stack = StackBounds{static_cast<char*>(stack.sp) - stack.size, stack.size};
    return ctx::fiber(std::allocator_arg, ctx::preallocated(stack.sp, stack.size, stack), allocator,
                      [this, rec](ctx::fiber&& caller) {
                          endStackSwitch(nullptr, &rec->callerStack);
                          rec->caller = std::move(caller);
                          std::exception_ptr error;
                          try {
                              rec->body();
                          } catch (const ThreadUnwind&) {
                          } catch (const ctx::detail::forced_unwind&) {
                              throw; // Boost.Context tearing the stack down itself
                          } catch (...) {
                              error = std::current_exception();
                          }
                          // Handed on outside the catch block and off this stack.
                          if (error)
                              m_errors.push_back(error);
                          beginStackSwitch(nullptr, rec->callerStack);
                          return std::move(rec->caller);
                      });
}

void Scheduler::forget(FiberRecord* rec) {
    rec->state = FiberRecord::State::Idle;
    rec->killRequested = false;
    rec->unwinding = false;
    std::erase_if(m_threads, [rec](const auto& r) { return r.get() == rec; });
}

void Scheduler::setErrorHandler(std::function<void(std::exception_ptr)> handler) {
    m_errorHandler = std::move(handler);
}

void Scheduler::deliverErrors() {
    while (!m_errors.empty()) {
        const std::exception_ptr error = m_errors.front();
        m_errors.erase(m_errors.begin());
        if (m_errorHandler)
            m_errorHandler(error);
        else
            logUnhandled(error);
    }
}

// Sets the event loop's next scheduler pass: at once while a thread is ready,
// otherwise at the earliest wake-up of a sleeper, or not at all.
void Scheduler::arm() {
    if (!QCoreApplication::instance())
        return;
    if (!m_timer) {
        m_timer = new QTimer;
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_timer, &QTimer::timeout, [this] { runPass(true); });
    }
    const std::int64_t now = nowMicros();
    std::int64_t waitMs = std::numeric_limits<std::int64_t>::max();
    if (!m_errors.empty() && !m_current)
        waitMs = 0;
    for (const auto& rec : m_threads) {
        if (rec->active || rec->killRequested)
            continue;
        if (rec->state == FiberRecord::State::Ready) {
            waitMs = 0;
        } else if (rec->state == FiberRecord::State::Sleeping) {
            const std::int64_t remaining = rec->deadline - now;
            const std::int64_t ms =
                rec->spinTail ? (remaining - kSpinMarginMicros) / 1000 : (remaining + 999) / 1000;
            waitMs = std::min(waitMs, std::max<std::int64_t>(ms, 0));
        }
    }
    if (waitMs == std::numeric_limits<std::int64_t>::max())
        m_timer->stop();
    else
        m_timer->start(static_cast<int>(std::min<std::int64_t>(waitMs, std::numeric_limits<int>::max())));
}

} // namespace platform::coop
