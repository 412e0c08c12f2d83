// Runs the real program: a second copy is refused, and a copy that was
// killed outright leaves nothing that keeps a new start out.
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each test gets its own temporary home, so the copies started in one test share one runtime
// folder and one configuration but keep separate logs.
class ProgramStart : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath("runtime");
        // Owner-only permissions, as the XDG base directory rules require of a runtime folder.
        QFile::setPermissions(home.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QProcessEnvironment environment(const QString& logName) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program run with no display, and every path points into
        // the temporary home.
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("ZIR_LOG_FILE", home.filePath(logName));
        env.insert("ZIR_DIALOGS", "auto");
        return env;
    }

    std::unique_ptr<QProcess> start(const QString& logName, const QStringList& args = {}) {
        auto program = std::make_unique<QProcess>();
        program->setProcessEnvironment(environment(logName));
        // ZIR_PROGRAM names the built program; a failed start is recorded, but the process object
        // is still returned.
        program->start(ZIR_PROGRAM, args);
        EXPECT_TRUE(program->waitForStarted());
        return program;
    }

    QStringList log(const QString& logName) const {
        QFile f(home.filePath(logName));
        // A log that does not exist yet reads as no lines.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Waits for a program to end by itself; -1 when it did not.
    static int exitCode(QProcess& program) {
        // Waits up to 30 seconds; a timeout and a crash both give -1, which no expected exit code
        // equals.
        if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit)
            return -1;
        return program.exitCode();
    }

    void waitForLine(const QString& logName, const QString& line) {
        // Polls the log until the line appears, and fails after 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(log(logName).contains(line), 30000);
    }

    QTemporaryDir home;
};

// The first three log lines of a copy that took the lock; kRefused differs only in the last one.
const QStringList kRunning{"ZIR Prompter: Starting", "ZIR Prompter: New Check", "ZIR Prompter: Check Passed"};
const QStringList kRefused{"ZIR Prompter: Starting", "ZIR Prompter: New Check", "ZIR Prompter: Check Failed"};

TEST_F(ProgramStart, SecondCopyIsRefusedAndAKilledCopyFreesTheLock) {
    auto first = start("first.log");
    waitForLine("first.log", "ZIR Prompter 8");
    EXPECT_EQ(log("first.log").mid(0, 3), kRunning);
    // The first copy made the preferences file; a refused copy would make it
    // again if it read any setting.
    ASSERT_TRUE(QFile::remove(home.filePath("config/ZIRPrompter.ini")));

    auto second = start("second.log");
    // The refused copy ends by itself with code 0 and logs only the refusal lines.
    EXPECT_EQ(exitCode(*second), 0);
    EXPECT_EQ(log("second.log"), kRefused);
    EXPECT_FALSE(QFile::exists(home.filePath("config/ZIRPrompter.ini")));
    EXPECT_EQ(first->state(), QProcess::Running);

    // kill ends the process without any cleanup, so the third copy passing the check shows the
    // lock does not outlive a killed process.
    first->kill();
    ASSERT_TRUE(first->waitForFinished());

    auto third = start("third.log");
    waitForLine("third.log", "ZIR Prompter: Check Passed");
    EXPECT_EQ(log("third.log").mid(0, 3), kRunning);
    third->kill();
    third->waitForFinished();
}

TEST_F(ProgramStart, SendEventReachesTheRunningCopyOnly) {
    auto none = start("client0.log", {"--send-event", "misc", "fmps"});
    // With no copy running, the event has nowhere to go and the client exits with a non-zero code.
    EXPECT_NE(exitCode(*none), 0);

    auto running = start("running.log");
    waitForLine("running.log", "ZIR Prompter: Check Passed");
    auto client = start("client1.log", {"--send-event", "misc", "fmps"});
    // Sent while a copy runs, the event succeeds and that copy keeps running.
    EXPECT_EQ(exitCode(*client), 0);
    EXPECT_EQ(running->state(), QProcess::Running);
    running->kill();
    running->waitForFinished();
}

} // namespace
