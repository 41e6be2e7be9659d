#include "GeometryTestSupport.h"

#include "foundation/Rect2.h"
#include "foundation/XPoint2.h"
#include "foundation/XVecteur2.h"

#include <cmath>
#include <limits>
#include <numbers>

// ---- plane points and vectors ----

TEST(Vecteur2, NormerAndClean) {
    struct Case {
        XVecteur2 v;
        double length;
        XVecteur2 expected;
    };
    for (Case c : {Case{{3, 4}, 0, {0, 0}}, Case{{3, 4}, 10, {6, 8}}, Case{{3, 4}, -5, {-3, -4}},
                   Case{{0, 0}, 5, {0, 0}}}) {
        XVecteur2 v = c.v;
        v.Normer(c.length);
        EXPECT_EQ(v.x, c.expected.x) << c.v << " to " << c.length;
        EXPECT_EQ(v.y, c.expected.y) << c.v << " to " << c.length;
    }
    XVecteur2 small(5e-7, -2e-6);
    small.Clean0();
    EXPECT_EQ(small.x, 0);
    EXPECT_EQ(small.y, -2e-6);
    // Normer0: scaled first, then cleaned (1e-7 of 1 stays below 1e-6 after scaling to 2).
    XVecteur2 w(1, 1e-7);
    w.Normer0(2);
    EXPECT_NEAR(w.x, 2, 1e-13); // 2 / sqrt(1 + 1e-14)
    EXPECT_EQ(w.y, 0);
    EXPECT_EQ(XVecteur2(3, 4).Norme(), 5);
    XVecteur2 k = 2.0 * XVecteur2(1.5, -2);
    EXPECT_EQ(k.x, 3);
    EXPECT_EQ(k.y, -4);
}

TEST(Point2, ArithmeticAndFreeFunctions) {
    EXPECT_EQ(XPoint2(1, 2) + 0.5, XPoint2(1.5, 2.5));
    EXPECT_EQ(XPoint2(1, 2) - 0.5, XPoint2(0.5, 1.5));
    XPoint2 p(1, 2);
    EXPECT_EQ(p += 3, XPoint2(4, 5));
    EXPECT_EQ(p, XPoint2(4, 5));
    XVecteur2 v = XPoint2(4, 6) - XPoint2(1, 2);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, 4);
    EXPECT_EQ(XPoint2(1, 2) + v, XPoint2(4, 6));
    EXPECT_EQ(XPoint2(1, 2) - v, XPoint2(-2, -2));
    EXPECT_NE(XPoint2(1, 2), XPoint2(1, 2.0000001));
    EXPECT_EQ(MaxLasso(XPoint2(1, 5), XPoint2(3, -2)), XPoint2(3, 5));
    EXPECT_EQ(Max(XPoint2(1, 5), XPoint2(3, -2)), XPoint2(3, 5));
    EXPECT_EQ(MinLasso(XPoint2(1, 5), XPoint2(3, -2)), XPoint2(1, -2));
    EXPECT_EQ(Min(XPoint2(1, 5), XPoint2(3, -2)), XPoint2(1, -2));
    EXPECT_EQ(Milieu(XPoint2(0, 0), XPoint2(3, 5)), XPoint2(1.5, 2.5));
    EXPECT_EQ(Distance(XPoint2(1, 1), XPoint2(4, 5)), 5);
    XPoint2 q;
    EXPECT_EQ(q, XPoint2(0, 0));
    q.Init(7, 8);
    q.Init();
    EXPECT_EQ(q, XPoint2(0, 0));
}

