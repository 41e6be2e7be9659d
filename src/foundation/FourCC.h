#pragma once
// Four-character codes: 32-bit integers whose first character is the most significant byte.

#include <cstdint>

constexpr int32_t FourCC(const char (&s)[5]) {
    return int32_t((uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
                   (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3])));
}

// Error code type of the system's operations: 0 for success.
using OSErr = int16_t;
