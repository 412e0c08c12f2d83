// A bounded fuzz run: random and mutated scripts of every format, preference
// files and list files go to the loaders and converters. Fixed seed, a few
// thousand inputs: each must either load or take its error path, and
// nothing may crash or hang.
#include "app/easyprefs.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "control/listfile.h"
#include "control/openrundown.h"
#include "order/promptlist.h"
#include "platform/dialogs.h"
#include "prompter/promptwin.h"
#include "rendersettings.h"
#include "script/cuescript.h"
#include "script/plainscript.h"
#include "script/sectionsignscript.h"
#include "script/textencoding.h"
#include "script/xmlscript.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <random>

namespace {

// Well-formed examples of every kind, as the mutations' starting points.
const std::array<QByteArray, 9> kSeeds = {
    QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zirscript><zirtext><text>Good evening. "
        "(note)</text></zirtext><cue><type>V/O</type><duration>0:30</duration></cue><cue><type>PKG"
        "</type><forceprompter>1</forceprompter></cue><cue><type>ANCHOR</type><anchorlabel>A</anchorla"
        "bel><anchorname>Ann</anchorname></cue><cue><type>BOX</type><graphictypeindex>0</graphictypeind"
        "ex><mode>0</mode></cue><zirtext><text>&amp;lt; \\\\ more</text></zirtext></zirscript>"),
    QByteArray("Lead\x02\x03SOT\t|||0:20||Mayor<x\x02More\x02\x03V/O\t|||0:10||\x02\x02\x03"
               "ANCHOR\t||||||a\\b\\Ann\r>\x02Tail\r"),
    QByteArray("Slug\xA4 Words (a note) more \xA4trailer\xA4"),
    QByteArray("  Plain\tscript with\r\nline ends\rand \xE2\x80\x94 dashes  \n"),
    QByteArray("{\\rtf1\\ansi {\\b Bold} text}"),
    // A preferences file: name line, value line.
    QByteArray("FontSize\n48\nDivFontSize\n18\nDivider Background\n255,0,0\nMy Speed Moves\n0,1,2\n"
               "Prompt Window Height\n400\nUsenamedividers\ntrue\nFolder Mode Root\n/tmp\n"),
    // A prompt-list file: cells joined by TAB.
    QByteArray("\ta.txt\t/scripts/\n•\tb.zsc\t/scripts/\n\t\t\n"),
    // A rundown.txt: TAB-separated, the second field names the script.
    QByteArray("1\tStory one\tx\r\n2\tStory two\n"),
    QByteArray("<zirscript><a><b><c><d>deep</d></c></b></a><zirtext><text><![CDATA[<b>]]></text>"
               "</zirtext><!DOCTYPE x [<!ENTITY e \"ee\">]></zirscript>"),
};

// Pieces that mean something to one of the formats.
const std::array<QByteArray, 16> kTokens = {
    "<", ">",   "&",   "&amp;",           "\x02\x03",         "\x02", "\t", "\xA4", "\r", "\n", "(",
    ")", "<~<", ">~>", "<zirtext><text>", "</text></zirtext>"};

class Fuzzer {
public:
    explicit Fuzzer(std::uint32_t seed) : m_random(seed) {}

    int below(int n) { return int(m_random() % std::uint32_t(n)); }

    QByteArray randomBytes() {
        QByteArray bytes(below(2) ? below(64) : below(4096), Qt::Uninitialized);
        for (char& c : bytes)
            c = char(below(256));
        return bytes;
    }

    QByteArray mutated() {
        QByteArray bytes = kSeeds[std::size_t(below(int(kSeeds.size())))];
        const int edits = 1 + below(8);
        for (int i = 0; i < edits; ++i) {
            const int at = bytes.isEmpty() ? 0 : below(int(bytes.size()) + 1);
            switch (below(6)) {
            case 0: // flip a byte
                if (at < bytes.size())
                    bytes[at] = char(bytes[at] ^ char(1 << below(8)));
                break;
            case 1: // cut a piece out
                bytes.remove(at, below(16));
                break;
            case 2: // repeat a piece
                bytes.insert(at, bytes.mid(at, below(32)).repeated(1 + below(50)));
                break;
            case 3: // a token of some format
                bytes.insert(at, kTokens[std::size_t(below(int(kTokens.size())))]);
                break;
            case 4: // a piece of another seed
                bytes.insert(at, kSeeds[std::size_t(below(int(kSeeds.size())))].mid(below(40), below(80)));
                break;
            default: // random bytes, NUL and invalid UTF-8 included
                bytes.insert(at, randomBytes().left(below(16)));
                break;
            }
        }
        return bytes;
    }

