// A bounded fuzz run of the preferences store: random and mutated
// preferences files. Each must load or raise its read error; nothing may
// crash or hang.
#include "app/easyprefs.h"
#include "fuzzer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using zirtest::Fuzzer;

// Every preference file either loads, giving values of the right forms, or
// raises its read error; a loaded store writes back byte for byte.
TEST(Fuzz, PreferenceFilesLoadOrFailCleanly) {
    Fuzzer fuzz(7);
    QTemporaryDir dir;
    const QString folder = dir.filePath("prefs");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < 1500; ++i) {
        const QByteArray bytes = fuzz.next();
        SCOPED_TRACE(bytes.toBase64().constData());
        const QString path = QDir(folder).filePath("ZIRPrompter.ini");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        EasyPrefs::InitPrefFile("ZIRPrompter.ini", folder);
        EasyPrefs::GetPrefNumber("FontSize", 36);
        const Color color = EasyPrefs::GetPrefColor("Divider Background", 0);
        EXPECT_LE(color, 0xFFFFFFu);
        EasyPrefs::GetPrefBoolean("Usenamedividers", true);
        EasyPrefs::GetPrefFolderItem("Folder Mode Root", "/");
        EasyPrefs::WritePrefsFile();
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        const QByteArray written = back.readAll();
        const int pairs = int(EasyPrefs::prefNames.size()) - 1;
        EXPECT_EQ(written.count('\n'), 2 * pairs);
        // Whole pairs come back byte for byte.
        if (bytes.isEmpty() || (bytes.endsWith('\n') && bytes.count('\n') % 2 == 0)) {
            EXPECT_EQ(written, bytes);
        }
    }
    EasyPrefs::resetToLoadValues();
}

} // namespace
