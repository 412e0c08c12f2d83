// placeholder: stands in for the cooperative scheduler until the real one is merged.
#include "platform/clock.h"
#include "platform/coop.h"

namespace platform {

struct CoopThread::Impl {
    bool running = false;
};

CoopThread::CoopThread() : d(std::make_unique<Impl>()) {}
CoopThread::~CoopThread() = default;
void CoopThread::Run() {
    d->running = true;
}
void CoopThread::Kill() {
    d->running = false;
}
bool CoopThread::isRunning() const {
    return d->running;
}

void yieldNow() {}

void sleepUntilMicros(std::int64_t deadline) {
    while (Clock::instance().microseconds() < deadline) {
    }
}

bool inCoopThread() {
    return false;
}

} // namespace platform
