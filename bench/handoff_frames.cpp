// The end-of-script hand-off as the presenter sees it: the real main
// prompter window at full HD (or 4K), 100 px type, three 540-word stories
// played in a row at 6 px per refresh. The time of every paint of the prompt
// field is taken, and the longest gap between two paints around each
// hand-off is the freeze a presenter would see. Run it with DISPLAY set to an
// X server (Xvfb) for the figure that counts; offscreen misses the cost of
// getting the pixels to the screen.
//
// Reports: the longest paint interval across a hand-off, the longest and the
// 99th percentile over the whole run, the time spent inside the hand-off, the
// resident memory after the first story and after one hand-off, and how long
// the tail of a story takes against what the speed predicts.
#include "benchmain.h"
#include "benchtext.h"

#include "app/globals.h"
#include "prompter/promptwin.h"
#include "prompter/scrollhost.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kMove = 6;

QElapsedTimer g_clock;

double now() {
    return double(g_clock.nsecsElapsed()) * 1e-9;
}

class PaintTimes : public QObject {
public:
    std::vector<double> times;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            times.push_back(now());
        return false;
    }
};

struct HandOff {
    double start = 0;
    double end = 0;
    double switched = 0; // the next story went on air
    int tailRows = 0;    // rows of the field the tail had to cross
};

// The real windows, with the hand-off loading the next of the stories.
class StoryHost : public scroll::ScrollHost {
public:
    StoryHost(ScrollHost& windows, QStringList files) : m_w(windows), m_files(std::move(files)) {}

    QSize fieldSize() override { return m_w.fieldSize(); }
    bool fieldVisible(int i) override { return m_w.fieldVisible(i); }
    void showStrip(int i, const script::ScriptPicture& p, const scroll::RowCopy& c, int width,
                   Color bg) override {
        m_w.showStrip(i, p, c, width, bg);
    }
    bool mirrored(int i) override { return m_w.mirrored(i); }
    void presentField(int i) override { m_w.presentField(i); }
    std::int64_t refreshPeriodMicros() override { return m_w.refreshPeriodMicros(); }
    QImage* readBar(int i) override { return m_w.readBar(i); }
    void setBarLabel(int i, const QString& t) override { m_w.setBarLabel(i, t); }
    void presentBar(int i) override { m_w.presentBar(i); }
    void logit(const QString& t) override { m_w.logit(t); }
    void gonextnrsscript() override { gonextscript(); }
    // The story after the one on air is made ready ahead, as a run does.
    void prepareNext() override {
        PromptWin::instance()->prepareScriptFile(m_files[(next + 1) % int(m_files.size())]);
    }
    void gonextscript() override {
        HandOff h;
        h.start = now();
        next = (next + 1) % int(m_files.size());
        if (done + 1 >= kHandOffs) {
            Globals::mygoing = false;
            Globals::myrunning = false;
        } else {
            PromptWin::instance()->superloadfile(m_files[next], 1 - Globals::currentbuffer, false);
        }
        h.end = now();
        if (done == 0)
            residentAfterOne = bench::residentMegabytes();
        handOffs.push_back(h);
        ++done;
    }

    static constexpr int kHandOffs = 4; // the last one ends the run
    int next = 0;
    int done = 0;
    double residentAfterOne = 0;
    std::vector<HandOff> handOffs;

private:
    ScrollHost& m_w;
    QStringList m_files;
};

