#pragma once
// The texts of the prompter clock and of the running log's time stamp.

#include <QString>
#include <QTime>

namespace clocktext {

// Hour without a leading zero, then minutes and seconds: 9:05:07, 0:00:00.
QString clockText(const QTime& time);

// What the clock canvases show: the clock text, or nothing while the clock
// is switched off.
QString shownText(const QString& clock, bool clockOn);

// The time of day in the long time format that leads each running-log line.
QString longTime(const QTime& time);

} // namespace clocktext
