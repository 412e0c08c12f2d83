#pragma once
#include <QString>

namespace script {

struct SectionSignResult {
    QString scriptPart; // the chosen part, before the notes are removed
    QString prompterText;
};

// The newsroom text format whose parts are separated by section signs: keeps
// the script part, drops notes in parentheses and ends with the divider.
SectionSignResult convertSectionSignScript(const QString& text);

} // namespace script