TEST(Point2, LassoAndRectangles) {
    // Below min in x and above max in y: min.x and max.y move, the others stay.
    XPoint2 min(0, 0), max(10, 10);
    XPoint2(-5, 20).MAJLasso(min, max);
    EXPECT_EQ(min, XPoint2(-5, 0));
    EXPECT_EQ(max, XPoint2(10, 20));
    XPoint2(3, 4).MAJLasso(min, max);
    EXPECT_EQ(min, XPoint2(-5, 0));
    EXPECT_EQ(max, XPoint2(10, 20));

    Rect2 r;
    EXPECT_EQ(r.xMin, 0);
    EXPECT_EQ(r.yMax, 0);
    r.IRect2(XPoint2(10, 4), XPoint2(0, 0));
    EXPECT_EQ(r.xMin, 0);
    EXPECT_EQ(r.yMin, 0);
    EXPECT_EQ(r.xMax, 10);
    EXPECT_EQ(r.yMax, 4);
    // A rectangle 10 wide shrunk by 6 on each side: the smaller x stops at the larger.
    r.InsetRect2(6, 0);
    EXPECT_EQ(r.xMin, 4);
    EXPECT_EQ(r.xMax, 4);
    EXPECT_EQ(r.yMin, 0);
    EXPECT_EQ(r.yMax, 4);
    r.InsetRect2(-1, -2);
    EXPECT_EQ(r.xMin, 3);
    EXPECT_EQ(r.yMin, -2);
    EXPECT_EQ(r.xMax, 5);
    EXPECT_EQ(r.yMax, 6);
    XPoint2 far(-1, 12);
    r.AddPnt2(&far);
    EXPECT_EQ(r.xMin, -1);
    EXPECT_EQ(r.yMin, -2);
    EXPECT_EQ(r.xMax, 5);
    EXPECT_EQ(r.yMax, 12);
    // The four comparisons are independent: a box of zero size takes a point on both sides.
    Rect2 z;
    z.AddPnt2(XPoint2(3, -3));
    EXPECT_EQ(z.xMin, 0);
    EXPECT_EQ(z.xMax, 3);
    EXPECT_EQ(z.yMin, -3);
    EXPECT_EQ(z.yMax, 0);
}

// ---- 3D vectors ----

TEST(Vecteur3, NormerDiminuerClean) {
    struct Case {
        XVecteur3 v;
        double length;
        XVecteur3 expected;
    };
    for (Case c : {Case{{3, 4, 0}, 1000, {600, 800, 0}}, Case{{0, 0, 0}, 1000, {0, 0, 0}},
                   Case{{0, 0, 5}, -0.1, {0, 0, -0.1}}, Case{{1, 2, 3}, 0, {0, 0, 0}},
                   Case{{-2, 0, 0}, 3, {3 * -1.0, 0, 0}}}) {
        XVecteur3 v = c.v;
        v.Normer(c.length);
        EXPECT_TRUE(Proches(v, c.expected, 1e-12)) << c.v << " to " << c.length;
    }
    XVecteur3 d(0, 0, 5);
    EXPECT_EQ(d.Diminuer(), XVecteur3(0, 0, 1000));
    XVecteur3 c(1e-7, -2e-7, 1);
    EXPECT_EQ(c.Clean0(), XVecteur3(0, 0, 1));
    XVecteur3 kept(1e-6, -1e-6, 0);
    EXPECT_EQ(kept.Clean0(), XVecteur3(1e-6, -1e-6, 0)); // exactly 1e-6 is not below 1e-6
    // Normer0 cleans after scaling: 1e-4 of 1 becomes 1e-7 of 1e-3.
    XVecteur3 n0(1, 1e-4, 0);
    n0.Normer0(1e-3);
    EXPECT_EQ(n0.y, 0);
    EXPECT_NEAR(n0.x, 1e-3, 1e-11); // 1e-3 / sqrt(1 + 1e-8)
    EXPECT_TRUE(XVecteur3(3, 4, 0) == 5.0);
    EXPECT_FALSE(XVecteur3(3, 4, 0) == 5.0000001);
    EXPECT_EQ(XVecteur3(-1, 2, -3).SomXYZPlus(), 6);
}

TEST(Vecteur3, LimiterAndFixedPointScale) {
    struct Case {
        XVecteur3 v;
        double limit;
        XVecteur3 expected;
    };
    // r = (m - 1) / limit + 1: (5001 - 1) / 1000 + 1 = 6; (3001 - 1) / 1000 + 1 = 4; r = 1 for
    // (1, 1, 1) leaves it; r below 1 leaves it too.
    for (Case c : {Case{{5001, 0, 0}, 1000, {833.5, 0, 0}}, Case{{1, 1, 1}, 1000, {1, 1, 1}},
                   Case{{-3001, 2, 0}, 1000, {-750.25, 0.5, 0}},
                   Case{{0.5, 0.25, 0}, 1000, {0.5, 0.25, 0}}, Case{{7, 8, 9}, 0, {0, 0, 0}}}) {
        XVecteur3 v = c.v;
        v.Limiter(c.limit);
        EXPECT_EQ(v, c.expected) << c.v << " limited by " << c.limit;
    }
    XVecteur3 h(10, -4, 3);
    EXPECT_EQ(h.PrdReduit(524288000), XVecteur3(5, -2, 1.5));
    XVecteur3 whole(10, -4, 3);
    EXPECT_EQ(whole.PrdReduit(1048576000), XVecteur3(10, -4, 3));
}

