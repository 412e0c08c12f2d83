// Loading a script from a file or from the newsroom database into a
// prompter buffer: read, recognise the format, convert, render. A script the
// run made ready ahead of its hand-off is taken as it was prepared.
#include "app/globals.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/scriptrecord.h"
#include "platform/dialogs.h"
#include "platform/systemlog.h"
#include "prompter/bufferrender.h"
#include "prompter/promptwin.h"
#include "script/prompttext.h"
#include "script/scriptload.h"
#include "script/scriptpreparer.h"
#include "script/xmlerrordialog.h"

#include <QFileInfo>

namespace {

// Shows what a load had to say, in the order it arose, and keeps its text.
bool takeLoaded(PromptWin& window, const script::LoadedScript& loaded) {
    for (const script::LoadNote& note : loaded.notes) {
        switch (note.kind) {
        case script::LoadNote::Kind::Log:
            window.logit(note.text);
            break;
        case script::LoadNote::Kind::Message:
            platform::Dialogs::instance().messageBox(note.text);
            break;
        case script::LoadNote::Kind::XmlError:
            script::showXmlErrorDialog(note.xml);
            break;
        }
    }
    if (loaded.setsAcktext)
        window.acktext = loaded.acktext;
    return loaded.ok;
}

} // namespace

script::ScriptRequest PromptWin::scriptRequest(bool database, const QString& key) const {
    script::ScriptRequest request;
    request.source = database ? script::ScriptRequest::Source::Database : script::ScriptRequest::Source::File;
    request.key = key;
    request.options = script::ConvertOptions::current();
    request.style = script::RenderStyle::current();
    request.field = Canvas1->size();
    if (database && Globals::nrs) {
        const MySQLCommunityServer& db = *Globals::nrs;
        request.login = script::DatabaseLogin{db.Host, db.Port, db.UserName, db.Password, db.DatabaseName};
    }
    return request;
}

void PromptWin::prepareScriptFile(const FolderItem& file) {
    m_preparer->prepare(scriptRequest(false, file));
}

void PromptWin::prepareDbScript(const QString& id) {
    if (Globals::nrs && !id.trimmed().isEmpty())
        m_preparer->prepare(scriptRequest(true, id.trimmed()));
}

bool PromptWin::textfiletowaste(const FolderItem& file) {
    const script::LoadedScript loaded = script::loadScriptFile(file, script::ConvertOptions::current());
    if (!takeLoaded(*this, loaded))
        return false;
    Globals::myinbuffer = loaded.prompterText;
    return true;
}

bool PromptWin::superloadfile(const FolderItem& file, int buffer, bool blanklines) {
    std::shared_ptr<script::BandedScript> laidOut;
    if (const auto prepared = blanklines ? nullptr : m_preparer->take(scriptRequest(false, file))) {
        if (!takeLoaded(*this, prepared->loaded))
            return false;
        Globals::myinbuffer = prepared->text;
        laidOut = prepared->layout;
    } else {
        if (!textfiletowaste(file))
            return false;
        if (blanklines)
            Globals::myinbuffer.prepend(QString(4, script::CR));
        if (Globals::makeallcaps)
            Globals::myinbuffer = Globals::myinbuffer.toUpper();
    }
    // An empty text (an RTF script without blank lines) still gets a picture
    // of its own, the band with its name over empty space: left as it was,
    // the buffer would put an earlier script on air again.
    const QString name = QFileInfo(file).fileName();
    if (Globals::myinbuffer.isEmpty())
        return prompter::renderEmptyIntoBuffer(*this, buffer, name, laidOut);
    return prompter::renderIntoBuffer(*this, buffer, name, laidOut);
}

bool PromptWin::superdbfile(const QString& id, int buffer, bool blanklines, const QString& text) {
    Q_UNUSED(text);
    Globals::myinbuffer.clear();
    // Renders nothing: the empty text only logs, and the buffer stays as it was.
    wastetobuffer(buffer, Globals::getname(QStringLiteral("Error Loading Script")));
    const QString scriptId = id.trimmed();
    if (scriptId.isEmpty()) {
        platform::systemLog(QStringLiteral("Error: End of Recordset ") + id);
        return false;
    }
    if (!Globals::nrs)
        return false;

    QString slug;
    script::LoadedScript loaded;
    QString converted;
    std::shared_ptr<script::BandedScript> laidOut;
    if (const auto prepared = blanklines ? nullptr : m_preparer->take(scriptRequest(true, scriptId))) {
        if (!prepared->found)
            return false;
        slug = prepared->slug;
        loaded = prepared->loaded;
        converted = prepared->loaded.ok ? prepared->text : prepared->loaded.prompterText;
        laidOut = prepared->layout;
    } else {
        const std::optional<newsroom::ScriptRecord> record = newsroom::fetchScript(*Globals::nrs, scriptId);
        if (!record)
            return false;
        const script::ConvertOptions options = script::ConvertOptions::current();
        slug = record->slug;
        loaded = script::convertScriptRecord(record->body, options);
        converted = loaded.ok ? script::applyCaps(loaded.prompterText, options) : loaded.prompterText;
    }
    const bool ok = takeLoaded(*this, loaded);
    Globals::myinbuffer = converted;
    if (!ok)
        return false;
    if (blanklines)
        Globals::myinbuffer.prepend(script::platformLineEnd().repeated(4));
    return prompter::renderIntoBuffer(*this, buffer, slug, laidOut);
}
