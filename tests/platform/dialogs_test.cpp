/*
 * Tests the dialog layer in two modes. With ZIR_DIALOGS=auto and install(nullptr), the built-in
 * instance answers every dialog by itself and logs what it showed. With ScriptedDialogs installed,
 * answers come from a queue and each question is recorded.
 */
#include "platform/dialogs.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// With ZIR_DIALOGS=auto nothing waits on a person: each dialog is answered
// with its default button and its texts go to the log.
TEST(AutoDialogs, AnswerTheDefaultButtonAndLogWhatWasShown) {
    QTemporaryDir dir;
    const QString log = dir.filePath("log.txt");
    qputenv("ZIR_LOG_FILE", log.toLocal8Bit());
    qputenv("ZIR_DIALOGS", "auto");
    platform::Dialogs::install(nullptr);

    platform::DialogSpec question;
    question.title = "Warning";
    question.message = "Only one monitor";
    question.explanation = "Quit now?";
    question.buttons = QStringList{"Yes, quit", "No"};
    // The expected answer is this default index 1, not the cancel index.
    question.defaultButton = 1;
    question.cancelButton = 0;
    platform::Dialogs& dialogs = platform::Dialogs::instance();
    // Only messageBox and ask leave log lines, each written as "Dialog: " followed by title,
    // message and explanation joined by " | "; buttons are not logged. openFile and selectFolder
    // return empty strings here and add no line.
    dialogs.messageBox("Unhandled Error0boom");
    EXPECT_EQ(dialogs.ask(question), 1);
    EXPECT_EQ(dialogs.openFile("Open", "text/promptlist", "/"), QString());
    EXPECT_EQ(dialogs.selectFolder("Folder", "/"), QString());

    qunsetenv("ZIR_DIALOGS");
    qunsetenv("ZIR_LOG_FILE");
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "Dialog: Unhandled Error0boom\nDialog: Warning | Only one monitor | Quit now?\n");
}

// The queued 0 answers the first question; once the queue is empty the default button 1 is
// returned. Both questions land in asked, and install(nullptr) restores the default instance for
// other tests.
TEST(ScriptedDialogs, QueuedAnswersThenTheDefault) {
    platform::ScriptedDialogs scripted;
    platform::Dialogs::install(&scripted);
    scripted.answers = {0};
    platform::DialogSpec question;
    question.buttons = QStringList{"A", "B"};
    question.defaultButton = 1;
    EXPECT_EQ(platform::Dialogs::instance().ask(question), 0);
    EXPECT_EQ(platform::Dialogs::instance().ask(question), 1);
    EXPECT_EQ(scripted.asked.size(), 2u);
    platform::Dialogs::install(nullptr);
}
