#pragma once
// Exact integer point of the hidden-line engine's integer planes: three signed 32-bit integers.

#include "foundation/Vecteur3.h"

#include <cstdint>

struct XPoint3;

struct Point3 {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    Point3() = default;
    Point3(int32_t ax, int32_t ay, int32_t az) : x(ax), y(ay), z(az) {}

    void Init() { x = y = z = 0; }
    // A position given by two fixed-point coefficients: (a, b, 0).
    void InitCoef(int32_t a, int32_t b) {
        x = a;
        y = b;
        z = 0;
    }
    // Each coordinate truncated toward zero (saturated at the 32-bit range, 0 for a coordinate
    // that is not a number).
    void Init(const XPoint3& p);

    // The integer difference, saturated at the 32-bit range.
    Vecteur3 operator-(const Point3& q) const;
    bool operator==(const Point3& q) const = default;
};
