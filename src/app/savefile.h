#pragma once
#include <QSaveFile>
#include <QString>

// Puts a QSaveFile in place of the old file only when everything written
// reached the disk; otherwise the old file stays whole and the reason is
// returned. Qt 6.4's commit() misses a short write that shows only when its
// buffer is flushed, and would then replace the old file by a cut-off one.
// Returns an empty text on success.
QString commitWhole(QSaveFile& file);
