#pragma once
// Reading a script and converting it into prompter text without touching a
// window. What the operator is to see of it (log lines, message boxes, the
// XML error dialog) comes back as notes in the order they arose, so the same
// work can run on a worker thread ahead of a hand-off and be shown on the
// GUI thread when the script goes on air.

#include "app/basictypes.h"
#include "script/xmlscript.h"

#include <QString>
#include <vector>

namespace script {

// Everything the converters read besides the script itself.
struct ConvertOptions {
    bool vudIred = false; // database scripts are in the cue format, not XML
    bool removeCrs = false;
    bool nameDivider = false;
    bool allCaps = false;
    XmlScriptOptions xml;

    // The options as the preferences and the rundown set them now, with
    // copies of the dictionaries. GUI thread only.
    static ConvertOptions current();
    bool operator==(const ConvertOptions& other) const;
};

struct LoadNote {
    enum class Kind {
        Log,      // a line of the running log
        Message,  // a message box for the operator
        XmlError, // the XML error dialog
    };
    Kind kind = Kind::Log;
    QString text;
    XmlScriptError xml;
};

struct LoadedScript {
    bool ok = false; // the script was read; its text may still be empty
    std::vector<LoadNote> notes;
    bool setsAcktext = false; // the load got as far as replacing the raw script
    QString acktext;          // the script as read, as the converters left it
    QString prompterText;     // the converted text, not yet upper-cased
};

// A script file: read, recognised by its type and creator, converted. A
// path that names nothing gives no notes; a folder none either.
LoadedScript loadScriptFile(const QString& path, const ConvertOptions& options);

// The body of a newsroom database script, converted by the system type.
// Not ok when the body or what it converts to is blank.
LoadedScript convertScriptRecord(const QString& body, const ConvertOptions& options);

// The text upper-cased when "Make All Caps" is on.
QString applyCaps(const QString& text, const ConvertOptions& options);

} // namespace script
