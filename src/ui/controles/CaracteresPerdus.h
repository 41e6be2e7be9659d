#pragma once
// The characters a text cannot keep: a text holds the system's 8-bit set (Mac Roman), and a
// character typed outside it is refused rather than turned into something else, by the value
// fields and by the window of the text tools alike, with the same message.

#include <cstdint>
#include <string>

// The message that names the characters a text cannot keep ("%s": their list).
constexpr int16_t kMessageCaracteresPerdus = 1390;

// The characters of a UTF-8 text that a text cannot keep, as the message names them: "U+0142
// U+4E2D" (each once, in the order they come); empty when there is none.
std::string CaracteresPerdus(const std::string& utf8);