TEST(Vecteur3, ProductsOrthoAndAngles) {
    XVecteur3 u(1, 2, 3), v(4, 5, 6);
    EXPECT_EQ(u * v, 32);
    EXPECT_EQ(u ^ v, XVecteur3(-3, 6, -3));
    EXPECT_EQ(u + v, XVecteur3(5, 7, 9));
    EXPECT_EQ(u - v, XVecteur3(-3, -3, -3));
    EXPECT_EQ(-u, XVecteur3(-1, -2, -3));
    EXPECT_EQ(u * 2.0, XVecteur3(2, 4, 6));
    EXPECT_EQ(v / 2.0, XVecteur3(2, 2.5, 3));

    struct OrthoCase {
        XVecteur3 v, expected;
    };
    for (OrthoCase c : {OrthoCase{{0, 2, 3}, {0, -3, 2}}, OrthoCase{{1, 2, 3}, {2, -1, 0}},
                        OrthoCase{{0, 0, 0}, {0, 0, 0}}}) {
        EXPECT_EQ(c.v.GetOrtho(), c.expected) << c.v;
        EXPECT_TRUE(c.v.EstOrtho(c.v.GetOrtho())) << c.v;
    }

    EXPECT_TRUE(XVecteur3(1, 0, 0).EstParallele(XVecteur3(-3, 0, 0)));
    EXPECT_FALSE(XVecteur3(1, 0, 0).EstParallele(XVecteur3(1, 1e-12, 0)));
    EXPECT_TRUE(XVecteur3(1, 0, 0).EstPresqueOrtho(XVecteur3(1e-7, 1, 0)));
    EXPECT_FALSE(XVecteur3(1, 0, 0).EstPresqueOrtho(XVecteur3(1e-5, 1, 0)));
    EXPECT_TRUE(XVecteur3(1, 0, 0).EstPresqueOrtho(XVecteur3()));
    EXPECT_TRUE(XVecteur3(1e-9, 0, 0).EstPresqueVide());
    EXPECT_FALSE(XVecteur3(2e-9, 0, 0).EstPresqueVide());

    EXPECT_DOUBLE_EQ(XVecteur3(1, 0, 0).Angle(XVecteur3(0, 5, 0)), std::numbers::pi / 2);
    EXPECT_EQ(XVecteur3(1, 0, 0).Angle(XVecteur3()), 0);
    struct ParalleleCase {
        XVecteur3 a, b;
        bool expected;
    };
    for (ParalleleCase c : {
             ParalleleCase{{1, 2, 3}, {-1, -2, -3}, true}, // opposite: angle pi
             ParalleleCase{{1, 0, 0}, {std::cos(5e-7), std::sin(5e-7), 0}, true},
             ParalleleCase{{1, 0, 0}, {std::cos(2e-6), std::sin(2e-6), 0}, false},
             ParalleleCase{{1, 0, 0}, {0, 1, 0}, false},
         })
        EXPECT_EQ(c.a.EstPresqueParallele(c.b), c.expected) << c.a << " " << c.b;
}

// The angle within tol of 0 or of pi, on each side of the tolerance and of the point from which
// a pair is plainly not parallel (an angle beyond about 1.4e-3 rad at tol = 1e-6), at lengths
// from 1e-150 to 1e150, with a zero operand, and at wide tolerances (cos 0.29 = 0.958,
// cos 0.31 = 0.952; the test's own bound at tol = 0.3 is 0.955).
TEST(Vecteur3, SmallAnglesNearZeroAndPiAtEveryScale) {
    struct Cas {
        double angle, longueur, tol;
        bool attendu;
    };
    const double pi = std::numbers::pi;
    const Cas cas[] = {
        {0, 1, 1e-6, true},          {5e-7, 1, 1e-6, true},      {2e-6, 1, 1e-6, false},
        {1e-3, 1, 1e-6, false},      {2e-3, 1, 1e-6, false},     {0.1, 1, 1e-6, false},
        {pi / 2, 1, 1e-6, false},    {pi - 0.1, 1, 1e-6, false}, {pi - 2e-3, 1, 1e-6, false},
        {pi - 2e-6, 1, 1e-6, false}, {pi - 5e-7, 1, 1e-6, true}, {pi, 1, 1e-6, true},
        {5e-7, 1e-150, 1e-6, true},  {0.1, 1e-150, 1e-6, false}, {5e-7, 1e150, 1e-6, true},
        {0.1, 1e150, 1e-6, false},   {0.29, 1, 0.3, true},       {0.31, 1, 0.3, false},
        {pi - 0.29, 1, 0.3, true},   {0.9, 1, 1.0, true},        {1.1, 1, 1.0, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << c.angle << " at length " << c.longueur << " tol " << c.tol);
        const XVecteur3 u(2 * c.longueur, 0, 0);
        const XVecteur3 v(3 * c.longueur * std::cos(c.angle), 0,
                          3 * c.longueur * std::sin(c.angle));
        EXPECT_EQ(u.EstPetitAngle(v, c.tol), c.attendu);
        EXPECT_EQ(v.EstPetitAngle(u, c.tol), c.attendu);
    }
    EXPECT_TRUE(XVecteur3(1, 2, 3).EstPetitAngle(XVecteur3(), 1e-6));
    EXPECT_TRUE(XVecteur3().EstPetitAngle(XVecteur3(), 1e-6));
}

