// The real program against bad files and the end of a run: it must neither
// crash nor hang, and never stay behind without a window.
#include "e2efixture.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace {

class Robustness : public E2ETest {
protected:
    void writeRunPrefs() {
        writePrefs({{"Folder Mode Root", scriptFolder()},
                    {"Warn On Startup", "false"},
                    {"Usenamedividers", "true"}});
    }

    QString controlWindow() { return window("ZIRPrompter Control v[0-9.]*"); }

    QString output() { return QString::fromLocal8Bit(m_program.readAll()); }
};

// Quitting right after a run lets the prompter pictures go while the
// program's static state is torn down; that must end cleanly every time.
TEST_F(Robustness, QuitAfterARunEndsCleanlyEveryTime) {
    QByteArray words;
    for (int i = 0; i < 30; ++i)
        words += "Words enough for a picture taller than the field.\n";
    writeScript("a.txt", words);
    writeScript("b.txt", words);
    writeScript("c.txt", "Short.");
    writeRunPrefs();
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(launch());
        const QString control = controlWindow();
        ASSERT_FALSE(control.isEmpty());
        ASSERT_TRUE(waitForSourceRows(control, scriptFiles()));
        key(control, "ctrl+t");
        key(control, "ctrl+p");
        ASSERT_TRUE(waitForLog("Starting Thread Run", 2 * round - 1));
        key(control, "ctrl+p");
        ASSERT_TRUE(waitForLog("Starting Thread Run", 2 * round));
        key(control, "ctrl+q");
        EXPECT_EQ(waitForExit(20000), 0) << output().toStdString();
    }
}

// A preferences file that cannot be read ends the start with the reason in
// the log, and the next start is not turned away by a lock left behind.
TEST_F(Robustness, UnreadablePreferencesEndTheStartAndLeaveNoLock) {
    const QString prefs = QDir(m_dir.path()).filePath("config/ZIRPrompter.ini");
    ASSERT_TRUE(QDir().mkpath(prefs));
    ASSERT_TRUE(launch());
    EXPECT_EQ(waitForExit(20000), 1);
    EXPECT_EQ(logCount("Start-up failed: cannot read the preferences file " + prefs + ": it is a folder"), 1);
    EXPECT_EQ(logCount("ZIR Prompter: No window was placed; quitting"), 1);

    ASSERT_TRUE(QDir(prefs).removeRecursively());
    ASSERT_TRUE(launch());
    EXPECT_FALSE(controlWindow().isEmpty());
    EXPECT_EQ(logCount("ZIR Prompter: Check Passed"), 2);
    EXPECT_EQ(logCount("ZIR Prompter: Check Failed"), 0);
}

// A FIFO among the scripts is listed, but its turn only brings a message:
// the program stays responsive and the run goes on to its end.
TEST_F(Robustness, AFifoInTheScriptFolderIsRefusedAndTheRunGoesOn) {
    writeScript("a.txt", "The first script.");
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(scriptFolder()).filePath("x.txt")).constData(), 0600), 0);
    writePrefs({{"Folder Mode Root", scriptFolder()},
                {"Warn On Startup", "false"},
                {"My Speed Moves", "0,1,1,1,1,2,3,4,5,10,10"},
                {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"}});
    // The folder is listed in name order, and this last file is logged as no
    // script: once it is, both scripts are in the source list.
    writeScript("zz.bin", "not a script");
    ASSERT_TRUE(launch());
    const QString control = controlWindow();
    ASSERT_FALSE(control.isEmpty());
    ASSERT_TRUE(waitForLog("ZIR Prompter: Not a script file, text/plain "));
    key(control, "ctrl+t");
    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    key(window("ZIR Prompt"), "9");
    EXPECT_TRUE(waitForLog("Dialog: Script \"x.txt\" was not read: it is not a regular file.", 1, 30000))
        << logLines().join('\n').toStdString();
    EXPECT_TRUE(waitForLog("End Tread", 1, 30000));
}

} // namespace
