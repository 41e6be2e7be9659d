/*
 * Checks the free geometry functions on hand-computed figures: normals, frames, extremes, centres,
 * quadrilateral tests, intersections and angles, in space and in the plane. Most tests walk a
 * table of cases, call the function and compare both its return code and its output point. Output
 * variables start with marker values, so a result left unwritten can be recognised. Some
 * degenerate input is also recorded in the global tally gBilanPers, which the fixture clears
 * around each test and which several tests count to tell recorded failures from silent ones. The
 * quadrilateral tests depend on tolerances set for their scope.
 */
#include "GeometryTestSupport.h"

#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Third key of the tally lookups. It has to equal the source name under which the functions record
// their anomalies, or TallyCount would not find them.
constexpr const char* kSource = "foundation/GeoFonctions";

using Quad = std::array<XPoint3, 4>;

// A 10 x 10 square in z = 0, counter-clockwise seen from above.
const Quad kCarre{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0), XPoint3(0, 10, 0)};
// Self-crossing: the sides 1-2 and 3-0 cross.
const Quad kPapillon{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0), XPoint3(10, 10, 0)};
// A dart whose reflex corner is the third (the diagonal 1-3 leaves 0 and 2 on one side).
const Quad kRentrant3{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(2, 2, 0), XPoint3(0, 10, 0)};
// The same dart with its reflex corner second (the diagonal 0-2 leaves 1 and 3 on one side).
const Quad kRentrant2{XPoint3(10, 0, 0), XPoint3(2, 2, 0), XPoint3(0, 10, 0), XPoint3(0, 0, 0)};

// The tally is global, so it is cleared on both sides of a test: before, to drop what earlier
// tests recorded, and after, to leave nothing for the next.
class GeoFonctionsTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

// With the default tolerance of 0, EXPECT_NEAR demands exact equality. A failure is reported at
// these lines, so callers in a loop add a SCOPED_TRACE to name the case.
void ExpectPoint2(const XPoint2& p, double x, double y, double tol = 0) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

} // namespace

