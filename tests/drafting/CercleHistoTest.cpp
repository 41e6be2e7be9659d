// The circle's construction functions against circles worked out by hand: each history number
// with its centre, radius and the three points, the tangent circles to two segments, two circles,
// a segment and a circle, the histories that cannot be built, and circles that follow the
// elements they were built on when the database regenerates.

#include "DraftingTestSupport.h"

#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "foundation/TMatrice4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double kRac2 = std::sqrt(2.0);
constexpr double kDeg = 3.141592653589793 / 180;

PntC Vec(double x, double y, double z) {
    PntC p;
    XVecteur3 v(x, y, z);
    p.Init(&v);
    return p;
}

// Characteristic point n of element id.
PntC Coin(uint32_t id, int32_t n) {
    PntC p;
    XPoint3 at;
    p.Init(eExtremite, &at, id, n, 0, 0, nullptr, 0, 0);
    return p;
}

XPoint3 Centre(const Cercle& c) {
    XPoint3 o;
    c.GetCentre(&o);
    return o;
}

class CercleHisto : public AvecDrafting {
protected:
    void SetUp() override {
        AvecDrafting::SetUp();
        // 1: along x from the origin; 2: along y from the origin; 3: parallel to 1 at y = 4000;
        // 4: radius 5000 about the origin; 5: radius 5000 about (20000, 0); 6: radius 3000
        // about (0, 8000); 7: along x at y = -5000; 8: radius 5000 about (20000, 10000). The
        // circles lie in z = 0, normal up.
        Segment(P(0, 0, 0), P(10000, 0, 0));
        Segment(P(0, 0, 0), P(0, 10000, 0));
        Segment(P(0, 4000, 0), P(10000, 4000, 0));
        Rond(P(0, 0, 0), 5000);
        Rond(P(20000, 0, 0), 5000);
        Rond(P(0, 8000, 0), 3000);
        Segment(P(-20000, -5000, 0), P(20000, -5000, 0));
        Rond(P(20000, 10000, 0), 5000);
        ASSERT_EQ(base.GetNbElem(), 8u);
    }
    void Segment(const XPoint3& a, const XPoint3& b) {
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    }
    // A full circle of centre o and radius r through its right, top and left points.
    void Rond(const XPoint3& o, double r) {
        Ajoute<Cercle>([&](Cercle& k) {
            k.ICercle(o + XVecteur3(r, 0, 0), o - XVecteur3(r, 0, 0), o + XVecteur3(0, r, 0), &base,
                      nullptr);
            k.FlagON(Cercle::kPlein);
        });
    }
};

struct Cas {
    const char* nom;
    uint32_t fonction;
    std::vector<PntC> points;
    std::vector<double> params;
    XPoint3 debut, inter, fin;
    bool plein;
};

