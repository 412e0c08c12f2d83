#pragma once
#include <QString>

namespace platform {

// Writes one line to the system log (syslog) and, when ZIR_LOG_FILE is set,
// appends it to that file too, so tests and operators can read it.
void systemLog(const QString& line);

} // namespace platform
