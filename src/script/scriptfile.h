#pragma once
#include <QtGlobal>

namespace script {

// The largest script file read. Scripts are a few kilobytes; anything near
// this is not a script, and reading it would only fill memory.
constexpr qint64 kMaxScriptBytes = qint64(32) << 20;

} // namespace script
