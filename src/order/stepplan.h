#pragma once
// Where a step through the prompting order goes from the row on air, kept
// apart from the lists so the rules are checked directly.

namespace order {

enum class StepKind {
    Load,   // load `row` into the other buffer and put it on air
    EndRun, // the last row was on air and Loop is off
    Stay,   // there is no row to go to; nothing changes
};

struct StepTarget {
    StepKind kind = StepKind::Stay;
    int row = 0;
};

// The row after `onair` in an order of `rows` rows; with `loop` the first
// row follows the last. An on-air number past the last row (the order was
// shortened while nothing was marked) counts as the last row.
StepTarget nextTarget(int onair, int rows, bool loop);

// The row before `onair`. The first row has none, so stepping back from it
// stays where it is.
StepTarget previousTarget(int onair, int rows);

} // namespace order
