#pragma once
// The framework's rectangle of 32-bit coordinates, in the Mac order: top, left, bottom, right.
// The bottom and right edges are exclusive: a rectangle from 0 to 10 is 10 units wide.

#include <cstdint>

struct LongRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
    friend bool operator==(const LongRect&, const LongRect&) = default;
};

using CLongRect_AC = LongRect;
