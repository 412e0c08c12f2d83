/*
 * Tests readRegularFile(path, limit), whose FileRead result carries ok, the bytes and a problem
 * text. A regular file, or a link to one, is read whole when its size is within the byte limit. A
 * fifo, a device, a folder, an oversized file or a missing path gives ok false, no bytes and a
 * non-empty reason.
 */
#include "platform/regularfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class RegularFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes bytes to a new file in the temporary folder and returns its path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(RegularFile, ReadsAWholeFileUpToTheLimitAndFollowsLinks) {
    const QString path = write("script.txt", "Good evening.\n");
    // The 14-byte file is accepted with a limit of 14, so a file exactly at the limit is read; an
    // empty file passes with limit 0.
    const platform::FileRead read = platform::readRegularFile(path, 14);
    ASSERT_TRUE(read.ok) << read.problem.toStdString();
    EXPECT_EQ(read.bytes, "Good evening.\n");
    EXPECT_TRUE(read.problem.isEmpty());

    ASSERT_TRUE(QFile::link(path, dir.filePath("link.txt")));
    EXPECT_EQ(platform::readRegularFile(dir.filePath("link.txt"), 100).bytes, "Good evening.\n");
    EXPECT_TRUE(platform::readRegularFile(write("empty.txt", ""), 0).ok);
}

// Each of these would block the event loop for good, fill memory, or is no
// file at all; each is refused at once with a reason.
TEST_F(RegularFile, RefusesWhatIsNoRegularFileOrTooLarge) {
    const QString fifo = dir.filePath("x.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("zero.txt");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString big = write("big.txt", QByteArray(2048, 'x'));
    // A sparse file of 4 GB: its size alone refuses it, nothing is read.
    const QString huge = dir.filePath("huge.txt");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 4 << 30 bytes is a 4 GiB sparse file, so no data blocks are written.
        ASSERT_TRUE(file.resize(qint64(4) << 30));
    }
    struct Case {
        QString path;
        const char* problem;
    };
    // The fifo and the link to /dev/zero count as non-regular files. The limit appears in whole MB
    // in the message: 1024 bytes shows as "0 MB" and 1 << 20 bytes as "1 MB". For the absent path
    // only a non-empty problem is required.
    for (const Case& c : {Case{fifo, "it is not a regular file"}, Case{zero, "it is not a regular file"},
                          Case{dir.path(), "it is a folder"}, Case{big, "it is larger than 0 MB"},
                          Case{huge, "it is larger than 1 MB"}, Case{dir.filePath("absent"), ""}}) {
        // Only the huge file gets the 1 MB limit; every other case uses 1024 bytes, which the
        // 2048-byte file exceeds.
        const platform::FileRead read =
            platform::readRegularFile(c.path, c.path == huge ? qint64(1) << 20 : 1024);
        EXPECT_FALSE(read.ok) << c.path.toStdString();
        EXPECT_TRUE(read.bytes.isEmpty());
        if (*c.problem)
            EXPECT_EQ(read.problem, QString::fromLatin1(c.problem)) << c.path.toStdString();
        else
            EXPECT_FALSE(read.problem.isEmpty());
    }
}

} // namespace
