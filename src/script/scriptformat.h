#pragma once
#include <QString>

namespace script {

enum class ScriptFormat {
    Xml,         // the newsroom XML script format
    Cue,         // the control-character cue format
    SectionSign, // the section-sign newsroom text format
    Plain,       // a plain text script
    Rtf,         // accepted, but nothing of it is shown
    OldPlain,    // a plain script of any other type
};

// Chooses the format from the file's reported type and its Mac creator code.
ScriptFormat recogniseScriptFormat(const QString& fileKind, const QString& creator);

} // namespace script
