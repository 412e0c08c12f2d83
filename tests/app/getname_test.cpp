/*
 * Checks Globals::getname, which maps a display word through the shared zirdictionary. With no
 * dictionary, every word, the empty one included, comes back unchanged. With one, the lookup
 * ignores case, an empty entry replaces the word with nothing, and an absent entry leaves the word
 * as it is. TearDown drops the dictionary so no later test inherits it.
 */
#include "app/globals.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class GetName : public testing::Test {
protected:
    void TearDown() override { Globals::zirdictionary.reset(); }
};

TEST_F(GetName, WithoutDictionaryEveryWordStaysAsItIs) {
    Globals::zirdictionary.reset();
    EXPECT_EQ(Globals::getname("Paused"), "Paused");
    EXPECT_EQ(Globals::getname(""), "");
}

TEST_F(GetName, LooksWordsUpWithoutRegardToCase) {
    Globals::zirdictionary = std::make_shared<Dictionary>();
    Globals::zirdictionary->setValue("paused", "HOLD");
    Globals::zirdictionary->setValue("Anchor", "");
    const struct {
        const char* word;
        const char* shown;
    } rows[] = {
        {"Paused", "HOLD"},     {"PAUSED", "HOLD"},
        {"Running", "Running"}, {"Anchor", ""}, // an empty entry hides the word
        {"Stopped", "Stopped"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(Globals::getname(row.word), row.shown);
    }
}

} // namespace