TEST(Vecteur3, SameDirectionUsesTheLargestComponentWithDeadBand) {
    struct Case {
        XVecteur3 u, v;
        bool expected;
    };
    for (Case c : {
             Case{{1000, 0, 0}, {0.0005, 5, 5}, false},        // x decides: signs 1 and 0
             Case{{0.0005, 0, 0}, {-0.0005, 0, 0}, true},      // both in the dead band
             Case{{0, 0, 0}, {-3, 1, 2}, true},                // a zero vector agrees with all
             Case{{-3, 1, 2}, {0, 0, 0}, true},                //
             Case{{-3, 1, 2}, {-0.5, -10, -10}, true},         // only x is compared
             Case{{1, 1, 0}, {-1, 1, 0}, false},               // x wins a tie with y
             Case{{0, 5, 5}, {0, -1, 1}, false},               // y wins a tie with z
             Case{{1, 2, -3}, {1, 2, 3}, false},               // z decides
             Case{{0.0009, 0.0002, 0}, {-0.0009, 0, 0}, true}, // sign 0 on both sides
             Case{{0.002, 0, 0}, {0.001, 0, 0}, false},        // 0.001 is inside the band
         })
        EXPECT_EQ(c.u.EstDeMemeSens(c.v), c.expected) << c.u << " " << c.v;
}

TEST(Vecteur3, Components) {
    XVecteur3 u(3, 4, 5), out;
    u.GetComposant(XVecteur3(0, 0, 2), out);
    EXPECT_EQ(out, XVecteur3(0, 0, 5));
    EXPECT_EQ(u.GetComposant(XVecteur3(0, 0, 2)), 2.5);
    EXPECT_EQ(u.GetComposantLineaire(XVecteur3(0, 0, 2)), 2.5); // (3,4,5).(0,0,2) / 4
    EXPECT_EQ(u.GetComposantLineaire(XVecteur3()), 0);
    // Along a null vector the component is the zero vector, not a not-a-number.
    u.GetComposant(XVecteur3(), out);
    EXPECT_EQ(out, XVecteur3());
    EXPECT_EQ(u.GetComposant(XVecteur3()), 0);

    // Oblique split of (3, 4, 0) along (1, 1, 0) and (1, 0, 0): the plane spanned by (1, 0, 0)
    // and (1, 1, 0) ^ (1, 0, 0) = (0, 0, -1) has the normal (0, 1000, 0); l = 4000, m = 1000.
    XVecteur3 a, b;
    XVecteur3(3, 4, 0).GetComposant(XVecteur3(1, 1, 0), XVecteur3(1, 0, 0), a, b);
    EXPECT_EQ(a, XVecteur3(4, 4, 0));
    EXPECT_EQ(b, XVecteur3(-1, 0, 0));
    // Parallel axes: out1 is the first axis itself.
    XVecteur3(3, 4, 0).GetComposant(XVecteur3(2, 0, 0), XVecteur3(1, 0, 0), a, b);
    EXPECT_EQ(a, XVecteur3(2, 0, 0));
    EXPECT_EQ(b, XVecteur3(1, 4, 0));
}

// ---- 3D points ----

