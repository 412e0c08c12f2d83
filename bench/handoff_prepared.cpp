// What a hand-off costs when the next script was made ready ahead of it,
// against reading, converting and laying it out there and then: script
// files of 540 to 900,000 words (the last about 5 MB, once in paragraphs and
// once as one paragraph), and newsroom database scripts, also with the
// scripts table locked by another session (a database that stops
// answering). It also measures the longest time the GUI thread was held at
// once while a script was made ready, and how long letting go of the
// picture a hand-off replaced takes (just after the hand-off). The database cases need the
// throw-away MariaDB server of the tests:
//   source tools/testdb && testdb_start && build/bench/bench_handoff_prepared; testdb_stop
#include "app/globals.h"
#include "benchdatabase.h"
#include "benchtext.h"
#include "eventloophold.h"
#include "newsroom/mysqlcommunityserver.h"
#include "program/windowhooks.h"
#include "prompter/promptcanvas.h"
#include "prompter/promptwin.h"
#include "script/scriptpreparer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>

namespace {

const QString kDatabase = QStringLiteral("zir_prepared_bench");

QTemporaryDir* g_dir = nullptr;
std::map<std::int64_t, QString> g_files; // by words; negative: one paragraph

QString storyText(std::int64_t key) {
    QString text = bench::story(int(std::abs(key)));
    if (key < 0)
        text.replace(QStringLiteral(".\r\r"), QStringLiteral(". "));
    return text;
}

const QString& storyFile(std::int64_t key) {
    QString& path = g_files[key];
    if (path.isEmpty()) {
        path = g_dir->filePath(QStringLiteral("story%1.txt").arg(key));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(storyText(key).toUtf8());
    }
    return path;
}

PromptWin& prompt() {
    return *PromptWin::instance();
}

// Lets go of the pictures a hand-off replaced (that happens on the next turn
// of the event loop); how long it took, in milliseconds.
double releaseReplaced() {
    QElapsedTimer t;
    t.start();
    QCoreApplication::processEvents();
    return double(t.nsecsElapsed()) / 1e6;
}

// The longest the GUI thread was held at once while the preparer made the
// script ready.
double waitReadyMeasuringStalls() {
    return bench::longestHold([] { return prompt().preparer().ready(); });
}

// The hand-off loading the script there and then.
void direct(benchmark::State& state, const std::function<bool()>& handOff) {
    bool loaded = false;
    for (auto _ : state) {
        state.PauseTiming();
        releaseReplaced();
        prompt().preparer().drop();
        state.ResumeTiming();
        loaded = handOff();
    }
    state.counters["loaded"] = loaded;
}

// The hand-off taking the script made ready ahead of it.
void prepared(benchmark::State& state, const std::function<void()>& prepare,
              const std::function<bool()>& handOff) {
    bool loaded = false;
    double stall = 0;
    double release = 0;
    for (auto _ : state) {
        state.PauseTiming();
        release = std::max(release, releaseReplaced());
        prepare();
        stall = std::max(stall, waitReadyMeasuringStalls());
        state.ResumeTiming();
        loaded = handOff();
    }
    state.counters["loaded"] = loaded;
    state.counters["gui_stall_ms"] = stall;
    state.counters["release_ms"] = release;
}

void fileDirect(benchmark::State& state) {
    const QString path = storyFile(state.range(0));
    direct(state, [&] { return prompt().superloadfile(path, 1, false); });
}

void filePrepared(benchmark::State& state) {
    const QString path = storyFile(state.range(0));
    prepared(
        state, [&] { prompt().prepareScriptFile(path); },
        [&] { return prompt().superloadfile(path, 1, false); });
}

QString scriptId(int words) {
    return QStringLiteral("story%1").arg(words);
}

void databaseDirect(benchmark::State& state) {
    const QString id = scriptId(int(state.range(0)));
    direct(state, [&] { return prompt().superdbfile(id, 1, false, QString()); });
}

void databasePrepared(benchmark::State& state) {
    const QString id = scriptId(int(state.range(0)));
    prepared(
        state, [&] { prompt().prepareDbScript(id); },
        [&] { return prompt().superdbfile(id, 1, false, QString()); });
}

// Another session holds the scripts table, so every read of it waits: the
// database no longer answers the hand-off.
class TableLock {
public:
    explicit TableLock(int port) {
        m_db.Host = QStringLiteral("127.0.0.1");
        m_db.Port = port;
        m_db.UserName = QStringLiteral("root");
        m_db.DatabaseName = kDatabase;
        if (m_db.Connect())
            m_db.SQLExecute(QStringLiteral("LOCK TABLES scripts_t WRITE"));
    }
    ~TableLock() { m_db.SQLExecute(QStringLiteral("UNLOCK TABLES")); }

private:
    MySQLCommunityServer m_db;
};

int g_port = 0;

void lockedDatabase(benchmark::State& state) {
    const bool prepared = state.range(0) != 0;
    const QString id = scriptId(540);
    bool loaded = false;
    for (auto _ : state) {
        state.PauseTiming();
        prompt().preparer().drop();
        if (prepared) {
            prompt().prepareDbScript(id);
            waitReadyMeasuringStalls();
        }
        {
            TableLock lock(g_port);
            state.ResumeTiming();
            loaded = prompt().superdbfile(id, 1, false, QString());
            state.PauseTiming();
        }
        // The program's own connection timed out: connect it again.
        Globals::nrs->Connect();
        state.ResumeTiming();
    }
    state.counters["loaded"] = loaded;
}

bool prepareDatabase(int port) {
    std::vector<bench::ScriptRow> rows;
    for (int words : {540, 20000})
        rows.push_back(
            {scriptId(words), QStringLiteral("Council Votes %1").arg(words), bench::xmlStory(words)});
    return bench::makeScriptsDatabase(port, kDatabase, rows);
}

void registerBenchmarks(bool withDatabase) {
    for (auto* bm : {benchmark::RegisterBenchmark("fileDirect", fileDirect),
                     benchmark::RegisterBenchmark("filePrepared", filePrepared)})
        bm->Arg(540)->Arg(20000)->Arg(900000)->Arg(-900000)->Unit(benchmark::kMillisecond)->Iterations(5);
    if (!withDatabase)
        return;
    for (auto* bm : {benchmark::RegisterBenchmark("databaseDirect", databaseDirect),
                     benchmark::RegisterBenchmark("databasePrepared", databasePrepared)})
        bm->Arg(540)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(10);
    benchmark::RegisterBenchmark("lockedDatabase", lockedDatabase)
        ->ArgName("prepared")
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    program::wireWindowHooks();
    QTemporaryDir dir;
    g_dir = &dir;
    bench::prompterType();
    Globals::systemtype = QStringLiteral("ZIR NCS");
    prompt().Canvas1->resize(1920, 1080);

    g_port = qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT");
    bool withDatabase = g_port != 0 && prepareDatabase(g_port);
    if (withDatabase) {
        auto db = std::make_shared<MySQLCommunityServer>();
        db->Host = QStringLiteral("127.0.0.1");
        db->Port = g_port;
        db->UserName = QStringLiteral("root");
        db->DatabaseName = kDatabase;
        withDatabase = db->Connect();
        Globals::nrs = db;
    } else {
        std::fprintf(stderr, "no test database (ZIR_TEST_MYSQL_PORT): the database cases are left out\n");
    }
    registerBenchmarks(withDatabase);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Globals::nrs.reset();
    delete PromptWin::instance();
    return 0;
}
