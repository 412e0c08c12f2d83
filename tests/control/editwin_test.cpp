// New scripts, the "Edit Script" gates and the script editor.
#include "controlwin_fixture.h"

#include "app/errors.h"
#include "control/asknamewin.h"
#include "control/editwin.h"
#include "control/scriptedit.h"
#include "filesizelimit.h"
#include "platform/dialogs.h"
#include "platform/filekind.h"
#include "script/textencoding.h"
#include "widgets/fittext.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The refusal that both New and Edit give when the system type is not file based. One test expects
// it twice, once for each button.
const QString kRefused = QStringLiteral("You can only edit standard flat text files currently, sorry");

// Fixture giving each test a temporary folder with a "scripts" sub folder as the current folder.
// It installs scripted dialogs that record messages, and sets a log file, log.txt, in the outer
// folder through ZIR_LOG_FILE.
class ScriptWindowsTest : public ControlwinTest {
protected:
    void SetUp() override {
        ControlwinTest::SetUp();
        ASSERT_TRUE(outer.isValid());
        ASSERT_TRUE(QDir(outer.path()).mkdir(QStringLiteral("scripts")));
        // With the recorder installed, every message lands in dialogs.messages. TearDown installs
        // nullptr again before the base teardown runs.
        platform::Dialogs::install(&dialogs);
        Globals::systemtype = QStringLiteral("Standard");
        Globals::curdir = scripts();
        qputenv("ZIR_LOG_FILE", outer.filePath(QStringLiteral("log.txt")).toLocal8Bit());
    }
    // Both singleton windows are closed, so the next test starts with neither existing. Then the
    // environment variable and the recorder are removed.
    void TearDown() override {
        qunsetenv("ZIR_LOG_FILE");
        zirtest::closeWindow<askNameWin>();
        zirtest::closeWindow<EditWin>();
        platform::Dialogs::install(nullptr);
        ControlwinTest::TearDown();
    }

