/*
 * Checks the registry of four file types and how FileTypes::TypeOf classifies real files on disk.
 * _Initialize runs before any lookup, both in the first test and in the fixture's SetUp. The
 * fixture creates empty files in a temporary folder and can tag each with a Mac type code through
 * platform::setMacType; the tests then compare the type name TypeOf returns. The tables fix the
 * decision order: a Mac type, when set, wins over the extension. Without one, the extension is
 * matched without regard to case against each type's semicolon-separated list.
 */
#include "app/filetypes.h"
#include "platform/filekind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(FileTypes, TheFourTypesCarryTheirNamesExtensionsAndCodes) {
    FileTypes::_Initialize();
    struct Row {
        // A reference, so each row checks the registered object itself.
        const FileType& type;
        const char *name, *extensions, *macType, *creator;
    };
    const Row rows[] = {
        {FileTypes::pTextPlain, "text/plain", ".asc;.ascii;.text;.txt", "TEXT", "????"},
        {FileTypes::pTextPromptlist, "text/promptlist", ".pmt", "PLST", "????"},
        {FileTypes::pTextZIRScript, "text/ZIRScript", ".zsc", "Z2SS", "ZIRS"},
        {FileTypes::pTextRTF, "text/RTF", ".rtf", "RTF ", "????"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.type.Name, row.name);
        EXPECT_EQ(row.type.Extensions, row.extensions);
        EXPECT_EQ(row.type.MacType, row.macType);
        EXPECT_EQ(row.type.MacCreator, row.creator);
    }
    // The accessor functions hand out the same static objects that the p-prefixed members name,
    // not copies of them.
    EXPECT_EQ(&FileTypes::TextPlain(), &FileTypes::pTextPlain);
    EXPECT_EQ(&FileTypes::TextZIRScript(), &FileTypes::pTextZIRScript);
    EXPECT_EQ(&FileTypes::TextRTF(), &FileTypes::pTextRTF);
}

class FileTypeOf : public testing::Test {
protected:
    void SetUp() override {
        FileTypes::_Initialize();
        ASSERT_TRUE(dir.isValid());
    }

    // Creates an empty file and, for a non-empty macType, also sets its Mac type. Failures are
    // EXPECTs rather than ASSERTs, so the TypeOf check that follows still runs.
    QString makeFile(const QString& name, const QString& macType = {}) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        if (!macType.isEmpty()) {
            EXPECT_TRUE(platform::setMacType(path, macType));
        }
        return path;
    }

    // The folder and every file made in it go away when the fixture is destroyed, so each test
    // starts empty.
    QTemporaryDir dir;
};

TEST_F(FileTypeOf, ExtensionDecidesWhenTheFileHasNoMacType) {
    const struct {
        const char* name;
        const char* expected;
    } rows[] = {
        {"a.txt", "text/plain"},     {"a.text", "text/plain"},    {"a.asc", "text/plain"},
        {"a.ascii", "text/plain"},   {"SHOUT.TXT", "text/plain"}, {"news", "text/plain"},
        {"a.zsc", "text/ZIRScript"}, {"a.rtf", "text/RTF"},       {"a.pmt", "text/promptlist"},
        {"photo.jpg", ""},           {"a.txt.bak", ""},           {"notes.atxt", ""},
    };
    // Only the last extension counts, so a.txt.bak is unknown. notes.atxt must not match .txt as a
    // bare suffix. A name with no dot at all falls back to plain text.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileTypes::TypeOf(makeFile(row.name)), row.expected);
    }
}

TEST_F(FileTypeOf, MacTypeDecidesBeforeTheExtension) {
    const struct {
        const char* name;
        const char* macType;
        const char* expected;
    } rows[] = {
        {"story.jpg", "Z2SS", "text/ZIRScript"},
        {"My List", "PLST", "text/promptlist"},
        {"cues.txt", "vids", "vids"},
        {"old", "RTF ", "text/RTF"},
        {"plain.zsc", "TEXT", "text/plain"},
    };
    // A known code overrides even a contradicting extension. An unknown code such as vids comes
    // back as the code itself.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileTypes::TypeOf(makeFile(row.name, row.macType)), row.expected);
    }
}

// A folder gets the empty name, although a file whose name has no extension would count as plain
// text.
TEST_F(FileTypeOf, FolderHasNoType) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("scripts"));
    EXPECT_EQ(FileTypes::TypeOf(dir.filePath("scripts")), "");
}

} // namespace
