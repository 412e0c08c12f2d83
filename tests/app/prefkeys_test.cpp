/*
 * Checks the preference key table and the readers built on it, then SystemType parsing and
 * grouping. Before each test, the fixture points EasyPrefs at a fresh ini file in a temporary
 * folder. After each test, it resets the store, so defaults show until a test writes a key. A read
 * gives the stored value once the store holds the key under its table text; before that it gives
 * the table's fallback or the caller's default.
 */
#include "app/easyprefs.h"
#include "app/prefkeys.h"
#include "app/systemtype.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using prefkeys::Key;

class PrefKeysTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        EasyPrefs::InitPrefFile(QStringLiteral("ZIRPrompter.ini"), dir.path());
    }
    void TearDown() override { EasyPrefs::resetToLoadValues(); }

    QTemporaryDir dir;
};

TEST_F(PrefKeysTest, EveryKeyHasOneRowWithAUniqueTextAndADefaultOfItsForm) {
    const auto& rows = prefkeys::table();
    // The table is indexed by key: row i must describe Key(i), and Key::Count gives the number of
    // rows.
    ASSERT_EQ(rows.size(), std::size_t(Key::Count));
    QSet<QString> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const prefkeys::Entry& e = rows[i];
        EXPECT_EQ(e.key, Key(i));
        // Texts are compared case-folded, so two keys that differ only in case also count as
        // duplicates.
        EXPECT_FALSE(seen.contains(e.text.toCaseFolded())) << e.text.toStdString();
        seen.insert(e.text.toCaseFolded());
        // A computed fallback has no fixed form to check against.
        if (std::holds_alternative<prefkeys::Computed>(e.fallback))
            continue;
        switch (e.form) {
        case prefkeys::Form::Text:
            EXPECT_TRUE(std::holds_alternative<QString>(e.fallback)) << e.text.toStdString();
            break;
        case prefkeys::Form::Number:
            EXPECT_TRUE(std::holds_alternative<int>(e.fallback)) << e.text.toStdString();
            break;
        case prefkeys::Form::Boolean:
            EXPECT_TRUE(std::holds_alternative<bool>(e.fallback)) << e.text.toStdString();
            break;
        // Colour and folder keys may only have a computed fallback; any other kind fails here.
        case prefkeys::Form::Color:
        case prefkeys::Form::Folder:
            ADD_FAILURE() << "colours and folders default at start-up: " << e.text.toStdString();
        }
    }
}

TEST_F(PrefKeysTest, ReadsGiveTheTableDefaultUntilTheStoreHoldsTheKey) {
    EXPECT_EQ(prefkeys::readText(Key::FontType), "Geneva");
    EXPECT_EQ(prefkeys::readNumber(Key::RelayPort), 2115);
    EXPECT_FALSE(prefkeys::readBoolean(Key::ZeroIsPause));
    EXPECT_EQ(prefkeys::readNumber(Key::ClockTop, 17), 17);

    // Writes go through the table texts, spaces and case included, and that text is what links
    // each key to its stored value.
    EasyPrefs::SetPrefString(QStringLiteral("FontType"), QStringLiteral("Courier"));
    EasyPrefs::SetPrefNumber(QStringLiteral("Relay Port"), 4000);
    EasyPrefs::SetPrefBoolean(QStringLiteral("Zero is pause"), true);
    EasyPrefs::SetPrefNumber(QStringLiteral("Clock Top"), 40);
    EXPECT_EQ(prefkeys::readText(Key::FontType), "Courier");
    EXPECT_EQ(prefkeys::readNumber(Key::RelayPort), 4000);
    EXPECT_TRUE(prefkeys::readBoolean(Key::ZeroIsPause));
    EXPECT_EQ(prefkeys::readNumber(Key::ClockTop, 17), 40);
}

TEST_F(PrefKeysTest, PerMonitorKeysCarryTheMonitorNumber) {
    // Per-monitor names put the monitor number straight after the text, with no separator.
    EXPECT_EQ(prefkeys::name(Key::ScreenControl, 1), "ScreenControl1");
    EXPECT_EQ(prefkeys::name(Key::IdealWidth, 3), "Ideal Width3");
    EXPECT_TRUE(prefkeys::entry(Key::ScreenMode).perMonitor);
    EXPECT_FALSE(prefkeys::entry(Key::FontSize).perMonitor);
}

// Matching ignores case but not spacing: a missing space or a trailing one gives Unknown, as does
// the empty string.
TEST(SystemTypeTest, ParsesEveryTypeWithoutRegardToCase) {
    const struct {
        const char* text;
        SystemType type;
    } cases[] = {
        {"Standard", SystemType::Standard}, {"STANDARD", SystemType::Standard},
        {"folder", SystemType::Folder},     {"Database", SystemType::Database},
        {"vud ired", SystemType::VudIred},  {"ZIR NCS", SystemType::ZirNcs},
        {"", SystemType::Unknown},          {"ZIRNCS", SystemType::Unknown},
        {"Standard ", SystemType::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(systemtypes::parse(QString::fromLatin1(c.text)), c.type) << c.text;
}

// Database and Unknown belong to neither group.
TEST(SystemTypeTest, GroupsTheNewsroomAndTheFileBasedTypes) {
    using systemtypes::isFileBased;
    using systemtypes::isNewsroom;
    EXPECT_TRUE(isNewsroom(SystemType::VudIred) && isNewsroom(SystemType::ZirNcs));
    EXPECT_FALSE(isNewsroom(SystemType::Database) || isNewsroom(SystemType::Standard) ||
                 isNewsroom(SystemType::Unknown));
    EXPECT_TRUE(isFileBased(SystemType::Standard) && isFileBased(SystemType::Folder));
    EXPECT_FALSE(isFileBased(SystemType::Database) || isFileBased(SystemType::ZirNcs) ||
                 isFileBased(SystemType::Unknown));
}

} // namespace
