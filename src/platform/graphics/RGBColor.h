#pragma once
// A colour as the platform's drawing calls take it: three 16-bit channels.

#include <cstdint>

struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    friend bool operator==(const RGBColor&, const RGBColor&) = default;
};