TEST_F(GeoFonctionsTest, AnomaliesOfDegenerateInput) {
    const XPoint3 pts[3] = {XPoint3(1, 1, 1), XPoint3(2, 2, 2), XPoint3(3, 3, 3)};
    // One degenerate call with the code and class of the anomaly it must record. The call is
    // wrapped in a function so that it runs inside the loop, after the tally has been cleared.
    struct Cas {
        const char* nom;
        int32_t code;
        const char* classe;
        std::function<bool()> appel; // true when the neutral answer came back
    };
    const Cas cas[] = {
        {"Milieu of 0 points", 885, "Fonc. Pnt3", [&] { return Milieu(pts, 0).EstVide(); }},
        {"Min of -1 points", 886, "Fonc. Pnt3", [&] { return Min(pts, -1).EstVide(); }},
        {"Max of 0 points", 887, "Fonc. Pnt3", [&] { return Max(pts, 0).EstVide(); }},
        {"MinLasso of 0 points", 888, "Fonc. Pnt3", [&] { return MinLasso(pts, 0).EstVide(); }},
        {"MaxLasso of 0 points", 889, "Fonc. Pnt3", [&] { return MaxLasso(pts, 0).EstVide(); }},
        {"GetNormal of 2 points", 890, "Fonc. Pnt3", [&] { return GetNormal(pts, 2).EstVide(); }},
        {"GetNormal of collinear points", 891, "Fonc. Pnt3",
         [&] { return GetNormal(pts, 3).EstVide(); }},
        {"LigneConcave of a bow-tie", 893, "Fonc. groupe XPnt3",
         [] { return LigneConcave(kPapillon[0], kPapillon[1], kPapillon[2], kPapillon[3]) == -1; }},
    };
    for (const Cas& c : cas) {
        // Clearing for each case lets the total of 1 prove that the call recorded its own anomaly
        // and nothing else.
        gBilanPers.RAZGenerale();
        EXPECT_TRUE(c.appel()) << c.nom;
        EXPECT_EQ(TallyCount(c.code, c.classe, kSource), 1) << c.nom;
        EXPECT_EQ(gBilanPers.GetTotal(), 1) << c.nom;
    }
    // Degenerate input that finds no foot answers the distance to the model origin, silently.
    gBilanPers.RAZGenerale();
    // The three plane points are collinear and give no normal, so the answer is the length of (3,
    // 4, 0), which is 5.
    EXPECT_EQ(DisPtPlan(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(2, 0, 0), XPoint3(3, 4, 0)), 5);
    // Both line points are (1, 1, 1), at distance sqrt(14), about 3.74, from the third. The answer
    // 5 is the length of (0, 3, 4), so it is measured from the origin.
    EXPECT_EQ(DisPtDroite(XPoint3(1, 1, 1), XPoint3(1, 1, 1), XPoint3(0, 3, 4)), 5);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(GeoFonctionsTest, NormalsFramesAndDistances) {
    // Normals keep the length of the cross product: (10, 0, 0) ^ (10, 10, 0) has length 100, twice
    // the area of the triangle.
    EXPECT_EQ(GetNormal(kCarre[0], kCarre[1], kCarre[2]), XVecteur3(0, 0, 100));
    EXPECT_EQ(GetNormal3(kCarre.data()), XVecteur3(0, 0, 100));
    // The overload taking just a pointer crosses the two diagonals of four corners, so its result
    // is twice as long as that of GetNormal3, which uses the first three.
    EXPECT_EQ(GetNormal(kCarre.data()), XVecteur3(0, 0, 200)); // (10, 10, 0) ^ (-10, 10, 0)
    // The first triple is collinear: the second gives (5, 0, 0) ^ (5, 10, 0).
    const XPoint3 poly[4] = {XPoint3(0, 0, 0), XPoint3(5, 0, 0), XPoint3(10, 0, 0),
                             XPoint3(10, 10, 0)};
    EXPECT_EQ(GetNormal(poly, 4), XVecteur3(0, 0, 50));
    // A repeated corner: the first triple with a normal wraps around, (2, 3, 0).
    const XPoint3 poly2[4] = {XPoint3(0, 0, 0), XPoint3(5, 0, 0), XPoint3(5, 0, 0),
                              XPoint3(5, 7, 0)};
    EXPECT_EQ(GetNormal(poly2, 4), XVecteur3(0, 0, 35)); // (0, 7, 0) ^ (-5, 0, 0)

    // A normal n to pass to GetRepere and the three unit axes expected back.
    struct Repere {
        XVecteur3 n, x, y, z;
    };
    // A vertical normal gives the model axes whatever its sign or length, so (0, 0, -5) still
    // yields z pointing up. The other two rows keep the direction of n as z, take a horizontal x,
    // and form a right-handed frame: for (0, -3, 0), (1, 0, 0) ^ (0, 0, 1) = (0, -1, 0).
    const Repere reperes[] = {
        {XVecteur3(0, 0, -5), XVecteur3(1, 0, 0), XVecteur3(0, 1, 0), XVecteur3(0, 0, 1)},
        {XVecteur3(0, 0, 1e-9), XVecteur3(1, 0, 0), XVecteur3(0, 1, 0), XVecteur3(0, 0, 1)},
        {XVecteur3(1000, 0, 0), XVecteur3(0, 1, 0), XVecteur3(0, 0, 1), XVecteur3(1, 0, 0)},
        {XVecteur3(0, -3, 0), XVecteur3(1, 0, 0), XVecteur3(0, 0, 1), XVecteur3(0, -1, 0)},
    };
    for (const Repere& r : reperes) {
        XVecteur3 x, y, z;
        GetRepere(r.n, x, y, z);
        EXPECT_TRUE(Proches(x, r.x, 1e-15)) << r.n;
        EXPECT_TRUE(Proches(y, r.y, 1e-15)) << r.n;
        EXPECT_TRUE(Proches(z, r.z, 1e-15)) << r.n;
    }

    double a, b, c, d;
    // The plane is a x + b y + c z = d, with d on the right-hand side: the height z = 5 gives d =
    // +5. The coefficients are not scaled to unit length, as the next plane shows with (4, 4, 4).
    EquationPlan(XPoint3(0, 0, 5), XPoint3(1, 0, 5), XPoint3(0, 1, 5), a, b, c, d);
    EXPECT_EQ(XVecteur3(a, b, c), XVecteur3(0, 0, 1));
    EXPECT_EQ(d, 5);
    EquationPlan(XPoint3(2, 0, 0), XPoint3(0, 2, 0), XPoint3(0, 0, 2), a, b, c, d);
    EXPECT_EQ(XVecteur3(a, b, c), XVecteur3(4, 4, 4));
    EXPECT_EQ(d, 8); // 4x + 4y + 4z = 8

    // The distance has no sign: the point lies 7 below the plane and the answer is +7.
    EXPECT_DOUBLE_EQ(
        DisPtPlan(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 0), XPoint3(3, 4, -7)), 7);
    // The line is unbounded. The foot of the perpendicular is at x = -3, outside the two given
    // points, and the distance is still 4.
    EXPECT_DOUBLE_EQ(DisPtDroite(XPoint3(0, 0, 1), XPoint3(10, 0, 1), XPoint3(-3, 4, 1)), 4);
    EXPECT_EQ(Distance(XPoint3(1, 2, 3), XPoint3(1, -1, -1)), 5);
    EXPECT_EQ(2.5 * XVecteur3(2, -4, 0), XVecteur3(5, -10, 0));
    XPoint3 p(1, 2, 3), q(4, 5, 6);
    Swap(p, q);
    EXPECT_EQ(p, XPoint3(4, 5, 6));
    EXPECT_EQ(q, XPoint3(1, 2, 3));
    XVecteur3 u(1, 0, 0), v(0, 1, 0);
    Swap(u, v);
    EXPECT_EQ(u, XVecteur3(0, 1, 0));
    EXPECT_EQ(v, XVecteur3(1, 0, 0));
}

