#pragma once
// The application's resources: text and image files of the repository's resources folder,
// embedded into the program at build time.
//
// String lists live in "strings/<id>.txt", UTF-8, one string per line as "<index><TAB><text>"
// (indices from 1; an index not listed is an empty string; '#' starts a comment line; "\r",
// "\n", "\t" and "\\" are escapes). Once loaded they are Mac Roman.

#include "platform/graphics/RGBColor.h"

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

// A record of one of the system's binary layouts by type and ID ("INTL", 0): the bytes of
// "<type>/<id>.hex", commented hex text (two hex digits per byte or "quoted" characters, '#'
// comments). Empty when there is no such resource or its text is malformed.
std::optional<std::string> Data(std::string_view type, int16_t id);
// Parses commented hex text; empty on a malformed token.
std::optional<std::string> ParseHexText(std::string_view text);

// A colour table by ID (entry i is colour i), null when there is none. Its text form,
// "clut/<id>.txt", holds "<index><TAB><red> <green> <blue>" lines, channels as 16-bit hex.
const std::vector<RGBColor>* ColorTable(int16_t id);
// Changes whenever a colour table may answer differently (a table replaced or restored), so that
// a value worked out from a table can be kept until then.
uint64_t ColorTablesGeneration();
std::vector<RGBColor> ParseColorTable(std::string_view text);

// Tests: replace or add a resource, or remove one (an empty optional), until ResetOverrides.
void OverrideStringList(int16_t id, std::optional<std::vector<std::string>> strings);
void OverrideData(std::string_view type, int16_t id, std::optional<std::string> bytes);
void OverrideColorTable(int16_t id, std::optional<std::vector<RGBColor>> colors);
void ResetOverrides();

} // namespace platform::resources
