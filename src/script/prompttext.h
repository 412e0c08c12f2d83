#pragma once
// Shared pieces of prompter text.
#include <QString>

namespace script {

constexpr char16_t CR = u'\r';
// The line end of this platform; the renderer breaks at it as at CR.
inline QString platformLineEnd() {
    return QStringLiteral("\n");
}

} // namespace script
