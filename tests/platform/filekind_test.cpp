/*
 * Tests reading and writing the four-byte Mac type and creator codes kept in the Finder info
 * extended attribute: the type sits in bytes 0–3 and the creator in bytes 4–7. The fixture makes
 * an empty file per test in a temporary folder. rawFinderInfo reads the attribute directly, for
 * comparison with what the platform functions wrote.
 */
#include "platform/filekind.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/xattr.h>

namespace {

class FileKind : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("script");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QByteArray rawFinderInfo() const {
        QByteArray info(64, '\0');
        const ssize_t got =
            getxattr(QFile::encodeName(path).constData(), platform::kFinderInfoAttribute, info.data(), 64);
        // getxattr returns a negative value when the attribute is absent, giving an empty array;
        // otherwise the buffer is cut to the bytes actually read.
        return got < 0 ? QByteArray() : info.left(got);
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(FileKind, FileWithoutAttributeHasNoCodes) {
    EXPECT_EQ(platform::macType(path), "");
    EXPECT_EQ(platform::macCreator(path), "");
}

TEST_F(FileKind, ReadsTheMacLayoutOfFinderInfo) {
    QByteArray info(32, '\0');
    info.replace(0, 8, "vidsNDBS");
    // A nonzero byte after the codes must not change what is read back.
    info[8] = '\x01'; // Finder flags a Mac keeps after the codes
    ASSERT_EQ(setxattr(QFile::encodeName(path).constData(), platform::kFinderInfoAttribute, info.constData(),
                       info.size(), 0),
              0);
    EXPECT_EQ(platform::macType(path), "vids");
    EXPECT_EQ(platform::macCreator(path), "NDBS");
}

// On a file with no attribute, writing the codes creates a 32-byte attribute, zero-filled past
// byte 8. Writing the type again later leaves the creator untouched.
TEST_F(FileKind, WritesTypeAndCreatorIntoTheirOwnBytes) {
    ASSERT_TRUE(platform::setMacCreator(path, "ZIRS"));
    ASSERT_TRUE(platform::setMacType(path, "Z2SS"));
    const QByteArray info = rawFinderInfo();
    ASSERT_EQ(info.size(), 32);
    EXPECT_EQ(info.left(8), "Z2SSZIRS");
    EXPECT_EQ(info.mid(8), QByteArray(24, '\0'));

    ASSERT_TRUE(platform::setMacType(path, "pref"));
    EXPECT_EQ(platform::macType(path), "pref");
    EXPECT_EQ(platform::macCreator(path), "ZIRS");
}

TEST_F(FileKind, ShortCodeIsPaddedWithBlanks) {
    ASSERT_TRUE(platform::setMacType(path, "RTF"));
    // A three-character code is stored as four bytes with a trailing blank, "RTF" becoming "RTF ".
    EXPECT_EQ(platform::macType(path), "RTF ");
}

// For a device file and for a path in a missing folder, setMacType returns false and both reads
// return empty strings rather than failing.
TEST(FileKindRefused, FilesThatTakeNoAttributeReportNoCodesAndNoError) {
    // User attributes are refused on device files, even for root.
    EXPECT_FALSE(platform::setMacType("/dev/null", "pref"));
    EXPECT_EQ(platform::macType("/dev/null"), "");
    const QString missing = "/nonexistent-folder-for-filekind/file";
    EXPECT_FALSE(platform::setMacType(missing, "pref"));
    EXPECT_EQ(platform::macType(missing), "");
    EXPECT_EQ(platform::macCreator(missing), "");
}

} // namespace
