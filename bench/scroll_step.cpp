// The cost of one scroll step: the planner plus the strip copy into one or
// three 1920 x 1080 prompt fields (the present to the screen is not in it).
#include "prompter/scrollplan.h"
#include "prompter/stripcopy.h"

#include <QImage>
#include <array>
#include <benchmark/benchmark.h>

namespace {

void ScrollStep(benchmark::State& state) {
    const int windows = int(state.range(0));
    const QImage picture = [] {
        QImage img(1920, 20000, QImage::Format_RGB32);
        img.fill(0xFF202020);
        return img;
    }();
    std::array<QImage, 3> fields;
    for (auto& f : fields)
        f = QImage(1920, 1080, QImage::Format_RGB32);

    scroll::ScrollPlanner planner;
    scroll::StepInput in;
    in.running = true;
    in.pictureHeight = picture.height();
    in.fieldHeight = 1080;
    in.curheight = picture.height();
    in.readbarinc = 1.85;
    for (auto _ : state) {
        const scroll::StepPlan plan = planner.next(in);
        for (int i = 0; i < windows; ++i)
            scroll::copyStrip(picture, fields[i], plan.top, 1920, 0x000000);
        benchmark::DoNotOptimize(fields[0].constBits());
        in.curpos = (in.curpos + 3) % (picture.height() - 1080);
    }
    // Seconds per field copied.
    state.counters["per_field"] = benchmark::Counter(windows, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(ScrollStep)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
