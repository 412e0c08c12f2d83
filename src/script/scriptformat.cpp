/*
 * Maps a file's reported type, compared without regard to case, to a script format; any type not
 * matched falls back to OldPlain.
 */
#include "script/scriptformat.h"

#include "app/filetypes.h"

namespace script {
namespace {
bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

ScriptFormat recogniseScriptFormat(const QString& fileKind, const QString& creator) {
    if (same(fileKind, FileTypes::TextZIRScript().Name))
        return ScriptFormat::Xml;
    if (same(fileKind, QStringLiteral("vids")))
        return ScriptFormat::Cue;
    if (same(fileKind, FileTypes::TextPlain().Name))
        return same(creator, QStringLiteral("NDBS")) ? ScriptFormat::SectionSign : ScriptFormat::Plain;
    if (same(fileKind, FileTypes::TextRTF().Name))
        return ScriptFormat::Rtf;
    return ScriptFormat::OldPlain;
}

} // namespace script
