#pragma once
#include <QString>
#include <memory>

class PromptWin;

namespace script {
class BandedScript;
}

namespace prompter {

// Renders the prompter text into buffer i, as PromptWin::wastetobuffer does,
// and tells the loaders whether the buffer now holds it. A script too large
// to render is reported to the operator and leaves the buffer as it was.
// A script laid out ahead of time (for this text, style and field) is
// taken as it is.
bool renderIntoBuffer(PromptWin& window, int buffer, const QString& name,
                      const std::shared_ptr<script::BandedScript>& laidOut = nullptr);

// Gives buffer i a picture of its own for a script with no text: the name
// band (when name dividers are on) over empty space.
bool renderEmptyIntoBuffer(PromptWin& window, int buffer, const QString& name,
                           const std::shared_ptr<script::BandedScript>& laidOut = nullptr);

} // namespace prompter