    QString scripts() const { return outer.filePath(QStringLiteral("scripts")); }
    QString script(const QString& name) const { return scripts() + QLatin1Char('/') + name; }
    // Writes the bytes unchanged. A failed open fails the test, but the ASSERT returns only from
    // this helper.
    static void write(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray bytes(const QString& file) {
        QFile f(file);
        // A file that cannot be opened reads as "<missing>", which none of the expected contents
        // in these tests equals.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Names every file in the outer and scripts folders as "folder/name", leaving out the log.
    // This shows that a refused name wrote nothing, not even one folder up.
    QStringList filesEverywhere() const {
        QStringList all;
        for (const QString& dir : {outer.path(), scripts()})
            for (const QString& name : QDir(dir).entryList(QDir::Files))
                if (name != QLatin1String("log.txt"))
                    all << QDir(dir).dirName() + QLatin1Char('/') + name;
        return all;
    }
    QString log() const { return QString::fromUtf8(bytes(outer.filePath(QStringLiteral("log.txt")))); }

    // Opens the name dialog, types the name and presses OK, then runs deferred deletes so a dialog
    // that closed is really gone. Returns nullptr when it closed, otherwise the dialog still open.
    askNameWin* pressNewScript(const QString& name) {
        win->New_bt_Action();
        askNameWin* dialog = askNameWin::instance();
        dialog->EditField1->setText(name);
        dialog->PushButton1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return askNameWin::exists() ? dialog : nullptr;
    }

    QTemporaryDir outer;
    platform::ScriptedDialogs dialogs;
};

TEST_F(ScriptWindowsTest, NewScriptOffersTheDefaultNameSelected) {
    win->New_bt_Action();
    ASSERT_TRUE(askNameWin::exists());
    askNameWin* dialog = askNameWin::instance();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Name your file"));
    EXPECT_EQ(dialog->myroot, scripts());
    // The default name is offered already selected, so typing replaces it.
    EXPECT_EQ(dialog->EditField1->selectedText(), QStringLiteral("My New Script"));

    // Pressing it again while open brings the same dialog back, reset.
    dialog->EditField1->setText(QStringLiteral("typed"));
    Globals::curdir = outer.path();
    // A second press while the dialog is open reuses the same instance. It resets the field to the
    // selected default and takes the current folder at that moment as its root.
    win->New_bt_Action();
    EXPECT_EQ(askNameWin::instance(), dialog);
    EXPECT_EQ(dialog->myroot, outer.path());
    EXPECT_EQ(dialog->EditField1->selectedText(), QStringLiteral("My New Script"));
}

TEST_F(ScriptWindowsTest, EveryCaptionOfTheDialogAndTheEditorShowsWhole) {
    win->New_bt_Action();
    // No caption in the dialog or the editor is cut off. EditWin::instance() gives an editor even
    // when none was open.
    EXPECT_EQ(clippedCaptions(askNameWin::instance()), QStringList());
    EXPECT_EQ(clippedCaptions(EditWin::instance()), QStringList());
}

TEST_F(ScriptWindowsTest, NewScriptCreatesOneBlankAndOpensTheEditor) {
    EXPECT_EQ(pressNewScript(QStringLiteral("Weather 1")), nullptr) << "the dialog closes";
    // A new script is written as a single blank, not as an empty file.
    EXPECT_EQ(bytes(script(QStringLiteral("Weather 1"))), QByteArray(" "));
    ASSERT_TRUE(EditWin::exists());
    EditWin* editor = EditWin::instance();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Weather 1"));
    EXPECT_EQ(editor->myfile, script(QStringLiteral("Weather 1")));
    EXPECT_EQ(editor->EditField1->toPlainText(), QStringLiteral(" "));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Blank or empty names get a request for a name. A name with a path part, or "..", is refused as a
// failure to create. In every case the dialog stays with the typed text, no file appears anywhere
// and no editor opens.
TEST_F(ScriptWindowsTest, NamesThatAreNoPlainNameWriteNothing) {
    struct Case {
        const char* name;
        const char* message;
    };
    for (const Case& c :
         {Case{"   ", "Please enter a name for the new script"},
          Case{"", "Please enter a name for the new script"},
          Case{"../x", "Error: Cannot create new script."}, Case{"sub/x", "Error: Cannot create new script."},
          Case{"..", "Error: Cannot create new script."}}) {
        SCOPED_TRACE(c.name);
        // Messages are cleared for each case, so each expects exactly its own single message.
        dialogs.messages.clear();
        askNameWin* dialog = pressNewScript(QString::fromLatin1(c.name));
        ASSERT_NE(dialog, nullptr) << "the dialog stays open";
        EXPECT_EQ(dialog->EditField1->text(), QString::fromLatin1(c.name));
        EXPECT_EQ(dialogs.messages, std::vector<QString>{QString::fromLatin1(c.message)});
        EXPECT_EQ(filesEverywhere(), QStringList());
        EXPECT_FALSE(EditWin::exists());
    }
}

TEST_F(ScriptWindowsTest, NewScriptKeepsBlanksAroundTheName) {
    pressNewScript(QStringLiteral(" lead and trail "));
    // Blanks around the name are kept in the file name. Only an all-blank name counts as empty.
    EXPECT_EQ(bytes(script(QStringLiteral(" lead and trail "))), QByteArray(" "));
}

TEST_F(ScriptWindowsTest, ReturnInTheNameFieldIsOk) {
    win->New_bt_Action();
    askNameWin::instance()->EditField1->setText(QStringLiteral("Typed"));
    // Return in the name field acts as OK: the dialog closes and the blank script is written.
    QTest::keyClick(askNameWin::instance()->EditField1, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(askNameWin::exists());
    EXPECT_EQ(bytes(script(QStringLiteral("Typed"))), QByteArray(" "));
}

// Naming an existing file opens it with its content kept; the blank is not written over it.
TEST_F(ScriptWindowsTest, NewScriptOfAnExistingNameOpensItUnchanged) {
    write(script(QStringLiteral("News")), "already written");
    pressNewScript(QStringLiteral("News"));
    EXPECT_EQ(bytes(script(QStringLiteral("News"))), QByteArray("already written"));
    ASSERT_TRUE(EditWin::exists());
    EXPECT_EQ(EditWin::instance()->EditField1->toPlainText(), QStringLiteral("already written"));
}

TEST_F(ScriptWindowsTest, NewScriptWithoutAFolderReportsAFailure) {
    win->New_bt_Action();
    askNameWin::instance()->myroot.clear();
    // With no root folder, makenew throws NilObjectException and the dialog remains open.
    EXPECT_THROW(askNameWin::instance()->makenew(), NilObjectException);
    EXPECT_TRUE(askNameWin::exists());
}

TEST_F(ScriptWindowsTest, EditorOkWritesExactlyTheTextAndCancelNothing) {
    const QString file = script(QStringLiteral("Story"));
    write(file, "old text\n");
    EditWin* editor = EditWin::instance();
    editor->show();
    editor->loadscript(file);
    EXPECT_EQ(editor->EditField1->toPlainText(), QStringLiteral("old text\n"));

    editor->EditField1->setPlainText(QStringLiteral("changed"));
    // PushButton2 closes the editor and writes nothing, so the file keeps its old text and line
    // end.
    editor->PushButton2->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditWin::exists());
    EXPECT_EQ(bytes(file), QByteArray("old text\n"));

    editor = EditWin::instance();
    // A fresh editor, made after the old one was deleted, starts with the title "Untitled".
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Untitled"));
    editor->show();
    editor->loadscript(file);
    editor->EditField1->clear();
    editor->EditField1->setFocus();
    editor->EditField1->insertPlainText(QStringLiteral("abc"));
    // PushButton1 writes exactly the field's text, with no line end added, and closes the editor.
    editor->PushButton1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(EditWin::exists());
    EXPECT_EQ(bytes(file), QByteArray("abc"));
}

TEST_F(ScriptWindowsTest, AFailedEditorWriteKeepsTheEditorAndTheOldFile) {
    const QString file = script(QStringLiteral("Story"));
    write(file, "old");
    EditWin* editor = EditWin::instance();
    editor->loadscript(file);
    editor->EditField1->setPlainText(QStringLiteral("new"));
    // Points the editor at a path inside a folder that does not exist. writescript throws
    // RuntimeException, the editor stays with the new text, and the real file keeps "old".
    editor->myfile = script(QStringLiteral("gone/Story"));
    EXPECT_THROW(editor->writescript(), RuntimeException);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(EditWin::exists());
    EXPECT_EQ(EditWin::instance()->EditField1->toPlainText(), QStringLiteral("new"));
    EXPECT_EQ(bytes(file), QByteArray("old"));
}

TEST_F(ScriptWindowsTest, AWriteThatFailsHalfWayLeavesTheOldScriptWhole) {
    const QString file = script(QStringLiteral("Story"));
    write(file, "old");
    EditWin* editor = EditWin::instance();
    editor->loadscript(file);
    editor->EditField1->setPlainText(QString(4096, QLatin1Char('x')));
    {
        // While limit is in scope, the 4096-character write fails partway. The old file is still
        // whole and no other file is left beside it.
        FileSizeLimit limit(16);
        EXPECT_THROW(editor->writescript(), RuntimeException);
    }
    EXPECT_EQ(bytes(file), QByteArray("old"));
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files), QStringList{QStringLiteral("Story")});
}

TEST_F(ScriptWindowsTest, LoadingNothingOrAMissingFileChangesNothing) {
    EditWin* editor = EditWin::instance();
    editor->EditField1->setPlainText(QStringLiteral("kept"));
    // An empty path and a missing file both leave the text, myfile and the "Untitled" title as
    // they were.
    editor->loadscript(QString());
    editor->loadscript(script(QStringLiteral("missing")));
    EXPECT_EQ(editor->EditField1->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(editor->myfile, QString());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Untitled"));
}

TEST_F(ScriptWindowsTest, OnlyFileBasedSystemTypesCreateOrEdit) {
    // The three non-file types refuse both buttons, and neither window opens.
    for (const char* type : {"Database", "VUD Ired", "ZIR NCS"}) {
        SCOPED_TRACE(type);
        Globals::systemtype = QString::fromLatin1(type);
        dialogs.messages.clear();
        win->New_bt_Action();
        win->Edit_bt_Action();
        EXPECT_EQ(dialogs.messages, (std::vector<QString>{kRefused, kRefused}));
        EXPECT_FALSE(askNameWin::exists());
        EXPECT_FALSE(EditWin::exists());
    }
    // "STANDARD" and "folder" both count as file based, so the check ignores case.
    for (const char* type : {"STANDARD", "folder"})
        EXPECT_TRUE(isFileBasedSystemType(QString::fromLatin1(type))) << type;
}

TEST_F(ScriptWindowsTest, EditBeforeAnyListHadTheFocusReportsAFailure) {
    // Edit before either list ever had the focus throws NilObjectException.
    EXPECT_THROW(win->Edit_bt_Action(), NilObjectException);
}

// A rundown row names its file by joining column 2 (folder) and column 1 (name) as they stand. A
// source row joins the current folder, '/', and the name.
TEST_F(ScriptWindowsTest, TheSelectedRowNamesTheFileToEdit) {
    win->rundownlist->AddRow({"", "Elsewhere", "/other/folder/"});
    win->rundownlist->AddRow({"X", "../escape", "/other/folder/"});
    win->rundownlist->AddRow({"", "q.txt", ""});
    win->dirlist->AddRow({"Local"});
    win->dirlist->AddRow({"../up"});

    struct Case {
        const char* focus;
        int row;
        QString path;
        bool usable;
    };
    // Names that step up with "..", and a rundown row with no folder, give a path marked not
    // usable. The paths in these cases are still returned as built.
    const Case cases[] = {
        {"rundown", 0, "/other/folder/Elsewhere", true},
        {"rundown", 1, "/other/folder/../escape", false},
        {"rundown", 2, "q.txt", false},
        {"directory", 0, script("Local"), true},
        {"directory", 1, script("../up"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + std::to_string(c.row));
        ListBox* list = QLatin1String(c.focus) == QLatin1String("rundown") ? win->rundownlist : win->dirlist;
        list->setListIndex(c.row);
        const EditTarget target =
            scriptToEdit(QString::fromLatin1(c.focus), *win->rundownlist, *win->dirlist, Globals::curdir);
        EXPECT_EQ(target.path, c.path);
        EXPECT_EQ(target.usable, c.usable);
    }
    // With no source row chosen, reading the selected row throws OutOfBoundsException.
    win->dirlist->setListIndex(-1);
    EXPECT_THROW(scriptToEdit(QStringLiteral("directory"), *win->rundownlist, *win->dirlist, Globals::curdir),
                 OutOfBoundsException);
}

TEST_F(ScriptWindowsTest, TheMacTypeDecidesWhetherTheEditorOpens) {
    const QString probe = script(QStringLiteral("probe"));
    write(probe, "");
    // A probe file tells whether this file system keeps Mac types; if not, the test is skipped.
    if (!platform::setMacType(probe, QStringLiteral("TEXT")))
        GTEST_SKIP() << "this file system keeps no Mac types";

    struct Case {
        const char* type;
        bool opens;
        const char* logged;
    };
    // No type, "TEXT" and "utxt" open the editor. "vids" is refused silently. "RTF " is refused
    // with a logged line and a message ending in the type, '-', and the path.
    for (const Case& c :
         {Case{"", true, nullptr}, Case{"TEXT", true, nullptr}, Case{"utxt", true, nullptr},
          Case{"vids", false, nullptr}, Case{"RTF ", false, "ZIR Prompter: File Type=ASC82"}}) {
        SCOPED_TRACE(c.type);
        const QString file = script(QStringLiteral("typed"));
        write(file, "body");
        // The empty case sets no type, so the file keeps none.
        if (*c.type) {
            ASSERT_TRUE(platform::setMacType(file, QString::fromLatin1(c.type)));
        }
        dialogs.messages.clear();
        openForEditing(file);
        EXPECT_EQ(EditWin::exists(), c.opens);
        if (c.logged) {
            EXPECT_TRUE(log().contains(QLatin1String(c.logged)));
            EXPECT_EQ(
                dialogs.messages,
                std::vector<QString>{QStringLiteral("ZIR Prompter is only capable of editing plain text "
                                                    "files... If this is a plain text file please add a "
                                                    "'.txt' extension and try again .") +
                                     QString::fromLatin1(c.type) + QLatin1Char('-') + file});
        } else {
            EXPECT_TRUE(dialogs.messages.empty());
        }
        zirtest::closeWindow<EditWin>();
        // Removing the file gives every case a new file, so no type set by an earlier case
        // remains.
        QFile::remove(file);
    }
}

// Opening a script and pressing OK without an edit leaves it byte for byte
// as it was, whatever its encoding and line ends; the text shown is what the
// loader puts on air.
TEST_F(ScriptWindowsTest, OkWithoutAnEditLeavesEveryEncodingByteForByte) {
    // Each case pairs the bytes on disk with the text the editor should show for them.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    const Case cases[] = {
        {"mac roman, CR", QByteArray("Caf\x8E cr\x8Fme\r\xD2quoted\xD3\xCAnbsp\r"),
         QString::fromUtf8("Café crème\n“quoted”\u00A0nbsp\n")},
        // Latin-1 bytes are no UTF-8, so they read as Mac Roman, as on air.
        {"latin-1, LF", QByteArray("Caf\xE9 cr\xE8me\nend"), script::fromMacRoman("Caf\xE9 cr\xE8me\nend")},
        {"utf-8, CR LF", QString::fromUtf8("Café crème\r\n√ € 日本\r\n").toUtf8(),
         QString::fromUtf8("Café crème\n√ € 日本\n")},
        {"utf-8 with a mark", QByteArray("\xEF\xBB\xBF") + QString::fromUtf8("Grüße\u2028x").toUtf8(),
         QString::fromUtf8("Grüße\u2028x")},
        {"new script", QByteArray(" "), QStringLiteral(" ")},
        {"empty", QByteArray(), QString()},
    };
    // For every encoding, OK without an edit writes back the original bytes. This includes the
    // byte order mark, CR and CR LF line ends, the one-blank new script and the empty file. No
    // message is given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = script(QString::fromLatin1(c.name));
        write(file, c.bytes);
        dialogs.messages.clear();
        EditWin* editor = EditWin::instance();
        editor->show();
        editor->loadscript(file);
        // The text area's plain text shows no-break spaces and line
        // separators as blanks and line ends.
        EXPECT_EQ(editor->EditField1->toPlainText(), QString(c.shown)
                                                         .replace(QChar(0x00A0), QLatin1Char(' '))
                                                         .replace(QChar(0x2028), QLatin1Char('\n')));
        // Each of these loads is editable, with OK enabled.
        EXPECT_FALSE(editor->readOnly());
        EXPECT_TRUE(editor->PushButton1->isEnabled());
        editor->PushButton1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditWin::exists());
        EXPECT_EQ(bytes(file), c.bytes);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(ScriptWindowsTest, EditsAreWrittenInTheFilesEncodingAndLineEnd) {
    const QString file = script(QStringLiteral("Mac"));
    write(file, QByteArray("Caf\x8E\rcr\x8Fme"));
    EditWin* editor = EditWin::instance();
    editor->show();
    editor->loadscript(file);
    // Text typed at the end with "\n" is written with the file's CR line end and in Mac Roman,
    // like the rest of the file.
    editor->EditField1->moveCursor(QTextCursor::End);
    editor->EditField1->insertPlainText(QString::fromUtf8("\nà bientôt"));
    editor->PushButton1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bytes(file), QByteArray("Caf\x8E\rcr\x8Fme\r\x88 bient\x99t"));

    // A character Mac Roman has no place for is refused; the text stays.
    editor = EditWin::instance();
    editor->show();
    editor->loadscript(file);
    editor->EditField1->moveCursor(QTextCursor::End);
    editor->EditField1->insertPlainText(QString::fromUtf8(" Łódź"));
    editor->PushButton1->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A character outside Mac Roman keeps the editor open with the typed text. The file stays as
    // it was, and there is one message starting "The script was not saved".
    ASSERT_TRUE(EditWin::exists());
    EXPECT_TRUE(editor->EditField1->toPlainText().endsWith(QString::fromUtf8("Łódź")));
    EXPECT_EQ(bytes(file), QByteArray("Caf\x8E\rcr\x8Fme\r\x88 bient\x99t"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("The script was not saved")));
}

// A file the editor cannot give back as it was is shown, never written.
TEST_F(ScriptWindowsTest, AFileTheEditorCannotKeepOpensReadOnly) {
    const QByteArray cases[] = {
        QByteArray("one\rtwo\nthree"),                      // mixed line ends
        QByteArray("one\r\ntwo\rthree"),                    // CR LF with a lone CR
        QString::fromUtf8("para\u2029graph").toUtf8(),      // a paragraph mark
        QByteArray("Caf\xC3\xA9 et ") + QByteArray("\xFF"), // no UTF-8: Mac Roman, kept
    };
    for (const QByteArray& original : cases) {
        SCOPED_TRACE(original.toHex().toStdString());
        const QString file = script(QStringLiteral("Odd"));
        write(file, original);
        dialogs.messages.clear();
        EditWin* editor = EditWin::instance();
        editor->show();
        editor->loadscript(file);
        // Only the case ending in 0xFF can be kept: it is no UTF-8, so it reads as Mac Roman. The
        // other three open read-only, with OK disabled and one message mentioning "read-only".
        const bool keepable = original.endsWith("\xFF");
        EXPECT_EQ(editor->readOnly(), !keepable);
        EXPECT_EQ(editor->EditField1->isReadOnly(), !keepable);
        EXPECT_EQ(editor->PushButton1->isEnabled(), keepable);
        EXPECT_EQ(dialogs.messages.size(), keepable ? 0u : 1u);
        if (!keepable && !dialogs.messages.empty()) {
            EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("read-only")));
        }
        // The next script opened in the same editor is editable again.
        write(script(QStringLiteral("Plain")), "plain");
        // Loading a plain file into the same editor clears the read-only state and enables OK
        // again.
        editor->loadscript(script(QStringLiteral("Plain")));
        EXPECT_FALSE(editor->readOnly());
        EXPECT_FALSE(editor->EditField1->isReadOnly());
        EXPECT_TRUE(editor->PushButton1->isEnabled());

