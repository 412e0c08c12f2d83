/*
 * Decodes script bytes into text whose line ends are all '\n', keeping the encoding and the first
 * line end found so that storedScript can join edited lines with that end and encode them again.
 */
#include "script/editablescript.h"

namespace script {

EditableScript editableScript(const QByteArray& bytes) {
    DecodedScript decoded = decodeScriptFile(bytes);
    EditableScript out;
    out.encoding = decoded.encoding;
    const QString& text = decoded.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\n'))
            break;
        // A '\r' seen before any '\n' sets the end: "a\r\nb" gives "\r\n", and "a\rb" gives "\r".
        if (text.at(i) == QLatin1Char('\r')) {
            const bool crlf = i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
            out.lineEnd = crlf ? QStringLiteral("\r\n") : QStringLiteral("\r");
            break;
        }
    }
    out.text = std::move(decoded.text);
    if (out.lineEnd != QLatin1String("\n"))
        out.text.replace(out.lineEnd, QStringLiteral("\n"));
    return out;
}

std::optional<QByteArray> storedScript(const QStringList& lines, const EditableScript& how) {
    return encodeScriptText(lines.join(how.lineEnd), how.encoding);
}

} // namespace script
