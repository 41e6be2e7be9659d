/*
 * Narrows model points to 32-bit integers and subtracts them in 64 bits, so no difference
 * overflows before it is saturated.
 */
#include "foundation/Point3.h"

#include "foundation/Entier32.h"
#include "foundation/XPoint3.h"

void Point3::Init(const XPoint3& p) {
    x = Tronque32(p.x);
    y = Tronque32(p.y);
    z = Tronque32(p.z);
}

Vecteur3 Point3::operator-(const Point3& q) const {
    return Vecteur3(Sature32(int64_t(x) - q.x), Sature32(int64_t(y) - q.y),
                    Sature32(int64_t(z) - q.z));
}
