#pragma once
// Reading a whole file that came from outside (a script, the preferences, a
// list). Only regular files are read: a FIFO would block the event loop for
// good and a device such as /dev/zero never ends. A size limit keeps a huge
// file from taking the machine's memory.

#include <QByteArray>
#include <QString>

namespace platform {

struct FileRead {
    bool ok = false;
    QByteArray bytes;
    // Why the file was not read, in words for the operator ("" when ok).
    QString problem;
};

// Reads the file (following links) when it is a regular file of at most
// maxBytes. Never blocks on a FIFO or a device.
FileRead readRegularFile(const QString& path, qint64 maxBytes);

// Whole megabytes, for messages about a limit.
inline qint64 megabytes(qint64 bytes) {
    return bytes >> 20;
}

} // namespace platform
