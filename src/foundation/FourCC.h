#pragma once
// Four-character codes: 32-bit integers whose first character is the most significant byte.

#include <cstdint>
#include <initializer_list>

constexpr int32_t FourCC(const char (&s)[5]) {
    return int32_t((uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) |
                   (uint32_t(uint8_t(s[2])) << 8) | uint32_t(uint8_t(s[3])));
}

// Error code type of the system's operations: 0 for success.
using OSErr = int16_t;

// The codes of several transfers combined with bitwise or, the transfers made in the order
// written: the elements of a braced list are evaluated left to right, while the operands of |
// are not sequenced (a | b may run b first, and a record's fields would be read out of order).
//     return OrErr({file->Read(&fValue), file->Read(&fMin), file->Read(&fMax)});
inline OSErr OrErr(std::initializer_list<OSErr> codes) {
    OSErr err = 0;
    for (OSErr code : codes)
        err = OSErr(err | code);
    return err;
}
