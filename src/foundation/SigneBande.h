#pragma once
// The sign of a value with the geometry's dead band, inline for the loops that take it millions of
// times (the hidden-line pass tests every box against planes): -1 below -0.001, 1 above 0.001, 0
// inside the band (bounds included) and for NaN. Signe (Helpers.h) answers the same.

#include <cstdint>

inline int16_t SigneBande(double x) {
    if (x < -0.001) return -1;
    if (x > 0.001) return 1;
    return 0;
}
