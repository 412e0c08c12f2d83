// The scroll thread as the operator sees it: the real scheduler and the
// main prompter window at 1920 x 1080 or 3840 x 2160, stepping at delay 0
// (one step per refresh of the window's screen) 6 px a step, at speed step 0
// (a move of 0 every 30 ms: nothing on screen changes) and standing paused.
// Reports the steps per second against the screen's refresh rate and the
// share of one core the process uses (its processor time over the wall
// time). Run it with DISPLAY set to an X server (Xvfb) for the figure that
// counts: offscreen there is no screen to get the pixels to.
#include "app/globals.h"
#include "benchmain.h"
#include "prompter/myscroll.h"
#include "prompter/promptwin.h"

#include <QEventLoop>
#include <QScreen>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <time.h>

namespace {

constexpr int kMeasureMillis = 3000;

double seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void runEventLoopFor(int millis) {
    QEventLoop loop;
    QTimer::singleShot(millis, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

PromptWin* preparedWindow(QSize size) {
    PromptWin* win = PromptWin::instance();
    // A full-screen prompter whose prompt field fills the window, as the
    // operator's prompt field settings can make it.
    win->resize(size);
    win->Canvas1->setGeometry(0, 0, size.width(), size.height());
    win->show();
    runEventLoopFor(200); // let the resize and the first paint settle
    const QSize field = win->Canvas1->size();
    // Tall enough that no run here reaches the end of the script.
    QImage picture(field.width(), field.height() + 20000, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), picture.width(),
                    (y / 40) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    Globals::myframe = {picture, picture};
    Globals::myflipframe = {picture, picture};
    Globals::curheight = picture.height();
    Globals::readbarheight = 185;
    Globals::readbarinc = 1.85;
    return win;
}

double refreshHz(QWidget* w) {
    const double hz = w->screen() ? w->screen()->refreshRate() : 0.0;
    return hz > 1.0 ? hz : 60.0;
}

struct Sample {
    double wall = 0;
    double cpu = 0;
    int moved = 0;
};

// Starts (or un-pauses) the run at delay 0 and measures the event loop for
// a while; `paused` holds the run still after its first step.
Sample measure(bool paused, int move, int delay) {
    PromptWin* win = PromptWin::instance();
    Globals::promptmove = move;
    Globals::promptdelay = delay;
    win->startrunning();
    runEventLoopFor(300); // the thread is up and stepping
    Globals::myrunning = !paused;
    runEventLoopFor(100);
    const int pos0 = Globals::curpos;
    const double wall0 = seconds(CLOCK_MONOTONIC);
    const double cpu0 = seconds(CLOCK_PROCESS_CPUTIME_ID);
    runEventLoopFor(kMeasureMillis);
    Sample s;
    s.wall = seconds(CLOCK_MONOTONIC) - wall0;
    s.cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    s.moved = Globals::curpos - pos0;
    return s;
}

void stopRun() {
    Globals::mygoing = false;
    Globals::myrunning = false;
    runEventLoopFor(100);
}

void setLabel(benchmark::State& state, PromptWin* win) {
    const QSize f = win->Canvas1->size();
    state.SetLabel(QStringLiteral("field %1x%2, screen %3 Hz")
                       .arg(f.width())
                       .arg(f.height())
                       .arg(refreshHz(win))
                       .toStdString());
}

// Steps per second at delay 0 (target: the refresh rate) and the processor
// share meanwhile.
void ScrollAtDelayZero(benchmark::State& state) {
    PromptWin* win = preparedWindow(QSize(int(state.range(0)), int(state.range(1))));
    Sample total;
    for (auto _ : state) {
        const Sample s = measure(false, int(state.range(2)), 0);
        total.wall += s.wall;
        total.cpu += s.cpu;
        total.moved += s.moved;
        state.SetIterationTime(s.wall);
    }
    stopRun();
    state.counters["steps_per_s"] = total.moved / total.wall;
    state.counters["refresh_hz"] = refreshHz(win);
    state.counters["cpu_share_pct"] = 100.0 * total.cpu / total.wall;
    state.counters["cpu_us_per_step"] = total.moved ? 1e6 * total.cpu / total.moved : 0.0;
    setLabel(state, win);
}

// Speed step 0: the thread steps every 30 ms and nothing moves.
void StepZero(benchmark::State& state) {
    PromptWin* win = preparedWindow(QSize(int(state.range(0)), int(state.range(1))));
    Sample total;
    for (auto _ : state) {
        const Sample s = measure(false, 0, 30000);
        total.wall += s.wall;
        total.cpu += s.cpu;
        state.SetIterationTime(s.wall);
    }
    stopRun();
    state.counters["cpu_share_pct"] = 100.0 * total.cpu / total.wall;
    setLabel(state, win);
}

// The processor share of a paused run at delay 0.
void PausedAtDelayZero(benchmark::State& state) {
    PromptWin* win = preparedWindow(QSize(int(state.range(0)), int(state.range(1))));
    Sample total;
    for (auto _ : state) {
        const Sample s = measure(true, 1, 0);
        total.wall += s.wall;
        total.cpu += s.cpu;
        total.moved += s.moved;
        state.SetIterationTime(s.wall);
    }
    stopRun();
    state.counters["cpu_share_pct"] = 100.0 * total.cpu / total.wall;
    state.counters["moved"] = total.moved;
    setLabel(state, win);
}

} // namespace

BENCHMARK(ScrollAtDelayZero)
    ->Args({1920, 1080, 6})
    ->Args({3840, 2160, 6})
    ->Args({1920, 1080, 1})
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(StepZero)->Args({1920, 1080})->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(PausedAtDelayZero)->Args({1920, 1080})->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    return bench::runWithWindows(argc, argv, false);
}
