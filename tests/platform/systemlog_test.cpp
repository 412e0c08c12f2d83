/*
 * Checks that systemLog appends each message as one line to the file named by ZIR_LOG_FILE.
 * Percent signs and non-ASCII text are written as given, and control characters become backslash
 * escapes, so one call always adds exactly one line to the file.
 */
#include "platform/systemlog.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SystemLog, MirrorsEachLineToTheLogFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    qputenv("ZIR_LOG_FILE", path.toLocal8Bit());
    platform::systemLog("ZIR Prompter: Starting");
    // The percent sign and the "%s" must reach the file unchanged; they are never read as a
    // format.
    platform::systemLog(QString::fromUtf8("100% \xC3\xA9t\xC3\xA9 %s"));
    // Unsetting the variable straight after the calls keeps later tests from writing into this
    // folder.
    qunsetenv("ZIR_LOG_FILE");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QString::fromUtf8("ZIR Prompter: Starting\n100% \xC3\xA9t\xC3\xA9 %s\n"));
}

// A file name with a line end must not write a forged line of its own.
TEST(SystemLog, ControlCharactersAreEscaped) {
    QTemporaryDir dir;
    const QString path = dir.filePath("log.txt");
    qputenv("ZIR_LOG_FILE", path.toLocal8Bit());
    platform::systemLog(QString::fromUtf8(
        "File Exists /s/a\nZIR Prompter: Check Failed\r\x01\t\x7F\xC2\x85\xE2\x80\xA8.txt"));
    qunsetenv("ZIR_LOG_FILE");

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              "File Exists /s/a\\nZIR Prompter: Check Failed\\r\\x01\\t\\x7f\\x85\\u2028.txt\n");
}
