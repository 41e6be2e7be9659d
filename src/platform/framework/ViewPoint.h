#pragma once
// A point in view coordinates (v down, h right).

#include <cstdint>

struct ViewPoint {
    int32_t v = 0;
    int32_t h = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};
