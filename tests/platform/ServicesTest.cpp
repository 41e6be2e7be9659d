/*
 * Checks the key map, the clock, Mac Roman conversion, numbered string lists and the preferences
 * and state folders. Held keys, the installed clock and list overrides outlive a call, so the
 * tests that change them also put them back. The conversion and list-parsing tests only compare
 * results.
 */
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"
#include "platform/files/Folders.h"
#include "platform/resources/Resources.h"
#include "platform/text/MacRoman.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ev = platform::events;

TEST(KeyMap, KeyCodeLandsInItsByteAndBit) {
    ev::ReleaseAllKeys();
    ev::SetKeyDown(ev::kKeyEscape, true);  // 53 = 8 * 6 + 5
    ev::SetKeyDown(ev::kKeyUpArrow, true); // 126 = 8 * 15 + 6
    ev::KeyMap keys = ev::GetKeyMap();
    // Bits count from the low end of the byte: code 53 is 1 << 5 = 0x20 in byte 6, code 126 is 1
    // << 6 = 0x40 in byte 15.
    EXPECT_EQ(keys[6], 0x20);
    EXPECT_EQ(keys[15], 0x40);
    EXPECT_TRUE(ev::IsKeyDown(53));
    ev::SetKeyDown(ev::kKeyEscape, false);
    EXPECT_EQ(ev::GetKeyMap()[6], 0);
    ev::ReleaseAllKeys();
    EXPECT_FALSE(ev::IsKeyDown(126));
}

TEST(Clock, InstalledClockDrivesTicksAndDate) {
    ev::FakeClock clock;
    clock.ticks = 600;
    clock.now = {2026, 12, 14, 9, 5, 0, 2};
    ev::InstallClock(&clock);
    EXPECT_EQ(ev::Ticks(), 600u);
    EXPECT_EQ(ev::Now().day, 14);
    // The fake lives on this test's stack, so it must be taken out before the test returns.
    ev::InstallClock(nullptr);
    uint32_t a = ev::Ticks();
    EXPECT_GE(ev::Ticks(), a);
}

TEST(MacRoman, ConvertsBothWays) {
    using platform::text::MacRomanToUtf8;
    using platform::text::Utf8ToMacRoman;
    EXPECT_EQ(Utf8ToMacRoman("N°"), "N\xA1");
    // The literal is split because a hex escape takes in all hex digits that follow, the final e
    // included.
    EXPECT_EQ(Utf8ToMacRoman("détectée"), "d\x8Etect\x8E"
                                          "e");
    EXPECT_EQ(Utf8ToMacRoman("€π"), "\xDB\xB9");
    EXPECT_EQ(MacRomanToUtf8("effac\x8E"), "effacé");
    EXPECT_EQ(Utf8ToMacRoman("漢"), "?");     // not in Mac Roman
    EXPECT_EQ(Utf8ToMacRoman("a\xC3"), "a?"); // cut sequence
    for (int b = 0; b < 256; ++b) {
        std::string one(1, char(b));
        EXPECT_EQ(Utf8ToMacRoman(MacRomanToUtf8(one)), one) << b;
    }
}

TEST(Resources, StringListTextForm) {
    // Each number is a position counted from 1, in any order. The highest, 5, sets the size, and
    // positions 1 and 4, which have no line, become empty strings.
    auto list = platform::resources::ParseStringList(
        "# comment\n2\tsecond\n5\tfifth \\\"q\\\" line\\r\nnot a number\n3\tcaf\xC3\xA9\n");
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[1], "second");
    EXPECT_EQ(list[2], "caf\x8E");
    EXPECT_EQ(list[3], "");
    EXPECT_EQ(list[4], "fifth \"q\" line\r");
}

TEST(Resources, EmbeddedListsAndOverrides) {
    const auto* messages = platform::resources::StringList(1999);
    ASSERT_NE(messages, nullptr);
    EXPECT_GE(messages->size(), 305u);
    EXPECT_EQ(platform::resources::StringList(1234), nullptr);
    // An override of nullopt hides an embedded list, while one with strings adds a list that was
    // absent.
    platform::resources::OverrideStringList(1999, std::nullopt);
    EXPECT_EQ(platform::resources::StringList(1999), nullptr);
    platform::resources::OverrideStringList(1234, std::vector<std::string>{"x"});
    ASSERT_NE(platform::resources::StringList(1234), nullptr);
    platform::resources::ResetOverrides();
    EXPECT_NE(platform::resources::StringList(1999), nullptr);
    EXPECT_EQ(platform::resources::StringList(1234), nullptr);
}

TEST(Folders, FollowTheEnvironmentAndRefuseOtherPaths) {
    ScopedXdgHome tmp;
    EXPECT_EQ(platform::files::PreferencesFolder(), tmp.Path() / "config" / "Kor");
    EXPECT_EQ(platform::files::StateFolder(), tmp.Path() / "state" / "Kor");
    std::FILE* f = platform::files::OpenInPreferences("KorUserApp.prf", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(std::filesystem::exists(tmp.Path() / "config" / "Kor" / "KorUserApp.prf"));
    // From config/Kor this name would land in config/escape.txt, which is why the last check looks
    // there.
    EXPECT_EQ(platform::files::OpenInPreferences("../escape.txt", "w"), nullptr);
    EXPECT_EQ(platform::files::OpenInState("..", "w"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "config" / "escape.txt"));
}
