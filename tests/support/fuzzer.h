#pragma once
// Inputs for the bounded fuzz runs: random bytes, and well-formed examples of
// every kind the program reads (scripts of each format, a preferences file,
// a prompt-list file, a rundown file) cut, repeated, flipped and mixed with
// tokens that mean something to one of the formats. A fixed seed gives the
// same inputs on every run.
#include "app/globals.h"
#include "capturedlog.h"
#include "platform/dialogs.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace zirtest {

// Well-formed examples of every kind, as the mutations' starting points.
inline const std::array<QByteArray, 9> kSeeds = {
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
inline const std::array<QByteArray, 16> kTokens = {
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

// A fuzz run that writes its inputs to files: a scratch folder, fresh shared
// state, dialogs that answer by script and record what was shown, and the
// log of the run.
class FuzzFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Globals::resetToLoadValues();
        platform::Dialogs::install(&dialogs);
    }
    void TearDown() override {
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

    qint64 logSize() const { return QFileInfo(log.path()).size(); }

    QTemporaryDir dir;
    CapturedLog log;
    platform::ScriptedDialogs dialogs;
};

} // namespace zirtest
