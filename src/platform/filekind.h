#pragma once
// Mac file type and creator codes on Linux. They live where a Mac keeps them
// when its files travel to other systems: the extended attribute
// "user.com.apple.FinderInfo", 32 bytes, type in bytes 0-3, creator in 4-7.
// File systems that refuse user attributes simply have no codes.

#include <QString>

namespace platform {

inline constexpr const char* kFinderInfoAttribute = "user.com.apple.FinderInfo";

// The four-character type or creator code, or "" when the file carries none
// (no attribute, a zero code, or a file system without user attributes).
QString macType(const QString& path);
QString macCreator(const QString& path);

// Writes the code into the file's attribute, keeping the attribute's other
// bytes. A code is taken as four Latin-1 characters, padded with blanks.
// Returns false when the file system refuses; callers that must go on
// regardless ignore the result.
bool setMacType(const QString& path, const QString& type);
bool setMacCreator(const QString& path, const QString& creator);

} // namespace platform
