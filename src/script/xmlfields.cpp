// XML helpers of the shared module used by the XML script converter.
#include "script/xmlfields.h"
#include "app/globals.h"
#include "script/xmlcheck.h"

#include <QDomDocument>
#include <limits>

namespace Globals {

bool isitxml(const QString& text) {
    // Only well-formedness is asked here; no document is built.
    return script::checkXml(text, std::numeric_limits<int>::max()).wellFormed;
}

namespace {
// The first element called name below node, in document order.
QDomNode firstDescendant(const QDomNode& node, const QString& name) {
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.nodeName() == name)
            return child;
        const QDomNode found = firstDescendant(child, name);
        if (!found.isNull())
            return found;
    }
    return {};
}
} // namespace

QString findnodetotext(const QDomNode& node, const QString& text) {
    if (node.isNull())
        return {};
    const QDomNode found = firstDescendant(node, text);
    if (found.isNull())
        return {};
    return found.firstChild().nodeValue();
}

} // namespace Globals
