#pragma once
// The speed table: two comma lists ("My Speed Moves", "My Speed Delays")
// with one field per speed step 0..10, and what a speed step makes of them.

#include <QString>
#include <optional>
#include <vector>

namespace speeds {

constexpr int kMinStep = -10;
constexpr int kMaxStep = 10;
// The scroll step length of step 0, whatever the table holds.
constexpr int kStepZeroDelay = 30000;

// Number of ","-separated fields; an empty list has none.
int countFields(const QString& list);
// Field i, counted from 1; "" beyond the last.
QString nthField(const QString& list, int i);
// The field's leading number, cut to a whole number towards zero; empty or
// non-numeric text reads as 0.
int fieldValue(const QString& field);

// Whether some step above 0 of a moves list moves the text forward, each
// field read as the speed arrays read it (a move is never negative).
bool anyForwardMove(const QString& moves);

// What making a step current changes. Unset values keep what they were.
struct StepChange {
    int step = 0;                   // clamped to kMinStep..kMaxStep
    std::optional<int> move;        // pixels per scroll step, negative backwards
    std::optional<int> delay;       // microseconds per scroll step
    std::optional<int> loggedDelay; // the delay the debug log line reports
};

StepChange stepChange(int requested, const std::vector<int>& speedmove, const std::vector<int>& speeddelay);

} // namespace speeds
