/*
 * Finds where two drafting elements cross and writes the chosen crossing into a point supplied by
 * the caller. The entry function reads both type codes and hands the pair to one of three solvers:
 * two lines through plane geometry, a line and a circle in a 2D projection of the circle's plane,
 * two circles directly in space. The point is input as well as output: with two candidates its old
 * value decides, so it is overwritten only as the last step before returning 0.
 */
#include "elements/drafting/IntersectionElement.h"

#include "drawing/ProjAxo.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "foundation/GeoFonctions.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cmath>

namespace {

// Of two crossings, the one nearer to the hint; the second on equal distances.
const XPoint3& PlusProche(const XPoint3& hint, const XPoint3& a, const XPoint3& b) {
    return Distance(a, hint) < Distance(b, hint) ? a : b;
}

} // namespace

int16_t IntersectionElement(ElemBase* element1, ElemBase* element2, XPoint3* point) {
    if (!element1 || !element2 || !point) return -1;
    const uint32_t type1 = element1->GetType();
    const uint32_t type2 = element2->GetType();
    if (type1 == Segment3::kType && type2 == Segment3::kType)
        return IntersectionSegSeg(static_cast<Segment3*>(element1),
                                  static_cast<Segment3*>(element2), point);
    if (type1 == Segment3::kType && type2 == Cercle::kType)
        return IntersectionSegCer(static_cast<Segment3*>(element1), static_cast<Cercle*>(element2),
                                  point);
    // The segment goes first whatever the order of the arguments, since IntersectionSegCer fixes
    // which parameter is which.
    if (type1 == Cercle::kType && type2 == Segment3::kType)
        return IntersectionSegCer(static_cast<Segment3*>(element2), static_cast<Cercle*>(element1),
                                  point);
    if (type1 == Cercle::kType && type2 == Cercle::kType)
        return IntersectionCerCer(static_cast<Cercle*>(element1), static_cast<Cercle*>(element2),
                                  point);
    return -1;
}

int16_t IntersectionSegSeg(Segment3* segment1, Segment3* segment2, XPoint3* point) {
    if (!segment1 || !segment2 || !point) return -1;
    const XPoint3 a1 = segment1->GetPt1(), b1 = segment1->GetPt2();
    const XPoint3 a2 = segment2->GetPt1(), b2 = segment2->GetPt2();
    const XVecteur3 d1 = b1 - a1;
    const XVecteur3 d2 = b2 - a2;
    // The cross product of the directions vanishes for parallel lines and for a segment of no
    // length, either of which would leave no plane to build.
    XVecteur3 n = d2 ^ d1;
    n.Diminuer();
    if (std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z) == 0) return -1;
    // The plane holding the second line and the common normal: the first line meets it where it
    // comes nearest to the second line (where they cross when they share a plane).
    XPlan plan;
    // With the first line along x through the origin and the second along y through (3, 0, 5), n
    // lies along z, the plane is x = 3 and the answer is (3, 0, 0). Swapped arguments would give
    // (3, 0, 5), so the order matters for skew lines.
    plan.Init(a2, d2, n);
    *point = plan.Intersection(a1, b1);
    return 0;
}

int16_t IntersectionSegCer(Segment3* segment, Cercle* circle, XPoint3* point) {
    if (!segment || !circle || !point) return -1;
    XPoint3 o;
    circle->GetCentre(&o);
    const XVecteur3 n = circle->GetNormale();
    if (n.EstVide()) return -1;
    const double r = circle->GetRayon();

    ProjectionAxo projection;
    projection.Init(n, o);
    projection.InitTravail(o, n);
    const XPoint2 o2 = projection.BDDToProj2(o);
    const XPoint2 a2 = projection.BDDToProj2(segment->GetPt1());
    const XPoint2 b2 = projection.BDDToProj2(segment->GetPt2());
    // A segment along the normal (or of no length) leaves no line in the circle's plane.
    if (a2.x == b2.x && a2.y == b2.y) return -1;

    XPoint2 crossings[2];
    const int16_t count = IntersectionCercleDroite(a2, b2, o2, r, crossings);
    if (count == 1) {
        *point = projection.Saisie(crossings[0]);
        return 0;
    }
    if (count == 2) {
        // Both crossings are brought back into space first, because the hint is a 3D point and the
        // distances are compared there.
        const XPoint3 c0 = projection.Saisie(crossings[0]);
        const XPoint3 c1 = projection.Saisie(crossings[1]);
        *point = PlusProche(*point, c0, c1);
        return 0;
    }
    return -1;
}

int16_t IntersectionCerCer(Cercle* circle1, Cercle* circle2, XPoint3* point) {
    if (!circle1 || !circle2 || !point) return -1;
    XPoint3 c1, c2;
    circle1->GetCentre(&c1);
    circle2->GetCentre(&c2);
    XVecteur3 n1 = circle1->GetNormale();
    XVecteur3 n2 = circle2->GetNormale();
    // A circle through three aligned points has no plane to meet the other in.
    if (n1.EstVide() || n2.EstVide()) return -1;
    n1.Normer(1);
    n2.Normer(1);
    // With unit normals the cross product's length is the sine of the angle between the planes, so
    // opposite normals pass too; the dot product is the distance of the second centre from the
    // first plane. A centre 0.001 off that plane is already refused.
    if ((n1 ^ n2).Norme() >= 1e-5 || std::fabs(n1 * (c2 - c1)) >= 1e-5) return -1;

    XPoint3 crossings[2];
    const int16_t count =
        IntersectionCercleCercle(c1, circle1->GetRayon(), n1, c2, circle2->GetRayon(), crossings);
    if (count == 1) {
        *point = crossings[0];
        return 0;
    }
    if (count == 2) {
        *point = PlusProche(*point, crossings[0], crossings[1]);
        return 0;
    }
    return -1;
}
