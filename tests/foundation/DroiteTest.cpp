#include "GeometryTestSupport.h"

#include "foundation/XDroite.h"
#include "foundation/XDroiteInfinie.h"

#include <cmath>

namespace {

constexpr const char* kSource = "foundation/XDroiteInfinie";

// The plane through (0, 0, z0) with the normal (0, 0, +-1000).
XPlan PlanZ(double z0, bool haut) {
    return XPlan(XPoint3(0, 0, z0), XVecteur3(0, 0, haut ? 1 : -1));
}

class DroiteTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

} // namespace

TEST_F(DroiteTest, InfiniteLineInitialisersAndPositions) {
    XDroiteInfinie d;
    EXPECT_TRUE(d.GetDir().EstVide());
    d.Init(XPoint3(1, 1, 1), XVecteur3(3, 0, 0));
    EXPECT_EQ(d.GetDir(), XVecteur3(1000, 0, 0));
    EXPECT_EQ(d.GetPoint(0.5), XPoint3(501, 1, 1));
    EXPECT_EQ(d.GetPointPosition(5), XPoint3(6, 1, 1));
    EXPECT_EQ(d.GetPointPosition(-2), XPoint3(-1, 1, 1));
    EXPECT_EQ(d.GetPointPosition(0), XPoint3(1, 1, 1));
    // Behind the base: minus the distance over 1000.
    EXPECT_EQ(d.GetCoef(XPoint3(-19, 1, 1)), -0.02);
    EXPECT_EQ(d.GetCoef(XPoint3(31, 1, 1)), 0.03);
    EXPECT_EQ(d.GetPosition(XPoint3(-19, 1, 1)), -20);
    EXPECT_EQ(d.GetPosition(XPoint3(1, 1, 1)), 0);
    // The foot and the distance of a point off the line.
    EXPECT_EQ(d.PlusProche(XPoint3(7, 4, 5)), XPoint3(7, 1, 1));
    EXPECT_EQ(d.Distance(XPoint3(7, 4, 5)), 5);
    d.Init(XPoint3(0, 0, 0), XPoint3(0, 0, -4));
    EXPECT_EQ(d.GetDir(), XVecteur3(0, 0, -1000));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(DroiteTest, NullDirectionRecordsItsAnomalies) {
    XDroiteInfinie d;
    d.Init(XPoint3(1, 2, 3), XPoint3(1, 2, 3));
    EXPECT_TRUE(d.GetDir().EstVide());
    EXPECT_EQ(d.GetCoef(XPoint3(5, 5, 5)), 0);
    EXPECT_EQ(TallyCount(3, "XDroiteInfinie", kSource), 1);
    EXPECT_EQ(d.GetPosition(XPoint3(5, 5, 5)), 0);
    EXPECT_EQ(TallyCount(4, "XDroiteInfinie", kSource), 1);
    EXPECT_EQ(d.GetPointPosition(7), XPoint3(1, 2, 3));
    double t = 42;
    EXPECT_FALSE(d.Intersecte(PlanZ(0, true), t)); // no crossing, no report
    EXPECT_EQ(t, 42);
    EXPECT_EQ(gBilanPers.GetTotal(), 2);
}

TEST_F(DroiteTest, IntersectionLineOfTwoPlanes) {
    XDroiteInfinie d;
    d.Init(XPlan(XPoint3(3, 0, 0), XVecteur3(1, 0, 0)),
           XPlan(XPoint3(0, 5, 0), XVecteur3(0, 1, 0)));
    EXPECT_EQ(d.GetPoint(), XPoint3(3, 5, 0));
    EXPECT_EQ(d.GetDir(), XVecteur3(0, 0, 1000));
    d.Init(XPlan(XPoint3(), XVecteur3(1, 0, 0)), XPlan(XPoint3(), XVecteur3(0, 1, 0)));
    EXPECT_EQ(d.GetPoint(), XPoint3(0, 0, 0));
    EXPECT_EQ(d.GetDir(), XVecteur3(0, 0, 1000));
    // Parallel planes: an empty line.
    XDroite e;
    e.Init(PlanZ(0, true), PlanZ(5, false));
    EXPECT_TRUE(e.EstVide());
    EXPECT_EQ(e.GetPoint(), XPoint3());
    // A slanted pair: z = 0 and x + z = 10 meet along y at x = 10.
    e.Init(PlanZ(0, true), XPlan(XPoint3(10, 0, 0), XVecteur3(1, 0, 1)));
    EXPECT_FALSE(e.EstVide());
    EXPECT_TRUE(Proches(e.GetPoint(), XPoint3(10, 0, 0), 1e-9));
    EXPECT_TRUE(Proches(e.GetDir(), XVecteur3(0, 1000, 0), 1e-9));
}

TEST_F(DroiteTest, SegmentQueries) {
    XDroite s;
    s.InitFini(XPoint3(0, 0, 0), XPoint3(10, 0, 0));
    EXPECT_EQ(s.GetDir(), XVecteur3(10, 0, 0)); // not rescaled: t = 1 is the second point
    EXPECT_EQ(s.GetCentre(), XPoint3(5, 0, 0));
    EXPECT_EQ(s.GetExtremG(), XPoint3(0, 0, 0));
    EXPECT_EQ(s.GetExtremD(), XPoint3(10, 0, 0));
    struct ContientCase {
        XPoint3 p;
        bool inside;
    };
    for (ContientCase c : {ContientCase{{10, 0, 0}, true}, ContientCase{{0, 0, 0}, true},
                           ContientCase{{4, 0, 0}, true}, ContientCase{{10.5, 0, 0}, false},
                           ContientCase{{-1, 0, 0}, false}, ContientCase{{5, 0.001, 0}, false}})
        EXPECT_EQ(s.Contient(c.p), c.inside) << c.p;
    struct ProcheCase {
        XPoint3 p, nearest;
    };
    for (ProcheCase c : {ProcheCase{{20, 5, 0}, {10, 0, 0}}, ProcheCase{{4, 3, 0}, {4, 0, 0}},
                         ProcheCase{{-3, 1, 0}, {0, 0, 0}}})
        EXPECT_EQ(s.PlusProche(c.p), c.nearest) << c.p;
    EXPECT_EQ(s.Distance(XPoint3(20, 5, 0)), std::sqrt(125.0));
    EXPECT_EQ(s.XDroiteInfinie::Distance(XPoint3(20, 5, 0)), 5);
    EXPECT_FALSE(s.EstVide());

    // SetInfini keeps the bound values.
    XDroite i(s);
    i.SetInfini();
    EXPECT_TRUE(i.EstInfiniSup());
    EXPECT_TRUE(i.EstInfiniInf());
    EXPECT_EQ(i.GetBorneSup(), 1);
    EXPECT_EQ(i.PlusProche(XPoint3(20, 5, 0)), XPoint3(20, 0, 0));
    EXPECT_TRUE(i.Contient(XPoint3(-7, 0, 0)));
    EXPECT_EQ(i.GetCentre(), XPoint3(0, 0, 0));
    EXPECT_EQ(i.GetExtremD(), XPoint3(0, 0, 0));

    XDroite vide;
    EXPECT_TRUE(vide.EstVide());
    vide.InitFini(XPoint3(1, 1, 1), XPoint3(1, 1, 1));
    EXPECT_TRUE(vide.EstVide());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(DroiteTest, HalfLineQueries) {
    XDroite h;
    h.InitFiniInfini(XPoint3(0, 0, 0), XPoint3(0, 0, 10));
    EXPECT_EQ(h.GetCentre(), XPoint3(0, 0, 10));
    EXPECT_EQ(h.PlusProche(XPoint3(0, 0, -5)), XPoint3(0, 0, 0));
    EXPECT_EQ(h.PlusProche(XPoint3(1, 0, 50)), XPoint3(0, 0, 50));
    EXPECT_EQ(h.GetExtremD(), XPoint3(0, 0, 0)); // the upper end is unbounded
    EXPECT_EQ(h.GetExtremG(), XPoint3(0, 0, 0));
    EXPECT_TRUE(h.Contient(XPoint3(0, 0, 1e6)));
    EXPECT_FALSE(h.Contient(XPoint3(0, 0, -0.5)));
}

TEST_F(DroiteTest, CrossingAPlane) {
    XDroite s;
    s.InitFini(XPoint3(0, 0, 0), XPoint3(10, 0, 0));
    const XPlan x20(XPoint3(20, 0, 0), XVecteur3(1, 0, 0));
    double t = 0;
    EXPECT_FALSE(s.Intersecte(x20, t)); // beyond the upper bound, but t is written
    EXPECT_EQ(t, 2);
    const XPlan x5(XPoint3(5, 0, 0), XVecteur3(-1, 0, 0));
    XPoint3 p;
    ASSERT_TRUE(s.Intersection(x5, p));
    EXPECT_EQ(p, XPoint3(5, 0, 0));
    // Exactly parallel and nearly parallel (cosine 1e-7): no crossing, t untouched.
    t = 123;
    EXPECT_FALSE(s.Intersecte(PlanZ(1, true), t));
    EXPECT_EQ(t, 123);
    XDroite n;
    n.InitFini(XPoint3(0, 0, -1), XPoint3(1e7, 0, 0));
    EXPECT_FALSE(n.Intersecte(PlanZ(0, true), t));
    EXPECT_EQ(t, 123);
    // The infinite line has no such tolerance: it crosses at t = 1.
    EXPECT_TRUE(n.XDroiteInfinie::Intersecte(PlanZ(0, true), t));
    EXPECT_EQ(t, 1);

    // The point nearest to a plane, kept within the bounds; the centre when parallel.
    XDroite v;
    v.InitFini(XPoint3(0, 0, 0), XPoint3(0, 0, 10));
    struct Case {
        XPlan plan;
        XPoint3 nearest;
    };
    for (const Case& c : {Case{PlanZ(20, true), {0, 0, 10}}, Case{PlanZ(-5, false), {0, 0, 0}},
                          Case{PlanZ(4, true), {0, 0, 4}},
                          Case{XPlan(XPoint3(3, 0, 0), XVecteur3(1, 0, 0)), {0, 0, 5}}})
        EXPECT_EQ(v.PlusProche(c.plan), c.nearest) << c.plan.GetOrigine();
}

TEST_F(DroiteTest, CrossingAnotherLine) {
    // The x axis and the line through (5, -3, 2) along y: skew; the point of the x axis nearest
    // to the other line is (5, 0, 0), t = 5 / 1000.
    XDroite a, b;
    a.Init(XPoint3(0, 0, 0), XVecteur3(1, 0, 0));
    b.Init(XPoint3(5, -3, 2), XVecteur3(0, 1, 0));
    double t = 0;
    ASSERT_TRUE(a.Intersecte(b, t));
    EXPECT_DOUBLE_EQ(t, 0.005);
    XPoint3 p;
    ASSERT_TRUE(a.Intersection(b, p));
    EXPECT_TRUE(Proches(p, XPoint3(5, 0, 0), 1e-12));
    // Only this line's bounds apply.
    XDroite court;
    court.InitFini(XPoint3(0, 0, 0), XPoint3(2, 0, 0));
    EXPECT_FALSE(court.Intersecte(b, t));
    EXPECT_DOUBLE_EQ(t, 2.5);
    XDroite loin;
    loin.InitFini(XPoint3(5, 1, 2), XPoint3(5, 2, 2)); // does not reach y = 0
    ASSERT_TRUE(a.Intersection(loin, p));
    EXPECT_TRUE(Proches(p, XPoint3(5, 0, 0), 1e-12));
    // Parallel lines.
    XDroite c;
    c.Init(XPoint3(0, 4, 0), XVecteur3(-2, 0, 0));
    EXPECT_TRUE(a.EstParallele(c));
    EXPECT_FALSE(a.Intersecte(c, t));
}

TEST_F(DroiteTest, ShorteningOnlyTightensTheBounds) {
    // Along +z, unbounded; z = 5 with its normal down: the direction points to the hidden side,
    // so the part beyond t = 5 / 1000 goes.
    XDroite d;
    d.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
    d.Raccourci(PlanZ(5, false));
    EXPECT_FALSE(d.EstInfiniSup());
    EXPECT_TRUE(d.EstInfiniInf());
    EXPECT_DOUBLE_EQ(d.GetBorneSup(), 0.005);
    EXPECT_TRUE(Proches(d.GetExtremD(), XPoint3(0, 0, 5), 1e-12));
    d.Raccourci(PlanZ(8, false)); // looser: unchanged
    EXPECT_DOUBLE_EQ(d.GetBorneSup(), 0.005);
    d.Raccourci(PlanZ(2, false)); // tighter
    EXPECT_DOUBLE_EQ(d.GetBorneSup(), 0.002);
    // z = -3 with its normal up: the direction points to the visible side, the part before goes.
    d.Raccourci(PlanZ(-3, true));
    EXPECT_FALSE(d.EstInfiniInf());
    EXPECT_DOUBLE_EQ(d.GetBorneInf(), -0.003);
    d.Raccourci(PlanZ(-10, true)); // looser: unchanged
    EXPECT_DOUBLE_EQ(d.GetBorneInf(), -0.003);
    EXPECT_FALSE(d.EstVide());
    // Crossing bounds: a plane above the upper bound that keeps only what lies above it.
    d.Raccourci(PlanZ(4, true));
    EXPECT_DOUBLE_EQ(d.GetBorneInf(), 0.004);
    EXPECT_TRUE(d.EstVide());

    // A segment is never lengthened.
    XDroite s;
    s.InitFini(XPoint3(0, 0, 0), XPoint3(0, 0, 10));
    s.Raccourci(PlanZ(12, false));
    EXPECT_EQ(s.GetBorneSup(), 1);
    s.Raccourci(PlanZ(4, false));
    EXPECT_DOUBLE_EQ(s.GetBorneSup(), 0.4);
    s.Raccourci(PlanZ(-1, true));
    EXPECT_EQ(s.GetBorneInf(), 0);
}

TEST_F(DroiteTest, ShorteningByAParallelOrGrazingPlane) {
    // Exactly parallel, base on the hidden side: empty (bounds 1 and 0).
    XDroite d;
    d.Init(XPoint3(0, 0, -1), XVecteur3(1, 0, 0));
    d.Raccourci(PlanZ(0, true));
    EXPECT_TRUE(d.EstVide());
    EXPECT_EQ(d.GetBorneInf(), 1);
    EXPECT_EQ(d.GetBorneSup(), 0);
    // Exactly parallel on the visible side or on the plane: unchanged.
    for (double z : {1.0, 0.0}) {
        XDroite e;
        e.Init(XPoint3(0, 0, z), XVecteur3(1, 0, 0));
        e.Raccourci(PlanZ(0, true));
        EXPECT_FALSE(e.EstVide()) << z;
        EXPECT_TRUE(e.EstInfiniSup()) << z;
        EXPECT_TRUE(e.EstInfiniInf()) << z;
    }
    // Not exactly parallel, but the direction's value 0.0005 is within the dead band: unchanged.
    XDroite g;
    g.Init(XPoint3(0, 0, -1), XVecteur3(1, 0, 5e-10));
    ASSERT_FALSE(g.XDroiteInfinie::EstParallele(PlanZ(0, true)));
    g.Raccourci(PlanZ(0, true));
    EXPECT_TRUE(g.EstInfiniSup());
    EXPECT_TRUE(g.EstInfiniInf());
}
