/*
 * Reads a script file or a database body and converts it to prompter text for the format found,
 * recording each log line, message box and XML error as a note in order instead of showing it.
 * ConvertOptions::current takes a snapshot of the global preferences, with dictionary copies, so
 * that a worker can convert later. operator== compares the dictionaries by contents, so two
 * snapshots of the same settings match. applyCaps is a separate last step, left to the caller.
 */
#include "script/scriptload.h"

#include "app/filetypes.h"
#include "app/globals.h"
#include "app/systemtype.h"
#include "platform/filekind.h"
#include "platform/regularfile.h"
#include "script/cuescript.h"
#include "script/plainscript.h"
#include "script/scriptfile.h"
#include "script/scriptformat.h"
#include "script/sectionsignscript.h"
#include "script/textencoding.h"

#include <QFileInfo>

namespace script {
namespace {

// A null dictionary becomes an empty one, so the copy always points to a Dictionary.
std::shared_ptr<Dictionary> copyOf(const std::shared_ptr<Dictionary>& dictionary) {
    return std::make_shared<Dictionary>(dictionary ? *dictionary : Dictionary());
}

// Two nulls are equal, a null and a non-null are not, and two set pointers compare what they point
// to.
template <class D> bool sameContents(const std::shared_ptr<D>& a, const std::shared_ptr<D>& b) {
    if (!a || !b)
        return a == b;
    return *a == *b;
}

void log(LoadedScript& out, const QString& text) {
    out.notes.push_back(LoadNote{LoadNote::Kind::Log, text, {}});
}

// The XML converter's result, its parse error (if any) noted where the
// dialog would come up.
QString convertXml(LoadedScript& out, const QString& text, const ConvertOptions& options) {
    // The converted text is returned even when there is an error; the error goes in as an XmlError
    // note with empty text.
    XmlScriptResult r = convertXmlScript(text, options.xml);
    if (r.error)
        out.notes.push_back(LoadNote{LoadNote::Kind::XmlError, QString(), *r.error});
    return std::move(r.prompterText);
}

} // namespace

ConvertOptions ConvertOptions::current() {
    ConvertOptions o;
    o.vudIred = systemtypes::current() == SystemType::VudIred;
    o.removeCrs = Globals::removecrs;
    o.nameDivider = Globals::usenamedivider;
    o.allCaps = Globals::makeallcaps;
    o.xml.hideSuperClipText = Globals::hidesctext;
    o.xml.hideBracketedText = Globals::hidebracketedtext;
    o.xml.anchorNameOnly = Globals::anchornameonly;
    o.xml.useAnchorNamesFromRoles = Globals::useanchornamesfromroles;
    // Copies: the rundown and the database refill theirs in place.
    o.xml.roles = Globals::rolesdic ? copyOf(Globals::rolesdic) : nullptr;
    o.xml.names = copyOf(Globals::zirdictionary);
    return o;
}

bool ConvertOptions::operator==(const ConvertOptions& other) const {
    return vudIred == other.vudIred && removeCrs == other.removeCrs && nameDivider == other.nameDivider &&
           allCaps == other.allCaps && xml.hideSuperClipText == other.xml.hideSuperClipText &&
           xml.hideBracketedText == other.xml.hideBracketedText &&
           xml.anchorNameOnly == other.xml.anchorNameOnly &&
           xml.useAnchorNamesFromRoles == other.xml.useAnchorNamesFromRoles &&
           sameContents(xml.roles, other.xml.roles) && sameContents(xml.names, other.xml.names);
}

LoadedScript loadScriptFile(const QString& path, const ConvertOptions& options) {
    LoadedScript out;
    // An empty or missing path returns a default result: not ok, no notes, and acktext left unset.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return out;
    const QFileInfo info(path);
    out.setsAcktext = true; // the earlier script's text is gone from here on
    log(out, QStringLiteral("File Exists ") + info.absoluteFilePath());
    // A folder or a file we may not read cannot be a script. Only folders go
    // without a word: a run never plays one on purpose, while every other
    // refusal has a reason to tell.
    if (info.isDir())
        return out;
    const platform::FileRead read = platform::readRegularFile(path, kMaxScriptBytes);
    if (!read.ok) {
        const QString message =
            QStringLiteral("Script \"%1\" was not read: %2.").arg(info.fileName(), read.problem);
        // A failed read gives both a log line and a message box with the same text, and ok stays
        // false.
        log(out, message);
        out.notes.push_back(LoadNote{LoadNote::Kind::Message, message, {}});
        return out;
    }
    out.ok = true;
    out.acktext = decodeScriptBytes(read.bytes);
    log(out,
        QStringLiteral("Loaded File ") + QString::number(out.acktext.size()) + QStringLiteral(" characters"));

    switch (recogniseScriptFormat(FileTypes::TypeOf(path), platform::macCreator(path))) {
    case ScriptFormat::Xml:
        out.prompterText = convertXml(out, out.acktext, options);
        log(out, QStringLiteral("Process ZIR XML script format"));
        break;
    case ScriptFormat::Cue:
        out.prompterText = convertCueScript(out.acktext, options.removeCrs, options.nameDivider);
        log(out, QStringLiteral("Process new script format"));
        break;
    // The section-sign converter replaces acktext with the script part it found and writes no log
    // line.
    case ScriptFormat::SectionSign: {
        SectionSignResult r = convertSectionSignScript(out.acktext);
        out.acktext = std::move(r.scriptPart);
        out.prompterText = std::move(r.prompterText);
        break;
    }
    case ScriptFormat::Plain:
        out.prompterText = convertPlainScript(out.acktext, options.nameDivider, kPlainDividerDashes);
        break;
    case ScriptFormat::OldPlain:
        out.prompterText = convertPlainScript(out.acktext, options.nameDivider, kOldFormatDividerDashes);
        log(out, QStringLiteral("Insert text of old format script"));
        break;
    // RTF counts as read: ok is true and prompterText stays empty.
    case ScriptFormat::Rtf:
        break;
    }
    return out;
}

LoadedScript convertScriptRecord(const QString& body, const ConvertOptions& options) {
    LoadedScript out;
    // The body is the prompter text until it is converted, so a blank body comes back unchanged,
    // not ok and without setsAcktext.
    out.prompterText = body;
    if (body.trimmed().isEmpty())
        return out;
    out.setsAcktext = true;
    // On that system the sign is swapped before conversion and ok is always true; for XML, ok
    // needs output that is not blank.
    if (options.vudIred) {
        // The newsroom editor stores typed apostrophes as this sign.
        out.acktext = body;
        out.acktext.replace(QChar(0x221A), u'\'');
        out.prompterText = convertCueScript(out.acktext, options.removeCrs, options.nameDivider);
        out.ok = true;
    } else {
        out.acktext = body;
        out.prompterText = convertXml(out, out.acktext, options);
        out.ok = !out.prompterText.trimmed().isEmpty();
    }
    return out;
}

QString applyCaps(const QString& text, const ConvertOptions& options) {
    return options.allCaps ? text.toUpper() : text;
}

} // namespace script
