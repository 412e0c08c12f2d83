#include "newsroom/rundownsteps.h"

#include <algorithm>
#include <vector>

namespace newsroom {

namespace {

bool inGrid(RundownRun& run, int row) {
    return row >= 1 && row <= run.rows();
}

QString idOf(RundownRun& run, int row) {
    return inGrid(run, row) ? run.scriptId(row) : QString();
}

// Passes over the rows from `currow` down that have a state. A row reached
// here is not tested for a missing script id again: it is loaded, and fails.
void passStatedRows(RundownRun& run, int& currow, QString& id) {
    while (inGrid(run, currow) && !run.state(currow).isEmpty()) {
        run.markSkipped(currow);
        ++currow;
        id = idOf(run, currow);
        run.yield();
    }
}

// Reads a run through another and leaves everything as it is: the steps
// walked over it only look.
class LookOnly : public RundownRun {
public:
    explicit LookOnly(RundownRun& run) : m_run(run) {}
    int rows() override { return m_run.rows(); }
    QString marker(int row) override { return m_run.marker(row); }
    QString scriptId(int row) override { return m_run.scriptId(row); }
    QString state(int row) override { return m_run.state(row); }
    bool loopTicked() override { return m_run.loopTicked(); }
    bool running() override { return m_run.running(); }
    void markPlayed(int) override {}
    void markSkipped(int) override {}
    void yield() override {}
    bool load(int, const QString&) override { return false; }
    void putOnAir(int) override {}
    void reportFailedLoad(int) override {}
    void relist() override {}
    void stopAtEnd() override {}
    void restartAt(int) override {}

private:
    RundownRun& m_run;
};

} // namespace

void findOnAir(RundownRun& run, int& currow) {
    for (int row = 1; row <= run.rows(); ++row) {
        if (run.marker(row) == kOnAirMark) {
            currow = row;
            return;
        }
        run.yield();
    }
}

void markPlayed(RundownRun& run, int currow) {
    if (inGrid(run, currow))
        run.markPlayed(currow);
}

std::optional<QString> advance(RundownRun& run, int& currow) {
    if (currow < 0)
        currow = 0;
    // The box is only read when the last row is on air.
    if (currow == run.rows() && run.loopTicked())
        currow = 0;
    if (currow >= run.rows()) {
        run.stopAtEnd();
        return std::nullopt;
    }
    ++currow;
    // An id made of blanks is not missing: it is loaded, and fails.
    QString id = idOf(run, currow);
    while (id.isEmpty() && inGrid(run, currow)) {
        run.markSkipped(currow);
        ++currow;
        id = idOf(run, currow);
        run.yield();
    }
    passStatedRows(run, currow, id);
    if (!inGrid(run, currow)) {
        run.stopAtEnd();
        return std::nullopt;
    }
    return id;
}

namespace {

// Moves `currow` back to the previous row to load, passing over rows without
// a script id and rows with a state; the run stops at the top.
std::optional<QString> retreat(RundownRun& run, int& currow) {
    --currow;
    while (inGrid(run, currow) && run.scriptId(currow).isEmpty()) {
        run.markSkipped(currow);
        --currow;
        run.yield();
    }
    while (inGrid(run, currow) && !run.state(currow).isEmpty()) {
        run.markSkipped(currow);
        --currow;
        run.yield();
    }
    if (!inGrid(run, currow)) {
        run.stopAtEnd();
        return std::nullopt;
    }
    return run.scriptId(currow);
}

// Loads the rows `move` reaches until one loads, goes on air unread, or the
// run stops. Each failure is followed by one re-listing, after the retries
// are over.
template <typename Move> void stepUntilLoaded(RundownRun& run, int& currow, Move move) {
    // Rows that failed to load in this step, in order.
    std::vector<int> failed;
    for (;;) {
        findOnAir(run, currow);
        if (!run.running())
            break;
        markPlayed(run, currow);
        const std::optional<QString> id = move(run, currow);
        if (!id)
            break;
        if (std::find(failed.begin(), failed.end(), currow) != failed.end()) {
            // Loop is ticked and the whole rundown was tried without a load.
            run.stopAtEnd();
            break;
        }
        if (run.load(currow, *id)) {
            run.putOnAir(currow);
            break;
        }
        run.reportFailedLoad(currow);
        failed.push_back(currow);
        if (run.putUnreadOnAir(currow))
            break;
    }
    for (std::size_t i = 0; i < failed.size(); ++i)
        run.relist();
}

} // namespace

void forwardStep(RundownRun& run, int& currow) {
    stepUntilLoaded(run, currow, advance);
}

void backwardStep(RundownRun& run, int& currow) {
    stepUntilLoaded(run, currow, retreat);
}

std::optional<QString> peekNext(RundownRun& run, int currow) {
    LookOnly look(run);
    findOnAir(look, currow);
    return advance(look, currow);
}

void jumpForward(RundownRun& run, int& currow) {
    findOnAir(run, currow);
    markPlayed(run, currow);
    if (advance(run, currow))
        run.restartAt(currow);
}

void jumpBackward(RundownRun& run, int& currow) {
    findOnAir(run, currow);
    markPlayed(run, currow);
    if (retreat(run, currow))
        run.restartAt(currow);
}

std::optional<int> nextStartRow(RundownRun& run, int row) {
    for (int next = std::max(row + 1, 1); next <= run.rows(); ++next) {
        if (run.state(next).isEmpty())
            return next;
        run.yield();
    }
    return std::nullopt;
}

} // namespace newsroom
