// Rendering a script into a prompter buffer as a hand-off does it, up to
// the first field's worth on screen in the main prompt field (1920 x 1080):
// the time, and the peak and resident memory, against the script's length
// (100 to 20,000 words at 100 px) and the font size (48 to 200 px for a
// 540-word story). Also the two texts that once stalled the event loop: one
// word of 200,000 characters and a 5 MB text.
#include "benchmain.h"
#include "benchtext.h"

#include "app/globals.h"
#include "prompter/promptwin.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

const QSize kField(1920, 1080);

PromptWin* fieldWindow() {
    PromptWin* win = PromptWin::instance();
    if (win->Canvas1->size() != kField) {
        win->resize(kField);
        win->Canvas1->setGeometry(0, 0, kField.width(), kField.height());
        win->show();
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return win;
}

// Renders `text` into buffer 1 and draws its first field into the prompt
// field, as the tail of a hand-off shows it.
void renderAndShow(benchmark::State& state, const QString& text, int fontSize) {
    PromptWin* win = fieldWindow();
    bench::prompterType(fontSize);
    Globals::myinbuffer = text;
    // Warm up once, so the figure is a hand-off in a run, not the first
    // render of the process.
    win->wastetobuffer(1, QStringLiteral("Warm up"));
    QImage shown(kField, QImage::Format_RGB32);
    bool rendered = false;
    double peak = 0, resident = 0;
    for (auto _ : state) {
        Globals::myframe[1] = QImage();
        Globals::myinbuffer = text;
        bench::resetPeakMemory();
        const double before = bench::residentMegabytes();
        QElapsedTimer t;
        t.start();
        win->wastetobuffer(1, QStringLiteral("Council Votes"));
        rendered = !Globals::myframe[1].isNull();
        if (rendered) {
            win->Canvas1->showStrip(Globals::myframe[1], scroll::RowCopy{1, 0, 0, kField.height()},
                                    kField.width(), Globals::mybackcolor);
            win->Canvas1->present();
            win->Canvas1->render(&shown);
        }
        state.SetIterationTime(double(t.nsecsElapsed()) * 1e-9);
        peak = bench::peakMegabytes() - before;
        resident = bench::residentMegabytes();
    }
    state.counters["rendered"] = rendered ? 1 : 0;
    state.counters["height_px"] = Globals::curheight;
    state.counters["peak_growth_MB"] = peak;
    state.counters["rss_MB"] = resident;
    state.SetLabel(QStringLiteral("%1 chars, %2 px").arg(text.size()).arg(fontSize).toStdString());
}

void ByLength(benchmark::State& state) {
    renderAndShow(state, bench::story(int(state.range(0))), 100);
}

void ByFontSize(benchmark::State& state) {
    renderAndShow(state, bench::story(540), int(state.range(0)));
}

void OneLongWord(benchmark::State& state) {
    renderAndShow(state, QString(200000, u'x'), 100);
}

void FiveMegabytes(benchmark::State& state) {
    QString text;
    while (text.size() < 5 * 1024 * 1024)
        text += bench::story(2000, int(text.size() % 7));
    renderAndShow(state, text, 100);
}

} // namespace

BENCHMARK(ByLength)
    ->Arg(100)
    ->Arg(540)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ByFontSize)
    ->Arg(48)
    ->Arg(100)
    ->Arg(200)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OneLongWord)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FiveMegabytes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return bench::runWithWindows(argc, argv, true);
}
