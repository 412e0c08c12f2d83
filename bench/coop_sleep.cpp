// How late a cooperative thread wakes from sleepUntilMicros on the real clock,
// and how much processor the process uses meanwhile, for a short and a long
// scroll step.
#include "platform/clock.h"
#include "platform/coop.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace {

// Processor time of the whole process, every thread included, so cpu_share covers both the
// sleeping thread and the main loop pumping events.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Sleeps one step each time it is asked to, and adds up how late it woke.
class Sleeper : public platform::CoopThread {
public:
    // The step in microseconds, taken from the benchmark argument (5000 or 16000).
    explicit Sleeper(std::int64_t stepMicros) : m_step(stepMicros) {}
    ~Sleeper() override { Kill(); }

    // Handshake with the benchmark loop: it raises wanted by one, and the thread sleeps one step
    // and raises done to match.
    std::int64_t wanted = 0;
    std::int64_t done = 0;
    std::int64_t totalLateness = 0;
    std::int64_t maxLateness = 0;
    std::vector<std::int64_t> latenesses;

protected:
    void Event_Run() override {
        platform::Clock& clock = platform::Clock::instance();
        for (;;) {
            // Idle until a step is asked for, yielding instead of sleeping so this wait is not
            // counted as lateness.
            while (done >= wanted)
                platform::yieldNow();
            // The deadline is set after the wait, so lateness measures only sleepUntilMicros and
            // never the handshake.
            const std::int64_t deadline = clock.microseconds() + m_step;
            platform::sleepUntilMicros(deadline);
            const std::int64_t late = clock.microseconds() - deadline;
            totalLateness += late;
            maxLateness = std::max(maxLateness, late);
            latenesses.push_back(late);
            ++done;
        }
    }

private:
    std::int64_t m_step;
};

void BM_SleepLateness(benchmark::State& state) {
    Sleeper sleeper(state.range(0));
    sleeper.Run();
    const double cpuStart = processCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++sleeper.wanted;
        // WaitForMoreEvents blocks the main thread until something arrives rather than spinning
        // while the sleeper runs.
        while (sleeper.done < sleeper.wanted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = processCpuSeconds() - cpuStart;
    // Stopped before the counters are read, so no step changes them meanwhile.
    sleeper.Kill();

    const double steps = static_cast<double>(sleeper.done);
    state.counters["late_us"] = static_cast<double>(sleeper.totalLateness) / steps;
    std::sort(sleeper.latenesses.begin(), sleeper.latenesses.end());
    // With 300 iterations the index is 150, the upper of the two middle values.
    state.counters["median_late_us"] = static_cast<double>(sleeper.latenesses[sleeper.latenesses.size() / 2]);
    state.counters["max_late_us"] = static_cast<double>(sleeper.maxLateness);
    // A share of one core: for example, 0.3 s of processor over 1.5 s of real time gives 0.2.
    state.counters["cpu_share"] = cpu / wall;
}

BENCHMARK(BM_SleepLateness)
    ->Arg(5000)
    ->Arg(16000)
    ->Iterations(300)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Timers and the scheduler need an application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
