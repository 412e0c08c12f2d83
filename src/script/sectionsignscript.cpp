#include "script/sectionsignscript.h"

#include "platform/coop.h"
#include "script/prompttext.h"

#include <QStringList>

namespace script {
namespace {

QString chooseScriptPart(const QString& text) {
    const QStringList parts = text.split(u'§');
    if (parts.size() == 1)
        return text.trimmed();
    if (parts.size() <= 3)
        return parts.at(1).trimmed();
    return text;
}

// Every "(" starts a note that runs to the next ")". A piece's text after a
// second ")" is dropped as well, and a ")" with no "(" before it drops what
// stands before it: newsroom scripts rely on exactly this reading.
QString removeNotes(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QString& piece : text.split(u'(')) {
        const qsizetype first = piece.indexOf(u')');
        if (first < 0) {
            out += piece;
        } else {
            const qsizetype second = piece.indexOf(u')', first + 1);
            out += piece.mid(first + 1, second < 0 ? -1 : second - first - 1);
        }
        platform::yieldNow();
    }
    return out;
}

} // namespace

SectionSignResult convertSectionSignScript(const QString& text) {
    SectionSignResult r;
    r.scriptPart = chooseScriptPart(text);
    r.prompterText = removeNotes(r.scriptPart) + CR + QStringLiteral("-----------") + CR;
    return r;
}

} // namespace script