TEST_F(CercleHisto, EachFunctionBuildsItsCircle) {
    const double r2 = 10000 / kRac2; // 7071.07: 45 degrees on a radius of 10000
    // Tangent to segments 1 and 2 (the axes) with the hint (3000, 2000): segment 1 is nearer
    // (2000 against 3000), T1 = (3000, 0); the corner is the origin, so T2 = (0, 3000); the
    // centre lies on the normal through the hint (x = 3000) and the normal at T2 (y = 3000):
    // (3000, 3000), radius 3000; the middle is on the diagonal towards the corner.
    const double m3 = 3000 - 3000 / kRac2; // 878.68
    // Tangent to circles 4 and 5 with the hint (0, 8000), outside circle 4, nearer to it:
    // T1 = (0, 5000); Q = T1 moved 5000 away from the centre = (0, 10000); the centre X on the
    // y axis as far from Q as from (20000, 0): (s - 10000)^2 = 20000^2 + s^2, s = -15000; radius
    // 20000. Towards (20000, 0) at the radius: (0, -15000) + (20000, 15000) * 0.8 =
    // (16000, -3000), on circle 5. The middle: (0, 20000) + (16000, 12000) = (16000, 32000),
    // length 16000 sqrt 5, brought to 20000: (8944.27, 17888.54) from X.
    const double k5 = 20000 / (16000 * std::sqrt(5.0));
    // Tangent to segment 1 and circle 6 (centre (0, 8000), radius 3000) with the hint
    // (4000, 1000): T = (4000, 0), outside the circle; w = up ^ x = +y, turned away from the hint:
    // Q = (4000, -3000). X = (4000, s) with (s + 3000)^2 = 4000^2 + (s - 8000)^2: s = 71e6 /
    // 22000 = 35500 / 11, the radius. From X towards the circle's centre, (-4000, 52500 / 11)
    // of length 68500 / 11 = radius + 3000, brought to the radius: times 71 / 137.
    const double s6 = 35500.0 / 11;
    const XVecteur3 k6 = XVecteur3(-4000, 52500.0 / 11, 0) * (71.0 / 137);
    const XPoint3 x6(4000, s6, 0);
    XVecteur3 m6 = k6 + XVecteur3(0, -s6, 0);
    m6.Normer(s6);
    // Tangent to circle 4 and segment 7 (y = -5000) with the hint (6000, 8000), 5000 from the
    // circle: T = (3000, 4000); the tangent 3x + 4y = 25000 meets y = -5000 at I = (15000,
    // -5000); t = T - I = (-12000, 9000) -> (-8000, 6000), d = (10000, 0), hint ahead of T along
    // d: the bisector I + l (2000, 6000) meets the plane through T normal t at l = 7.5:
    // X = (30000, 40000), radius 45000 (50000 from the circle's centre: outside, touching);
    // the foot on y = -5000 is (30000, -5000). Middle: (-27000, -36000) + (0, -45000) =
    // (-27000, -81000) = 27000 sqrt 10 long, brought to 45000.
    const double r10 = 45000 / std::sqrt(10.0);
    // Tangent to segment 1 at a click (3000, 50) towards (7000, 4000): the normal x = 3000
    // meets the bisector of (3000, 0) and (7000, 4000) at (3000, 4000), radius 4000; the middle
    // along (0, -4000) + (4000, 0) at the radius: (2828.43, -2828.43) from the centre.
    const double q = 4000 / kRac2;
    // 1312: a = (10000, 0), b = (0, 5000), s = (10000, 5000) brought to 10000 =
    // (8944.27, 4472.14); b ^ s points down.
    const double sx = 20000 / std::sqrt(5.0), sy = 10000 / std::sqrt(5.0);
    const Cas cas[] = {
        {"radius, normal up",
         1300,
         {Vec(0, 0, 1000), Libre(0, 0, 0)},
         {10000},
         P(0, -10000, 0),
         P(10000, 0, 0),
         P(0, 10000, 0),
         true},
        // Normal along x: angle 0 along (0, 0, 1) ^ x = +y, 90 degrees along +z.
        {"radius, vertical plane",
         1300,
         {Vec(1000, 0, 0), Libre(100, 200, 300)},
         {10000},
         P(100, 200, -9700),
         P(100, 10200, 300),
         P(100, 200, 10300),
         true},
        {"arc 0 to 90",
         1308,
         {Vec(0, 0, 1000), Libre(0, 0, 0)},
         {10000, 0, 90},
         P(10000, 0, 0),
         P(r2, r2, 0),
         P(0, 10000, 0),
         false},
        // Normal down: angle 0 along (0, 1, 0) ^ (0, 0, -1) = -x, 90 degrees along +y.
        {"arc 0 to 90, normal down",
         1308,
         {Vec(0, 0, -1000), Libre(0, 0, 0)},
         {10000, 0, 90},
         P(-10000, 0, 0),
         P(-r2, r2, 0),
         P(0, 10000, 0),
         false},
        {"arc 0 to 360 is the full circle",
         1308,
         {Vec(0, 0, 1000), Libre(0, 0, 0)},
         {10000, 0, 360},
         P(0, -10000, 0),
         P(10000, 0, 0),
         P(0, 10000, 0),
         true},
        {"arc with equal angles is the full circle",
         1308,
         {Vec(0, 0, 1000), Libre(0, 0, 0)},
         {10000, 45, 45},
         P(0, -10000, 0),
         P(10000, 0, 0),
         P(0, 10000, 0),
         true},
        // Through the mean 180, the long way.
        {"arc 350 to 10",
         1308,
         {Vec(0, 0, 1000), Libre(0, 0, 0)},
         {10000, 350, 10},
         P(10000 * std::cos(350 * kDeg), 10000 * std::sin(350 * kDeg), 0),
         P(-10000, 0, 0),
         P(10000 * std::cos(10 * kDeg), 10000 * std::sin(10 * kDeg), 0),
         false},
        // O = (0, 0), u = (10000, 0): middle = O - up ^ u = (0, -10000).
        {"diameter",
         1301,
         {Vec(0, 0, 1000), Libre(10000, 0, 0), Libre(-10000, 0, 0)},
         {},
         P(10000, 0, 0),
         P(0, -10000, 0),
         P(-10000, 0, 0),
         true},
        // O = (2000, 1000), u = (-1000, 0), up ^ u = (0, -1000): middle (2000, 2000).
        {"diameter off the origin",
         1301,
         {Vec(0, 0, 1000), Libre(1000, 1000, 0), Libre(3000, 1000, 0)},
         {},
         P(1000, 1000, 0),
         P(2000, 2000, 0),
         P(3000, 1000, 0),
         true},
        {"three points",
         1302,
         {Libre(10000, 0, 0), Libre(0, 10000, 0), Libre(-10000, 0, 0)},
         {},
         P(10000, 0, 0),
         P(0, 10000, 0),
         P(-10000, 0, 0),
         true},
        {"arc through three points",
         1307,
         {Libre(10000, 0, 0), Libre(0, 10000, 0), Libre(-10000, 0, 0)},
         {},
         P(10000, 0, 0),
         P(0, 10000, 0),
         P(-10000, 0, 0),
         false},
        {"centre and point",
         1303,
         {Vec(0, 0, 1000), Libre(0, 0, 0), Libre(10000, 0, 0)},
         {},
         P(10000, 0, 0),
         P(0, -10000, 0),
         P(-10000, 0, 0),
         true},
        {"centre and point, second tool",
         1306,
         {Vec(0, 0, 1000), Libre(100, 100, 0), Libre(100, 600, 0)},
         {},
         P(100, 600, 0),
         P(600, 100, 0),
         P(100, -400, 0),
         true},
        // Radius |(0, 5000)| = 5000; 90 to 180 through 135.
        {"centre, radius point and angles",
         1311,
         {Vec(0, 0, 1000), Libre(0, 0, 0), Libre(0, 5000, 0)},
         {90, 180},
         P(0, 5000, 0),
         P(-5000 / kRac2, 5000 / kRac2, 0),
         P(-5000, 0, 0),
         false},
        {"centre, radius point and angles a turn apart",
         1311,
         {Vec(0, 0, 1000), Libre(0, 0, 0), Libre(3000, 4000, 0)},
         {30, -330},
         P(0, -5000, 0),
         P(5000, 0, 0),
         P(0, 5000, 0),
         true},
        {"tangent to a segment",
         1304,
         {Vec(0, 0, 1000), Sur(1, 3000, 50, 0), Libre(7000, 4000, 0)},
         {},
         P(3000, 0, 0),
         P(3000 + q, 4000 - q, 0),
         P(7000, 4000, 0),
         true},
        // The click (6000, 0) goes to (5000, 0) on circle 4, its normal along x; the bisector of
        // (5000, 0) and (9000, 4000) meets the x axis at (9000, 0): radius 4000.
        {"arc tangent to a circle",
         1309,
         {Vec(0, 0, 1000), Sur(4, 6000, 0, 0), Libre(9000, 4000, 0)},
         {},
         P(5000, 0, 0),
         P(9000 - q, q, 0),
         P(9000, 4000, 0),
         false},
        {"tangent to two segments",
         1305,
         {Vec(0, 0, 1000), Sur(1, 3000, 0, 0), Sur(2, 0, 3000, 0), Libre(3000, 2000, 0)},
         {},
         P(3000, 0, 0),
         P(m3, m3, 0),
         P(0, 3000, 0),
         true},
        // The nearer segment comes first whatever the order of the clicks.
        {"tangent to two segments clicked the other way",
         1305,
         {Vec(0, 0, 1000), Sur(2, 0, 3000, 0), Sur(1, 3000, 0, 0), Libre(3000, 2000, 0)},
         {},
         P(3000, 0, 0),
         P(m3, m3, 0),
         P(0, 3000, 0),
         true},
        // Parallel at y = 0 and y = 4000, hint (2000, 1000): T1 = (2000, 0), T2 = (2000, 4000),
        // centre halfway, the middle along the segments' direction.
        {"tangent to two parallel segments",
         1305,
         {Vec(0, 0, 1000), Sur(1, 0, 0, 0), Sur(3, 0, 4000, 0), Libre(2000, 1000, 0)},
         {},
         P(2000, 0, 0),
         P(4000, 2000, 0),
         P(2000, 4000, 0),
         true},
        {"tangent to two circles",
         1305,
         {Vec(0, 0, 1000), Sur(4, 0, 5000, 0), Sur(5, 15000, 0, 0), Libre(0, 8000, 0)},
         {},
         P(0, 5000, 0),
         P(16000 * k5, -15000 + 32000 * k5, 0),
         P(16000, -3000, 0),
         true},
        {"tangent to a segment and a circle",
         1305,
         {Vec(0, 0, 1000), Sur(6, 0, 5000, 0), Sur(1, 4000, 0, 0), Libre(4000, 1000, 0)},
         {},
         x6 + k6,
         x6 + m6,
         P(4000, 0, 0),
         true},
        {"tangent to a circle and a segment",
         1305,
         {Vec(0, 0, 1000), Sur(4, 3000, 4000, 0), Sur(7, 0, -5000, 0), Libre(6000, 8000, 0)},
         {},
         P(3000, 4000, 0),
         P(30000 - r10, 40000 - 3 * r10, 0),
         P(30000, -5000, 0),
         true},
        // The side point (5000, 5000) is across the chord from (878.68, 878.68): the middle
        // goes through the centre (3000, 3000) to the other side.
        {"arc tangent to two segments, the other side",
         1310,
         {Vec(0, 0, 1000), Sur(1, 3000, 0, 0), Sur(2, 0, 3000, 0), Libre(3000, 2000, 0),
          Libre(5000, 5000, 0)},
         {},
         P(3000, 0, 0),
         P(6000 - m3, 6000 - m3, 0),
         P(0, 3000, 0),
         false},
        {"arc tangent to two segments, the same side",
         1310,
         {Vec(0, 0, 1000), Sur(1, 3000, 0, 0), Sur(2, 0, 3000, 0), Libre(3000, 2000, 0),
          Libre(500, 500, 0)},
         {},
         P(3000, 0, 0),
         P(m3, m3, 0),
         P(0, 3000, 0),
         false},
        {"arc about a centre, counter-clockwise",
         1312,
         {Libre(0, 0, 0), Libre(0, 5000, 0), Libre(10000, 0, 0), Vec(0, 0, 1000)},
         {},
         P(10000, 0, 0),
         P(sx, sy, 0),
         P(0, 10000, 0),
         false},
        {"arc about a centre, the long way",
         1312,
         {Libre(0, 0, 0), Libre(0, 5000, 0), Libre(10000, 0, 0), Vec(0, 0, -1000)},
         {},
         P(10000, 0, 0),
         P(-sx, -sy, 0),
         P(0, 10000, 0),
         false},
        // Both rays along +x: start = end, the middle a quarter turn about K from the start.
        {"arc about a centre, the rays the same way",
         1312,
         {Libre(0, 0, 0), Libre(20000, 0, 0), Libre(10000, 0, 0), Vec(0, 0, 1000)},
         {},
         P(10000, 0, 0),
         P(0, 10000, 0),
         P(10000, 0, 0),
         false},
        {"arc about a centre, opposite rays",
         1312,
         {Libre(0, 0, 0), Libre(-5000, 0, 0), Libre(10000, 0, 0), Vec(0, 0, 1000)},
         {},
         P(10000, 0, 0),
         P(0, 10000, 0),
         P(-10000, 0, 0),
         false},
        // The start brought to 5000; s = (10000, 5000) brought to 5000.
        {"arc about a centre at a radius",
         1313,
         {Libre(0, 0, 0), Libre(0, 5000, 0), Libre(10000, 0, 0), Vec(0, 0, 1000)},
         {5000},
         P(5000, 0, 0),
         P(sx / 2, sy / 2, 0),
         P(0, 5000, 0),
         false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Cercle k;
        k.ICercle(P(1, 2, 3), P(4, 5, 6), P(7, 8, 9), &base, nullptr);
        k.SetFlag(Cercle::kPlein, !c.plein);
        Histo h(c.fonction, c.points, c.params);
        EXPECT_EQ(k.ExecuteHisto(h.Get()), 0);
        EXPECT_POINT(k.GetPDepStocke(), c.debut);
        EXPECT_POINT(k.GetPInterStocke(), c.inter);
        EXPECT_POINT(k.GetPFinStocke(), c.fin);
        EXPECT_EQ(k.EstPlein(), c.plein);
        EXPECT_TRUE(k.Is(ElemBase::kModifie));
        EXPECT_FALSE(base.IsLocked());
    }
}

TEST_F(CercleHisto, CentresAndRadiiOfTheTangentCircles) {
    struct Attendu {
        const char* nom;
        uint32_t fonction;
        std::vector<PntC> points;
        XPoint3 centre;
        double rayon;
    };
    const Attendu cas[] = {
        {"segments",
         1305,
         {Vec(0, 0, 1000), Sur(1, 0, 0, 0), Sur(2, 0, 0, 0), Libre(3000, 2000, 0)},
         P(3000, 3000, 0),
         3000},
        {"circles",
         1305,
         {Vec(0, 0, 1000), Sur(4, 0, 0, 0), Sur(5, 0, 0, 0), Libre(0, 8000, 0)},
         P(0, -15000, 0),
         20000},
        {"segment and circle",
         1305,
         {Vec(0, 0, 1000), Sur(1, 0, 0, 0), Sur(6, 0, 0, 0), Libre(4000, 1000, 0)},
         P(4000, 35500.0 / 11, 0),
         35500.0 / 11},
        {"circle and segment",
         1305,
         {Vec(0, 0, 1000), Sur(7, 0, 0, 0), Sur(4, 0, 0, 0), Libre(6000, 8000, 0)},
         P(30000, 40000, 0),
         45000},
        {"at a point of a segment",
         1304,
         {Vec(0, 0, 1000), Sur(1, 3000, 50, 0), Libre(7000, 4000, 0)},
         P(3000, 4000, 0),
         4000},
    };
    for (const Attendu& c : cas) {
        SCOPED_TRACE(c.nom);
        Cercle k;
        k.SetBase(&base);
        Histo h(c.fonction, c.points, {});
        EXPECT_EQ(k.ExecuteHisto(h.Get()), 0);
        EXPECT_POINT(Centre(k), c.centre);
        EXPECT_NEAR(k.GetRayon(), c.rayon, 1e-6);
    }
}

TEST_F(CercleHisto, HistoriesThatCannotBeBuilt) {
    struct Echec {
        const char* nom;
        uint32_t fonction;
        std::vector<PntC> points;
        std::vector<double> params = {};
    };
    const Echec cas[] = {
        {"not a circle function", 1299, {Vec(0, 0, 1000), Libre(0, 0, 0)}, {100}},
        {"not a circle function either", 1314, {Vec(0, 0, 1000), Libre(0, 0, 0)}, {100}},
        {"a radius of 0", 1300, {Vec(0, 0, 1000), Libre(0, 0, 0)}, {0}},
        {"no normal", 1300, {Vec(0, 0, 0), Libre(0, 0, 0)}, {100}},
        {"no radius", 1300, {Vec(0, 0, 1000), Libre(0, 0, 0)}, {}},
        {"the normal along the radius", 1303, {Vec(1000, 0, 0), Libre(0, 0, 0), Libre(50, 0, 0)}},
        {"a diameter of no length", 1301, {Vec(0, 0, 1000), Libre(5, 5, 0), Libre(5, 5, 0)}},
        {"three points, two the same", 1302, {Libre(1, 0, 0), Libre(1, 0, 0), Libre(0, 1, 0)}},
        {"two points only", 1307, {Libre(1, 0, 0), Libre(0, 1, 0)}},
        {"tangent to no element", 1304, {Vec(0, 0, 1000), Sur(99, 0, 0, 0), Libre(7000, 4000, 0)}},
        // The point on the segment's line: the normal at the tangent point runs along the
        // bisector plane.
        {"tangent towards the segment's line",
         1304,
         {Vec(0, 0, 1000), Sur(1, 3000, 0, 0), Libre(8000, 0, 0)}},
        {"tangent to a missing second element",
         1305,
         {Vec(0, 0, 1000), Sur(1, 0, 0, 0), Sur(0, 0, 0, 0), Libre(3000, 2000, 0)}},
        // The hint on the first segment's line leaves no side for the circle.
        {"hint on the first segment's line",
         1305,
         {Vec(0, 0, 1000), Sur(1, 0, 0, 0), Sur(2, 0, 0, 0), Libre(3000, 0, 0)}},
        {"hint on the segment's line, circle second",
         1305,
         {Vec(0, 0, 1000), Sur(1, 0, 0, 0), Sur(6, 0, 0, 0), Libre(4000, 0, 0)}},
        // From circle 4 at (0, 5000), Q = (0, 10000) level with the centre of circle 8: the
        // points as far from both lie on y = 10000, which the y axis does not cross.
        {"no centre between two circles",
         1305,
         {Vec(0, 0, 1000), Sur(4, 0, 0, 0), Sur(8, 0, 0, 0), Libre(0, 8000, 0)}},
        {"about a centre at a radius of 0",
         1313,
         {Libre(0, 0, 0), Libre(0, 5000, 0), Libre(10000, 0, 0), Vec(0, 0, 1000)},
         {0}},
    };
    for (const Echec& c : cas) {
        SCOPED_TRACE(c.nom);
        Cercle k;
        k.ICercle(P(1, 2, 3), P(4, 5, 6), P(7, 8, 9), &base, nullptr);
        Histo h(c.fonction, c.points, c.params);
        EXPECT_EQ(k.ExecuteHisto(h.Get()), -1);
        EXPECT_FALSE(base.IsLocked());
    }
    // A number out of range changes nothing; no history at all neither.
    Cercle k;
    k.ICercle(P(1, 2, 3), P(4, 5, 6), P(7, 8, 9), &base, nullptr);
    k.FlagOFF(ElemBase::kModifie);
    Histo h(1314, {Vec(0, 0, 1000), Libre(0, 0, 0)}, {100});
    EXPECT_EQ(k.ExecuteHisto(h.Get()), -1);
    EXPECT_EQ(k.ExecuteHisto(nullptr), -1);
    EXPECT_EQ(k.GetPDepStocke(), P(1, 2, 3));
    EXPECT_EQ(k.GetPFinStocke(), P(4, 5, 6));
    EXPECT_EQ(k.GetPInterStocke(), P(7, 8, 9));
    EXPECT_FALSE(k.Is(ElemBase::kModifie));
    // A solver without a centre leaves the points as read.
    Histo deux(1305, {Vec(0, 0, 1000), Sur(4, 1, 0, 0), Sur(8, 2, 0, 0), Libre(0, 8000, 0)}, {});
    EXPECT_EQ(k.ExecuteHisto(deux.Get()), -1);
    EXPECT_EQ(k.GetPDepStocke(), P(1, 0, 0));
    EXPECT_EQ(k.GetPFinStocke(), P(2, 0, 0));
    EXPECT_EQ(k.GetPInterStocke(), P(0, 8000, 0));
}

// Opposite radii leave the middle of the shorter way undefined: it is taken a quarter turn away,
// never on the centre.
TEST_F(CercleHisto, OppositeTangentPointsKeepAMiddleOnTheCircle) {
    // Tangent to segment 1 at (3000, 0) through (3000, 8000): centre (3000, 4000); the quarter
    // turn up ^ (0, -4000) = (4000, 0).
    Cercle k;
    k.SetBase(&base);
    Histo h(1309, {Vec(0, 0, 1000), Sur(1, 3000, 0, 0), Libre(3000, 8000, 0)}, {});
    EXPECT_EQ(k.ExecuteHisto(h.Get()), 0);
    EXPECT_POINT(k.GetPInterStocke(), P(7000, 4000, 0));
    // Segments 1 and 3 run the same way; segment 1 reversed runs the other way: the middle along
    // the first segment's direction.
    const XPoint3 a(10000, 0, 0), b(0, 0, 0);
    const uint32_t inverse =
        Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    Histo par(1305, {Vec(0, 0, 1000), Sur(inverse, 0, 0, 0), Sur(3, 0, 0, 0), Libre(2000, 1000, 0)},
              {});
    EXPECT_EQ(k.ExecuteHisto(par.Get()), 0);
    EXPECT_POINT(k.GetPDepStocke(), P(2000, 0, 0));
    EXPECT_POINT(k.GetPFinStocke(), P(2000, 4000, 0));
    EXPECT_POINT(k.GetPInterStocke(), P(0, 2000, 0));
}

TEST_F(CercleHisto, ACircleFollowsTheElementsItWasBuiltOn) {
    // Tangent to segment 1 at the click (3000, 50) through (7000, 4000); through the second end
    // of segment 1, the second end of segment 2 and the origin end of segment 1.
    const uint32_t tangent = Ajoute<Cercle>(
        [&](Cercle& k) { k.ICercle(P(1, 0, 0), P(-1, 0, 0), P(0, 1, 0), &base, nullptr); }, 3, 0,
        1304, {Vec(0, 0, 1000), Sur(1, 3000, 50, 0), Libre(7000, 4000, 0)});
    const uint32_t par3 = Ajoute<Cercle>(
        [&](Cercle& k) { k.ICercle(P(1, 0, 0), P(-1, 0, 0), P(0, 1, 0), &base, nullptr); }, 3, 0,
        1302, {Coin(1, 1), Coin(2, 1), Coin(1, 0)});
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_POINT(Centre(*Elem<Cercle>(tangent)), P(3000, 4000, 0));
    // (10000, 0), (0, 10000), (0, 0): centre (5000, 5000).
    EXPECT_POINT(Centre(*Elem<Cercle>(par3)), P(5000, 5000, 0));
    EXPECT_TRUE(Elem<Cercle>(par3)->EstPlein());

    // Segment 1 moves up to y = 1000 and shortens to 6000.
    Segment3* s = Elem<Segment3>(1);
    const XPoint3 a(0, 1000, 0), b(6000, 1000, 0);
    s->SetPt1(&a);
    s->SetPt2(&b);
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    // Tangent at (3000, 1000): the bisector of (3000, 1000) and (7000, 4000), through
    // (5000, 2500) normal (4000, 3000), meets x = 3000 at y = 2500 + 8e6 / 3000 = 15500 / 3.
    Cercle* k = Elem<Cercle>(tangent);
    EXPECT_POINT(k->GetPDepStocke(), P(3000, 1000, 0));
    EXPECT_POINT(Centre(*k), P(3000, 15500.0 / 3, 0));
    EXPECT_NEAR(k->GetRayon(), 12500.0 / 3, 1e-6);
    // (6000, 1000), (0, 10000), (0, 1000): centre (3000, 5500).
    EXPECT_POINT(Centre(*Elem<Cercle>(par3)), P(3000, 5500, 0));

    // Segment 1 shrunk to a point has no normal: the tangent circle answers -1 and the base
    // keeps it as it was.
    Elem<Segment3>(1)->SetPt2(&a);
    EXPECT_EQ(base.ExecuteHistorique(tangent), -1);
    EXPECT_POINT(Elem<Cercle>(tangent)->GetPDepStocke(), P(3000, 1000, 0));
}

// A full regeneration reproduces itself: run again at once, it changes no record, whatever the
// order of the elements a circle by three points reads (here a segment made after it, whose
// record its history moves).
TEST_F(CercleHisto, ASecondRegenerationChangesNothing) {
    const uint32_t par3 = Ajoute<Cercle>(
        [&](Cercle& k) { k.ICercle(P(1, 0, 0), P(-1, 0, 0), P(0, 1, 0), &base, nullptr); }, 3, 0,
        1302, {Coin(10, 0), Coin(10, 1), Libre(1234.5678, -4321.123, 0)});
    ASSERT_EQ(par3, 9u);
    const uint32_t seg = Ajoute<Segment3>(
        [&](Segment3& s) {
            const XPoint3 a(0, 0, 0), b(1, 1, 0);
            s.ISegment3(&a, &b, &base, nullptr);
        },
        2, 0, Segment3::kHistoSeg, {Libre(3333.3333, 7777.7777, 0), Libre(-9876.54321, 13.7, 0)});
    ASSERT_EQ(seg, 10u);
    auto records = [&] {
        std::vector<std::string> r;
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            ElemBase* e = base.GetElem(id);
            r.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
        }
        base.Unlock();
        return r;
    };
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    const std::vector<std::string> premiere = records();
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    const std::vector<std::string> seconde = records();
    for (uint32_t id = 1; id <= premiere.size(); ++id)
        EXPECT_TRUE(premiere[id - 1] == seconde[id - 1]) << "element " << id;
    // The circle passes through the segment's ends and the free point.
    Cercle* k = Elem<Cercle>(par3);
    const XPoint3 o = Centre(*k);
    for (const XPoint3& p :
         {P(3333.3333, 7777.7777, 0), P(-9876.54321, 13.7, 0), P(1234.5678, -4321.123, 0)})
        EXPECT_NEAR(Distance(o, p), k->GetRayon(), 1e-6);
}

