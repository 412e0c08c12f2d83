#pragma once
// Stand-in for the file-kind layer until the real one is merged.
#include <QString>

namespace platform {

// The four-character Mac type and creator codes of a file ("" when it has none).
QString macFileType(const QString& path);
QString macCreator(const QString& path);

// Writes the codes; false where the file system refuses.
bool setMacTypeCreator(const QString& path, const QString& type, const QString& creator);

// The name of the registered file type the file matches, or the file's own type text.
QString fileKindName(const QString& path);

} // namespace platform
