// A bounded fuzz run of the prompt-list reader: every line of any text,
// random bytes and mutated files of every kind, splits into fields.
#include "fuzzer.h"
#include "order/promptlist.h"
#include "script/textencoding.h"

#include <gtest/gtest.h>

namespace {

TEST(Fuzz, PromptListLinesAlwaysHaveFields) {
    zirtest::Fuzzer fuzz(20261212);
    for (int i = 0; i < 4000; ++i) {
        const QByteArray bytes = fuzz.next();
        SCOPED_TRACE(bytes.toBase64().constData());
        const QString text = script::decodeScriptBytes(bytes);
        for (const QString& line : promptlist::splitLines(text))
            EXPECT_FALSE(promptlist::fields(line).isEmpty() && !line.isEmpty());
    }
}

} // namespace
