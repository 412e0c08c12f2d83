#pragma once
#include "app/basictypes.h"

#include <QString>
#include <memory>
#include <optional>

namespace script {

struct XmlScriptOptions {
    bool hideSuperClipText = false;
    bool hideBracketedText = false;
    bool anchorNameOnly = false;
    bool useAnchorNamesFromRoles = false;
    std::shared_ptr<Dictionary> roles; // may be null: no rundown roles read yet
    // The display names of cue words; null reads the program's dictionary.
    // A conversion off the GUI thread gets a copy of its own.
    std::shared_ptr<const Dictionary> names;
};

// What the XML parser reported when a script would not load.
struct XmlScriptError {
    QString message;
    QString line;
    QString node;
};

struct XmlScriptResult {
    QString prompterText;
    std::optional<XmlScriptError> error; // set when the conversion stopped on a parse error
};

// The newsroom's XML script format: text pieces and production cues, in
// document order, joined into prompter text with "[ ... ]" cue markers. Text
// that is not XML passes through.
XmlScriptResult convertXmlScript(const QString& text, const XmlScriptOptions& options);

} // namespace script
