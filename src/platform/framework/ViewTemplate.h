#pragma once
// View templates: the text form of a window or a view tree, one file per template
// ("templates/<id>.vt" among the resources).
//
// Lines are nested by indentation (two spaces a level); '#' starts a comment outside quotes.
// The first line is "window <id> kind=... [attributes]" or "views <id>"; below it comes one
// root view. A view line is "<class> <id> <top,left,bottom,right> [attributes]", where the class
// is a quoted class signature ('bevl') or a registered class name (TButton), and the id a quoted
// four-character code, a decimal number or "-" (0). Attributes are key=value pairs (values
// quoted with double quotes when they hold blanks) or a bare key, which means key=1.

#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

using ViewId = int32_t;

// 'abcd' packed with the first character in the high byte.
constexpr ViewId FourChar(const char (&s)[5]) {
    return static_cast<ViewId>((static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16) |
                               (static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8) |
                               static_cast<uint32_t>(static_cast<uint8_t>(s[3])));
}
// The four characters of a code ("VKOR"), or the decimal number when a character is not
// printable.
std::string ViewIdText(ViewId id);

struct TemplateView {
    std::string className; // a registered class name, or empty
    int32_t signature = 0; // a quoted class signature, or 0
    ViewId id = 0;
    LongRect frame;
    std::map<std::string, std::string> attributes;
    std::vector<TemplateView> subviews;
    int line = 0;

    bool Has(const std::string& key) const { return attributes.count(key) != 0; }
    std::string Text(const std::string& key, const std::string& otherwise = {}) const;
    int32_t Number(const std::string& key, int32_t otherwise = 0) const;
};

struct ViewTemplate {
    bool isWindow = false;
    int32_t id = 0;
    std::map<std::string, std::string> attributes; // of the window line
    TemplateView root;

    std::string Text(const std::string& key, const std::string& otherwise = {}) const;
    int32_t Number(const std::string& key, int32_t otherwise = 0) const;
};

struct TemplateParse {
    std::optional<ViewTemplate> result;
    std::string error; // "line n: ..." when result is empty
};

TemplateParse ParseViewTemplate(std::string_view text);

// The template of that id from the resources (parsed once and kept), or the parse error.
const TemplateParse& LoadViewTemplate(int32_t id);

// "a,b" or "a,b,c,d" into numbers; empty when the count or a number is wrong.
std::optional<std::vector<int32_t>> ParseNumberList(std::string_view text, size_t count);

} // namespace framework
