/*
 * Turns a newsroom XML script into prompter text. convertXmlScript first checks the input with
 * checkXml. Text that is not well-formed is copied through as it is. A document that is too deep,
 * or that the DOM parser rejects, returns an empty text with the parser's message and position.
 * Otherwise it walks the root element's children in order, adding each zirtext node's text and one
 * marker per cue through appendCue. The superclip flag lasts for the whole walk, so once a package
 * plays, later clip and anchor markers are left out.
 */
#include "script/xmlscript.h"

#include "app/globals.h"
#include "newsroom/database.h"
#include "platform/coop.h"
#include "script/textfunctions.h"
#include "script/xmlcheck.h"
#include "script/xmlfields.h"

#include <QDomDocument>

namespace script {
namespace {

// Markers are written between provisional brackets while the walk runs, so
// that bracket stripping never mistakes a cue for a note.
const QString kOpen = QStringLiteral("<~<");
const QString kClose = QStringLiteral(">~>");

// With content "SOT 0:20" this gives "<~< SOT 0:20 >~>", which the last step of convertXmlScript
// turns into "[ SOT 0:20 ]".
QString marker(const QString& content) {
    return kOpen + u' ' + content + u' ' + kClose;
}

QString field(const QDomNode& node, const char* name) {
    return Globals::findnodetotext(node, QString::fromLatin1(name));
}

// The raw field passed through Globals::getfromdb. It is used for the type and anchor fields,
// while durations and flags are compared raw.
QString unescapedField(const QDomNode& node, const char* name) {
    return Globals::getfromdb(field(node, name));
}

QString displayName(const XmlScriptOptions& options, const QString& word) {
    if (!options.names)
        return Globals::getname(word);
    return options.names->Value(word, word);
}

bool isType(const QString& type, const char16_t* name) {
    return type.compare(name, Qt::CaseInsensitive) == 0;
}

// With label "A1" and name "Smith" the marker reads "A1 Smith"; with anchorNameOnly and a blank
// name it reads "A1". A role entry for the label wins over both when roles are enabled and loaded.
// A result that is blank after trimming falls back to the display name of "Anchor".
QString anchorText(const QDomNode& cue, const XmlScriptOptions& options) {
    const QString label = unescapedField(cue, "anchorlabel");
    if (options.useAnchorNamesFromRoles && options.roles && options.roles->HasKey(label))
        return options.roles->Value(label);
    const QString name = unescapedField(cue, "anchorname");
    QString anchor;
    if (options.anchorNameOnly)
        anchor = name.trimmed().isEmpty() ? label : name;
    else
        anchor = label + u' ' + name;
    if (anchor.trimmed().isEmpty())
        anchor = displayName(options, QStringLiteral("Anchor"));
    return anchor;
}

// Appends the marker of one cue element and keeps the superclip flag: once a
// package plays, its own audio covers the following clips and the anchor.
void appendCue(QString& out, const QDomNode& cue, const XmlScriptOptions& options, bool& superclip) {
    const auto name = [&](const QString& word) { return displayName(options, word); };
    const QString type = unescapedField(cue, "type");
    // Types match whatever their case. A clip marker carries its duration. A PKG sets superclip
    // unless its forceprompter field is "1", and nothing clears superclip during the walk.
    if (isType(type, u"V/O") || isType(type, u"SOT") || isType(type, u"PKG")) {
        if (!superclip) {
            out += marker(name(type) + u' ' + field(cue, "duration"));
            if (isType(type, u"PKG") && field(cue, "forceprompter") != u"1")
                superclip = true;
        }
    } else if (isType(type, u"REMOTE") || isType(type, u"DVE")) {
        if (!superclip)
            out += marker(name(type));
    } else if (isType(type, u"ANCHOR")) {
        if (!superclip)
            out += marker(anchorText(cue, options));
    } else if (isType(type, u"FONT")) {
        // Font changes are for the newsroom editor only.
    } else if (isType(type, u"BOX")) {
        // A box gets a marker only when graphictypeindex and mode are both "0". Its text is fixed
        // and is not looked up in the names.
        if (field(cue, "graphictypeindex") == u"0" && field(cue, "mode") == u"0")
            out += marker(QStringLiteral("Graphic V/O"));
    } else {
        // Any other type is marked even while superclip is set.
        out += marker(name(type));
    }
}

} // namespace

XmlScriptResult convertXmlScript(const QString& text, const XmlScriptOptions& options) {
    XmlScriptResult result;
    QString& out = result.prompterText;
    // Empty input skips parsing but still goes through the bracket steps below, giving an empty
    // text.
    if (!text.isEmpty()) {
        const XmlCheck check = checkXml(text);
        if (!check.wellFormed) {
            out = text;
        } else if (check.tooDeep) {
            result.error =
                XmlScriptError{check.message, QString::number(check.line), QString::number(check.column)};
            return result;
        } else {
            QDomDocument doc;
            QString message;
            int line = 0;
            int column = 0;
            if (!doc.setContent(text, &message, &line, &column)) {
                result.error = XmlScriptError{message, QString::number(line), QString::number(column)};
                return result;
            }
            bool superclip = false;
            const QDomNodeList children = doc.documentElement().childNodes();
            for (int i = 0; i < children.count(); ++i) {
                const QDomNode child = children.at(i);
                if (child.nodeName().compare(u"zirtext", Qt::CaseInsensitive) == 0) {
                    if (!(superclip && options.hideSuperClipText))
                        out += Globals::getfromdb(field(child, "text"));
                } else {
                    appendCue(out, child, options, superclip);
                }
                platform::yieldNow();
            }
        }
    }
    // Stripping runs while the markers are still in their provisional brackets, which is why they
    // become square brackets only afterwards.
    if (options.hideBracketedText)
        out = Globals::stripbrackets(out);
    out.replace(kOpen, QStringLiteral("["));
    out.replace(kClose, QStringLiteral("]"));
    return result;
}

} // namespace script
