// Relay bursts into a 200-row rundown.
//
// RelayUpdateBurst: 10,000 UPDATE lines put straight into the receive buffer:
// lines obeyed per second, and how late a scroll-like cooperative thread that
// wants a step every 4 ms wakes meanwhile (the parser yields between rows and
// lines, so the text on air keeps moving).
//
// RelayTcpBurst: 100,000 lines of every rundown command (and lines of the
// kinds that change nothing) sent by a relay server on 127.0.0.1 in one go;
// arg 1 makes every line one that fails; arg 2 writes texts of almost a
// megabyte into twenty cells first. Lines obeyed per second, and the key
// latency meanwhile: a key is posted to the control window every 20 ms and
// its wait, from posting to reaching the application, is measured.
#include "app/globals.h"
#include "benchmain.h"
#include "control/controlwin.h"
#include "newsroom/relaylink.h"
#include "platform/clock.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "widgets/cgridsort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kRows = 200;
constexpr int kLines = 10000;
constexpr int kTcpLines = 100000;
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

Controlwin* rundownWindow() {
    Controlwin* win = Controlwin::instance();
    win->myrdparentid = QStringLiteral("100");
    CGridSort* grid = win->rundown;
    grid->setRows(0);
    for (int r = 1; r <= kRows; ++r) {
        grid->AppendRow(QString());
        grid->setCellText(1, r, QStringLiteral("I-%1").arg(r));
    }
    return win;
}

double percentile(std::vector<std::int64_t> values, int p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return double(values[std::min(values.size() - 1, values.size() * p / 100)]);
}

void RelayUpdateBurst(benchmark::State& state) {
    Controlwin* win = rundownWindow();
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
        win->relaylink->buffer().append(burst);
        // A pass stops after a few milliseconds to let the event loop in.
        while (win->relaylink->buffer().hasLine())
            win->parserelay();
    }
    state.counters["lines_per_s"] = benchmark::Counter(kLines, benchmark::Counter::kIsIterationInvariantRate);
    if (state.range(0) && !stepper.latenesses.empty()) {
        state.counters["scroll_p99_late_ms"] = percentile(stepper.latenesses, 99) / 1000.0;
        state.counters["scroll_max_late_ms"] = percentile(stepper.latenesses, 100) / 1000.0;
        state.counters["scroll_steps"] = double(stepper.latenesses.size());
    }
}

BENCHMARK(RelayUpdateBurst)->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Lines of every rundown command on the 200 rows, and lines that change
// nothing; the last line of the burst writes "end" into row 1's slug.
QByteArray mixedBurst() {
    QByteArray burst;
    for (int i = 0; i < kTcpLines - 1; ++i) {
        const QByteArray id = "I-" + QByteArray::number(1 + i % kRows);
        const QByteArray n = QByteArray::number(i);
        switch (i % 10) {
        case 0:
            burst += "RUNDOWN\t100\tINSERT\tN-" + n + "\t\t5\n";
            break;
        case 1:
            burst += "RUNDOWN\t100\tDELETE\tN-" + QByteArray::number(i - 1) + '\n';
            break;
        case 2:
            burst += "RUNDOWN\t100\tUPDATE2\t" + id + "\tRDISlug\tSlug " + n + "\tRDITRT\t0:30\t\n";
            break;
        case 3:
            burst += "RUNDOWN\t100\tSTATE\t" + id + "\t \n";
            break;
        case 4:
            burst += "RUNDOWN\t100\tORDER\t" + id + "-" + n + "\n";
            break;
        case 5:
            burst += "RUNDOWN\t100\tAUTOPAGE\tNO\n";
            break;
        case 6:
            burst += "SCRIPT\t1\t2\t3\t4\tSTATUS\n";
            break;
        case 7:
            burst += "WIRE\tnews\n";
            break;
        default:
            burst += "RUNDOWN\t100\tUPDATE\t" + id + "\tRDISlug\tSlug number " + n + '\n';
            break;
        }
    }
    return burst;
}

// Records when each posted key reaches the application.
class KeyClock : public QObject {
public:
    KeyClock() { qApp->installEventFilter(this); }
    ~KeyClock() override { qApp->removeEventFilter(this); }
    QElapsedTimer clock;
    std::vector<std::int64_t> posted;
    std::vector<std::int64_t> waits;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && waits.size() < posted.size())
            waits.push_back(clock.nsecsElapsed() / 1000 - posted[waits.size()]);
        return false;
    }
};

void RelayTcpBurst(benchmark::State& state) {
    // Failure boxes stay out of the way of the measurement.
    platform::ScriptedDialogs dialogs;
    dialogs.keepBoxesOpen = true;
    platform::Dialogs::install(&dialogs);
    const bool failing = state.range(0) == 1;
    QByteArray burst;
    if (state.range(0) == 2) {
        // Twenty cells on screen first hold texts of almost a megabyte.
        const QByteArray big(900 * 1024, 'w');
        for (int r = 2; r <= 21; ++r)
            burst += "RUNDOWN\t100\tUPDATE\tI-" + QByteArray::number(r) + "\tRDIWriterID\t" + big + '\n';
    }
    if (failing) {
        for (int i = 0; i < kTcpLines - 1; ++i)
            burst += "SCRIPT\tx\n";
    } else {
        burst += mixedBurst();
    }
    burst += "RUNDOWN\t100\tUPDATE\tI-1\tRDISlug\tend\n";

    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    Globals::myrelayip = QStringLiteral("127.0.0.1");
    Globals::myrelayport = server.serverPort();
    std::vector<std::int64_t> waits;
    for (auto _ : state) {
        state.PauseTiming();
        Controlwin* win = rundownWindow();
        win->connectrelay();
        while (!server.hasPendingConnections() || !win->relaylink->isConnected())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTcpSocket* peer = server.nextPendingConnection();
        KeyClock keys;
        keys.clock.start();
        // A key nothing is bound to: only its wait counts.
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            keys.posted.push_back(keys.clock.nsecsElapsed() / 1000);
            QWidget* focus = win->focusWidget() ? win->focusWidget() : win;
            QCoreApplication::postEvent(focus,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, "/"));
        });
        state.ResumeTiming();

        peer->write(burst);
        presser.start(20);
        while (win->rundown->CellText(4, 1) != QLatin1String("end"))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

        state.PauseTiming();
        presser.stop();
        QCoreApplication::processEvents();
        waits.insert(waits.end(), keys.waits.begin(), keys.waits.end());
        delete peer;
        win->relaysock->abort();
        win->rundown->setCellText(4, 1, QString());
        state.ResumeTiming();
    }
    platform::Dialogs::install(nullptr);
    state.counters["lines_per_s"] =
        benchmark::Counter(kTcpLines, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["key_p50_ms"] = percentile(waits, 50) / 1000.0;
    state.counters["key_p99_ms"] = percentile(waits, 99) / 1000.0;
    state.counters["key_max_ms"] = percentile(waits, 100) / 1000.0;
    state.counters["keys"] = double(waits.size());
    state.counters["boxes"] = double(dialogs.boxes.size());
}

BENCHMARK(RelayTcpBurst)->Arg(0)->Arg(1)->Arg(2)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::runWithWindows(argc, argv, false);
}
