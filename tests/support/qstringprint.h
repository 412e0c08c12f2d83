#pragma once
// Lets test failures show texts and lists of texts as text, not as bytes.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
