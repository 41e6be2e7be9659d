#pragma once
// Exact integer vector of the hidden-line engine's integer planes: three signed 32-bit integers.
// Products are formed in double precision; the cross product is brought back into 32 bits.

#include <cstdint>

struct Vecteur3 {
    // Largest absolute component of a cross product (2^30 - 4).
    static constexpr int32_t kLimite = 1073741820;

    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    Vecteur3() = default;
    Vecteur3(int32_t ax, int32_t ay, int32_t az) : x(ax), y(ay), z(az) {}

    // Dot product, each product formed in double precision.
    double operator*(const Vecteur3& v) const {
        return double(x) * double(v.x) + double(y) * double(v.y) + double(z) * double(v.z);
    }
    // Each component divided by n, truncated toward zero; a divisor of 0 leaves the vector
    // unchanged.
    Vecteur3& operator/=(int32_t n);
    Vecteur3 operator-() const;
    // Cross product; when its largest component exceeds kLimite every component is scaled by
    // kLimite / largest, then truncated toward zero.
    Vecteur3 operator^(const Vecteur3& v) const;
    bool operator==(const Vecteur3& v) const = default;
    bool EstVide() const { return x == 0 && y == 0 && z == 0; }

    // Divides out the greatest common divisor of the components.
    Vecteur3& Diminuer();
};
