#pragma once
// Text layout: breaks a text into lines and measures them with the installed fonts.
//
// Sizes are in the units of the layout size: a layout made at size 20 gives widths in points of
// a 20-point font. Widths use the fonts' design metrics (no hinting), so they do not depend on
// the screen's resolution.
//
// The layout needs the platform's font engine. In the application it runs inside the
// application object; without one (tests, batch work) the first layout starts a headless one.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::text {

// The font and face a text is laid out with.
struct TextFace {
    std::string family; // UTF-8 family name; empty or unknown: the default font
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool condensed = false;
    bool extended = false;
};

// One laid-out line of a text.
struct TextLine {
    int32_t start = 0;      // index of its first UTF-16 unit
    int32_t end = 0;        // one past its last unit; a line-break character stays in its line
    double width = 0.0;     // the advance of its characters, trailing blanks and line break excluded
    bool hardBreak = false; // the line ends with a carriage return (13) or a line feed (10)
};

// Lays `text` out at font size `size`. Lines end after each carriage return or line feed and,
// when `lineWidth` is above 0, wherever the next word would pass that width (a word wider than
// the line is broken inside). An empty text gives one empty line; a line break that ends the
// text opens no further line.
std::vector<TextLine> LayoutText(std::u16string_view text, const TextFace& face, double size,
                                 double lineWidth);

// The families of the installed fonts, UTF-8, sorted as the font engine lists them.
std::vector<std::string> FontFamilies();

// The installed family that a text with no family, or a family that is not installed, is drawn
// with (UTF-8).
std::string DefaultFontFamily();

// The installed family the font engine takes for a family name: the family itself when it is
// installed, else the engine's closest match (a metric-compatible or same-style family: "Times"
// gives the machine's serif font). Empty when the engine names none.
std::string ClosestFontFamily(const std::string& family);

} // namespace platform::text
