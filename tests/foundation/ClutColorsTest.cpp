#include "foundation/ClutColors.h"

#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

// Expected indices worked out from the palette's construction: the cube entry of (r, g, b) in
// steps of 0x33 is (5 - r) * 36 + (5 - g) * 6 + (5 - b); the ramps of red, green and blue start
// at 215, 225 and 235 with the levels EE DD BB AA ...; black is 255.
TEST(ClutColors, BaseColoursMapToTheirNearestEntries) {
    ResetClutMaps();
    InitClutMaps();
    const uint8_t expected[16] = {255, 237, 227, 187, 217, 67, 47, 43,
                                  115, 210, 185, 180, 35,  30, 5,  0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(gToClut[size_t(i)], expected[i]) << i;
    // The other numbers take the unused entries in increasing order.
    EXPECT_EQ(gToClut[16], 1);
    EXPECT_EQ(gToClut[19], 4);
    EXPECT_EQ(gToClut[20], 6);
    for (int k = 0; k < 256; ++k)
        EXPECT_EQ(gFromClut[gToClut[size_t(k)]], k);
}

TEST(ClutColors, ColourNumbersToColours) {
    ResetClutMaps();
    EXPECT_EQ(ColorFromClut(0), 0x000000u);
    EXPECT_EQ(ColorFromClut(6), 0xCCCC00u); // nearest to BBBB00
    EXPECT_EQ(ColorFromClut(15), 0xFFFFFFu);
    EXPECT_EQ(ColorFromClut(16), 0xFFFFCCu);      // entry 1
    EXPECT_EQ(Index2BColor(0x123456), 0x123456u); // already a colour
    EXPECT_EQ(Index2BColor(215), 0xEE0000u);
    EXPECT_EQ(HVIndex2Color(255), (RGBColor{0, 0, 0}));
}

TEST(ClutColors, MissingTableGivesBlackAndIndex255) {
    platform::resources::OverrideColorTable(8, std::nullopt);
    ResetClutMaps();
    EXPECT_EQ(ColorFromClut(15), 0u);
    EXPECT_EQ(HVColor2Index(RGBColor{0xFFFF, 0, 0}, 8), 255);
    // A short table: entries past its end are black.
    platform::resources::OverrideColorTable(8, std::vector<RGBColor>{{0xFFFF, 0xFFFF, 0xFFFF}});
    ResetClutMaps();
    EXPECT_EQ(Index2BColor(0), 0xFFFFFFu);
    EXPECT_EQ(Index2BColor(1), 0u);
    platform::resources::ResetOverrides();
    ResetClutMaps();
}

// A colour number asked for again, after its table was replaced and restored without the maps
// being made again, answers the table of the moment.
TEST(ClutColors, AColourAskedAgainFollowsTheTableOfTheMoment) {
    ResetClutMaps();
    EXPECT_EQ(ColorFromClut(0), 0u);
    std::vector<RGBColor> table(256, RGBColor{0, 0, 0});
    table[gToClut[0]] = RGBColor{0x1200, 0x3400, 0x5600};
    platform::resources::OverrideColorTable(8, table);
    EXPECT_EQ(ColorFromClut(0), 0x123456u);
    platform::resources::ResetOverrides();
    EXPECT_EQ(ColorFromClut(0), 0u);
    ResetClutMaps();
}
