#pragma once
#include <QString>

namespace platform {

// Writes one line to the system log (syslog) and, when ZIR_LOG_FILE is set,
// appends it to that file too, so tests and operators can read it.
// Control characters in the line are written as escapes (a line end as
// "\n", others as "\xHH"), so that text from outside never forges lines.
void systemLog(const QString& line);

// The line as systemLog writes it.
QString escapeForLog(const QString& text);

} // namespace platform