        editor->loadscript(file);
        editor->EditField1->setPlainText(QStringLiteral("typed over"));
        // writescript on a read-only load still closes the editor but leaves the original bytes. A
        // keepable file gets "typed over".
        editor->writescript();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditWin::exists());
        EXPECT_EQ(bytes(file), keepable ? QByteArray("typed over") : original);
    }
}

// A script that cannot be read leaves the editor on the script it had, and
// OK then saves that script's edits, never the unreadable file.
TEST_F(ScriptWindowsTest, AnUnreadableScriptLeavesTheEditorOnItsScript) {
    const QString huge = script(QStringLiteral("Huge"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 33 MiB, sparse, counts as a script too large to read.
        ASSERT_TRUE(f.resize(qint64(33) << 20)); // sparse: costs no disk
    }
    const QString fifo = script(QStringLiteral("Pipe"));
    // A named pipe, a folder and the large file are always unreadable. The locked file is added
    // only when not running as root.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = script(QStringLiteral("Folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    std::vector<QString> unreadable = {huge, fifo, folder};
    const QString locked = script(QStringLiteral("Locked"));
    write(locked, "secret");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (::geteuid() != 0) // root reads it all the same
        unreadable.push_back(locked);

    const QString first = script(QStringLiteral("First"));
    // Each case first opens "First" and types an unsaved edit, then tries to open the bad file
    // into the same editor.
    for (const QString& bad : unreadable) {
        SCOPED_TRACE(bad.toStdString());
        write(first, "first text");
        dialogs.messages.clear();
        EditWin* editor = EditWin::instance();
        editor->show();
        editor->loadscript(first);
        editor->EditField1->moveCursor(QTextCursor::End);
        editor->EditField1->insertPlainText(QStringLiteral(" edited"));

        // The failed open leaves myfile, the title and the unsaved text on "First". It gives one
        // message beginning with the bad file's name and "was not opened: ".
        openForEditing(bad);
        ASSERT_TRUE(EditWin::exists());
        EXPECT_EQ(editor->myfile, first);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("First"));
        EXPECT_EQ(editor->EditField1->toPlainText(), QStringLiteral("first text edited"));
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Script \"") + QFileInfo(bad).fileName() +
                                                   QStringLiteral("\" was not opened: ")))
            << dialogs.messages[0].toStdString();

        // OK then saves First's edits. The large and locked files keep their size and content.
        editor->PushButton1->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(bytes(first), QByteArray("first text edited"));
        EXPECT_EQ(QFileInfo(huge).size(), qint64(33) << 20);
        EXPECT_EQ(bytes(locked), QByteArray("secret"));

        // An editor that had no script yet closes instead of standing empty.
        dialogs.messages.clear();
        // OK closed the editor, so this open starts with none. The editor is made, fails to load
        // and is closed again, leaving one message.
        openForEditing(bad);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(EditWin::exists());
        EXPECT_EQ(dialogs.messages.size(), 1u);
    }
}

} // namespace
