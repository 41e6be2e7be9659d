#include "foundation/LPlan.h"

void LPlan::Init(const Point3& p, const Vecteur3& u, const Vecteur3& v) {
    fOrigine = p;
    fNormal = u ^ v;
    fNormal.Diminuer();
}

namespace {

// The plane value in exact integer arithmetic: each difference fits in 33 bits and each product
// in 64, so the sum of three needs at most 66 bits.
__int128 ValeurExacte(const Point3& origine, const Vecteur3& normale, const Point3& p) {
    return __int128(int64_t(p.x) - origine.x) * normale.x +
           __int128(int64_t(p.y) - origine.y) * normale.y +
           __int128(int64_t(p.z) - origine.z) * normale.z;
}

} // namespace

double LPlan::operator*(const Point3& p) const {
    // Rounded once from the exact value, so that its sign (and a zero) is always right.
    return double(ValeurExacte(fOrigine, fNormal, p));
}

int16_t LPlan::Sens(const Point3& p) const {
    __int128 v = ValeurExacte(fOrigine, fNormal, p);
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

void LPlan::MakeVisi(const Point3& p) {
    if (Sens(p) == -1) Inverser();
}

void LPlan::AjusterVI(const Point3& p) {
    if (Sens(p) == -1) fOrigine = p;
}
