/*
 * Lays the cooperative-thread API over the fiber scheduler. Each CoopThread holds a FiberRecord
 * whose body calls Event_Run, and Run, Kill and the destructor hand that record to the scheduler.
 * Yields and sleeps go to the running fiber when there is one, and otherwise to scheduler passes
 * on the main thread.
 */
#include "platform/coop.h"

#include "platform/coopscheduler.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

using coop::FiberRecord;
using coop::Scheduler;

struct CoopThread::Impl {
    std::shared_ptr<FiberRecord> rec = std::make_shared<FiberRecord>();
};

CoopThread::CoopThread() : d(std::make_unique<Impl>()) {
    d->rec->body = [this] { Event_Run(); };
    // The scheduler's release() sets this pointer back to null in the destructor, before the
    // Priority field is gone.
    d->rec->ownerPriority = &Priority;
}

CoopThread::~CoopThread() {
    Scheduler::instance().release(d->rec);
}

void CoopThread::Run() {
    Scheduler::instance().start(d->rec);
}

void CoopThread::Kill() {
    Scheduler::instance().kill(d->rec);
}

bool CoopThread::isRunning() const {
    return d->rec->state != FiberRecord::State::Idle;
}

namespace {

// The fibers live on the GUI thread. Text work that also runs on a worker
// thread yields through the same calls; there they have nothing to give way
// to.
bool offGuiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() != app->thread();
}

} // namespace

void yieldNow() {
    if (offGuiThread())
        return;
    Scheduler& scheduler = Scheduler::instance();
    // Inside a fiber the yield switches back to the event loop. On the main thread it runs one
    // pass without delivering errors, so escaped exceptions wait for the event loop's own pass.
    if (scheduler.current())
        scheduler.yieldCurrent();
    else
        scheduler.runPass(false);
}

void sleepUntilMicros(std::int64_t deadline) {
    Scheduler& scheduler = Scheduler::instance();
    if (scheduler.current())
        scheduler.sleepCurrent(deadline);
    else
        scheduler.sleepMainUntil(deadline);
}

bool inCoopThread() {
    return Scheduler::instance().current() != nullptr;
}

void runDueThreads() {
    Scheduler::instance().runPass(true);
}

void setUnhandledErrorHandler(std::function<void(std::exception_ptr)> handler) {
    Scheduler::instance().setErrorHandler(std::move(handler));
}

} // namespace platform
