#pragma once
// Text helpers of the script converters.

#include <QString>

namespace Globals {

QString stripbrackets(const QString& text);
// The 1-based position of `find` in `source`, searching backwards from
// `start` (-1: from the end); 0 when it is not there.
int InStrReverse(int start, const QString& source, const QString& find);
QString Reverse(const QString& text);

} // namespace Globals