TEST_F(GeoFonctionsTest, ExtremesAndCentres) {
    // The points are chosen so that the extremes come from different ones. Each coordinate is
    // taken separately, so the result need not be one of the points: Max of the first two is (1,
    // 5, 1).
    const XPoint3 pts[4] = {XPoint3(1, -1, 0), XPoint3(-2, 5, 1), XPoint3(0, 0, -3),
                            XPoint3(4, 1, 1)};
    EXPECT_EQ(Max(pts[0], pts[1]), XPoint3(1, 5, 1));
    EXPECT_EQ(MinLasso(pts[0], pts[1]), XPoint3(-2, -1, 0));
    EXPECT_EQ(MaxLasso(pts[0], pts[1], pts[2]), XPoint3(1, 5, 1));
    EXPECT_EQ(Min(pts[0], pts[1], pts[2]), XPoint3(-2, -1, -3));
    EXPECT_EQ(Max(pts[0], pts[1], pts[2], pts[3]), XPoint3(4, 5, 1));
    EXPECT_EQ(Min(pts[0], pts[1], pts[2], pts[3]), XPoint3(-2, -1, -3));
    EXPECT_EQ(Max(pts, 4), XPoint3(4, 5, 1));
    // A count of 3 leaves out the last point, whose x of 4 would otherwise win.
    EXPECT_EQ(MaxLasso(pts, 3), XPoint3(1, 5, 1));
    EXPECT_EQ(MinLasso(pts, 4), XPoint3(-2, -1, -3));
    EXPECT_EQ(Min(pts, 1), pts[0]);

    EXPECT_EQ(Milieu(XPoint3(0, 0, 0), XPoint3(2, 4, 6)), XPoint3(1, 2, 3));
    EXPECT_EQ(Milieu(XPoint3(0, 0, 0), XPoint3(3, 0, 0), XPoint3(0, 3, 0)), XPoint3(1, 1, 0));
    EXPECT_EQ(Milieu(kCarre.data()), XPoint3(5, 5, 0));
    EXPECT_EQ(Milieu(kCarre[0], kCarre[1], kCarre[2], kCarre[3]), XPoint3(5, 5, 0));
    const XPoint3 tri[3] = {XPoint3(0, 0, 0), XPoint3(3, 0, 0), XPoint3(0, 3, 0)};
    EXPECT_EQ(Milieu(tri, 3), XPoint3(1, 1, 0));
    EXPECT_EQ(Milieu(tri + 1, 1), XPoint3(3, 0, 0));
    EXPECT_EQ(Milieu(kCarre.data(), 4), XPoint3(5, 5, 0));

    XPlan plan;
    GetPlan(plan, kCarre.data(), 4);
    EXPECT_EQ(plan.GetOrigine(), XPoint3(5, 5, 0));
    // The plane holds its normal scaled to length 1000, not the raw cross product; its origin is
    // the centre of the corners.
    EXPECT_EQ(plan.GetNormal(), XVecteur3(0, 0, 1000));

    const XPoint3 p(2, 4, -6), q(10, 0, 2);
    // The coefficient runs from 0, which gives p, to kCoeffMax, which gives q. This value gives
    // the midpoint: (2 + 10) / 2 = 6, (4 + 0) / 2 = 2, (-6 + 2) / 2 = -2.
    EXPECT_EQ(Coupe(p, q, 524288000), XPoint3(6, 2, -2));
    EXPECT_EQ(Coupe(p, q, 0), p);
    EXPECT_EQ(Coupe(p, q, kCoeffMax), q);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(GeoFonctionsTest, QuadrilateralPredicates) {
    ScopedTolerances tol(kApresMiseEnPlace); // point tolerance 2, plane thickness 0.1
    // IsAligne has no slack for a small deviation: 0.0001 off over a length of 2000 is already
    // refused, while the "presque" form below accepts the same points.
    EXPECT_TRUE(IsAligne(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(-2, 0, 0)));
    EXPECT_FALSE(IsAligne(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(2000, 0.0001, 0)));
    // 5e-8 radians apart: nearly aligned; 1e-5 radians: not.
    EXPECT_TRUE(IsPresqueAligne(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(2000, 0.0001, 0)));
    EXPECT_FALSE(IsPresqueAligne(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(1, 1e-5, 0)));

    // Sides with close ends: (0, 1) and (2, 3) within 2 on each axis.
    const Quad proches{XPoint3(0, 0, 0), XPoint3(2, 2, 2), XPoint3(10, 0, 0), XPoint3(10, 2, 0)};
    // Nearness is a box test on each axis: corners 0 and 1 are about 3.46 apart and still count as
    // close. Sides 1-2 and 3-0 differ by 8 and 10 in x, so the count is 2.
    EXPECT_EQ(GetNombreProche(proches.data()), 2);
    EXPECT_EQ(GetNombreProche(kCarre.data()), 0);

    // The expected concave value is 0 for a convex outline and -1 for a self-crossing one. Of the
    // two darts, the one folded about the diagonal 1-3 gives 2 and the one folded about 0-2 gives
    // 1.
    struct Cas {
        const char* nom;
        Quad q;
        bool papillon;
        int16_t concave;
    };
    const Cas cas[] = {
        {"square", kCarre, false, 0},
        {"square, other way round", {kCarre[3], kCarre[2], kCarre[1], kCarre[0]}, false, 0},
        {"bow-tie", kPapillon, true, -1},
        {"reflex third corner", kRentrant3, false, 2},
        {"reflex second corner", kRentrant2, false, 1},
    };
    for (const Cas& c : cas) {
        const Quad& q = c.q;
        EXPECT_EQ(EstPapillon(q[0], q[1], q[2], q[3]), c.papillon) << c.nom;
        EXPECT_EQ(LigneConcave(q[0], q[1], q[2], q[3]), c.concave) << c.nom;
        // All the quadrilaterals in the table are flat, so coherence depends here on the outline
        // alone: a dart is refused just as a bow-tie is.
        EXPECT_EQ(IsCoherent(q.data()), c.concave == 0) << c.nom;
    }
    // The tally has been adding up since the start of the test, so another self-crossing row in
    // the table would raise this count.
    EXPECT_EQ(TallyCount(893, "Fonc. groupe XPnt3", kSource), 2); // once for each bow-tie call

    // Coplanarity within the plane thickness.
    const XPoint3 a(0, 0, 0), b(10, 0, 0), c(10, 10, 0);
    EXPECT_TRUE(EstPresqueCoplanaire(a, b, c, XPoint3(0, 10, 0.05)));
    EXPECT_FALSE(EstPresqueCoplanaire(a, b, c, XPoint3(0, 10, 0.2)));
    // A line and one further point share a plane whatever the height, so 50 is accepted although
    // it is far beyond the thickness.
    EXPECT_TRUE(EstPresqueCoplanaire(a, b, XPoint3(20, 0, 0), XPoint3(0, 10, 50))); // collinear
    const Quad leve{a, b, c, XPoint3(0, 10, 0.05)};
    EXPECT_TRUE(IsPresqueCoplanaire(leve.data()));
    EXPECT_TRUE(IsCoherent(leve.data()));
    const Quad tordu{a, b, c, XPoint3(0, 10, 0.2)};
    EXPECT_FALSE(IsPresqueCoplanaire(tordu.data()));
    EXPECT_FALSE(IsCoherent(tordu.data()));

    // Two coinciding pairs of corners: rejected; one (a triangle): accepted.
    const Quad deuxPaires{a, a, c, c};
    EXPECT_FALSE(IsCoherent(deuxPaires.data()));
    const Quad triangle{a, b, c, c};
    EXPECT_TRUE(IsCoherent(triangle.data()));
}

TEST_F(GeoFonctionsTest, LineAndPlaneIntersection) {
    // The plane z = 0 through three points.
    const XPoint3 p1(0, 0, 0), p2(1, 0, 0), p3(0, 1, 0);
    // The code tells where the line meets the plane, going from a to b: 1 at a or before it, 2
    // strictly between, 3 at b or past it. The line is not cut at its ends, so the point is filled
    // in for all three.
    struct Cas {
        const char* nom;
        XPoint3 a, b;
        int16_t code;
        XPoint3 point;
    };
    const Cas cas[] = {
        {"at a", XPoint3(1, 2, 0), XPoint3(1, 2, 4), 1, XPoint3(1, 2, 0)},
        {"beyond a", XPoint3(0, 0, -2), XPoint3(0, 0, -4), 1, XPoint3(0, 0, 0)},
        {"between", XPoint3(1, 2, 2), XPoint3(1, 2, -2), 2, XPoint3(1, 2, 0)},
        {"at b", XPoint3(1, 2, 4), XPoint3(1, 2, 0), 3, XPoint3(1, 2, 0)},
        {"beyond b", XPoint3(3, 3, 4), XPoint3(3, 3, 2), 3, XPoint3(3, 3, 0)},
    };
    for (const Cas& c : cas) {
        XPoint3 out(9, 9, 9);
        EXPECT_EQ(IntersectionDroitePlan(c.a, c.b, p1, p2, p3, out), c.code) << c.nom;
        EXPECT_EQ(out, c.point) << c.nom;
    }
    // A line parallel to the plane answers 0 and must leave the output as it was, hence the marker
    // (9, 9, 9).
    XPoint3 out(9, 9, 9);
    EXPECT_EQ(IntersectionDroitePlan(XPoint3(0, 0, 1), XPoint3(5, 5, 1), p1, p2, p3, out), 0);
    EXPECT_EQ(out, XPoint3(9, 9, 9));

    // In a right-angled triangle the centre is the middle of the longest side, here (10, 0, 0) to
    // (0, 10, 0). The next two cases move to a vertical plane and to a plane away from the origin.
    EXPECT_TRUE(CentreCercle3Pt(XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0), out));
    EXPECT_TRUE(Proches(out, XPoint3(5, 5, 0), 1e-12));
    EXPECT_TRUE(CentreCercle3Pt(XPoint3(0, 0, 0), XPoint3(0, 10, 0), XPoint3(0, 0, 10), out));
    EXPECT_TRUE(Proches(out, XPoint3(0, 5, 5), 1e-12));
    EXPECT_TRUE(CentreCercle3Pt(XPoint3(1, 0, 7), XPoint3(-1, 0, 7), XPoint3(0, 1, 7), out));
    EXPECT_TRUE(Proches(out, XPoint3(0, 0, 7), 1e-12));
    // Three points on one line have no circle, so the answer is false.
    EXPECT_FALSE(CentreCercle3Pt(XPoint3(0, 0, 0), XPoint3(1, 1, 1), XPoint3(3, 3, 3), out));
}

