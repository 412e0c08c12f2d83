// Whole prompting runs in the folder-page mode, driven from outside.
#include "e2efixture.h"

#include <QFile>

namespace {

const QString kHandOff = QStringLiteral("Go to next script file");
const QString kNeedScripts =
    QStringLiteral("Dialog: Please add scripts to your Prompting Order list before trying to prompt.");

class Runs : public E2ETest {
protected:
    // Three scripts whose pictures tell apart by how much of each line holds
    // ink: wide letters across the field, then single narrow letters at the
    // left margin (an XML script), then an RTF script.
    void writeThreeScripts() {
        QByteArray wide;
        for (int i = 0; i < 12; ++i)
            wide += "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\n";
        writeScript("a.txt", wide);
        QByteArray narrow = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zirscript><zirtext><text>";
        for (int i = 0; i < 40; ++i)
            narrow += "i\n";
        narrow += "</text></zirtext></zirscript>";
        writeScript("b.zsc", narrow);
        writeScript("c.rtf", "{\\rtf1 Short}");
    }

    void writeRunPrefs() {
        // Step 9 moves ten pixels a frame, so a whole run takes seconds.
        writePrefs({{"Folder Mode Root", scriptFolder()},
                    {"Warn On Startup", "false"},
                    {"Usenamedividers", "false"},
                    {"My Speed Moves", "0,1,1,1,1,2,3,4,5,10,10"},
                    {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"}});
    }

    // Starts the program, puts every listed script into the prompting
    // order and starts the run; skips when nothing was listed to add.
    void startRun(bool loop = false) {
        openSideBySide(control, prompt);
        if (HasFatalFailure())
            return;
        // Add All takes what is listed so far: wait for the whole folder.
        ASSERT_TRUE(waitForSourceRows(control, scriptFiles()));
        key(control, "ctrl+t");
        if (loop)
            click(control, kLoopBox.x(), kLoopBox.y());
        key(control, "ctrl+p");
        const QString seen = waitForAnyLog({"Starting Thread Run", kNeedScripts});
        ASSERT_FALSE(seen.isEmpty());
        ASSERT_NE(seen, kNeedScripts) << "Add All found no scripts: the source list stayed empty";
    }

    // The middle of the prompt field, away from its header, pointer and bar.
    QRect field() const {
        const QRect g = geometry(prompt);
        return QRect(g.x() + 10, g.y() + g.height() / 4, g.width() * 3 / 4, g.height() * 2 / 3);
    }

    // Where the Loop box sits in the control window.
    static inline const QPoint kLoopBox{180, 171};

    QString control;
    QString prompt;
};

TEST_F(Runs, ThreeScriptsPlayInOrderAndTheRunEndsPaused) {
    writeThreeScripts();
    writeRunPrefs();
    startRun();
    if (IsSkipped())
        return;

    // The first script scrolls at step 1 at first: its wide lines fill the
    // field. Screens are polled, since a loaded machine draws fewer frames.
    double first = 0;
    for (int i = 0; i < 20 && first <= 0.5; ++i) {
        pause(150);
        first = inkedColumns(screenshot(), field());
    }
    EXPECT_GT(first, 0.5);

    key(prompt, "9");
    ASSERT_TRUE(waitForLog(kHandOff, 1));
    // Past the buffer switch and inside the second script's narrow lines,
    // before the second hand-off.
    double second = 1;
    for (int i = 0; i < 40 && second >= 0.2 && logCount(kHandOff) < 2; ++i) {
        pause(150);
        second = inkedColumns(screenshot(), field());
    }
    EXPECT_LT(second, 0.2);

    ASSERT_TRUE(waitForLog("End Tread", 1, 30000));
    EXPECT_EQ(logCount(kHandOff), 3);
    for (const char* name : {"a.txt", "b.zsc", "c.rtf"})
        EXPECT_EQ(logCount("File Exists " + scriptFolder() + "/" + name), 1) << name;
    // Nothing runs after the end of the order.
    pause(300);
    EXPECT_EQ(logCount("Starting Thread Run"), 1);
}

// The next script is made ready while the one before it plays; an edit
// saved meanwhile is still what goes on air.
TEST_F(Runs, NextScriptEditedWhileTheOneBeforePlaysGoesOnAirEdited) {
    writeThreeScripts();
    writeRunPrefs();
    startRun();
    if (IsSkipped())
        return;
    pause(500); // b.zsc has been made ready by now
    QByteArray wide = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zirscript><zirtext><text>";
    for (int i = 0; i < 40; ++i)
        wide += "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW\n";
    wide += "</text></zirtext></zirscript>";
    writeScript("b.zsc", wide);

    key(prompt, "9");
    ASSERT_TRUE(waitForLog(kHandOff, 1));
    ASSERT_TRUE(waitForLog("Loaded File " + QString::number(wide.size()) + " characters", 1))
        << "the edited file was read at the hand-off";
    // Past the switch, the second script shows wide letters, not the narrow
    // ones it held when it was made ready.
    double second = 0;
    QImage shot;
    pause(1500);
    for (int i = 0; i < 20 && second <= 0.5 && logCount(kHandOff) < 2; ++i) {
        pause(100);
        shot = screenshot();
        second = inkedColumns(shot, field());
    }
    keepShot(shot, "runs-edited-next-script");
    EXPECT_GT(second, 0.5);
}

TEST_F(Runs, LoopComesBackToTheFirstScriptAndStartRestartsTheRun) {
    writeThreeScripts();
    writeRunPrefs();
    startRun(true);
    if (IsSkipped())
        return;
    key(prompt, "9");
    ASSERT_TRUE(waitForLog(kHandOff, 3, 30000));
    // The hand-off after the last row loads the first one again.
    ASSERT_TRUE(waitForLog("File Exists " + scriptFolder() + "/a.txt", 2));
    EXPECT_EQ(logCount("End Tread"), 0);

    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Controlwin Killed Thread"));
    ASSERT_TRUE(waitForLog("Starting Thread Run", 2));
    const int handoffs = logCount(kHandOff);
    key(prompt, "9");
    EXPECT_TRUE(waitForLog(kHandOff, handoffs + 1, 30000)) << "the new run scrolls";
}

TEST_F(Runs, DeletedFileIsReportedAndNothingScrolls) {
    writeThreeScripts();
    writeRunPrefs();
    ASSERT_TRUE(launch());
    control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    // Add All takes what is listed so far: wait for the whole folder.
    ASSERT_TRUE(waitForSourceRows(control, scriptFiles()));
    key(control, "ctrl+t");
    QFile::remove(scriptFolder() + "/a.txt");
    key(control, "ctrl+p");
    const QString seen = waitForAnyLog({"Dialog: Error loading file", kNeedScripts});
    ASSERT_FALSE(seen.isEmpty());
    ASSERT_NE(seen, kNeedScripts) << "Add All found no scripts: the source list stayed empty";
    pause(300);
    EXPECT_EQ(logCount("Starting Thread Run"), 0);
}

TEST_F(Runs, EmptyOrderAsksForScripts) {
    writePrefs({{"Folder Mode Root", scriptFolder()}, {"Warn On Startup", "false"}});
    ASSERT_TRUE(launch());
    control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    key(control, "ctrl+p");
    EXPECT_TRUE(waitForLog(kNeedScripts));
    EXPECT_EQ(logCount("Starting Thread Run"), 0);
}

} // namespace
