#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::text::FontFamilies;
using platform::text::LayoutText;
using platform::text::TextFace;
using platform::text::TextLine;

namespace {

// DejaVu Sans Mono (installed by the set-up script) advances every character by 1233/2048 em,
// so at size 20 a character is 20 * 1233 / 2048 = 12.041015625 wide.
constexpr double kMonoAdvance = 20.0 * 1233.0 / 2048.0;

TextFace Mono()
{
    TextFace face;
    face.family = "DejaVu Sans Mono";
    return face;
}

struct Expected {
    int32_t start;
    int32_t end;
    int characters; // characters measured in the line's width
    bool hardBreak;
};

void ExpectLines(const std::vector<TextLine>& lines, const std::vector<Expected>& expected)
{
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].start, expected[i].start);
        EXPECT_EQ(lines[i].end, expected[i].end);
        EXPECT_NEAR(lines[i].width, expected[i].characters * kMonoAdvance, 1e-3);
        EXPECT_EQ(lines[i].hardBreak, expected[i].hardBreak);
    }
}

} // namespace

TEST(TextLayoutTest, MeasuresWithTheFontsDesignAdvances)
{
    ExpectLines(LayoutText(u"abc", Mono(), 20.0, 0.0), {{0, 3, 3, false}});
    // The width scales with the size.
    auto big = LayoutText(u"abc", Mono(), 40.0, 0.0);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_NEAR(big[0].width, 6 * kMonoAdvance, 1e-3);
    // Bold keeps the monospaced advance.
    TextFace bold = Mono();
    bold.bold = true;
    ExpectLines(LayoutText(u"abcd", bold, 20.0, 0.0), {{0, 4, 4, false}});
}

TEST(TextLayoutTest, BreaksLines)
{
    struct Case {
        const char16_t* text;
        double lineWidth;
        std::vector<Expected> lines;
    } cases[] = {
        // Carriage returns and line feeds end their lines; a final one opens no further line.
        {u"ab\rcd\n", 0.0, {{0, 3, 2, true}, {3, 6, 2, true}}},
        {u"a\r\rb", 0.0, {{0, 2, 1, true}, {2, 3, 0, true}, {3, 4, 1, false}}},
        {u"", 0.0, {{0, 0, 0, false}}},
        // No wrapping without a line width, however long the line.
        {u"abc def ghi", 0.0, {{0, 11, 11, false}}},
        // Wrapping at words: "abc def " fits in 100 (8 characters are 96.3), "ghi" does not;
        // the trailing blank is not measured.
        {u"abc def ghi", 100.0, {{0, 8, 7, false}, {8, 11, 3, false}}},
        // A word wider than the line is broken inside it: 4 characters fit in 50.
        {u"abcdefghij", 50.0, {{0, 4, 4, false}, {4, 8, 4, false}, {8, 10, 2, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::u16string(c.text).size());
        ExpectLines(LayoutText(c.text, Mono(), 20.0, c.lineWidth), c.lines);
    }
}

TEST(TextLayoutTest, UnknownFamilyFallsBackToTheDefaultFont)
{
    TextFace face;
    face.family = "No Such Font Family";
    auto lines = LayoutText(u"abc", face, 20.0, 0.0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_GT(lines[0].width, 0.0);
    // A family that is not installed keeps the default font, even one the system's font
    // matching would replace by a near family ("Courier" by a monospaced one); an installed
    // family is found whatever the case of its name.
    const auto width = [](const std::string& family, const char16_t* text) {
        TextFace f;
        f.family = family;
        const auto l = LayoutText(text, f, 20.0, 0.0);
        return l.empty() ? -1.0 : l[0].width;
    };
    const double standard = width("", u"iiiiWWWW");
    EXPECT_NEAR(standard, width("No Such Font Family", u"iiiiWWWW"), 1e-9);
    EXPECT_NEAR(standard, width("Courier", u"iiiiWWWW"), 1e-9);
    EXPECT_NEAR(standard, width("Times", u"iiiiWWWW"), 1e-9);
    EXPECT_NEAR(width("dejavu sans MONO", u"abcd"), 4 * kMonoAdvance, 1e-3);
}

TEST(TextLayoutTest, ListsTheInstalledFamilies)
{
    auto families = FontFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Sans Mono"), families.end());
}

// The import settings name "Times" and the system font: on a machine without them the closest
// installed family and the default family stand in, and both are families the list holds.
TEST(TextLayoutTest, ClosestAndDefaultFamiliesAreInstalledOnes)
{
    const auto families = FontFamilies();
    const auto listed = [&](const std::string& f) {
        return std::find(families.begin(), families.end(), f) != families.end();
    };
    EXPECT_TRUE(listed(platform::text::DefaultFontFamily())) << platform::text::DefaultFontFamily();
    EXPECT_EQ(platform::text::ClosestFontFamily("DejaVu Sans Mono"), "DejaVu Sans Mono");
    const std::string times = platform::text::ClosestFontFamily("Times");
    EXPECT_TRUE(listed(times)) << times;
    // The machine's fonts (scripts/setup) have no "Times" but a metric-compatible serif.
    if (!listed("Times") && listed("Nimbus Roman")) EXPECT_EQ(times, "Nimbus Roman");
}
