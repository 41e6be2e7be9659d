#pragma once
// File types of the documents the application names by suffix ("filetypes.txt" of the
// resources): a four-character type, its creator and its suffixes. A type that is not listed
// (text, untyped and generic files, documents of earlier products) matches any name.
//
// Text form, one type a line: "<type><TAB><creator><TAB><suffix> [<suffix>...]" with suffixes
// such as ".kor"; '#' starts a comment line.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files {

struct FileTypeEntry {
    int32_t type = 0;
    int32_t creator = 0;
    std::vector<std::string> suffixes;
};

// Parses the text form; empty on a malformed line.
std::optional<std::vector<FileTypeEntry>> ParseFileTypes(std::string_view text);
// The table of the resources (empty when they have none).
const std::vector<FileTypeEntry>& FileTypes();
// The suffixes of a type; empty for a type that matches any name.
std::vector<std::string> SuffixesOfType(int32_t type);

} // namespace platform::files
