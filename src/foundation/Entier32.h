#pragma once
// Conversions into signed 32 bits that stay defined outside the range: values beyond it saturate
// at the nearest bound.

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero; a value that is not a number gives 0.
inline int32_t Tronque32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

inline int32_t Sature32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}
