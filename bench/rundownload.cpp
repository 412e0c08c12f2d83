// Loading a long rundown into the rundown grid from the database, with its
// styles, slugs and page labels: what the operator waits for after choosing
// a rundown. Needs the test server (source tools/testdb; testdb_start) and
// builds a rundown of its own next to the sample newsroom.
#include "app/globals.h"
#include "control/controlwin.h"
#include "newsroom/mysqlcommunityserver.h"
#include "program/windowhooks.h"
#include "widgets/cgridsort.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString kDatabase = QStringLiteral("nrs_bench");

// Builds a root connection to the local test server but does not connect; callers call Connect.
// The port comes from ZIR_TEST_MYSQL_PORT, and qEnvironmentVariableIntValue gives 0 when it is
// unset or not a number.
std::shared_ptr<MySQLCommunityServer> rootConnection(const QString& database) {
    auto db = std::make_shared<MySQLCommunityServer>();
    db->Host = QStringLiteral("127.0.0.1");
    db->Port = qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT");
    db->UserName = QStringLiteral("root");
    db->DatabaseName = database;
    return db;
}

// A copy of the sample rundown 100 with `items` items, every seventh a break.
bool makeRundown(int items) {
    auto db = rootConnection(QStringLiteral("nrs"));
    if (!db->Connect())
        return false;
    // The order matters. The drop lets reruns start clean. Scripts and rundowns are copied with
    // their rows, and LIKE copies only the items table's definition. The insert then reads
    // MariaDB's seq_1_to_N sequence: with items = 50, seq runs 1 to 50 and RDOrder 10 to 500. Seq
    // 35 is a BREAK with script 0, because the 7 test comes first, and seq 10 is SKIP with script
    // 1003.
    const QStringList statements = {
        QStringLiteral("DROP DATABASE IF EXISTS nrs_bench"),
        QStringLiteral("CREATE DATABASE nrs_bench CHARACTER SET utf8mb4"),
        QStringLiteral("CREATE TABLE nrs_bench.scripts_t AS SELECT * FROM nrs.scripts_t"),
        QStringLiteral("CREATE TABLE nrs_bench.rundowns_t AS SELECT * FROM nrs.rundowns_t"),
        QStringLiteral("CREATE TABLE nrs_bench.rundownitems_t LIKE nrs.rundownitems_t"),
        QStringLiteral(
            "INSERT INTO nrs_bench.rundownitems_t (rdparentid, RDOrder, RDItemID, RDIScriptID, RDISlug, "
            "RDIBlock, RDIWriterID, RDIVideoSrc, RDIAudioSrc, RDIGxfSRC, RDITRT, RDIState) "
            "SELECT 100, seq * 10, CONCAT('B-', seq), IF(seq % 7 = 0, 0, 1001 + seq % 4), "
            "CONCAT('Item &amp; ', seq), 'x', 'kim', 'CAM1', 'Anchor1', 'GFX', '0:30', "
            "IF(seq % 7 = 0, 'BREAK', IF(seq % 5 = 0, 'SKIP', NULL)) FROM seq_1_to_%1")
            .arg(items)};
    // The first failing statement stops the build and prints the server's message; the false
    // return makes the benchmark skip.
    for (const QString& sql : statements) {
        db->SQLExecute(sql);
        if (db->Error()) {
            std::fprintf(stderr, "%s\n", qPrintable(db->ErrorMessage()));
            return false;
        }
    }
    return true;
}

void BM_RefreshRundown(benchmark::State& state) {
    const int items = int(state.range(0));
    if (!makeRundown(items)) {
        state.SkipWithError("no test server: source tools/testdb; testdb_start");
        return;
    }
    Controlwin* win = Controlwin::instance();
    // refreshrd reads through Globals::nrs, so it is pointed at nrs_bench and marked connected
    // before the timed loop.
    Globals::nrs = rootConnection(kDatabase);
    Globals::nrs->Connect();
    Globals::isdbconnected = true;
    win->myrdparentid = QStringLiteral("100");
    // Each iteration reloads the whole rundown 100. The row count is checked only after the loop,
    // so a short load is still timed but is then reported as an error.
    for (auto _ : state) {
        win->refreshrd();
        benchmark::DoNotOptimize(win->rundown->Rows());
    }
    if (win->rundown->Rows() != items)
        state.SkipWithError("the rundown did not load whole");
    // Counting items per iteration makes the reported rate rows loaded per second.
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_RefreshRundown)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // With no X display the offscreen platform is used. It must be set before QApplication is
    // built.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    program::wireWindowHooks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the global connection while the QApplication still exists.
    Globals::nrs.reset();
    return 0;
}
