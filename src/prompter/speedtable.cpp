/*
 * Reads the hand-typed comma lists of the speed table and turns a requested speed step into move
 * and delay values. Fields are parsed leniently, and stepChange indexes the tables by the step's
 * magnitude, flipping the move's sign for backward steps.
 */
#include "prompter/speedtable.h"

#include "app/settingbounds.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace speeds {

int countFields(const QString& list) {
    if (list.isEmpty())
        return 0;
    // Counts commas, so "5,,7" has three fields and a trailing comma adds an empty one.
    return int(list.count(QLatin1Char(','))) + 1;
}

QString nthField(const QString& list, int i) {
    if (i < 1)
        return QString();
    const QStringList fields = list.split(QLatin1Char(','));
    return i <= fields.size() ? fields[i - 1] : QString();
}

int fieldValue(const QString& field) {
    // Only a leading number counts: " 3.9e1x" gives 39, "-2.7" gives -2, "abc" gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch m = number.match(field);
    if (!m.hasMatch())
        return 0;
    const double value = std::trunc(m.captured(0).trimmed().toDouble());
    return int(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

bool anyForwardMove(const QString& moves) {
    const QStringList fields = moves.split(QLatin1Char(','));
    // Starts at field 1, so step 0's entry never counts.
    for (qsizetype i = 1; i < fields.size(); ++i)
        if (std::clamp(fieldValue(fields[i]), settings::kSpeedMove.lowest, settings::kSpeedMove.highest) > 0)
            return true;
    return false;
}

namespace {

// Table delays are in units of 100 microseconds; a huge field must not
// overflow into a negative delay.
int micros(int tableDelay) {
    const std::int64_t us = std::int64_t(tableDelay) * 100;
    return int(std::clamp<std::int64_t>(us, INT_MIN, INT_MAX));
}

} // namespace

StepChange stepChange(int requested, const std::vector<int>& speedmove, const std::vector<int>& speeddelay) {
    StepChange change;
    change.step = std::clamp(requested, kMinStep, kMaxStep);
    const int index = change.step < 0 ? -change.step : change.step;
    const bool inTable = std::size_t(index) < speedmove.size() && std::size_t(index) < speeddelay.size();
    if (inTable) {
        const int move = speedmove[std::size_t(index)];
        // Step -3 with speedmove[3] of 5 and speeddelay[3] of 40 gives move -5 and delay 4000
        // microseconds.
        change.move = change.step < 0 ? -move : move;
        change.delay = micros(speeddelay[std::size_t(index)]);
        // The log line reports the table's delay, also for step 0.
        change.loggedDelay = change.delay;
    }
    // Step 0 gets kStepZeroDelay even when the tables are too short to have an entry.
    if (change.step == 0)
        change.delay = kStepZeroDelay;
    return change;
}

} // namespace speeds