TEST_F(GeoFonctionsTest, CircleCircleIntersections) {
    const XVecteur3 haut(0, 0, 1);
    // Two circles in a plane of normal n. The number says how many output points count, and their
    // order is part of the expectation: reversing n swaps them, while exchanging the two circles
    // does not.
    struct Cas {
        const char* nom;
        XPoint3 c1;
        double r1;
        XVecteur3 n;
        XPoint3 c2;
        double r2;
        int16_t nombre;
        XPoint3 out0, out1;
    };
    // The larger circle is met first from its centre along v (toward the other centre) turned by
    // the angle a toward w = n ^ v; cos a = (R^2 - r^2 + d^2) / 2dR.
    const Cas cas[] = {
        // R 5, r 3, d 4: cos a = 32/40, the points (4, +-3).
        {"secant", XPoint3(), 5, haut, XPoint3(4, 0, 0), 3, 2, XPoint3(4, 3, 0), XPoint3(4, -3, 0)},
        {"secant, smaller first", XPoint3(4, 0, 0), 3, haut, XPoint3(), 5, 2, XPoint3(4, 3, 0),
         XPoint3(4, -3, 0)},
        {"secant, normal down", XPoint3(), 5, XVecteur3(0, 0, -7), XPoint3(4, 0, 0), 3, 2,
         XPoint3(4, -3, 0), XPoint3(4, 3, 0)},
        // Equal radii 5, d 6: cos a = 0.6.
        {"secant, equal radii", XPoint3(1, 1, 1), 5, haut, XPoint3(7, 1, 1), 5, 2, XPoint3(4, 5, 1),
         XPoint3(4, -3, 1)},
        {"tangent outside", XPoint3(), 5, haut, XPoint3(8, 0, 0), 3, 1, XPoint3(5, 0, 0), {}},
        {"tangent inside", XPoint3(), 5, haut, XPoint3(2, 0, 0), 3, 1, XPoint3(5, 0, 0), {}},
        {"tangent inside, along y",
         XPoint3(0, 2, 0),
         3,
         haut,
         XPoint3(),
         5,
         1,
         XPoint3(0, 5, 0),
         {}},
        {"apart", XPoint3(), 5, haut, XPoint3(10, 0, 0), 3, 0, {}, {}},
        {"nested", XPoint3(), 5, haut, XPoint3(1, 0, 0), 3, 0, {}, {}},
        {"concentric", XPoint3(2, 2, 2), 5, haut, XPoint3(2, 2, 2), 3, 0, {}, {}},
        {"concentric, equal", XPoint3(2, 2, 2), 5, haut, XPoint3(2, 2, 2), 5, 0, {}, {}},
        // Within 1e-5 of tangency but not exactly: the cosine rounds just beyond 1 and is held
        // there, giving the tangent point twice.
        {"nearly tangent outside", XPoint3(), 5, haut, XPoint3(8.0000001, 0, 0), 3, 2,
         XPoint3(5, 0, 0), XPoint3(5, 0, 0)},
        {"nearly tangent inside", XPoint3(), 5, haut, XPoint3(1.9999999, 0, 0), 3, 2,
         XPoint3(5, 0, 0), XPoint3(5, 0, 0)},
        {"nearly tangent, 3e-6 apart", XPoint3(), 5, haut, XPoint3(8.000003, 0, 0), 3, 2,
         XPoint3(5, 0, 0), XPoint3(5, 0, 0)},
        {"beyond the tolerance", XPoint3(), 5, haut, XPoint3(8.00002, 0, 0), 3, 0, {}, {}},
    };
    for (const Cas& c : cas) {
        // Entries beyond the returned number are not compared with the table. They keep the
        // marker, which also lets the loop below look at both entries.
        XPoint3 out[2] = {XPoint3(-9, -9, -9), XPoint3(-9, -9, -9)};
        EXPECT_EQ(IntersectionCercleCercle(c.c1, c.r1, c.n, c.c2, c.r2, out), c.nombre) << c.nom;
        if (c.nombre >= 1) {
            EXPECT_TRUE(Proches(out[0], c.out0, 1e-12)) << c.nom;
        }
        if (c.nombre == 2) {
            EXPECT_TRUE(Proches(out[1], c.out1, 1e-12)) << c.nom;
        }
        // Without the hold on the cosine, a value just above 1 would have no arc cosine and would
        // put a not-a-number in the output.
        for (const XPoint3& p : out)
            EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z)) << c.nom;
    }
}

