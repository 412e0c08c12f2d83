// Scripts that another program hands over through the clipboard.
#include "controlwin_fixture.h"

#include "app/app.h"
#include "app/errors.h"
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The only message expected on any failure to save; nothing is appended to it.
const QString kFailed = QStringLiteral("Error saving script file ");

class ClipScriptTest : public ControlwinTest {
protected:
    void SetUp() override {
        ControlwinTest::SetUp();
        ASSERT_TRUE(outer.isValid());
        ASSERT_TRUE(QDir(outer.path()).mkdir(QStringLiteral("scripts")));
        platform::Dialogs::install(&dialogs);
        // curdir is a subfolder of the outer folder, so a name that escapes with ../ would land
        // where files() still sees it.
        Globals::systemtype = QStringLiteral("Database");
        Globals::curdir = outer.filePath(QStringLiteral("scripts"));
    }
    void TearDown() override {
        platform::Dialogs::install(nullptr);
        ControlwinTest::TearDown();
    }

    // Every file under the outer folder, with its content.
    QMap<QString, QByteArray> files() const {
        // Keys are relative to the outer folder, so a saved script shows up as scripts/Intro.
        QMap<QString, QByteArray> all;
        // Both levels are listed so a write that escapes curdir by one folder is caught as an
        // unexpected file.
        for (const QString& dir : {outer.path(), Globals::curdir}) {
            for (const QFileInfo& info : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden)) {
                QFile f(info.filePath());
                if (f.open(QIODevice::ReadOnly))
                    all.insert(QDir(outer.path()).relativeFilePath(info.filePath()), f.readAll());
            }
        }
        return all;
    }

    QTemporaryDir outer;
    platform::ScriptedDialogs dialogs;
};

TEST_F(ClipScriptTest, TheFirstLineNamesTheScriptAndTheRestIsItsText) {
    struct Case {
        const char* what;
        QString clipboard;
        QMap<QString, QByteArray> files;
        std::vector<QString> messages;
    };
    // The name ends at the first CR, LF or CR LF; LF followed by CR ends at the LF, so the CR
    // stays in the text. With no line end, an empty name, .. or a separator in the name, nothing
    // is written and the failure shows. An empty clipboard does nothing at all.
    const Case cases[] = {
        {"name and text", "Intro\rGood evening", {{"scripts/Intro", "Good evening"}}, {}},
        // The first line ends as the sending program ends it: CR, LF or CR LF.
        {"LF", "Intro\nGood evening", {{"scripts/Intro", "Good evening"}}, {}},
        {"CR LF", "Intro\r\nGood evening", {{"scripts/Intro", "Good evening"}}, {}},
        {"LF then CR", "Intro\n\rGood evening", {{"scripts/Intro", "\rGood evening"}}, {}},
        {"only the first line end splits", "A b\rone\rtwo", {{"scripts/A b", "one\rtwo"}}, {}},
        {"the text keeps its own line ends", "A b\r\none\r\ntwo\n", {{"scripts/A b", "one\r\ntwo\n"}}, {}},
        {"empty text", "Intro\r", {{"scripts/Intro", ""}}, {}},
        {"empty text after LF", "Intro\n", {{"scripts/Intro", ""}}, {}},
        {"no line end", "Intro Good evening", {}, {kFailed}},
        {"empty name before LF", "\nGood evening", {}, {kFailed}},
        {"name leading out before LF", "../x\nGood evening", {}, {kFailed}},
        {"empty clipboard", "", {}, {}},
        {"empty name", "\rGood evening", {}, {kFailed}},
        {"name leading out", "../x\rGood evening", {}, {kFailed}},
        {"name with a separator", "sub/x\rGood evening", {}, {kFailed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scripts folder is emptied between cases so each expected map lists only that case's
        // file.
        for (const QString& name : QDir(Globals::curdir).entryList(QDir::Files))
            QFile::remove(QDir(Globals::curdir).filePath(name));
        dialogs.messages.clear();
        dialogs.clipboard = c.clipboard;
        win->scriptfromclip();
        EXPECT_EQ(files(), c.files);
        EXPECT_EQ(dialogs.messages, c.messages);
    }
}

TEST_F(ClipScriptTest, AScriptOfTheSameNameIsReplaced) {
    dialogs.clipboard = QStringLiteral("Intro\rfirst version, rather long");
    win->scriptfromclip();
    dialogs.clipboard = QStringLiteral("Intro\rsecond");
    win->scriptfromclip();
    // A save under an existing name rewrites the whole file, so no tail of the longer first text
    // is left behind.
    EXPECT_EQ(files(), (QMap<QString, QByteArray>{{"scripts/Intro", "second"}}));
}

TEST_F(ClipScriptTest, TheApplicationEventSavesTheClipboard) {
    App& app = App::instance();
    // The hook is swapped for a call into the control window and restored before the check, so
    // other tests keep the original.
    const auto saved = app.hooks.scriptfromclip;
    app.hooks.scriptfromclip = [] { Controlwin::instance()->scriptfromclip(); };
    dialogs.clipboard = QStringLiteral("Intro\rGood evening");
    // The misc/fmps event reaches the hook and returns false.
    EXPECT_FALSE(app.Event_HandleAppleEvent(QStringLiteral("misc"), QStringLiteral("fmps")));
    app.hooks.scriptfromclip = saved;
    EXPECT_EQ(files(), (QMap<QString, QByteArray>{{"scripts/Intro", "Good evening"}}));
}

TEST_F(ClipScriptTest, AnUnsetFolderReportsAFailure) {
    Globals::curdir.clear();
    dialogs.clipboard = QStringLiteral("Intro\rGood evening");
    // An empty curdir throws NilObjectException instead of showing the failure message.
    EXPECT_THROW(win->scriptfromclip(), NilObjectException);
}

} // namespace
