#pragma once
// The application's resources: text and image files of the repository's resources folder,
// embedded into the program at build time.
//
// String lists live in "strings/<id>.txt", UTF-8, one string per line as "<index><TAB><text>"
// (indices from 1; an index not listed is an empty string; '#' starts a comment line; "\r",
// "\n", "\t" and "\\" are escapes). Once loaded they are Mac Roman.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::resources {

// The bytes of an embedded file, by its path under the resources folder.
std::optional<std::string_view> File(std::string_view path);

// A string list by resource ID (element 0 is string 1), null when there is none.
const std::vector<std::string>* StringList(int16_t id);

// Parses the text form of a string list (UTF-8) into Mac Roman strings.
std::vector<std::string> ParseStringList(std::string_view utf8);

// Tests: replace or add a string list, or remove one (an empty optional), until Reset.
void OverrideStringList(int16_t id, std::optional<std::vector<std::string>> strings);
void ResetOverrides();

} // namespace platform::resources
