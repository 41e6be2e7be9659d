#pragma once
// Conversion between UTF-8 (the user interface and the repository's text files) and Mac Roman
// (texts inside documents, reports and resources).

#include <string>
#include <string_view>

namespace platform::text {

// Mac Roman bytes to UTF-8.
std::string MacRomanToUtf8(std::string_view macRoman);
// UTF-8 to Mac Roman; characters Mac Roman lacks, and malformed sequences, become '?'.
std::string Utf8ToMacRoman(std::string_view utf8);
// The characters of a UTF-8 text that Mac Roman cannot hold (and the malformed sequences), each
// once, in the order they first come, as UTF-8; empty when the whole text converts without loss.
std::string Utf8SansMacRoman(std::string_view utf8);
// Mac Roman bytes to UTF-16 (what the text layout draws).
std::u16string MacRomanToUtf16(std::string_view macRoman);

} // namespace platform::text