TEST_F(GeoFonctionsTest, PlaneAngles) {
    // Both functions measure the turn from the direction o-p to the direction o-q, positive
    // counter-clockwise.
    struct Cas {
        XPoint2 p, o, q;
        double angle;    // Angle, in (-pi, pi]
        double angle3Pt; // Angle3PtRadian, in [-pi, pi)
    };
    // The two expected values differ in one row alone, the exact half turn, where Angle gives +pi
    // and Angle3PtRadian gives -pi. Merging the two functions would change the sign there.
    const Cas cas[] = {
        {XPoint2(1, 0), XPoint2(0, 0), XPoint2(0, 1), kPi / 2, kPi / 2},
        {XPoint2(0, 1), XPoint2(0, 0), XPoint2(1, 0), -kPi / 2, -kPi / 2},
        {XPoint2(1, 0), XPoint2(0, 0), XPoint2(-1, 0), kPi, -kPi},
        {XPoint2(1, 0), XPoint2(0, 0), XPoint2(3, 3), kPi / 4, kPi / 4},
        {XPoint2(1, 0), XPoint2(0, 0), XPoint2(-1, -1), -3 * kPi / 4, -3 * kPi / 4},
        {XPoint2(5, 5), XPoint2(4, 5), XPoint2(4, 7), kPi / 2, kPi / 2},
        // From the direction (-1, -1) to (-1, 1): a quarter turn clockwise.
        {XPoint2(-1, -1), XPoint2(0, 0), XPoint2(-1, 1), -kPi / 2, -kPi / 2},
        {XPoint2(1, 0), XPoint2(0, 0), XPoint2(-1, 1), 3 * kPi / 4, 3 * kPi / 4},
    };
    for (const Cas& c : cas) {
        double a = 99;
        EXPECT_EQ(Angle(c.p, c.o, c.q, a), 0);
        EXPECT_NEAR(a, c.angle, 1e-15) << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
        EXPECT_NEAR(Angle3PtRadian(c.p, c.o, c.q), c.angle3Pt, 1e-15)
            << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
    }
    double a = 99;
    // An arm of zero length, on either side, answers -1 and leaves the angle untouched, so the 99
    // set above must survive both calls.
    EXPECT_EQ(Angle(XPoint2(1, 1), XPoint2(1, 1), XPoint2(0, 1), a), -1);
    EXPECT_EQ(Angle(XPoint2(3, 1), XPoint2(1, 1), XPoint2(1, 1), a), -1);
    EXPECT_EQ(a, 99);
    // Just past a half turn clockwise is close to -pi.
    EXPECT_NEAR(Angle3PtRadian(XPoint2(1, 0), XPoint2(0, 0), XPoint2(-1, -0.0001)), -kPi + 1e-4,
                1e-12);
    // A null vector has the direction 0.
    EXPECT_EQ(Angle3PtRadian(XPoint2(0, 0), XPoint2(0, 0), XPoint2(0, 2)), kPi / 2);
}

