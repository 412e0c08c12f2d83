#include "platform/singleinstance.h"
#include "scopedruntime.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a runtime folder of its own, so locks never meet those of
// another test or of a program running on the machine.
class NamedMutexTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime.isValid()); }

    ScopedRuntimeFolder runtime;
};

TEST(NamedMutexFileName, DistinctNamesGiveDistinctSafeFileNames) {
    const QString a = platform::NamedMutex::fileNameFor("mmcp tohs");
    const QString b = platform::NamedMutex::fileNameFor("mmcp_tohs");
    const QString c = platform::NamedMutex::fileNameFor("../x/y");
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.contains(' '));
    EXPECT_FALSE(c.contains('/'));
    EXPECT_TRUE(a.endsWith(".lock"));
}

TEST_F(NamedMutexTest, LivesInTheRuntimeFolder) {
    platform::NamedMutex mutex("mmcp tohs");
    EXPECT_EQ(QFileInfo(mutex.filePath()).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());
}

TEST_F(NamedMutexTest, OnlyOneHolderInTheProcessAndFreeAfterRelease) {
    platform::NamedMutex first("mmcp tohs");
    platform::NamedMutex second("mmcp tohs");
    platform::NamedMutex other("another name");
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(other.tryLock());

    first.unlock();
    EXPECT_TRUE(second.tryLock());
}

TEST_F(NamedMutexTest, DestroyingTheHolderReleasesTheLock) {
    {
        platform::NamedMutex first("mmcp tohs");
        ASSERT_TRUE(first.tryLock());
    }
    platform::NamedMutex second("mmcp tohs");
    EXPECT_TRUE(second.tryLock());
}

// The program takes "mmcp tohs" at start; while it runs, the lock is
// refused here, and once it is killed outright the lock is free again.
TEST_F(NamedMutexTest, HeldByAnotherProcessUntilItIsKilled) {
    QTemporaryDir scratch;
    const QString log = scratch.filePath("log.txt");
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("XDG_CONFIG_HOME", scratch.filePath("config"));
    env.insert("ZIR_LOG_FILE", log);
    program.setProcessEnvironment(env);
    program.start(ZIR_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted());

    platform::NamedMutex mutex("mmcp tohs");
    auto logged = [&] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("Check Passed");
    };
    for (int i = 0; i < 300 && !logged(); ++i)
        program.waitForFinished(50);
    ASSERT_TRUE(logged());
    EXPECT_FALSE(mutex.tryLock());

    program.kill(); // SIGKILL: the program gets no chance to clean up
    ASSERT_TRUE(program.waitForFinished());
    EXPECT_TRUE(QFileInfo::exists(mutex.filePath())); // left behind
    EXPECT_TRUE(mutex.tryLock());
}

} // namespace
