// The step plans of a run through the prompting order: which row a step
// goes to.
#include "order/stepplan.h"

#include <gtest/gtest.h>

namespace {

using order::StepKind;

// onair and row count from 0 here; rows is the row count, and -1 means no row.
struct PlanCase {
    int onair, rows;
    bool loop;
    StepKind kind;
    int row;
};

TEST(StepPlan, NextRow) {
    // Traced: on air at 2 of 3, the step ends the run there without Loop, or loads 0 with Loop. On
    // air at 5 of 3 is treated as the last row. An empty list ends at -1, and -1 loads row 0.
    const PlanCase cases[] = {
        {0, 3, false, StepKind::Load, 1},   {1, 3, false, StepKind::Load, 2},
        {2, 3, false, StepKind::EndRun, 2}, {2, 3, true, StepKind::Load, 0},
        {0, 1, true, StepKind::Load, 0},    {5, 3, false, StepKind::EndRun, 2},
        {5, 3, true, StepKind::Load, 0},    {0, 0, false, StepKind::EndRun, -1},
        {0, 0, true, StepKind::EndRun, -1}, {-1, 2, false, StepKind::Load, 0},
    };
    for (const auto& c : cases) {
        const auto t = order::nextTarget(c.onair, c.rows, c.loop);
        EXPECT_EQ(t.kind, c.kind) << c.onair << "/" << c.rows << " loop " << c.loop;
        EXPECT_EQ(t.row, c.row) << c.onair << "/" << c.rows << " loop " << c.loop;
    }
}

TEST(StepPlan, PreviousRowStopsAtTheFirst) {
    EXPECT_EQ(order::previousTarget(2, 3).kind, StepKind::Load);
    EXPECT_EQ(order::previousTarget(2, 3).row, 1);
    EXPECT_EQ(order::previousTarget(0, 3).kind, StepKind::Stay);
    // An on-air row past the end counts as the last, so 7 of 3 steps back to 1. At row 0, or on an
    // empty list, the step stays.
    EXPECT_EQ(order::previousTarget(7, 3).row, 1);
    EXPECT_EQ(order::previousTarget(0, 0).kind, StepKind::Stay);
}

} // namespace
