#pragma once
#include <QString>

namespace script {

// Dashes that end a plain script: typed as plain text, or of the older format.
constexpr int kPlainDividerDashes = 10;
constexpr int kOldFormatDividerDashes = 14;

// A plain script: without name dividers it is trimmed and closed by a line of
// dashes; tabs become five blanks either way.
QString convertPlainScript(const QString& text, bool useNameDividers, int dividerDashes);

} // namespace script
