// A bounded fuzz run of the prompter window's script loads: random and
// mutated files of every kind. Each must load into the buffer or be refused
// with a message or a log line; nothing may crash or hang.
#include "app/globals.h"
#include "fuzzer.h"
#include "prompter/promptwin.h"
#include "rendersettings.h"

#include <gtest/gtest.h>

namespace {

using zirtest::Fuzzer;

class Fuzz : public zirtest::FuzzFiles {
protected:
    void SetUp() override {
        FuzzFiles::SetUp();
        useTestRenderSettings();
    }
};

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

} // namespace
