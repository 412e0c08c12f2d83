/*
 * Picks the row a step goes to from the on-air row, with rows counted from 0.
 */
#include "order/stepplan.h"

#include <algorithm>

namespace order {

StepTarget nextTarget(int onair, int rows, bool loop) {
    const int last = rows - 1;
    // Example: with 3 rows, an on-air 7 clamps to 2, the last row, so the step ends the run, or
    // loads row 0 when Loop is on.
    onair = std::clamp(onair, -1, std::max(last, -1));
    if (onair == last && loop)
        onair = -1;
    if (onair == last)
        return {StepKind::EndRun, last};
    return {StepKind::Load, onair + 1};
}

StepTarget previousTarget(int onair, int rows) {
    onair = std::min(onair, rows - 1);
    if (onair <= 0)
        return {StepKind::Stay, onair};
    return {StepKind::Load, onair - 1};
}

} // namespace order
