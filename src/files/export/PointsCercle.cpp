/*
 * Turns three points into the polyline of an arc or a full circle: a temporary circle element
 * works out the centre, and each polyline point is that centre plus a cosine and sine mix of two
 * direction vectors.
 */
#include "files/export/PointsCercle.h"

#include "elements/drafting/Cercle.h"
#include "foundation/XPlan.h"
#include "foundation/XVecteur3.h"

#include <cmath>

namespace points_cercle {

namespace {

// A circle element of no base through the three points, whole or not.
void Temporaire(::Cercle& c, const XPoint3& debut, const XPoint3& fin, const XPoint3& inter,
                bool plein) {
    c.SetPDep(debut);
    c.SetPFin(fin);
    c.SetPInter(inter);
    c.SetFlag(::Cercle::kPlein, plein ? 1 : 0);
}

// The radius must already be in the lengths of u and v, since nothing here scales them.
XPoint3 Sur(const XPoint3& m, const XVecteur3& u, const XVecteur3& v, double a) {
    const double c = std::cos(a), s = std::sin(a);
    return XPoint3(m.x + c * u.x + s * v.x, m.y + c * u.y + s * v.y, m.z + c * u.z + s * v.z);
}

} // namespace

std::vector<XPoint3> Arc(const XPoint3& debut, const XPoint3& fin, const XPoint3& inter) {
    ::Cercle c;
    Temporaire(c, debut, fin, inter, false);
    double a0 = 0, a1 = 0, pas = 0;
    uint32_t n = 0;
    XPoint3 m;
    XVecteur3 u, v;
    c.GetParam(&a0, &a1, &pas, &n, &m, &u, &v);
    std::vector<XPoint3> points;
    // The list takes both ends of the sweep: 4 steps give 5 points.
    points.reserve(n + 1);
    for (uint32_t i = 0; i <= n; ++i)
        points.push_back(Sur(m, u, v, a0 + double(i) * pas));
    return points;
}

std::vector<XPoint3> Cercle(const XPoint3& a, const XPoint3& b, const XPoint3& c3) {
    ::Cercle c;
    Temporaire(c, a, b, c3, true);
    XPoint3 m;
    c.GetCentre(&m);
    const double r = c.GetRayon();
    XVecteur3 u, v;
    XPlan(m, c.GetNormale()).GetVecDir(u, v);
    u = u * r;
    v = v * r;
    std::vector<XPoint3> points;
    points.reserve(37);
    double angle = 0;
    for (int i = 0; i < 37; ++i) {
        points.push_back(Sur(m, u, v, angle));
        // The angle is summed step by step, so the last point meets the first only up to rounding.
        angle += ::Cercle::kPasTrace;
    }
    return points;
}

} // namespace points_cercle
