/*
 * Checks that resetToLoadValues returns the shared globals to their start-up values. A few of them
 * are dirtied first, so the reset is seen to overwrite them rather than merely find defaults
 * already in place.
 */
#include "app/globals.h"

#include <gtest/gtest.h>

TEST(Globals, LoadValuesBeforeStartup) {
    Globals::curpos = 42;
    Globals::usenamedivider = false;
    Globals::speedmove = {1, 2};
    Globals::resetToLoadValues();

    // Both frame slots stay allocated but hold null images.
    EXPECT_EQ(Globals::myframe.size(), 2u);
    EXPECT_TRUE(Globals::myframe[0].isNull() && Globals::myframe[1].isNull());
    EXPECT_TRUE(Globals::myflipframe[0].isNull() && Globals::myflipframe[1].isNull());
    EXPECT_TRUE(Globals::speedmove.empty());
    EXPECT_TRUE(Globals::speeddelay.empty());
    EXPECT_EQ(Globals::curpos, 0);
    EXPECT_TRUE(Globals::usenamedivider);
    EXPECT_EQ(Globals::mydivbkgndcolor, 0xFFFFFFu);
    EXPECT_EQ(Globals::mydivfontcolor, 0x000000u);
    EXPECT_FALSE(Globals::makeallcaps);
    EXPECT_EQ(Globals::mytextcolor, 0u);
}
