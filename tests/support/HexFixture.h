#pragma once
// Byte fixtures written by hand as commented hex text.
//
// Each line holds bytes as two hex digits, or ASCII text in double quotes (with the escapes
// \t \n \r \\ \"), followed by an optional '#' comment saying which field the bytes are.
// A byte followed by '*' and a decimal count stands for that many copies ("00*2045").
// "@" followed by a path under tests/fixtures/ stands for the bytes of that fixture
// ("@model/ElemParam-default.hex"), so a file fixture can be built of its records' fixtures.

#include <string>
#include <string_view>

// Parses fixture text into bytes; throws std::runtime_error on a malformed token.
std::string ParseHexFixture(std::string_view text);
// Reads tests/fixtures/<relative> and parses it.
std::string LoadHexFixture(std::string_view relative);
// The bytes as rows of hex, for readable failure messages.
std::string HexDump(std::string_view bytes);
