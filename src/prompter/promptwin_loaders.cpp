// Loading a script from a file or from the newsroom database into a
// prompter buffer: read, recognise the format, convert, render.
#include "app/filetypes.h"
#include "app/globals.h"
#include "app/systemtype.h"
#include "newsroom/scriptrecord.h"
#include "platform/dialogs.h"
#include "platform/filekind.h"
#include "platform/regularfile.h"
#include "platform/systemlog.h"
#include "prompter/promptwin.h"
#include "script/bufferrender.h"
#include "script/plainscript.h"
#include "script/prompttext.h"
#include "script/scriptfile.h"
#include "script/scriptformat.h"
#include "script/textencoding.h"

#include <QFileInfo>

namespace {

QString repeated(const QString& lineEnd, int times) {
    return lineEnd.repeated(times);
}

bool isVudIred() {
    return systemtypes::current() == SystemType::VudIred;
}

} // namespace

bool PromptWin::textfiletowaste(const FolderItem& file) {
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    if (!QFileInfo::exists(file)) {
        platform::systemLog(QStringLiteral("bad filename1"));
        return false;
    }
    acktext.clear();
    logit(QStringLiteral("File Exists ") + QFileInfo(file).absoluteFilePath());
    // A folder or a file we may not read cannot be a script; the buffers
    // stay as they were. Only folders go without a word: a run never plays
    // one on purpose, while every other refusal has a reason to tell.
    if (QFileInfo(file).isDir())
        return false;
    const platform::FileRead read = platform::readRegularFile(file, script::kMaxScriptBytes);
    if (!read.ok) {
        const QString message =
            QStringLiteral("Script \"%1\" was not read: %2.").arg(QFileInfo(file).fileName(), read.problem);
        logit(message);
        platform::Dialogs::instance().messageBox(message);
        return false;
    }
    acktext = script::decodeScriptBytes(read.bytes);
    logit(QStringLiteral("Loaded File ") + QString::number(acktext.size()) + QStringLiteral(" characters"));

    Globals::myinbuffer.clear();
    switch (script::recogniseScriptFormat(FileTypes::TypeOf(file), platform::macCreator(file))) {
    case script::ScriptFormat::Xml:
        replacetags3();
        logit(QStringLiteral("Process ZIR XML script format"));
        break;
    case script::ScriptFormat::Cue:
        replacetags2();
        logit(QStringLiteral("Process new script format"));
        break;
    case script::ScriptFormat::SectionSign:
        replacetags();
        break;
    case script::ScriptFormat::Plain:
        Globals::myinbuffer =
            script::convertPlainScript(acktext, Globals::usenamedivider, script::kPlainDividerDashes);
        break;
    case script::ScriptFormat::OldPlain:
        Globals::myinbuffer =
            script::convertPlainScript(acktext, Globals::usenamedivider, script::kOldFormatDividerDashes);
        logit(QStringLiteral("Insert text of old format script"));
        break;
    case script::ScriptFormat::Rtf:
        break;
    }
    return true;
}

bool PromptWin::superloadfile(const FolderItem& file, int buffer, bool blanklines) {
    if (!textfiletowaste(file))
        return false;
    if (blanklines)
        Globals::myinbuffer.prepend(QString(4, script::CR));
    if (Globals::makeallcaps)
        Globals::myinbuffer = Globals::myinbuffer.toUpper();
    // An empty text (an RTF script without blank lines) still gets a picture
    // of its own, the band with its name over empty space: left as it was,
    // the buffer would put an earlier script on air again.
    if (Globals::myinbuffer.isEmpty())
        return script::renderEmptyIntoBuffer(*this, buffer, QFileInfo(file).fileName());
    return script::renderIntoBuffer(*this, buffer, QFileInfo(file).fileName());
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
    const std::optional<newsroom::ScriptRecord> script = newsroom::fetchScript(*Globals::nrs, scriptId);
    if (!script)
        return false;
    Globals::myinbuffer = script->body;
    if (Globals::myinbuffer.trimmed().isEmpty())
        return false;
    const QString slug = script->slug;

    if (isVudIred()) {
        // The newsroom editor stores typed apostrophes as this sign.
        Globals::myinbuffer.replace(QChar(0x221A), u'\'');
        acktext = Globals::myinbuffer;
        replacetags2();
    } else {
        acktext = Globals::myinbuffer;
        replacetags3();
    }
    if (Globals::makeallcaps)
        Globals::myinbuffer = Globals::myinbuffer.toUpper();
    if (!isVudIred() && Globals::myinbuffer.trimmed().isEmpty())
        return false;
    if (blanklines)
        Globals::myinbuffer.prepend(repeated(script::platformLineEnd(), 4));
    return script::renderIntoBuffer(*this, buffer, slug);
}