    QByteArray next() { return below(4) == 0 ? randomBytes() : mutated(); }

private:
    std::mt19937 m_random;
};

class Fuzz : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Globals::resetToLoadValues();
        useTestRenderSettings();
        platform::Dialogs::install(&dialogs);
        qputenv("ZIR_LOG_FILE", dir.filePath("log.txt").toLocal8Bit());
    }
    void TearDown() override {
        qunsetenv("ZIR_LOG_FILE");
        platform::Dialogs::install(nullptr);
        Globals::resetToLoadValues();
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    qint64 logSize() const { return QFileInfo(dir.filePath("log.txt")).size(); }

    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
};

TEST_F(Fuzz, ConvertersTakeAnyText) {
    Fuzzer fuzz(20261212);
    for (int i = 0; i < 4000; ++i) {
        const QByteArray bytes = fuzz.next();
        SCOPED_TRACE(bytes.toBase64().constData());
        const QString text = script::decodeScriptBytes(bytes);
        script::XmlScriptOptions options;
        options.hideBracketedText = i % 2;
        options.hideSuperClipText = i % 3;
        options.anchorNameOnly = i % 5;
        options.useAnchorNamesFromRoles = true;
        const script::XmlScriptResult xml = script::convertXmlScript(text, options);
        if (!xml.error) {
            EXPECT_FALSE(xml.prompterText.contains(QStringLiteral("<~<")));
        }
        script::convertCueScript(text, i % 2, i % 3);
        script::convertSectionSignScript(text);
        const QString plain = script::convertPlainScript(text, false, script::kPlainDividerDashes);
        EXPECT_TRUE(plain.endsWith(QStringLiteral("----------\n")));
        for (const QString& line : promptlist::splitLines(text))
            EXPECT_FALSE(promptlist::fields(line).isEmpty() && !line.isEmpty());
    }
}

// Every preference file either loads, giving values of the right forms, or
// raises its read error; a loaded store writes back byte for byte.
TEST_F(Fuzz, PreferenceFilesLoadOrFailCleanly) {
    Fuzzer fuzz(7);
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

// Script files of every kind through the whole load: read, recognised,
// converted and rendered into a buffer. Each loads, or is refused with a
// message or a log line saying why.
TEST_F(Fuzz, ScriptFilesLoadOrAreRefused) {
    Fuzzer fuzz(42);
    PromptWin* window = PromptWin::instance();
    const char* extensions[] = {".txt", ".zsc", ".rtf", ".doc", ""};
    for (int i = 0; i < 400; ++i) {
        const QByteArray bytes = fuzz.next();
        SCOPED_TRACE(bytes.toBase64().constData());
        Globals::usenamedivider = i % 2;
        Globals::makeallcaps = i % 7 == 0;
        const QString path = write(QStringLiteral("s%1%2").arg(i % 10).arg(extensions[i % 5]), bytes);
        const std::size_t messages = dialogs.messages.size() + dialogs.asked.size();
        const qint64 logged = logSize();
        const bool loaded = window->superloadfile(path, i % 2, i % 3 == 0);
        if (loaded) {
            EXPECT_FALSE(Globals::myframe[std::size_t(i % 2)].isNull());
        } else {
            EXPECT_TRUE(dialogs.messages.size() + dialogs.asked.size() > messages || logSize() > logged);
        }
    }
}

// Prompt-list files and rundown files fill the prompting order whatever
// they hold.
TEST_F(Fuzz, ListFilesFillTheOrder) {
    Fuzzer fuzz(99);
    Controlwin* control = Controlwin::instance();
    for (int i = 0; i < 300; ++i) {
        const QByteArray bytes = fuzz.next();
        SCOPED_TRACE(bytes.toBase64().constData());
        dialogs.files.push_back(write("list.pmt", bytes));
        Globals::openlist();
        EXPECT_EQ(control->rundownlist->ListCount(), promptlist::splitLines(QString::fromUtf8(bytes)).size());
        const QString day = dir.filePath("day");
        QDir().mkpath(day);
        write("day/rundown.txt", bytes);
        Globals::openrundown(day);
    }
    delete control;
}

} // namespace
