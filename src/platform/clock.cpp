/*
 * Supplies the process-wide clock: a system clock reads the wall clock and the steady clock, and
 * install swaps in another clock for tests.
 */
#include "platform/clock.h"

#include <chrono>

namespace platform {
namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::int64_t microseconds() const override {
        using namespace std::chrono;
        return duration_cast<std::chrono::microseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;

} // namespace

Clock& Clock::instance() {
    return *g_clock;
}

void Clock::install(Clock* clock) {
    // The pointer is stored, not owned. Passing nullptr restores the system clock, so instance()
    // always has a clock to return.
    g_clock = clock ? clock : &g_systemClock;
}

} // namespace platform
