// What the newsroom hand-off costs: the next item's script read from the
// newsroom database, converted and rendered into the idle prompter buffer,
// against the same 540-word story read from a script file. The read alone is
// measured too, and the whole forward step as the scroll thread runs it on a
// rundown of 200 items, with the item on air at the top and far down. It
// needs the throw-away MariaDB server of the tests:
//   source tools/testdb && testdb_start && build/bench/bench_handoff_db; testdb_stop
#include "app/globals.h"
#include "benchdatabase.h"
#include "benchtext.h"
#include "control/controlwin.h"
#include "newsroom/mysqlcommunityserver.h"
#include "platform/coop.h"
#include "program/windowhooks.h"
#include "prompter/promptcanvas.h"
#include "prompter/promptwin.h"
#include "widgets/cgridsort.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDatabase = QStringLiteral("zir_handoff_bench");
const QString kScriptId = QStringLiteral("story540");

bool prepareDatabase(int port, const QString& story) {
    return bench::makeScriptsDatabase(port, kDatabase, {{kScriptId, QStringLiteral("Council Votes"), story}});
}

// The prompter as it runs on air: a full-HD field and a large font.
void prompterSettings() {
    Globals::systemtype = QStringLiteral("ZIR NCS");
    bench::prompterType();
    PromptWin::instance()->Canvas1->resize(1920, 1080);
}

QString g_storyFile;

void fromDatabase(benchmark::State& state) {
    PromptWin& prompt = *PromptWin::instance();
    bool loaded = false;
    for (auto _ : state)
        loaded = prompt.superdbfile(kScriptId, 1, false, QStringLiteral("ANCHOR"));
    state.counters["loaded"] = loaded;
    state.counters["height_px"] = Globals::myframe[1].height();
}

void fromFile(benchmark::State& state) {
    PromptWin& prompt = *PromptWin::instance();
    bool loaded = false;
    for (auto _ : state)
        loaded = prompt.superloadfile(g_storyFile, 1, false);
    state.counters["loaded"] = loaded;
    state.counters["height_px"] = Globals::myframe[1].height();
}

void databaseReadOnly(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto found = Globals::nrs->SQLSelect(
            QStringLiteral("Select scriptid,scriptslug,scriptbody from scripts_t where scriptid=?"),
            {kScriptId});
        rows = found ? found->size() : 0;
    }
    state.counters["rows"] = double(rows);
}

// Runs the forward step on a cooperative thread, as the end-of-script
// hand-off does, so that its yields go back to the event loop.
class HandOffThread : public platform::CoopThread {
public:
    ~HandOffThread() override { Kill(); }
    int wanted = 0;
    int done = 0;

protected:
    void Event_Run() override {
        for (;;) {
            while (done >= wanted)
                platform::yieldNow();
            Controlwin::instance()->gonextnrsscript();
            ++done;
        }
    }
};

void forwardStepOnTheScrollThread(benchmark::State& state) {
    const int rows = 200;
    const int onAir = int(state.range(0));
    Controlwin& w = *Controlwin::instance();
    CGridSort& grid = *w.rundown;
    grid.setRows(0); // no marks left from an earlier case
    grid.setRows(rows);
    for (int r = 1; r <= rows; ++r) {
        grid.setCellText(w.mycoldict->Value(QStringLiteral("RDIScriptID")), r, kScriptId);
        grid.setCellText(w.mycoldict->Value(QStringLiteral("RDISLUG")), r, QStringLiteral("Council Votes"));
    }
    HandOffThread thread;
    thread.Run();
    bool loaded = true;
    for (auto _ : state) {
        state.PauseTiming();
        grid.setCellText(2, onAir, QStringLiteral("\u2022"));
        grid.setCellText(2, onAir + 1, QString());
        Globals::myrunning = true;
        state.ResumeTiming();
        ++thread.wanted;
        while (thread.done < thread.wanted)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        loaded = loaded && grid.CellText(2, onAir + 1) == QStringLiteral("\u2022");
    }
    thread.Kill();
    state.counters["loaded"] = loaded;
}

} // namespace

BENCHMARK(forwardStepOnTheScrollThread)
    ->Arg(1)
    ->Arg(150)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(fromDatabase)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(fromFile)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);
BENCHMARK(databaseReadOnly)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    program::wireWindowHooks();
    const int port = qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT");
    if (port == 0) {
        std::fprintf(stderr,
                     "ZIR_TEST_MYSQL_PORT is not set: start the test database first (tools/testdb)\n");
        return 1;
    }
    const QString story = bench::xmlStory(540);
    if (!prepareDatabase(port, story))
        return 1;
    QTemporaryDir dir;
    g_storyFile = dir.filePath(QStringLiteral("Council Votes.zsc"));
    QFile file(g_storyFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(story.toUtf8()) < 0)
        return 1;
    file.close();

    auto db = std::make_shared<MySQLCommunityServer>();
    db->Host = QStringLiteral("127.0.0.1");
    db->Port = port;
    db->UserName = QStringLiteral("root");
    db->DatabaseName = kDatabase;
    if (!db->Connect()) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(db->ErrorMessage()));
        return 1;
    }
    Globals::nrs = db;
    prompterSettings();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Globals::nrs.reset();
    // The window goes before the application object does.
    delete Controlwin::instance();
    delete PromptWin::instance();
    return 0;
}