TEST_F(GeoFonctionsTest, PlaneDistancesAndCircleLineIntersections) {
    // The plane overload drops the fraction of the distance: 4.9 becomes 4 on either side of the
    // line. The space overload keeps it.
    EXPECT_EQ(DisPtDroite(XPoint2(0, 0), XPoint2(10, 0), XPoint2(3, 4.9)), 4);
    EXPECT_EQ(DisPtDroite(XPoint2(0, 0), XPoint2(10, 0), XPoint2(3, -4.9)), 4);
    // With both line points equal, the answer is the distance to that point.
    EXPECT_EQ(DisPtDroite(XPoint2(0, 0), XPoint2(0, 0), XPoint2(3, 4)), 5);
    EXPECT_EQ(DisPtDroite(XPoint2(0, 0), XPoint2(3, 4), XPoint2(4, -3)), 5);

    // A line through a and b against the circle of centre o and radius r. As above, the number
    // says how many points count and their order matters.
    struct Cas {
        const char* nom;
        XPoint2 a, b, o;
        double r;
        int16_t nombre;
        XPoint2 out0, out1;
    };
    // For the horizontal lines the distance is cut to a whole number and may exceed the radius by
    // one: 6.9 becomes 6 = 5 + 1 and still counts as tangent. The vertical line at x = 6 is also 6
    // away from the centre, yet it answers 0, so that slack does not extend to vertical lines.
    const Cas cas[] = {
        {"secant, horizontal", XPoint2(-10, 0), XPoint2(10, 0), XPoint2(0, 0), 5, 2, XPoint2(5, 0),
         XPoint2(-5, 0)},
        // x = +-5 / sqrt 2 = +-3.54, truncated toward zero.
        {"secant, diagonal", XPoint2(0, 0), XPoint2(1, 1), XPoint2(0, 0), 5, 2, XPoint2(3, 3),
         XPoint2(-3, -3)},
        {"tangent", XPoint2(-10, 0), XPoint2(10, 0), XPoint2(0, 5), 5, 1, XPoint2(0, 0), {}},
        // Missing by half a unit: the whole-number distance 5 equals the radius.
        {"nearly tangent",
         XPoint2(-10, 0),
         XPoint2(10, 0),
         XPoint2(0, 5.5),
         5,
         1,
         XPoint2(0, 0),
         {}},
        {"nearly tangent, distance r + 1",
         XPoint2(-10, 0),
         XPoint2(10, 0),
         XPoint2(0, 6.9),
         5,
         1,
         XPoint2(0, 0),
         {}},
        {"apart", XPoint2(-10, 0), XPoint2(10, 0), XPoint2(0, 10), 5, 0, {}, {}},
        // x = 3: y = 0.5 +- 4, truncated toward zero.
        {"vertical, secant", XPoint2(3, -10), XPoint2(3, 10), XPoint2(0, 0.5), 5, 2, XPoint2(3, 4),
         XPoint2(3, -3)},
        {"vertical, tangent",
         XPoint2(5, -10),
         XPoint2(5, 10),
         XPoint2(0, 2),
         5,
         1,
         XPoint2(5, 2),
         {}},
        {"vertical, apart", XPoint2(6, -10), XPoint2(6, 10), XPoint2(0, 0), 5, 0, {}, {}},
    };
    for (const Cas& c : cas) {
        XPoint2 out[2] = {XPoint2(-9, -9), XPoint2(-9, -9)};
        EXPECT_EQ(IntersectionCercleDroite(c.a, c.b, c.o, c.r, out), c.nombre) << c.nom;
        if (c.nombre >= 1) {
            SCOPED_TRACE(c.nom);
            // Exact comparison works because the expected coordinates are whole numbers, cut
            // toward zero: on the vertical secant 4.5 becomes 4 and -3.5 becomes -3.
            ExpectPoint2(out[0], c.out0.x, c.out0.y);
        }
        if (c.nombre == 2) {
            SCOPED_TRACE(c.nom);
            ExpectPoint2(out[1], c.out1.x, c.out1.y);
        }
    }
}

