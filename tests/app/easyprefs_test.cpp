/*
 * Checks the preference store, which keeps names and values in two parallel vectors loaded from a
 * file of alternating name and value lines. Each test writes raw bytes into a temporary folder,
 * loads them with InitPrefFile, then checks the typed getters and setters, deletion, and the exact
 * bytes written back. Both vectors always begin with one empty entry, so an empty store has size
 * 1. The store is static, so TearDown resets it for the next test.
 */
#include "app/easyprefs.h"
#include "filesizelimit.h"
#include "platform/filekind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kFileName = "ZIRPrompter.ini";

class EasyPrefsTest : public testing::Test {
protected:
    // Every path below lies inside this folder, so nothing can run without it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override { EasyPrefs::resetToLoadValues(); }

    QString path() const { return dir.filePath(kFileName); }

    void writeFile(const QByteArray& bytes) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile() const {
        QFile file(path());
        // The placeholder makes a failed open show up as a mismatch distinct from an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    void load(const QByteArray& bytes) {
        writeFile(bytes);
        EasyPrefs::InitPrefFile(kFileName, dir.path());
    }

    QTemporaryDir dir;
};

// A missing file is created empty, and a getter for an absent name returns its default without
// adding that name to the store.
TEST_F(EasyPrefsTest, MissingFileIsCreatedEmptyAndGetsGiveTheirDefaults) {
    EasyPrefs::InitPrefFile(kFileName, dir.path());
    EXPECT_EQ(EasyPrefs::prefFile, path());
    EXPECT_TRUE(QFile::exists(path()));
    EXPECT_EQ(EasyPrefs::prefNames.size(), 1u);
    EXPECT_EQ(EasyPrefs::GetPrefString("FontType", "Arial"), "Arial");
    EXPECT_EQ(EasyPrefs::GetPrefNumber("FontSize", 48), 48);
    EXPECT_EQ(EasyPrefs::GetPrefNumber("Offset", -3), -3);
    EXPECT_TRUE(EasyPrefs::GetPrefBoolean("Mirror", true));
    EXPECT_EQ(EasyPrefs::GetPrefColor("Back", 0x12AB34), 0x12AB34u);
    EXPECT_EQ(EasyPrefs::GetPrefFolderItem("Script Folder", "/srv/scripts"), "/srv/scripts");
    EXPECT_EQ(EasyPrefs::prefNames.size(), 1u) << "a default must never enter the store";

    EasyPrefs::SetPrefString("FontType", "Geneva");
    EasyPrefs::WritePrefsFile();
    // Each setting is written as its name line, then its value line, each ending in a newline.
    EXPECT_EQ(readFile(), "FontType\nGeneva\n");
}

// InitPrefFile creates every missing folder on the way to the file.
TEST_F(EasyPrefsTest, MissingFolderIsCreatedWithTheFile) {
    const QString folder = dir.filePath("config/deeper");
    EasyPrefs::InitPrefFile(kFileName, folder);
    EXPECT_TRUE(QFile::exists(folder + "/" + kFileName));
}

TEST_F(EasyPrefsTest, EmptyFileGivesEmptyStore) {
    load("");
    EXPECT_EQ(EasyPrefs::prefNames.size(), 1u);
    EXPECT_EQ(EasyPrefs::prefItems.size(), 1u);
    EXPECT_EQ(EasyPrefs::GetPrefString("FontSize", "60"), "60");
}

// With an odd number of lines, the last name gets an empty value whether or not the file ends in a
// newline: the leading slot plus two names gives size 3.
TEST_F(EasyPrefsTest, OddLastNameGetsAnEmptyValue) {
    for (const QByteArray& bytes :
         {QByteArray("FontSize\n48\nFontType\n"), QByteArray("FontSize\n48\nFontType")}) {
        SCOPED_TRACE(bytes.toStdString());
        load(bytes);
        EXPECT_EQ(EasyPrefs::GetPrefString("FontSize", ""), "48");
        EXPECT_EQ(EasyPrefs::GetPrefString("FontType", "Arial"), "");
        EXPECT_EQ(EasyPrefs::prefNames.size(), 3u);
        EXPECT_EQ(EasyPrefs::prefItems.size(), 3u);
    }
}

