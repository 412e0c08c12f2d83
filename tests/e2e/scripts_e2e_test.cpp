// Scripts as the operator makes and mends them in the real program: the
// script editor opened from the source list, and scripts sent by way of the
// clipboard.
#include "e2efixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>

namespace {

// Places in the control window, counted from its top-left corner (the menu
// bar included), as the form lays them out.
const QPoint kSourceRow[] = {{450, 256}, {450, 286}, {450, 316}};
const QPoint kEditScript{288, 409};
// The editor's OK, from the editor window's top-left corner.
const QPoint kEditorOk{424, 400};

class Scripts : public E2ETest {
protected:
    void start() {
        writePrefs({{"Folder Mode Root", scriptFolder()}, {"Warn On Startup", "false"}});
        startBesidePrompter(control);
    }
    QByteArray bytes(const QString& name) const {
        QFile f(QDir(scriptFolder()).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // "Edit Script" on a row of the source list; the editor's window.
    QString editRow(int row, const QString& title) {
        click(control, kSourceRow[row].x(), kSourceRow[row].y());
        pause(300);
        click(control, kEditScript.x(), kEditScript.y());
        return window(title);
    }
    // Puts text on the display's clipboard, as another program would.
    bool setClipboard(const QByteArray& text) {
        const QString file = QDir(m_dir.path()).filePath("clip.txt");
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(text);
        f.close();
        // xclip stays behind to serve the clipboard until someone else owns it.
        return runOnDisplay("sh", {"-c", "xclip -selection clipboard -i '" + file + "' >/dev/null 2>&1"}) ==
               0;
    }
    // Sends the "script from the clipboard" event to the running program.
    int sendClipboardEvent() {
        QProcess client;
        client.setProcessEnvironment(m_program.processEnvironment());
        client.start(ZIR_PROGRAM, {"--send-event", "misc", "fmps"});
        if (!client.waitForFinished(15000))
            return -1;
        return client.exitCode();
    }
    bool waitForFile(const QString& name, const QByteArray& want) const {
        QDeadlineTimer deadline(10000);
        while (bytes(name) != want && !deadline.hasExpired())
            pause(50);
        return bytes(name) == want;
    }
    void quit() {
        key(control, "ctrl+q");
        EXPECT_EQ(waitForExit(20000), 0);
    }

    QString control;
};

// A Mac Roman script with CR line ends, opened in the editor and OKed
// without an edit, is the same file byte for byte; an edit is written in Mac
// Roman with CR line ends.
TEST_F(Scripts, TheEditorKeepsAMacRomanScriptByteForByte) {
    const QByteArray macRoman("Caf\x8E cr\x8Fme\r\xD2"
                              "Bonsoir\xD3, \xC8 bient\x99t.\r");
    writeScript("cafe.txt", macRoman);
    start();
    ASSERT_TRUE(waitForSourceRows(control, 1));
    QString editor = editRow(0, "cafe.txt");
    ASSERT_FALSE(editor.isEmpty()) << logLines().join('\n').toStdString();
    pause(500);
    keepShot(screenshot().copy(geometry(editor)), "editor-mac-roman");
    click(editor, kEditorOk.x(), kEditorOk.y());
    QDeadlineTimer deadline(10000);
    while (!xdotool({"search", "--onlyvisible", "--name", "^cafe.txt$"}).isEmpty() && !deadline.hasExpired())
        pause(50);
    EXPECT_EQ(bytes("cafe.txt"), macRoman) << "OK without an edit changed the script";

    editor = editRow(0, "cafe.txt");
    ASSERT_FALSE(editor.isEmpty());
    focus(editor);
    xdotool({"key", "ctrl+End"});
    xdotool({"type", "--delay", "20", "Fin"});
    // A keycode of its own for the é, so xdotool need not map one for the
    // key press and take it back again, a race a slow program can lose.
    runOnDisplay(QStringLiteral("xmodmap"), {"-e", "keycode 254 = eacute"});
    pause(300);
    xdotool({"key", "eacute"});
    pause(300);
    click(editor, kEditorOk.x(), kEditorOk.y());
    EXPECT_TRUE(waitForFile("cafe.txt", macRoman + "Fin\x8E")) << bytes("cafe.txt").toHex().toStdString();
    for (const QString& line : logLines())
        EXPECT_FALSE(line.contains("Dialog:")) << line.toStdString();
    quit();
}

// A script the editor cannot read (here a FIFO) leaves the editor on the
// script it had: OK then saves that script's edit, and nothing else.
TEST_F(Scripts, AnUnreadableScriptLeavesTheEditorOnItsScript) {
    writeScript("a.txt", "First script.");
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(scriptFolder()).filePath("b.txt")).constData(), 0600), 0);
    start();
    ASSERT_TRUE(waitForSourceRows(control, 2));
    const QString editor = editRow(0, "a.txt");
    ASSERT_FALSE(editor.isEmpty());
    focus(editor);
    xdotool({"key", "ctrl+End"});
    xdotool({"type", "--delay", "20", " Edited."});
    pause(300);

    focus(control);
    click(control, kSourceRow[1].x(), kSourceRow[1].y());
    pause(300);
    click(control, kEditScript.x(), kEditScript.y());
    ASSERT_TRUE(waitForLog("Dialog: Script \"b.txt\" was not opened: it is not a regular file."))
        << logLines().join('\n').toStdString();
    pause(300);
    EXPECT_FALSE(window("a.txt", 2000).isEmpty()) << "the editor left its script";
    EXPECT_TRUE(window("b.txt", 500).isEmpty());
    keepShot(screenshot(), "editor-after-fifo");

    click(editor, kEditorOk.x(), kEditorOk.y());
    EXPECT_TRUE(waitForFile("a.txt", "First script. Edited."));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(QDir(scriptFolder()).filePath("b.txt")).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced";
    quit();
}

// Scripts sent by way of the clipboard: the first line names the script,
// whatever line end it has; the source list then shows it.
TEST_F(Scripts, ClipboardScriptsTakeAnyLineEnd) {
    if (QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_FAIL() << "xclip missing: tools/setup installs it";
    start();
    struct Case {
        QByteArray clip;
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {
        {"Weather\nSunny all day.\nWarm.\n", "Weather", "Sunny all day.\nWarm.\n"},
        {"Sport\r\nA late goal.\r\n", "Sport", "A late goal.\r\n"},
        {"Traffic\rRoads are clear.", "Traffic", "Roads are clear."},
    };
    int listed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(setClipboard(c.clip));
        EXPECT_EQ(sendClipboardEvent(), 0);
        EXPECT_TRUE(waitForFile(c.name, c.body)) << bytes(c.name).toStdString();
        EXPECT_TRUE(waitForSourceRows(control, ++listed)) << "the source list did not show the script";
    }
    keepShot(screenshot().copy(geometry(control)), "clipboard-scripts");
    EXPECT_EQ(logCount("Dialog: Error saving script file "), 0);

    ASSERT_TRUE(setClipboard("no line end at all"));
    EXPECT_EQ(sendClipboardEvent(), 0);
    EXPECT_TRUE(waitForLog("Dialog: Error saving script file "));
    EXPECT_EQ(scriptFiles(), 3);
    quit();
}

} // namespace
