/*
 * Checks that preferencesFolder follows XDG_CONFIG_HOME, returns it as an absolute path and
 * creates the folder; the variable is restored before the checks, so a failed expectation does not
 * leak it into other tests.
 */
#include "platform/prefsfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PreferencesFolder, FollowsXdgConfigHomeAndIsMade) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("config/home");
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    const QString got = platform::preferencesFolder();
    // isNull tells an unset variable from one set to an empty value, so each is restored as it
    // was.
    if (old.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", old);

    EXPECT_EQ(got, QDir(folder).absolutePath());
    EXPECT_TRUE(QFileInfo(got).isDir());
}