TEST_F(GeoFonctionsTest, PlaneLineIntersections) {
    // The code has two digits: the units are 1 when the meeting point lies on the segment a b, the
    // tens when it lies on e f. An end counts as on the segment. 99 means that no meeting point is
    // given.
    struct Cas {
        const char* nom;
        XPoint2 a, b, e, f;
        int16_t code;
        XPoint2 point;
    };
    const Cas cas[] = {
        {"crossing inside both", XPoint2(0, 0), XPoint2(10, 10), XPoint2(0, 10), XPoint2(10, 0), 11,
         XPoint2(5, 5)},
        {"outside a b", XPoint2(0, 0), XPoint2(1, 1), XPoint2(0, 10), XPoint2(10, 0), 10,
         XPoint2(5, 5)},
        {"outside e f", XPoint2(0, 0), XPoint2(10, 10), XPoint2(0, 10), XPoint2(1, 9), 1,
         XPoint2(5, 5)},
        {"outside both", XPoint2(0, 0), XPoint2(1, 1), XPoint2(0, 10), XPoint2(1, 9), 0,
         XPoint2(5, 5)},
        {"at an end of both", XPoint2(0, 0), XPoint2(4, 0), XPoint2(4, 0), XPoint2(4, 8), 11,
         XPoint2(4, 0)},
        {"parallel", XPoint2(0, 0), XPoint2(10, 0), XPoint2(0, 5), XPoint2(10, 5), 99, {}},
        // Slopes 1 and 1.005: the two products dy b and a dx are within 1% of each other.
        {"nearly parallel",
         XPoint2(0, 0),
         XPoint2(100, 100),
         XPoint2(0, 5),
         XPoint2(100, 105.5),
         99,
         {}},
        // Slopes 1 and 1.05: 5% apart, they meet at (-100, -100), on neither segment.
        {"less nearly parallel", XPoint2(0, 0), XPoint2(100, 100), XPoint2(0, 5), XPoint2(100, 110),
         0, XPoint2(-100, -100)},
    };
    for (const Cas& c : cas) {
        XPoint2 out(-1, -1);
        EXPECT_EQ(IntDroit(c.a, c.b, c.e, c.f, out), c.code) << c.nom;
        // Code 0 still comes with a point, the meeting of the two lines outside both segments.
        // With 99 the output must keep its marker.
        if (c.code != 99) {
            SCOPED_TRACE(c.nom);
            ExpectPoint2(out, c.point.x, c.point.y, 1e-12);
        } else {
            EXPECT_EQ(out, XPoint2(-1, -1)) << c.nom;
        }
    }
    // The line x = 5 and the line y = 5, given as equations.
    XPoint2 out;
    // Here the second line is given by its coefficients, 1 x + 0 y = 5. It has no ends, so the
    // answer is 1 when the point lies on a b.
    EXPECT_EQ(IntDroit(XPoint2(0, 0), XPoint2(10, 0), 1, 0, 5, out), 1);
    EXPECT_EQ(out, XPoint2(5, 0));
    EXPECT_EQ(IntDroit(XPoint2(0, 0), XPoint2(10, 0), 0, 1, 5, out), 99);
    // Meeting beyond the model's range.
    EXPECT_EQ(IntDroit(XPoint2(0, 0), XPoint2(1, 0), 1, 0, 1e21, out), 99);
}

