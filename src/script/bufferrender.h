#pragma once
#include <QString>

class PromptWin;

namespace script {

// Renders the prompter text into buffer i, as PromptWin::wastetobuffer does,
// and tells the loaders whether the buffer now holds it. A script too large
// to render is reported to the operator and leaves the buffer as it was.
bool renderIntoBuffer(PromptWin& window, int buffer, const QString& name);

} // namespace script
