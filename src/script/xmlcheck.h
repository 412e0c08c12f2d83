#pragma once
// A first look at XML text with a streaming reader, before any document is
// built. The reader needs no recursion and takes time in proportion to the
// text; building a document of deeply nested elements does not (its time
// grows with the square of the depth, and tearing it down recurses once per
// level), so a hostile script could stall or overflow the stack of the
// cooperative thread that loads it.

#include <QString>

namespace script {

// Scripts nest four or five levels; this leaves room for any real one.
constexpr int kMaxXmlDepth = 256;

struct XmlCheck {
    bool wellFormed = false; // parses as XML, whatever its depth
    bool tooDeep = false;    // well formed, but nested deeper than allowed
    QString message;         // the reader's complaint, or the depth's
    qint64 line = 0;
    qint64 column = 0;
    bool loadable() const { return wellFormed && !tooDeep; }
};

XmlCheck checkXml(const QString& text, int maxDepth = kMaxXmlDepth);

} // namespace script
