/*
 * Does the vector arithmetic that could leave 32 bits: division, negation and cross product are
 * worked out in 64-bit integers or doubles and only then brought back to int32_t.
 */
#include "foundation/Vecteur3.h"

#include "foundation/Entier32.h"
#include "foundation/Helpers.h"

#include <cmath>

Vecteur3& Vecteur3::operator/=(int32_t n) {
    if (n == 0) return *this;
    // Widened first because -2147483648 / -1 gives 2147483648, which a 32-bit int cannot hold.
    x = Sature32(int64_t(x) / n);
    y = Sature32(int64_t(y) / n);
    z = Sature32(int64_t(z) / n);
    return *this;
}

Vecteur3 Vecteur3::operator-() const {
    return Vecteur3(Sature32(-int64_t(x)), Sature32(-int64_t(y)), Sature32(-int64_t(z)));
}

Vecteur3 Vecteur3::operator^(const Vecteur3& v) const {
    double cx = double(y) * double(v.z) - double(z) * double(v.y);
    double cy = double(z) * double(v.x) - double(x) * double(v.z);
    double cz = double(x) * double(v.y) - double(y) * double(v.x);
    double m = Max(std::fabs(cx), std::fabs(cy), std::fabs(cz));
    // One factor for all three components keeps the direction, up to the final truncation.
    if (m > double(kLimite)) {
        double f = double(kLimite) / m;
        cx *= f;
        cy *= f;
        cz *= f;
    }
    return Vecteur3(Tronque32(cx), Tronque32(cy), Tronque32(cz));
}

Vecteur3& Vecteur3::Diminuer() {
    int32_t g = PGCD(x, y, z);
    // Components at the most negative value can give a divisor that does not fit in 32 bits:
    // nothing is divided then.
    if (g < 1) g = 1;
    return *this /= g;
}
