#pragma once
// A script file's text as an editor holds it, and the way back to the very
// bytes the file had: the same encoding, byte-order mark and line end.

#include "script/textencoding.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace script {

struct EditableScript {
    // Read as the script loader reads it, lines joined by '\n'.
    QString text;
    ScriptEncoding encoding;
    // The file's own line end: "\r", "\n" or "\r\n"; "\n" for a file with
    // none. A line end of another kind stays in the text as it is.
    QString lineEnd = QStringLiteral("\n");
};

EditableScript editableScript(const QByteArray& bytes);

// The lines as the file stores them; nothing when the file's encoding has no
// place for a character of them.
std::optional<QByteArray> storedScript(const QStringList& lines, const EditableScript& how);

} // namespace script