void runEventLoopFor(int millis) {
    QEventLoop loop;
    QTimer::singleShot(millis, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

void HandOffFrames(benchmark::State& state) {
    const QSize field(int(state.range(0)), int(state.range(1)));
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("story%1.txt").arg(i + 1));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bench::story(540, i * 5).toUtf8());
        files << path;
    }
    bench::prompterType(100);
    Globals::readbarheight = 185;
    Globals::readbarinc = 1.85;
    Globals::systemtype = QStringLiteral("Standard");

    PromptWin* win = PromptWin::instance();
    win->resize(field);
    win->Canvas1->setGeometry(0, 0, field.width(), field.height());
    win->show();
    runEventLoopFor(300);

    for (auto _ : state) {
        g_clock.start();
        PaintTimes paints;
        win->Canvas1->installEventFilter(&paints);
        StoryHost host(scroll::ScrollHost::instance(), files);
        scroll::ScrollHost::install(&host);

        const double resident0 = bench::residentMegabytes();
        win->superloadfile(files[0], 0, true);
        const double residentOne = bench::residentMegabytes();
        Globals::currentbuffer = 0;
        Globals::promptmove = kMove;
        Globals::promptdelay = 0;
        win->startrunning();

        // Each story is started a second before its end comes into view, so
        // the run crosses its hand-offs in seconds rather than minutes.
        int lastBuffer = -1;
        std::vector<double> jumps; // the bench's own jumps, left out of the figures
        const double runStart = now();
        while (Globals::mygoing && now() - runStart < 120) {
            runEventLoopFor(5);
            const int buffer = Globals::currentbuffer;
            if (buffer != lastBuffer) {
                if (lastBuffer >= 0 && !host.handOffs.empty())
                    host.handOffs.back().switched = now();
                lastBuffer = buffer;
                const int h = Globals::myframe[buffer].height();
                const int skipTo = h - field.height() - 60 * kMove;
                if (Globals::curpos < skipTo) {
                    Globals::curpos = skipTo;
                    jumps.push_back(now());
                }
            }
        }
        runEventLoopFor(200);
        scroll::ScrollHost::install(nullptr);
        win->Canvas1->removeEventFilter(&paints);

        // A jump paints the whole field at once; the presenter never sees
        // one in a run, so the paint after each is left out.
        auto afterJump = [&](std::size_t i) {
            for (double j : jumps)
                if (paints.times[i - 1] <= j + 0.05 && paints.times[i] >= j)
                    return true;
            return false;
        };
        std::vector<double> intervals;
        double worstJump = 0;
        for (std::size_t i = 1; i < paints.times.size(); ++i) {
            const double gap = paints.times[i] - paints.times[i - 1];
            if (afterJump(i))
                worstJump = std::max(worstJump, gap);
            else
                intervals.push_back(gap);
        }
        // Across a hand-off: from a little before it to the switch into
        // the next story, which covers the tail steps.
        double worstHandOff = 0, longestHandOff = 0, tailSeconds = 0;
        int tails = 0;
        for (const HandOff& h : host.handOffs) {
            longestHandOff = std::max(longestHandOff, h.end - h.start);
            const double until = h.switched > 0 ? h.switched + 0.5 : h.end + 0.5;
            for (std::size_t i = 1; i < paints.times.size(); ++i)
                if (paints.times[i] >= h.start - 0.1 && paints.times[i - 1] <= until && !afterJump(i))
                    worstHandOff = std::max(worstHandOff, paints.times[i] - paints.times[i - 1]);
            if (h.switched > 0) {
                tailSeconds += h.switched - h.end;
                ++tails;
            }
        }
        const double hz =
            win->screen() && win->screen()->refreshRate() > 1 ? win->screen()->refreshRate() : 60.0;
        state.SetIterationTime(now() - runStart);
        state.counters["handoffs"] = double(host.handOffs.size());
        state.counters["worst_gap_at_handoff_ms"] = 1e3 * worstHandOff;
        state.counters["worst_gap_ms"] = intervals.empty() ? 0 : 1e3 * percentile(intervals, 1.0);
        state.counters["p99_gap_ms"] = 1e3 * percentile(intervals, 0.99);
        state.counters["median_gap_ms"] = 1e3 * percentile(intervals, 0.5);
        state.counters["longest_handoff_ms"] = 1e3 * longestHandOff;
        state.counters["gap_at_bench_jump_ms"] = 1e3 * worstJump;
        state.counters["rss_start_MB"] = resident0;
        state.counters["rss_one_story_MB"] = residentOne;
        state.counters["rss_after_handoff_MB"] = host.residentAfterOne;
        // A tail crosses one field's height at the run's speed.
        state.counters["tail_s"] = tails ? tailSeconds / tails : 0;
        state.counters["tail_full_speed_s"] = double(field.height()) / kMove / hz;
    }
    state.SetLabel(QStringLiteral("field %1x%2, %3")
                       .arg(field.width())
                       .arg(field.height())
                       .arg(QGuiApplication::platformName())
                       .toStdString());
}

} // namespace

BENCHMARK(HandOffFrames)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    return bench::runWithWindows(argc, argv, true);
}
