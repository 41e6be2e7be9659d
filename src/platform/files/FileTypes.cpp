/*
 * Turns a tab-separated text resource into a table from four-character type codes to file name
 * suffixes. ParseFileTypes cuts the text into lines, fields and suffixes with Split and packs the
 * codes with Code; one malformed line rejects the whole text. FileTypes does this once, at its
 * first call, and SuffixesOfType then searches that same table.
 */
#include "platform/files/FileTypes.h"

#include "platform/resources/Resources.h"

namespace platform::files {
namespace {

// The first character lands in the top byte: "TEXT" gives 0x54455854.
std::optional<int32_t> Code(std::string_view s) {
    if (s.size() != 4) return std::nullopt;
    uint32_t v = 0;
    for (char c : s)
        v = (v << 8) | uint8_t(c);
    return int32_t(v);
}

// Empty pieces are kept, so "a  b" cut at spaces gives "a", "" and "b". The pieces are views into
// s.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    while (true) {
        size_t at = s.find(sep);
        out.push_back(s.substr(0, at));
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return out;
}

} // namespace

std::optional<std::vector<FileTypeEntry>> ParseFileTypes(std::string_view text) {
    std::vector<FileTypeEntry> out;
    for (std::string_view line : Split(text, '\n')) {
        // Done before the test for an empty line, so that a blank line ending in CR LF is skipped
        // too.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        auto fields = Split(line, '\t');
        if (fields.size() != 3) return std::nullopt;
        auto type = Code(fields[0]);
        auto creator = Code(fields[1]);
        if (!type || !creator) return std::nullopt;
        FileTypeEntry e{*type, *creator, {}};
        for (std::string_view suffix : Split(fields[2], ' ')) {
            // An empty piece fails here, so a doubled or trailing space between suffixes rejects
            // the text.
            if (suffix.size() < 2 || suffix.front() != '.') return std::nullopt;
            e.suffixes.emplace_back(suffix);
        }
        out.push_back(std::move(e));
    }
    return out;
}

const std::vector<FileTypeEntry>& FileTypes() {
    static const std::vector<FileTypeEntry> table = [] {
        auto file = resources::File("filetypes.txt");
        auto parsed = file ? ParseFileTypes(*file) : std::nullopt;
        return parsed ? *parsed : std::vector<FileTypeEntry>{};
    }();
    return table;
}

std::vector<std::string> SuffixesOfType(int32_t type) {
    for (const auto& e : FileTypes())
        if (e.type == type) return e.suffixes;
    return {};
}

} // namespace platform::files
