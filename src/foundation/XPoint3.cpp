/*
 * Converts, checks and compares space points, and finds the foot of a perpendicular by way of a
 * plane.
 */
#include "foundation/XPoint3.h"

#include "foundation/PVX.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint2.h"

#include <cmath>
#include <utility>

void XPoint3::Init(const XPoint2& p) {
    x = p.x;
    y = p.y;
    z = 0;
}

bool XPoint3::IsCoherent() const {
    auto ok = [](double v) { return v >= -kLimite && v <= kLimite; };
    return ok(x) && ok(y) && ok(z);
}

bool XPoint3::EstProcheDe(const XPoint3& q) const {
    double e = PVX::epsilon;
    return std::fabs(x - q.x) <= e && std::fabs(y - q.y) <= e && std::fabs(z - q.z) <= e;
}

XPoint3 XPoint3::PlusProcheD(const XPoint3& a, const XVecteur3& v) const {
    // The plane through this point perpendicular to v cuts the line at the foot: from (3, 4, 0)
    // onto the x axis it is the plane x = 3, giving (3, 0, 0).
    XPlan plan(*this, v);
    return plan.Intersection(a, v);
}

double Distance(const XPoint3& p, const XPoint3& q) {
    return (p - q).Norme();
}

void Swap(XPoint3& a, XPoint3& b) {
    std::swap(a, b);
}