TEST(Point3, InitialisersAndOperators) {
    XPoint3 p;
    EXPECT_TRUE(p.EstVide());
    p.Init(2.5);
    EXPECT_EQ(p, XPoint3(2.5, 2.5, 2.5));
    p.Init(XPoint2(1, 2));
    EXPECT_EQ(p, XPoint3(1, 2, 0));
    p.Init(XVecteur3(4, 5, 6));
    EXPECT_EQ(p, XPoint3(4, 5, 6));
    XVecteur3 v;
    v.Init(XPoint3(7, 8, 9));
    EXPECT_EQ(v, XVecteur3(7, 8, 9));
    v.Init(-1.5);
    EXPECT_EQ(v, XVecteur3(-1.5, -1.5, -1.5));

    XPoint3 a(1, 2, 3), b(4, 6, 3);
    EXPECT_EQ(b - a, XVecteur3(3, 4, 0));
    EXPECT_EQ(a + XVecteur3(1, 1, 1), XPoint3(2, 3, 4));
    EXPECT_EQ(a - XVecteur3(1, 1, 1), XPoint3(0, 1, 2));
    EXPECT_EQ(a + 0.5, XPoint3(1.5, 2.5, 3.5));
    EXPECT_EQ(a - 1.0, XPoint3(0, 1, 2));
    XPoint3 m(a);
    EXPECT_EQ(m += XVecteur3(0, 0, 1), XPoint3(1, 2, 4));
    EXPECT_EQ(m -= XVecteur3(1, 0, 0), XPoint3(0, 2, 4));
    EXPECT_NE(a, b);
    EXPECT_FALSE(XPoint3(0, 0, 1e-300).EstVide());
}

TEST(Point3, Coherence) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        XPoint3 p;
        bool coherent;
    };
    for (Case c :
         {Case{{1e20, 0, 0}, true}, Case{{0, -1e20, 1e20}, true}, Case{{1.0000001e20, 0, 0}, false},
          Case{{0, 0, 2e20}, false}, Case{{0, -2e20, 0}, false}, Case{{nan, 0, 0}, false}})
        EXPECT_EQ(c.p.IsCoherent(), c.coherent) << c.p;
}

TEST(Point3, ProximityFollowsThePointTolerance) {
    struct Case {
        Tolerances tol;
        XPoint3 q;
        bool close;
    };
    for (Case c : {
             // After the engine set-up: a box test of 2.0 on each axis, not a distance.
             Case{kApresMiseEnPlace, {2, 2, 2}, true},
             Case{kApresMiseEnPlace, {-2, 2, -2}, true},
             Case{kApresMiseEnPlace, {2.0001, 0, 0}, false},
             Case{kApresMiseEnPlace, {0, 0, -2.0001}, false},
             // Before it: 1.0.
             Case{kAvantMiseEnPlace, {1, -1, 1}, true},
             Case{kAvantMiseEnPlace, {1.5, 0, 0}, false},
         }) {
        ScopedTolerances scope(c.tol);
        EXPECT_EQ(XPoint3().EstProcheDe(c.q), c.close) << c.q << " epsilon " << c.tol.epsilon;
        EXPECT_EQ(XPoint3().EstLoinDe(c.q), !c.close) << c.q;
    }
}

TEST(Point3, PointToleranceSetting) {
    double saved = PVX::epsilon;
    PVX::ResetEpsilon();
    EXPECT_EQ(PVX::GetEpsilon(), 1.0);
    PVX::InitEpsilon(2.0);
    EXPECT_EQ(PVX::GetEpsilon(), 2.0);
    PVX::InitEpsilon(-3);
    EXPECT_EQ(PVX::GetEpsilon(), 0.0);
    PVX::epsilon = saved;
}

TEST(Point3, NearestPointOnALine) {
    gBilanPers.RAZGenerale();
    XPoint3 p(5, 3, 7);
    EXPECT_TRUE(
        Proches(p.PlusProcheD(XPoint3(0, 0, 0), XVecteur3(10, 0, 0)), XPoint3(5, 0, 0), 1e-12));
    EXPECT_TRUE(
        Proches(p.PlusProcheD(XPoint3(1, 1, 1), XPoint3(1, 1, 11)), XPoint3(1, 1, 7), 1e-12));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // A null direction: the point itself, and one anomaly 440 of the plane.
    EXPECT_EQ(p.PlusProcheD(XPoint3(0, 0, 0), XVecteur3()), p);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
    EXPECT_EQ(TallyCount(440, "XPlan", "foundation/XPlan"), 1);
    gBilanPers.RAZGenerale();
}
