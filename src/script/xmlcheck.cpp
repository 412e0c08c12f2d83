/*
 * Reads the XML text once with a streaming reader, counting open elements to spot the first one
 * nested deeper than maxDepth, then asks the reader whether the whole text parsed; a parse error
 * replaces any depth finding.
 */
#include "script/xmlcheck.h"

#include <QXmlStreamReader>

namespace script {

XmlCheck checkXml(const QString& text, int maxDepth) {
    XmlCheck check;
    QXmlStreamReader reader(text);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Depth is still counted after tooDeep is set, so later elements keep the count right but
        // only the first too-deep position is kept (maxDepth 2: the third nested start element
        // reaches depth 3).
        if (token == QXmlStreamReader::StartElement && ++depth > maxDepth && !check.tooDeep) {
            check.tooDeep = true;
            check.message = QStringLiteral("elements nested more than %1 levels deep").arg(maxDepth);
            check.line = reader.lineNumber();
            check.column = reader.columnNumber();
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    check.wellFormed = !reader.hasError();
    if (!check.wellFormed) {
        check.tooDeep = false;
        check.message = reader.errorString();
        check.line = reader.lineNumber();
        check.column = reader.columnNumber();
    }
    return check;
}

} // namespace script
