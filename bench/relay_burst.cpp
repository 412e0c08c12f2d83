// A burst of 10,000 UPDATE lines from the relay server into a 200-row rundown:
// lines obeyed per second, and how late a scroll-like cooperative thread that
// wants a step every 4 ms wakes meanwhile (the parser yields between rows and
// lines, so the text on air keeps moving).
#include "app/globals.h"
#include "benchmain.h"
#include "control/controlwin.h"
#include "platform/clock.h"
#include "platform/coop.h"
#include "widgets/cgridsort.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kRows = 200;
constexpr int kLines = 10000;
constexpr std::int64_t kStepMicros = 4000;

class Stepper : public platform::CoopThread {
public:
    ~Stepper() override { Kill(); }
    std::vector<std::int64_t> latenesses;

protected:
    void Event_Run() override {
        platform::Clock& clock = platform::Clock::instance();
        for (;;) {
            const std::int64_t deadline = clock.microseconds() + kStepMicros;
            platform::sleepUntilMicros(deadline);
            latenesses.push_back(clock.microseconds() - deadline);
        }
    }
};

void RelayUpdateBurst(benchmark::State& state) {
    Controlwin* win = Controlwin::instance();
    win->myrdparentid = QStringLiteral("100");
    CGridSort* grid = win->rundown;
    grid->setRows(0);
    for (int r = 1; r <= kRows; ++r) {
        grid->AppendRow(QString());
        grid->setCellText(1, r, QStringLiteral("I-%1").arg(r));
    }
    QByteArray burst;
    for (int i = 0; i < kLines; ++i)
        burst += QStringLiteral("RUNDOWN\t100\tUPDATE\tI-%1\tRDISlug\tSlug number %2\n")
                     .arg(1 + i % kRows)
                     .arg(i)
                     .toUtf8();

    Stepper stepper;
    if (state.range(0))
        stepper.Run();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        Globals::myrelaybuffer = burst;
        win->parserelay();
    }
    state.counters["lines_per_s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    if (state.range(0) && !stepper.latenesses.empty()) {
        std::vector<std::int64_t> late = stepper.latenesses;
        std::sort(late.begin(), late.end());
        state.counters["scroll_p99_late_ms"] = double(late[late.size() * 99 / 100]) / 1000.0;
        state.counters["scroll_max_late_ms"] = double(late.back()) / 1000.0;
        state.counters["scroll_steps"] = double(late.size());
    }
}

BENCHMARK(RelayUpdateBurst)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWindows(argc, argv, false);
}