// A move of a circle with history goes to its history; the next regeneration places the circle.
TEST_F(CercleHisto, AMovedCircleIsPlacedByItsHistory) {
    const uint32_t id = Ajoute<Cercle>(
        [&](Cercle& k) { k.ICercle(P(1, 0, 0), P(-1, 0, 0), P(0, 1, 0), &base, nullptr); }, 2, 3,
        1308, {Vec(0, 0, 1000), Libre(0, 0, 0)}, {10000, 0, 90});
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    // 1000 along x: the arc from 0 to 90 degrees about (1000, 0, 0).
    TMatrice4 glisse;
    glisse.InitTranslate(1000, 0, 0);
    Elem<Cercle>(id)->ModifierElem(&glisse, 0);
    EXPECT_POINT(Elem<Cercle>(id)->GetPDepStocke(), P(10000, 0, 0));
    ASSERT_EQ(base.ExecuteHistorique(id), 0);
    Cercle* k = Elem<Cercle>(id);
    EXPECT_POINT(Centre(*k), P(1000, 0, 0));
    EXPECT_POINT(k->GetPDepStocke(), P(11000, 0, 0));
    EXPECT_POINT(k->GetPFinStocke(), P(1000, 10000, 0));
    EXPECT_FALSE(k->EstPlein());
}

} // namespace
