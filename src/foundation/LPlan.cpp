#include "foundation/LPlan.h"

#include "foundation/Helpers.h"

void LPlan::Init(const Point3& p, const Vecteur3& u, const Vecteur3& v) {
    fOrigine = p;
    fNormal = u ^ v;
    fNormal.Diminuer();
}

double LPlan::operator*(const Point3& p) const {
    // Differences taken in 64 bits are exact in double precision.
    return double(int64_t(p.x) - fOrigine.x) * double(fNormal.x) +
           double(int64_t(p.y) - fOrigine.y) * double(fNormal.y) +
           double(int64_t(p.z) - fOrigine.z) * double(fNormal.z);
}

int16_t LPlan::Sens(const Point3& p) const {
    return Signe(*this * p);
}

void LPlan::MakeVisi(const Point3& p) {
    if (Sens(p) == -1) Inverser();
}

void LPlan::AjusterVI(const Point3& p) {
    if (Sens(p) == -1) fOrigine = p;
}