// Names match without regard to case and the first match wins: RELAY PORT reads 2115, not 9000.
// Setting changes only that first entry, while DeletePref removes every match and ignores an
// unknown name.
TEST_F(EasyPrefsTest, NamesMatchWithoutRegardToCaseAndTheFirstWins) {
    load("Relay Port\n2115\nrelay port\n9000\nOther\nx\n");
    EXPECT_EQ(EasyPrefs::GetPrefNumber("RELAY PORT", 0), 2115);

    EasyPrefs::SetPrefNumber("relay Port", 3000);
    EXPECT_EQ(EasyPrefs::prefNames, (std::vector<QString>{"", "Relay Port", "relay port", "Other"}));
    EXPECT_EQ(EasyPrefs::prefItems, (std::vector<QString>{"", "3000", "9000", "x"}));

    EasyPrefs::DeletePref("Relay Port");
    EXPECT_EQ(EasyPrefs::prefNames, (std::vector<QString>{"", "Other"}));
    EXPECT_EQ(EasyPrefs::prefItems, (std::vector<QString>{"", "x"}));
    EasyPrefs::DeletePref("Unknown");
    EXPECT_EQ(EasyPrefs::prefNames.size(), 2u);
}

// A name not yet in the file is appended in the order it was first set; zeta and b update Zeta and
// B in place, since they match without regard to case.
TEST_F(EasyPrefsTest, NewNamesFollowTheFileInTheOrderFirstSet) {
    load("A\n1\nB\n2\n");
    EasyPrefs::SetPrefString("Zeta", "z");
    EasyPrefs::SetPrefString("Alpha", "a");
    EasyPrefs::SetPrefString("zeta", "z2");
    EasyPrefs::SetPrefString("b", "3");
    EasyPrefs::WritePrefsFile();
    EXPECT_EQ(readFile(), "A\n1\nB\n3\nZeta\nz2\nAlpha\na\n");
}

// The number is the one the text begins with, truncated toward zero, after skipping leading space
// and allowing an exponent; too large a value clamps to the int maximum. Text with no number gives
// 0, not the default 5, because the default applies only to an absent name.
TEST_F(EasyPrefsTest, NumberReadsTheNumberTheTextBeginsWith) {
    const struct {
        const char* text;
        int expected;
    } rows[] = {
        {"48", 48},
        {"-12", -12},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {" 7", 7},
        {"3.9", 3},
        {"-3.9", -3},
        {"1e3", 1000},
        {"-", 0},
        {"99999999999", 2147483647},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EasyPrefs::SetPrefString("n", row.text);
        EXPECT_EQ(EasyPrefs::GetPrefNumber("n", 5), row.expected);
    }
    EasyPrefs::SetPrefNumber("n", -250);
    EXPECT_EQ(EasyPrefs::GetPrefString("n", ""), "-250");
}

