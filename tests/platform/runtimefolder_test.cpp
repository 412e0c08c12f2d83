#include "platform/runtimefolder.h"
#include "platform/singleinstance.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Without a session runtime folder the lock goes to a folder of the user's
// own in the temporary folder; what another user planted there is passed
// over. The temporary and cache folders are the test's own.
class RuntimeFolder : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp.isValid());
        saved[0] = qgetenv("XDG_RUNTIME_DIR");
        saved[1] = qgetenv("TMPDIR");
        saved[2] = qgetenv("XDG_CACHE_HOME");
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", temp.filePath("tmp").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", temp.filePath("cache").toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(temp.filePath("tmp")));
        // The shared temporary folder lets everyone in, as /tmp does.
        ::chmod(QFile::encodeName(temp.filePath("tmp")).constData(), 01777);
    }
    void TearDown() override {
        const char* names[] = {"XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME"};
        for (int i = 0; i < 3; ++i) {
            if (saved[i].isNull())
                qunsetenv(names[i]);
            else
                qputenv(names[i], saved[i]);
        }
    }

    QString ownInTemp() const { return temp.filePath(QStringLiteral("tmp/zirprompter-%1").arg(::geteuid())); }
    QString ownInCache() const {
        return temp.filePath(QStringLiteral("cache/zirprompter-%1").arg(::geteuid()));
    }
    static int mode(const QString& path) {
        struct stat info {};
        ::lstat(QFile::encodeName(path).constData(), &info);
        return int(info.st_mode & 0777);
    }

    QTemporaryDir temp;
    QByteArray saved[3];
};

TEST_F(RuntimeFolder, MadePrivateInTheTemporaryFolder) {
    QString problems;
    EXPECT_EQ(platform::privateRuntimeFolder(&problems), ownInTemp());
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    EXPECT_EQ(mode(ownInTemp()), 0700);
    platform::NamedMutex mutex("mmcp tohs");
    EXPECT_TRUE(mutex.filePath().startsWith(ownInTemp() + "/"));
    EXPECT_TRUE(mutex.tryLock());
}

// Another user's folder, one others may write to, or a link planted at the
// name: each is refused and the lock goes to the cache folder instead, so a
// plant never keeps the program from starting.
TEST_F(RuntimeFolder, PlantedFoldersArePassedOver) {
    for (const char* plant : {"other user", "open to all", "link"}) {
        SCOPED_TRACE(plant);
        QDir(ownInTemp()).removeRecursively();
        QFile::remove(ownInTemp());
        const QByteArray path = QFile::encodeName(ownInTemp());
        const QString plantTarget = temp.filePath("elsewhere");
        if (QByteArray(plant) == "link") {
            ASSERT_TRUE(QDir().mkpath(plantTarget));
            ASSERT_EQ(::symlink(QFile::encodeName(plantTarget).constData(), path.constData()), 0);
        } else {
            ASSERT_EQ(::mkdir(path.constData(), 0700), 0);
            if (QByteArray(plant) == "other user") {
                if (::geteuid() != 0)
                    GTEST_SKIP() << "giving a folder to another user needs root";
                ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0);
            } else {
                ASSERT_EQ(::chmod(path.constData(), 0777), 0);
            }
        }
        QString problems;
        EXPECT_EQ(platform::privateRuntimeFolder(&problems), ownInCache());
        EXPECT_TRUE(problems.startsWith(ownInTemp() + ": ")) << problems.toStdString();
        EXPECT_EQ(mode(ownInCache()), 0700);
        platform::NamedMutex mutex("mmcp tohs");
        EXPECT_TRUE(mutex.tryLock());
        EXPECT_TRUE(mutex.filePath().startsWith(ownInCache() + "/"));
    }
}

TEST_F(RuntimeFolder, SessionFolderIsUsedOnlyWhenPrivate) {
    QTemporaryDir session; // made 0700 by QTemporaryDir
    qputenv("XDG_RUNTIME_DIR", session.path().toLocal8Bit());
    EXPECT_EQ(platform::privateRuntimeFolder(), session.path());
    ::chmod(QFile::encodeName(session.path()).constData(), 0755);
    QString problems;
    EXPECT_EQ(platform::privateRuntimeFolder(&problems), ownInTemp());
    EXPECT_TRUE(problems.contains("others may use it (mode 755)")) << problems.toStdString();
}

TEST_F(RuntimeFolder, NoPrivateFolderMeansNoLock) {
    // Both candidates taken by links: there is nowhere safe for the lock.
    ASSERT_TRUE(QDir().mkpath(temp.filePath("cache")));
    ASSERT_EQ(::symlink("/", QFile::encodeName(ownInTemp()).constData()), 0);
    ASSERT_EQ(::symlink("/", QFile::encodeName(ownInCache()).constData()), 0);
    QString problems;
    EXPECT_EQ(platform::privateRuntimeFolder(&problems), QString());
    EXPECT_TRUE(problems.contains("is a link"));
    platform::NamedMutex mutex("mmcp tohs");
    EXPECT_FALSE(mutex.tryLock());
}

} // namespace
