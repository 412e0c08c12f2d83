#pragma once
// How a run moves through the rundown: which row comes next, which rows are
// passed over, when the run ends, and the retry after a script that does not
// load. Kept apart from the grid so the rules are checked on a plain table.
//
// Every test asks the rundown again: between two passes of a loop the step
// yields, and a relay line may change or reload the grid meanwhile. Only the
// on-air row number is carried across a yield.

#include <QString>
#include <optional>

namespace newsroom {

// The text of the play-marker cell of the row on air.
inline const QString kOnAirMark = QStringLiteral("\u2022");

// What the steps read and do. Rows count from 1 to rows(); the steps never
// ask about or mark a row outside that range.
class RundownRun {
public:
    virtual ~RundownRun() = default;

    virtual int rows() = 0;
    virtual QString marker(int row) = 0;
    virtual QString scriptId(int row) = 0;
    virtual QString state(int row) = 0;
    virtual bool loopTicked() = 0;
    virtual bool running() = 0;

    virtual void markPlayed(int row) = 0;
    virtual void markSkipped(int row) = 0;
    // Gives the other cooperative work a turn.
    virtual void yield() = 0;

    // Loads the script `id` of `row` into the idle prompter buffer; true
    // when the buffer now holds it.
    virtual bool load(int row, const QString& id) = 0;
    virtual void putOnAir(int row) = 0;
    virtual void reportFailedLoad(int row) = 0;
    // After a failed load: when the database could not be reached the row
    // is not to blame, and the run must not end for it. The row then goes
    // on air as its band with nothing under it, so the run goes on to the
    // next row at that band's hand-off; true when it did.
    virtual bool putUnreadOnAir(int) { return false; }
    // Lists the script sources again; once per failed load, after the
    // retries are over.
    virtual void relist() = 0;
    // The run stops where it is: flags down, "Start Prompting", "Paused".
    virtual void stopAtEnd() = 0;
    // A jump: prompting starts again at `row`.
    virtual void restartAt(int row) = 0;
};

// The first row that carries the on-air mark becomes `currow`; with no mark
// `currow` keeps its value.
void findOnAir(RundownRun& run, int& currow);

// The row on air, when it is a row of the grid, shows that it was played.
void markPlayed(RundownRun& run, int currow);

// Moves `currow` on to the next row to load, passing over rows without a
// script id and rows with a state. With Loop ticked the last row is followed
// by the first. The result is the script id of the row reached, or none when
// the run stopped at the end instead. A `currow` below 0 (two backward jumps
// that ended at the top) counts as 0.
std::optional<QString> advance(RundownRun& run, int& currow);

// The end-of-script hand-off and the "*" key: the next row's script goes into
// the idle buffer while the one on air keeps scrolling. A row whose script
// does not load is reported and the step goes on below it. With Loop ticked
// and no row that loads, the run stops after one full pass: a row that
// already failed in this step is not tried a second time.
// A row that could not be read because the database did not answer goes on
// air empty instead, and the step ends there.
void forwardStep(RundownRun& run, int& currow);

// The same step backwards: the nearest row above the one on air that has a
// script id and no state goes into the idle buffer. A row that does not load
// is reported and the step goes on above it; past the first row the run
// stops. It does not wrap from the top to the bottom, Loop or not.
void backwardStep(RundownRun& run, int& currow);

// The script id the next forward step would load first, without marking,
// yielding or stopping anything: the rows on air and after it are read as
// they are now. None when the step would end the run.
std::optional<QString> peekNext(RundownRun& run, int currow);

// "Prompt Next Script" and "Prompt Previous Script": prompting restarts at
// the next or the previous row that the same rules accept, whether or not a
// run is going; with none the run stops. The backward jump does not wrap
// from the top to the bottom, Loop or not.
void jumpForward(RundownRun& run, int& currow);
void jumpBackward(RundownRun& run, int& currow);

// The row a run start tries after `row` did not load: the next row below
// that carries no state. A jump may land on a row without a script just
// above a BREAK or a SKIP row; the retry must not put those on air. None
// when no such row follows.
std::optional<int> nextStartRow(RundownRun& run, int row);

} // namespace newsroom