// Only the word true, in any case, reads as true; a trailing space, 1 or yes read as false, and
// the default applies only to an absent name.
TEST_F(EasyPrefsTest, BooleanIsTrueOnlyForTheWordTrue) {
    const struct {
        const char* text;
        bool expected;
    } rows[] = {
        {"true", true}, {"TRUE", true}, {"True", true},   {"1", false},
        {"yes", false}, {"", false},    {"true ", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EasyPrefs::SetPrefString("b", row.text);
        EXPECT_EQ(EasyPrefs::GetPrefBoolean("b", true), row.expected);
    }
    EasyPrefs::SetPrefBoolean("b", true);
    EXPECT_EQ(EasyPrefs::GetPrefString("b", ""), "true");
    EasyPrefs::SetPrefBoolean("b", false);
    EXPECT_EQ(EasyPrefs::GetPrefString("b", ""), "false");
    EXPECT_FALSE(EasyPrefs::GetPrefBoolean("missing", false));
}

// Colours are stored as decimal red, green and blue joined by commas. When read, a missing or
// non-numeric part is 0, a part is clamped to 0..255 (300,-5,7 gives 0xFF0007) and parts past the
// third are ignored.
TEST_F(EasyPrefsTest, ColorIsRedGreenBlueJoinedByCommas) {
    EasyPrefs::SetPrefColor("c", 0xFF0000);
    EXPECT_EQ(EasyPrefs::GetPrefString("c", ""), "255,0,0");
    EasyPrefs::SetPrefColor("c", 0xFFFFFF);
    EXPECT_EQ(EasyPrefs::GetPrefString("c", ""), "255,255,255");

    const struct {
        const char* text;
        Color expected;
    } rows[] = {
        {"255,0", 0xFF0000},  {"0,128,255", 0x0080FF}, {"", 0},
        {"x,12,y", 0x000C00}, {"300,-5,7", 0xFF0007},  {"1,2,3,4", 0x010203},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EasyPrefs::SetPrefString("c", row.text);
        EXPECT_EQ(EasyPrefs::GetPrefColor("c", 0xABCDEF), row.expected);
    }
}

// A present folder name with an empty value reads as an empty string, not the default. Setting an
// empty folder removes every matching name, so the default returns and only Keep is written.
TEST_F(EasyPrefsTest, FolderEmptyValueIsNilAndNilRemovesEveryMatch) {
    load("Script Folder\n\nscript folder\n/old\nKeep\n1\n");
    EXPECT_EQ(EasyPrefs::GetPrefFolderItem("Script Folder", "/default"), "");

    EasyPrefs::SetPrefFolderItem("SCRIPT FOLDER", "");
    EXPECT_EQ(EasyPrefs::GetPrefFolderItem("Script Folder", "/default"), "/default");
    EasyPrefs::WritePrefsFile();
    EXPECT_EQ(readFile(), "Keep\n1\n");

    EasyPrefs::SetPrefFolderItem("Script Folder", "/srv/news");
    EXPECT_EQ(EasyPrefs::GetPrefFolderItem("script folder", ""), "/srv/news");
}

// Loading and rewriting without changes gives the same bytes back, including unknown names,
// duplicate names, empty values, trailing empty lines and bytes that are not valid UTF-8.
TEST_F(EasyPrefsTest, RewriteKeepsTheFileByteForByte) {
    const QByteArray file("Unknown Key\nsomething\n"
                          "Mode\nA\nmode\nB\n"
                          "Empty\n\n"
                          "Caf\xC3\xA9\n\xE9t\xE9 \x8E\r\n" // UTF-8, Latin-1 bytes and a CR kept as they are
                          "\n\n");
    load(file);
    EXPECT_EQ(EasyPrefs::GetPrefString("MODE", ""), "A");
    EasyPrefs::WritePrefsFile();
    EXPECT_EQ(readFile(), file);
}

// The rewrite pairs the trailing name with an empty value line, so one newline is added.
TEST_F(EasyPrefsTest, RewriteOfAnOddFileAddsTheEmptyValueLine) {
    const QByteArray file("Mode\nA\nMODE\nB\nEmpty\n\nLast\n");
    load(file);
    EasyPrefs::WritePrefsFile();
    EXPECT_EQ(readFile(), file + "\n");
}

// Values are written as UTF-8 and read back the same way.
TEST_F(EasyPrefsTest, UnicodeTextSurvivesAWriteAndALoad) {
    EasyPrefs::InitPrefFile(kFileName, dir.path());
    const QString folder =
        QString::fromUtf8("/srv/\xD0\xBD\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8 \xE2\x82\xAC");
    EasyPrefs::SetPrefFolderItem("Script Folder", folder);
    EasyPrefs::WritePrefsFile();
    EXPECT_EQ(readFile(), "Script Folder\n" + folder.toUtf8() + "\n");
    EasyPrefs::InitPrefFile(kFileName, dir.path());
    EXPECT_EQ(EasyPrefs::GetPrefFolderItem("Script Folder", ""), folder);
}

TEST_F(EasyPrefsTest, WrittenFileHasTwoLinesPerSettingAndMacTypePref) {
    load("A\n1\n");
    EasyPrefs::SetPrefString("B", "2");
    EasyPrefs::SetPrefString("C", "");
    EasyPrefs::WritePrefsFile();
    // Three settings, counting the empty value, give six lines.
    EXPECT_EQ(readFile().count('\n'), 6);
    EXPECT_EQ(platform::macType(path()), "pref");
    EXPECT_EQ(platform::macCreator(path()), "") << "no creator is set";
}

// A store left with no settings empties the file, and writing that empty store to a missing folder
// raises nothing.
TEST_F(EasyPrefsTest, EmptyStoreEmptiesTheFileWithoutComplaint) {
    load("Script Folder\n/srv\n");
    EasyPrefs::DeletePref("Script Folder");
    EasyPrefs::WritePrefsFile();
    EXPECT_EQ(readFile(), "");

    EasyPrefs::prefFile = dir.filePath("gone/" + kFileName);
    EXPECT_NO_THROW(EasyPrefs::WritePrefsFile());
}

// A store with settings raises WriteError when its folder is gone, and both vectors stay as they
// were.
TEST_F(EasyPrefsTest, WriteIntoAVanishedFolderRaisesAndKeepsTheStore) {
    const QString folder = dir.filePath("prefs");
    EasyPrefs::InitPrefFile(kFileName, folder);
    EasyPrefs::SetPrefString("FontSize", "48");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_THROW(EasyPrefs::WritePrefsFile(), EasyPrefs::WriteError);
    EXPECT_EQ(EasyPrefs::prefNames, (std::vector<QString>{"", "FontSize"}));
    EXPECT_EQ(EasyPrefs::prefItems, (std::vector<QString>{"", "48"}));
}

// The old file stays whole and is the only file left when the write fails, so a failed write
// neither truncates the file nor leaves a temporary behind.
TEST_F(EasyPrefsTest, FailedWriteRaisesAndLeavesTheOldFileWhole) {
    const QByteArray old("FontSize\n48\nFontType\nArial\n");
    load(old);
    EasyPrefs::SetPrefString("Script Folder", "/srv/a/rather/long/path/so/the/file/grows");
    {
        // The 8-byte limit lasts only for this block and is smaller than the new content, so the
        // write fails.
        FileSizeLimit limit(8);
        EXPECT_THROW(EasyPrefs::WritePrefsFile(), EasyPrefs::WriteError);
    }
    EXPECT_EQ(readFile(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kFileName}) << "no temporary file left";
}

TEST_F(EasyPrefsTest, UnreadableFileRaises) {
    // A folder with the file's name cannot be read as a file, so InitPrefFile raises ReadError.
    ASSERT_TRUE(QDir(dir.path()).mkdir(kFileName));
    EXPECT_THROW(EasyPrefs::InitPrefFile(kFileName, dir.path()), EasyPrefs::ReadError);
}

// Without a folder argument, the preferences folder is taken from XDG_CONFIG_HOME; the variable is
// restored afterwards, a null saved value meaning it was unset.
TEST_F(EasyPrefsTest, PreferencesFolderFollowsXdgConfigHome) {
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    EasyPrefs::InitPrefFile(kFileName);
    EXPECT_EQ(EasyPrefs::preferencesFolder(), dir.path());
    EXPECT_EQ(EasyPrefs::prefFile, path());
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
