// A bounded fuzz run of the script converters: random and mutated scripts of
// every format, decoded and converted. Each must convert or take its error
// path; nothing may crash or hang.
#include "fuzzer.h"
#include "script/cuescript.h"
#include "script/plainscript.h"
#include "script/sectionsignscript.h"
#include "script/textencoding.h"
#include "script/xmlscript.h"

#include <gtest/gtest.h>

namespace {

using zirtest::Fuzzer;

TEST(Fuzz, ConvertersTakeAnyText) {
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
    }
}

} // namespace
