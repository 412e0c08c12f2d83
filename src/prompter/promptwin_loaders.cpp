// Loading a script from a file or from the newsroom database into a
// prompter buffer: read, recognise the format, convert, render. A script the
// run made ready ahead of its hand-off is taken as it was prepared.
#include "app/globals.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/rundownmodel.h"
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
#include <QPointer>

namespace {

// The main prompter window across a load. The operator may close it while a
// converter yields or a message box is up, and it deletes itself; the load
// then goes on for the window that takes its place, as the scroll thread's
// next step does. Every use goes through here, never through a reference
// kept from before.
class MainWindow {
public:
    explicit MainWindow(PromptWin* window) : m_window(window) {}
    PromptWin& operator*() {
        if (!m_window)
            m_window = PromptWin::instance();
        return *m_window;
    }
    PromptWin* operator->() { return &**this; }

private:
    QPointer<PromptWin> m_window;
};

script::ScriptRequest requestFor(const PromptWin& window, bool database, const QString& key) {
    script::ScriptRequest request;
    request.source = database ? script::ScriptRequest::Source::Database : script::ScriptRequest::Source::File;
    request.key = key;
    request.options = script::ConvertOptions::current();
    request.style = script::RenderStyle::current();
    request.field = window.Canvas1->size();
    if (database && Globals::nrs) {
        const MySQLCommunityServer& db = *Globals::nrs;
        request.login = script::DatabaseLogin{db.Host, db.Port, db.UserName, db.Password, db.DatabaseName};
    }
    return request;
}

// Shows what a load had to say, in the order it arose, and keeps its text.
bool takeLoaded(MainWindow& window, const script::LoadedScript& loaded) {
    for (const script::LoadNote& note : loaded.notes) {
        switch (note.kind) {
        case script::LoadNote::Kind::Log:
            window->logit(note.text);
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
        window->acktext = loaded.acktext;
    return loaded.ok;
}

// The converters yield: nothing of the window is held across the load.
bool loadFileText(MainWindow& window, const FolderItem& file) {
    const script::LoadedScript loaded = script::loadScriptFile(file, script::ConvertOptions::current());
    if (!takeLoaded(window, loaded))
        return false;
    Globals::myinbuffer = loaded.prompterText;
    return true;
}

bool loadFile(MainWindow& window, const FolderItem& file, int buffer, bool blanklines) {
    std::shared_ptr<script::BandedScript> laidOut;
    const auto prepared = blanklines ? nullptr : window->preparer().take(requestFor(*window, false, file));
    if (prepared) {
        if (!takeLoaded(window, prepared->loaded))
            return false;
        Globals::myinbuffer = prepared->text;
        laidOut = prepared->layout;
    } else {
        if (!loadFileText(window, file))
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
        return prompter::renderEmptyIntoBuffer(*window, buffer, name, laidOut);
    return prompter::renderIntoBuffer(*window, buffer, name, laidOut);
}

bool loadDbScript(MainWindow& window, const QString& id, int buffer, bool blanklines) {
    window->dbReadFailure.clear();
    Globals::myinbuffer.clear();
    // Renders nothing: the empty text only logs, and the buffer stays as it was.
    window->wastetobuffer(buffer, Globals::getname(QStringLiteral("Error Loading Script")));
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
    const auto prepared = blanklines ? nullptr : window->preparer().take(requestFor(*window, true, scriptId));
    if (prepared) {
        if (!prepared->found)
            return false;
        slug = prepared->slug;
        loaded = prepared->loaded;
        converted = prepared->loaded.ok ? prepared->text : prepared->loaded.prompterText;
        laidOut = prepared->layout;
    } else {
        // Its own hold on the connection: the failure is read from it after
        // the statement, whatever replaced the program's connection meanwhile.
        const std::shared_ptr<MySQLCommunityServer> db = Globals::nrs;
        const std::optional<newsroom::ScriptRecord> record = newsroom::fetchScript(*db, scriptId);
        if (!record) {
            // A script that is not there is the rundown's business; one the
            // server could not give is the operator's to know about. An id
            // that names no script (a rundown item without one holds 0) has
            // no text to lose, whatever the server answered.
            if (db->Error() && newsroom::namesScript(scriptId))
                window->dbReadFailure =
                    db->ErrorMessage().isEmpty() ? QStringLiteral("no answer") : db->ErrorMessage();
            return false;
        }
        const script::ConvertOptions options = script::ConvertOptions::current();
        slug = record->slug;
        loaded = script::convertScriptRecord(record->body, options);
        converted = loaded.ok ? script::applyCaps(loaded.prompterText, options) : loaded.prompterText;
    }
    const bool ok = takeLoaded(window, loaded);
    Globals::myinbuffer = converted;
    if (!ok)
        return false;
    if (blanklines)
        Globals::myinbuffer.prepend(script::platformLineEnd().repeated(4));
    return prompter::renderIntoBuffer(*window, buffer, slug, laidOut);
}

} // namespace

// The loaders below may outlive this window (it can be closed while they
// yield): each hands over to the functions above and touches nothing of
// its own after.

script::ScriptRequest PromptWin::scriptRequest(bool database, const QString& key) const {
    return requestFor(*this, database, key);
}

void PromptWin::prepareScriptFile(const FolderItem& file) {
    m_preparer->prepare(scriptRequest(false, file));
}

void PromptWin::prepareDbScript(const QString& id) {
    if (Globals::nrs && !id.trimmed().isEmpty())
        m_preparer->prepare(scriptRequest(true, id.trimmed()));
}

bool PromptWin::textfiletowaste(const FolderItem& file) {
    MainWindow window(this);
    return loadFileText(window, file);
}

bool PromptWin::superloadfile(const FolderItem& file, int buffer, bool blanklines) {
    MainWindow window(this);
    return loadFile(window, file, buffer, blanklines);
}

bool PromptWin::superdbfile(const QString& id, int buffer, bool blanklines, const QString& text) {
    Q_UNUSED(text);
    MainWindow window(this);
    return loadDbScript(window, id, buffer, blanklines);
}