TEST_F(GeoFonctionsTest, AnglesBetweenSpacePoints) {
    // Without a reference normal the angle in space has no sign and runs from 0 to pi, so a
    // quarter turn either way gives +pi / 2.
    struct Cas {
        const char* nom;
        XPoint3 p, o, q;
        double angle;
    };
    const Cas cas[] = {
        {"quarter turn", XPoint3(1, 0, 0), XPoint3(), XPoint3(0, 1, 0), kPi / 2},
        {"quarter turn, clockwise from above", XPoint3(1, 0, 0), XPoint3(), XPoint3(0, -1, 0),
         kPi / 2},
        {"in a vertical plane", XPoint3(0, 0, 10), XPoint3(), XPoint3(0, 10, 10), kPi / 4},
        {"three eighths, away from the origin", XPoint3(2, 2, 3), XPoint3(1, 2, 3),
         XPoint3(0, 3, 3), 3 * kPi / 4},
        {"same direction", XPoint3(1, 0, 0), XPoint3(), XPoint3(5, 0, 0), 0},
        {"opposite directions", XPoint3(1, 1, 1), XPoint3(), XPoint3(-2, -2, -2), kPi},
    };
    for (const Cas& c : cas)
        EXPECT_NEAR(Angle3PtRadian(c.p, c.o, c.q), c.angle, 1e-12) << c.nom;
    // Signed by a reference normal.
    const XVecteur3 haut(0, 0, 1);
    // The reference normal gives the angle its sign: counter-clockwise seen from its tip is
    // positive, clockwise negative.
    EXPECT_NEAR(Angle3PtRadian(XPoint3(1, 0, 0), XPoint3(), XPoint3(0, 1, 0), haut), kPi / 2,
                1e-12);
    EXPECT_NEAR(Angle3PtRadian(XPoint3(1, 0, 0), XPoint3(), XPoint3(0, -1, 0), haut), -kPi / 2,
                1e-12);
    // The exact half turn gives +pi here, where the plane overload of the same name gives -pi.
    EXPECT_NEAR(Angle3PtRadian(XPoint3(1, 0, 0), XPoint3(), XPoint3(-1, 0, 0), haut), kPi, 1e-12);
}
