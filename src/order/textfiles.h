#pragma once
// Whole text files as the list and script writers use them: UTF-8, no line
// end added. A write replaces the file atomically, so a failed write leaves
// the old file whole. Failures throw RuntimeException and so reach the
// program's report for unhandled errors.

#include "app/basictypes.h"
#include "script/scriptfile.h"

#include <QString>

// Lists and scripts are small; a file past the limit the script loader
// keeps is refused, as is anything but a regular file (a FIFO would block,
// a device never end). The editor reads the very files the loader does.
inline constexpr qint64 kMaxTextFileBytes = script::kMaxScriptBytes;

void writeTextFile(const FolderItem& file, const QString& text);
// The bytes exactly, replacing the file atomically as writeTextFile does.
void writeFileBytes(const FolderItem& file, const QByteArray& bytes);
QString readTextFile(const FolderItem& file);
