// The longest time the GUI thread (and with it the scroll thread) is held at
// once across a hand-off of a script made ready ahead of it: the hand-off
// itself, and the turns of the event loop after it, where the picture it
// replaced (the script two back, of the same size here) is let go. The
// 540-word story beside a text of about 5 MB (900,000 words), once in
// paragraphs and once as one paragraph.
//   build/bench/bench_handoff_hold
#include "app/globals.h"
#include "benchtext.h"
#include "eventloophold.h"
#include "prompter/promptcanvas.h"
#include "prompter/promptwin.h"
#include "script/scriptpreparer.h"
#include "script/wrappedtext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir* g_dir = nullptr;

QString storyFile(std::int64_t key) {
    const QString path = g_dir->filePath(QStringLiteral("hold%1.txt").arg(key));
    if (!QFile::exists(path)) {
        QString text = bench::story(int(std::abs(key)));
        if (key < 0)
            text.replace(QStringLiteral(".\r\r"), QStringLiteral(". "));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }
    return path;
}

PromptWin& prompt() {
    return *PromptWin::instance();
}

// Runs the event loop until `done` holds and then for `settleMs` more (and
// until no text layout is left to free), telling the longest time between
// two turns of the loop.
template <class Done> double longestHold(Done done, int settleMs) {
    QElapsedTimer settle;
    return bench::longestHold([&] {
        if (!settle.isValid()) {
            if (!done())
                return false;
            settle.start();
        }
        return settle.elapsed() >= settleMs && !script::layoutsBeingFreed();
    });
}

void handOffHold(benchmark::State& state) {
    const QString path = storyFile(state.range(0));
    double handOff = 0, after = 0, making = 0;
    int buffer = 0;
    bool loaded = true;
    // Both buffers hold this script first, so each measured hand-off lets
    // go of a picture of the same size.
    for (int b = 0; b < 2; ++b)
        loaded = prompt().superloadfile(path, b, false) && loaded;
    longestHold([] { return true; }, 200);
    for (auto _ : state) {
        state.PauseTiming();
        prompt().prepareScriptFile(path);
        making = std::max(making, longestHold([] { return prompt().preparer().ready(); }, 0));
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        loaded = prompt().superloadfile(path, buffer, false) && loaded;
        handOff = std::max(handOff, double(t.nsecsElapsed()) / 1e6);
        state.PauseTiming();
        after = std::max(after, longestHold([] { return true; }, 300));
        buffer = 1 - buffer;
        state.ResumeTiming();
    }
    state.counters["loaded"] = loaded;
    state.counters["handoff_ms"] = handOff;
    state.counters["after_ms"] = after;
    state.counters["longest_hold_ms"] = std::max(handOff, after);
    state.counters["making_ready_hold_ms"] = making;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    g_dir = &dir;
    bench::prompterType();
    prompt().Canvas1->resize(1920, 1080);
    benchmark::RegisterBenchmark("handOffHold", handOffHold)
        ->ArgName("words")
        ->Arg(540)
        ->Arg(900000)
        ->Arg(-900000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(4);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete PromptWin::instance();
    return 0;
}
