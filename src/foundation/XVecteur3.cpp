/*
 * Measures angles, compares directions and splits vectors into components, with a defined answer
 * for zero vectors where a division would fail. The parallel test calls Angle only for pairs that
 * the root-free filter leaves open. The oblique split borrows a plane through the origin, so that
 * its plane values are plain dot products with the normal.
 */
#include "foundation/XVecteur3.h"

#include "foundation/Helpers.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"

#include <cmath>
#include <numbers>
#include <utility>

void XVecteur3::Init(const XPoint3& p) {
    x = p.x;
    y = p.y;
    z = p.z;
}

double XVecteur3::SomXYZPlus() const {
    return std::fabs(x) + std::fabs(y) + std::fabs(z);
}

XVecteur3& XVecteur3::Clean0() {
    if (std::fabs(x) < 1e-6) x = 0;
    if (std::fabs(y) < 1e-6) y = 0;
    if (std::fabs(z) < 1e-6) z = 0;
    return *this;
}

XVecteur3& XVecteur3::PrdReduit(int32_t n) {
    double f = double(n) / double(kCoeffMax);
    x *= f;
    y *= f;
    z *= f;
    return *this;
}

XVecteur3& XVecteur3::Limiter(double limit) {
    if (limit == 0) {
        Init();
        return *this;
    }
    double m = Max(std::fabs(x), std::fabs(y), std::fabs(z));
    // Components up to 1 pass unchanged, and for a limit above 1 larger ones approach it without
    // reaching it: with limit 10, m = 21 gives r = 3 and becomes 7.
    double r = (m - 1) / limit + 1;
    if (r > 1) {
        x /= r;
        y /= r;
        z /= r;
    }
    return *this;
}

XVecteur3 XVecteur3::GetOrtho() const {
    // Testing x first keeps the result non-zero for every non-zero vector: (0, y, z) would give
    // only (y, 0, 0), which is null when y is 0.
    if (x != 0) return XVecteur3(y, -x, 0);
    return XVecteur3(0, -z, y);
}

bool XVecteur3::EstPresqueOrtho(const XVecteur3& v) const {
    XVecteur3 a(*this), b(v);
    a.Normer(1);
    b.Normer(1);
    return std::fabs(a * b) < 1e-6;
}

bool XVecteur3::EstPresqueVide() const {
    return Norme() <= 1e-9;
}

double XVecteur3::Angle(const XVecteur3& v) const {
    double n = Norme() * v.Norme();
    if (n == 0) return 0;
    // Rounding can carry the cosine of (nearly) parallel vectors just beyond +-1.
    double c = (*this * v) / n;
    if (c > 1) c = 1;
    if (c < -1) c = -1;
    return std::acos(c);
}

bool XVecteur3::EstPetitAngle(const XVecteur3& v, double tol) const {
    // Most pairs met (the sides of a face meeting at a corner) are far from parallel: that is
    // told from the squared cosine (NettementNonParallele) without the two roots and the arc
    // cosine.
    if (NettementNonParallele(v, tol)) return false;
    double a = std::fabs(Angle(v));
    // Removes the nearest multiple of pi, so opposite directions count as parallel: an angle of
    // 3.14 leaves about -0.0016.
    double d = a - std::numbers::pi * std::round(a / std::numbers::pi);
    return -tol < d && d < tol;
}

bool XVecteur3::EstDeMemeSens(const XVecteur3& v) const {
    if (EstVide() || v.EstVide()) return true;
    double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax >= ay && ax >= az) return Signe(x) == Signe(v.x);
    if (ay >= az) return Signe(y) == Signe(v.y);
    return Signe(z) == Signe(v.z);
}

double XVecteur3::GetComposantLineaire(const XVecteur3& v) const {
    if (v.Norme() == 0) return 0;
    return (*this * v) / (v * v);
}

void XVecteur3::GetComposant(const XVecteur3& v, XVecteur3& out) const {
    // The projection of the origin onto the plane through this vector's tip with normal v.
    double vv = v * v;
    if (vv == 0) {
        out.Init();
        return;
    }
    out = v * ((*this * v) / vv);
}

double XVecteur3::GetComposant(const XVecteur3& v) const {
    XVecteur3 w;
    GetComposant(v, w);
    return w.GetComposantLineaire(v);
}

void XVecteur3::GetComposant(const XVecteur3& v1, const XVecteur3& v2, XVecteur3& out1,
                             XVecteur3& out2) const {
    XVecteur3 n = v1 ^ v2;
    XPlan plan;
    plan.Init(XPoint3(), v2, n);
    // The ratio l / m cancels the normal's length. For (3, 2, 0) with v1 = (1, 1, 0) and v2 = (1,
    // 0, 0), l = 2000 and m = 1000, so out1 = (2, 2, 0) and out2 = (1, 0, 0).
    double l = plan * *this;
    double m = plan * v1;
    out1 = m != 0 ? v1 * (l / m) : v1;
    // This vector is read again after out1 is written, so out1 must not be the vector being split.
    out2 = *this - out1;
}

void Swap(XVecteur3& a, XVecteur3& b) {
    std::swap(a, b);
}
