#include "GeometryTestSupport.h"

#include "foundation/BipO.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr const char* kSource = "foundation/XPlan";

// The plane z = z0 with its normal up (0, 0, 1000) or down.
XPlan PlanZ(double z0, bool haut = true) {
    return XPlan(XPoint3(0, 0, z0), XVecteur3(0, 0, haut ? 1 : -1));
}

class PlanTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

} // namespace

TEST_F(PlanTest, Initialisers) {
    XPlan p;
    EXPECT_TRUE(p.EstVide());
    p.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 5));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));
    // Through three points: (10, 0, 0) ^ (0, 10, 0) = (0, 0, 100), scaled.
    p.Init(XPoint3(1, 1, 1), XPoint3(11, 1, 1), XPoint3(1, 11, 1));
    EXPECT_EQ(p.GetOrigine(), XPoint3(1, 1, 1));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));
    // Spanned by two vectors.
    p.Init(XPoint3(), XVecteur3(0, 2, 0), XVecteur3(0, 0, 3));
    EXPECT_EQ(p.GetNormal(), XVecteur3(1000, 0, 0));
    // Containing v and the direction to p2: (0, 0, 1) ^ (10, 0, 0) = (0, 10, 0).
    p.Init(XPoint3(), XPoint3(10, 0, 0), XVecteur3(0, 0, 1));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 1000, 0));
    std::array<XPoint3, 3> tri{XPoint3(0, 0, 0), XPoint3(0, 0, 4), XPoint3(4, 0, 0)};
    p.Init(tri.data());
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 1000, 0)); // (0,0,4) ^ (4,0,0) = (0, 16, 0)
    // Collinear points give an empty plane without a report.
    p.Init(XPoint3(0, 0, 0), XPoint3(1, 1, 1), XPoint3(2, 2, 2));
    EXPECT_TRUE(p.EstVide());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // Emptying keeps the origin.
    XPlan q(XPoint3(3, 4, 5), XVecteur3(1, 0, 0));
    q.Init();
    EXPECT_TRUE(q.EstVide());
    EXPECT_EQ(q.GetOrigine(), XPoint3(3, 4, 5));
    q.Normer(); // a null normal stays null
    EXPECT_TRUE(q.EstVide());
    XPlan r;
    r.Init(PlanZ(2));
    EXPECT_EQ(r.GetOrigine(), XPoint3(0, 0, 2));
    r.SetOrigine(XPoint3(1, 1, 1));
    EXPECT_EQ(r.GetOrigine(), XPoint3(1, 1, 1));
    r.Normer();
    EXPECT_EQ(r.GetNormal(), XVecteur3(0, 0, 1));
}

TEST_F(PlanTest, FirstNonEmptyCornerTripleAndTheFourPointForm) {
    XPlan p;
    // (0, 1, 2) collinear, (1, 2, 3): (1, 0, 0) ^ (1, 5, 0) = (0, 0, 5).
    p.Init4(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(2, 0, 0), XPoint3(2, 5, 0));
    EXPECT_EQ(p.GetOrigine(), XPoint3(1, 0, 0));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));
    // Points 1 and 2 equal: (0, 1, 2) and (1, 2, 3) are empty, (2, 3, 0) gives the plane with
    // origin point 2 and normal (2, 0, 0) ^ (-1, 3, 0) = (0, 0, 6).
    const XPoint3 q[] = {XPoint3(0, 3, 0), XPoint3(1, 0, 0), XPoint3(1, 0, 0), XPoint3(3, 0, 0)};
    p.Init4(q);
    EXPECT_EQ(p.GetOrigine(), XPoint3(1, 0, 0));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));
    p.Init4(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(2, 0, 0), XPoint3(3, 0, 0));
    EXPECT_TRUE(p.EstVide());

    // The four-point initialiser ignores the fourth point and records 438 at every call.
    p.Init(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 0), XPoint3(9, 9, 9));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));
    p.Init(XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 0), XPoint3(9, 9, 9));
    EXPECT_EQ(TallyCount(438, "XPlan", kSource), 2);
    EXPECT_EQ(gBilanPers.GetTotal(), 2);
}

TEST_F(PlanTest, ValuesAndMeasures) {
    XPlan p(XPoint3(0, 0, 0), XVecteur3(0, 0, 5));
    EXPECT_EQ(p * XPoint3(7, 3, 2), 2000);
    EXPECT_EQ(p.Sens(XPoint3(7, 3, 2)), 1);
    EXPECT_EQ(p * XVecteur3(1, 2, -3), -3000);
    EXPECT_EQ(p.DistanceAlgebrique(XPoint3(7, 3, -2)), -2);
    EXPECT_EQ(p.Distance(XPoint3(7, 3, -2)), 2);
    // Normal (0, 3, 4) scaled to (0, 600, 800): the bound for a radius of 2 is 2 (600 + 800) and
    // the spread of the half-diagonal (1, -2, 3) is 0 + 1200 + 2400.
    XPlan q(XPoint3(), XVecteur3(0, 3, 4));
    EXPECT_EQ(q.GetNormal(), XVecteur3(0, 600, 800));
    EXPECT_EQ(q * 2.0, 2800);
    EXPECT_EQ(q.GetPosDelta(XVecteur3(1, -2, 3)), 3600);
    EXPECT_EQ(PlanZ(2).Projette(XPoint3(3, 4, 7)), XPoint3(3, 4, 2));
    EXPECT_TRUE(p.EstParallele(PlanZ(5, false)));
    EXPECT_FALSE(p.EstParallele(q));
    EXPECT_TRUE(p.EstOrtho(XVecteur3(0, 0, -2)));
    EXPECT_FALSE(p.EstOrtho(XVecteur3(0, 1e-9, 1)));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(PlanTest, SideCodesUseTheDeadBandNotTheThickness) {
    struct Case {
        XPlan plan;
        XPoint3 p;
        int16_t sens;
        int32_t code;
    };
    XPlan unite = PlanZ(0);
    unite.Normer(); // normal (0, 0, 1): the value is the height itself
    const Case cases[] = {
        // Normal of length 1000: the value is 1000 times the height.
        {PlanZ(0), {7, 3, 2}, 1, kVI},
        {PlanZ(0), {0, 0, 0.0000005}, 0, kPA}, // value 0.0005
        {PlanZ(0), {0, 0, -0.0000005}, 0, kPA},
        {PlanZ(0), {0, 0, 0.000002}, 1, kVI}, // value 0.002
        {PlanZ(0), {0, 0, -0.000002}, -1, kCA},
        {PlanZ(0), {0, 0, 0.05}, 1, kVI}, // well within the thickness 0.1: still visible
        {PlanZ(0, false), {0, 0, 0.05}, -1, kCA},
        // Normal of length 1: the band is 0.001 on the value, bounds included.
        {unite, {0, 0, 0.001}, 0, kPA},
        {unite, {0, 0, -0.001}, 0, kPA},
        {unite, {0, 0, 0.0011}, 1, kVI},
        {unite, {0, 0, -0.0011}, -1, kCA},
        // An empty plane answers "on the plane" for every point.
        {XPlan(), {1, 2, 3}, 0, kPA},
    };
    for (Tolerances t : {kAvantMiseEnPlace, kApresMiseEnPlace}) {
        ScopedTolerances scope(t);
        for (const Case& c : cases) {
            EXPECT_EQ(c.plan.Sens(c.p), c.sens) << c.p << " thickness " << t.ecart;
            EXPECT_EQ(c.plan.Voir(c.p), c.code) << c.p << " thickness " << t.ecart;
            EXPECT_EQ(c.plan.Contient(c.p), c.sens == 0) << c.p;
            XVecteur3 v(c.p.x, c.p.y, c.p.z); // from an origin at 0, a vector has the same side
            EXPECT_EQ(c.plan.Voir(v), c.code) << c.p;
            EXPECT_EQ(c.plan.Sens(v), c.sens) << c.p;
        }
    }
}

TEST_F(PlanTest, ThicknessWidensOnlyTheTolerantTests) {
    const XPlan p = PlanZ(0);
    const XPoint3 pres(0, 0, 0.05), moyen(0, 0, -0.15), loin(0, 0, 0.25);
    {
        ScopedTolerances scope(kAvantMiseEnPlace);
        EXPECT_TRUE(p.ContientPresque(XPoint3(5, 5, 0)));
        EXPECT_FALSE(p.ContientPresque(pres));
        EXPECT_FALSE(p.ContientPresqueC(pres));
    }
    {
        ScopedTolerances scope(kApresMiseEnPlace);
        EXPECT_TRUE(p.ContientPresque(pres));
        EXPECT_FALSE(p.ContientPresque(moyen));
        EXPECT_TRUE(p.ContientPresqueC(moyen)); // twice the thickness
        EXPECT_FALSE(p.ContientPresqueC(loin));
        const XPoint3 deux[] = {pres, XPoint3(1, 1, -0.08)};
        EXPECT_TRUE(p.ContientPresque(2, deux));
        const XPoint3 trois[] = {pres, XPoint3(1, 1, -0.08), moyen};
        EXPECT_FALSE(p.ContientPresque(3, trois));
        EXPECT_TRUE(p.ContientPresque(0, trois));
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(PlanTest, ThicknessSettingAndShifts) {
    double saved = XPlan::fEcart;
    XPlan::ResetEcart();
    EXPECT_EQ(XPlan::fEcart, 0.0);
    XPlan::InitEcart(-1);
    EXPECT_EQ(XPlan::fEcart, 1.0); // a negative thickness becomes 1
    XPlan::fEcart = saved;

    struct Case {
        Tolerances tol;
        XVecteur3 normal; // before scaling, so that the plane's normal has length 1000
        bool unite;       // then made of length 1
        XPoint3 apresM, apresP;
    };
    for (Case c : {Case{kApresMiseEnPlace, {0, 0, 5}, false, {1, 2, 2.9}, {1, 2, 3.1}},
                   Case{kApresMiseEnPlace, {0, 0, 5}, true, {1, 2, 2.9}, {1, 2, 3.1}},
                   Case{kApresMiseEnPlace, {0, -1, 0}, false, {1, 2.1, 3}, {1, 1.9, 3}},
                   Case{kAvantMiseEnPlace, {0, 0, 5}, false, {1, 2, 3}, {1, 2, 3}}}) {
        ScopedTolerances scope(c.tol);
        XPlan p(XPoint3(1, 2, 3), c.normal);
        if (c.unite) p.Normer();
        XPlan m(p);
        m.EcarterM();
        EXPECT_TRUE(Proches(m.GetOrigine(), c.apresM, 1e-12)) << c.normal;
        p.EcarterP();
        EXPECT_TRUE(Proches(p.GetOrigine(), c.apresP, 1e-12)) << c.normal;
    }
    XPlan p(XPoint3(1, 2, 3), XVecteur3(0, 0, 1));
    p.Ecarter(-4);
    EXPECT_EQ(p.GetOrigine(), XPoint3(1, 2, -1));
    XPlan vide;
    vide.Ecarter(4); // a null normal does not move
    EXPECT_EQ(vide.GetOrigine(), XPoint3());
}

TEST_F(PlanTest, EmptyPlaneRecordsItsAnomalies) {
    ScopedTolerances scope(kApresMiseEnPlace);
    XPlan p(XPoint3(0, 0, 0), XPoint3(1, 1, 1), XPoint3(2, 2, 2));
    ASSERT_TRUE(p.EstVide());
    EXPECT_EQ(p.Voir(XPoint3(5, -7, 9)), kPA);
    EXPECT_EQ(p.Distance(XPoint3(5, -7, 9)), 0);
    EXPECT_EQ(TallyCount(864, "XPlan", kSource), 1);
    EXPECT_EQ(p.DistanceAlgebrique(XPoint3(5, -7, 9)), 0);
    EXPECT_EQ(TallyCount(865, "XPlan", kSource), 1);
    EXPECT_TRUE(p.ContientPresque(XPoint3(5, -7, 9)));
    EXPECT_EQ(TallyCount(864, "XPlan", kSource), 2);
    EXPECT_EQ(gBilanPers.GetTotal(), 3);
}

TEST_F(PlanTest, SideOfSeveralPoints) {
    const XPlan p = PlanZ(0);
    struct Case {
        std::vector<XPoint3> points;
        int32_t code;
    };
    const XPoint3 sur1(1, 0, 0), sur2(0, 1, 0), vis(0, 0, 3), cac(0, 0, -3);
    for (const Case& c : {
             Case{{sur1, sur2, cac}, kCA}, // points on the plane do not count
             Case{{sur1, sur2, XPoint3(4, 4, 0)}, kPA},
             Case{{sur1, vis, sur2}, kVI},
             Case{{vis, sur1, cac}, kPA},
             Case{{cac, cac, vis}, kPA},
             Case{{}, kPA},
         })
        EXPECT_EQ(p.Voir(int32_t(c.points.size()), c.points.data()), c.code) << c.points.size();
    const XPoint3 quatre[] = {sur1, cac, sur2, cac};
    EXPECT_EQ(p.Voir(quatre), kCA);
    const XPoint3 mixte[] = {vis, sur1, sur2, cac};
    EXPECT_EQ(p.Voir(mixte), kPA);

    EXPECT_TRUE(p.IntersecteS(vis, cac));
    EXPECT_TRUE(p.IntersecteS(cac, vis));
    EXPECT_FALSE(p.IntersecteS(sur1, cac));
    EXPECT_FALSE(p.IntersecteS(vis, vis));
}

TEST_F(PlanTest, OrientAndAdjust) {
    const XPoint3 sur(3, 4, 0), vis(3, 4, 5), cac(3, 4, -5);
    struct Case {
        int sens;
        int32_t code;
        bool inverse;
    };
    for (Case c :
         {Case{1, kCA, true}, Case{-1, kVI, true}, Case{1, kVI, false}, Case{-1, kCA, false},
          Case{0, kVI, false}, Case{0, kCA, false}, Case{1, kPA, false}, Case{-1, kND, false}}) {
        XPlan p = PlanZ(0);
        p.Orienter(c.sens, c.code);
        EXPECT_EQ(p.GetNormal().z, c.inverse ? -1000 : 1000) << c.sens << " " << c.code;
    }
    XPlan p = PlanZ(0);
    p.Orienter(sur, kVI); // on the plane: nothing
    EXPECT_EQ(p.GetNormal().z, 1000);
    p.Orienter(vis, kCA);
    EXPECT_EQ(p.Voir(vis), kCA);
    p.Orienter(XVecteur3(0, 0, 1), kVI);
    EXPECT_EQ(p.Voir(vis), kVI);
    p.MakeCach(vis);
    EXPECT_EQ(p.Voir(vis), kCA);
    p.MakeCach(vis); // already hidden
    EXPECT_EQ(p.Voir(vis), kCA);
    p.MakeVisi(vis);
    EXPECT_EQ(p.Voir(vis), kVI);
    p.MakeVisi(XVecteur3(0, 0, -1));
    EXPECT_EQ(p.Voir(cac), kVI);
    p.MakeVisi(sur); // on the plane: nothing
    EXPECT_EQ(p.Voir(cac), kVI);

    // AjusterVI: a hidden point pulls the origin onto itself (value 0); others change nothing.
    XPlan a = PlanZ(0);
    a.AjusterVI(vis);
    EXPECT_EQ(a.GetOrigine(), XPoint3(0, 0, 0));
    a.AjusterVI(cac);
    EXPECT_EQ(a.GetOrigine(), cac);
    EXPECT_EQ(a * cac, 0);

    // AjusterCA: a visible point ends 0.01 inside the hidden side, value -0.01 x 1000.
    XPlan b = PlanZ(0);
    b.AjusterCA(vis);
    EXPECT_NEAR(b * vis, -10, 1e-9);
    EXPECT_EQ(b.Sens(vis), -1);
    XPlan c = PlanZ(0);
    c.AjusterCA(sur); // on the plane counts as not hidden
    EXPECT_NEAR(c * sur, -10, 1e-9);
    XPlan d = PlanZ(0);
    d.AjusterCA(cac); // already hidden: nothing
    EXPECT_EQ(d.GetOrigine(), XPoint3());
}

TEST_F(PlanTest, OrientedInitialisers) {
    const XPoint3 quad[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0),
                            XPoint3(10, 10, -2)};
    // Reference above, asked hidden: the normal turns down; point 3 is then visible.
    XPlan p;
    p.Init(quad, XPoint3(0, 0, 5), kCA);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, -1000));
    EXPECT_EQ(p.GetOrigine(), XPoint3(0, 0, 0));
    // Asked visible: the normal stays up and point 3, hidden, takes the origin.
    p.Init(quad, XPoint3(0, 0, 5), kVI);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));
    EXPECT_EQ(p.GetOrigine(), quad[3]);
    EXPECT_NE(p.Voir(4, quad), kCA);
    // A reference on the plane reverses the normal whenever the code is not kPA.
    p.Init(quad, XPoint3(3, 3, 0), kVI);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, -1000));
    p.Init(quad, XPoint3(3, 3, 0), kPA);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));

    // InitVI: reference below turns the normal down; the points are visited in order, each
    // test made on the plane as moved so far.
    const XPoint3 pts[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0),
                           XPoint3(1, 1, 2), XPoint3(5, 5, 4),  XPoint3(2, 2, 3)};
    XPlan v;
    v.InitVI(pts, 6, XPoint3(0, 0, -3));
    EXPECT_EQ(v.GetNormal(), XVecteur3(0, 0, -1000));
    EXPECT_EQ(v.GetOrigine(), XPoint3(5, 5, 4));
    for (const XPoint3& q : pts)
        EXPECT_NE(v.Sens(q), -1) << q;
    // Only the first n points count.
    v.InitVI(pts, 4, XPoint3(0, 0, -3));
    EXPECT_EQ(v.GetOrigine(), XPoint3(1, 1, 2));
}

TEST_F(PlanTest, Intersections) {
    const XPlan p = PlanZ(0);
    XPoint3 out;
    // Both ends on the plane: false; from value -5 to 0: the second end.
    EXPECT_FALSE(p.IntersecS(XPoint3(0, 0, 0), XPoint3(5, 0, 0), out));
    ASSERT_TRUE(p.IntersecS(XPoint3(1, 2, -0.005), XPoint3(4, 6, 0), out));
    EXPECT_EQ(out, XPoint3(4, 6, 0));
    ASSERT_TRUE(p.IntersecS(XPoint3(2, 0, -1), XPoint3(2, 4, 3), out));
    EXPECT_EQ(out, XPoint3(2, 1, 0));
    // Exact signs, no dead band: both ends at values 0.0005 and 0.0002 are on one side.
    EXPECT_FALSE(p.IntersecS(XPoint3(0, 0, 0.0000005), XPoint3(1, 0, 0.0000002), out));
    EXPECT_FALSE(p.IntersecS(XPoint3(0, 0, 1), XPoint3(0, 0, 2), out));
    // The infinite line: crossing outside the segment, false only when parallel.
    ASSERT_TRUE(p.Intersec(XPoint3(0, 0, 1), XPoint3(1, 0, 2), out));
    EXPECT_EQ(out, XPoint3(-1, 0, 0));
    EXPECT_FALSE(p.Intersec(XPoint3(0, 0, 1), XPoint3(1, 0, 1), out));

    EXPECT_EQ(p.Intersection(XPoint3(3, 4, 8), XVecteur3(1, 0, -2)), XPoint3(7, 4, 0));
    EXPECT_EQ(p.Intersection(XPoint3(3, 4, 8), XPoint3(4, 4, 6)), XPoint3(7, 4, 0));
    EXPECT_EQ(p.IntersectionI(XPoint3(3, 4, 8), XPoint3(4, 4, 6)), XPoint3(7, 4, 0));
    EXPECT_EQ(p.IntersectionC(XPoint3(3, 4, 8), XVecteur3(0, 0, 4)), XPoint3(3, 4, 0));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // Parallel: the plane's origin and anomaly 440.
    const XPlan q = PlanZ(2);
    EXPECT_EQ(q.Intersection(XPoint3(3, 4, 8), XVecteur3(1, 1, 0)), XPoint3(0, 0, 2));
    EXPECT_EQ(TallyCount(440, "XPlan", kSource), 1);
}

TEST_F(PlanTest, ClipPolygons) {
    const XPlan p = PlanZ(0);
    // The square from below to above the plane: the crossing after point 1, points 2 and 3,
    // then the crossing of the closing edge.
    const XPoint3 carre[] = {XPoint3(0, 0, -1), XPoint3(10, 0, -1), XPoint3(10, 0, 1),
                             XPoint3(0, 0, 1)};
    EXPECT_EQ(p.Cacher(carre), (std::vector<XPoint3>{XPoint3(10, 0, 0), XPoint3(10, 0, 1),
                                                     XPoint3(0, 0, 1), XPoint3(0, 0, 0)}));
    // One vertex on the plane and the others hidden: the vertex only (no crossing from it).
    const XPoint3 tri[] = {XPoint3(0, 0, 0), XPoint3(5, 0, -2), XPoint3(0, 5, -2)};
    EXPECT_EQ(p.Cacher(tri), std::vector<XPoint3>{XPoint3(0, 0, 0)});
    // A vertex on the plane between a visible and a hidden one: kept, no crossing added.
    const XPoint3 tri2[] = {XPoint3(0, 0, 2), XPoint3(4, 0, 0), XPoint3(0, 4, -2)};
    EXPECT_EQ(p.Cacher(tri2),
              (std::vector<XPoint3>{XPoint3(0, 0, 2), XPoint3(4, 0, 0), XPoint3(0, 2, 0)}));
    // Wholly visible and wholly hidden polygons; no points.
    const XPoint3 haut[] = {XPoint3(0, 0, 1), XPoint3(1, 0, 1), XPoint3(0, 1, 1)};
    EXPECT_EQ(p.Cacher(haut), std::vector<XPoint3>(std::begin(haut), std::end(haut)));
    const XPoint3 bas[] = {XPoint3(0, 0, -1), XPoint3(1, 0, -1), XPoint3(0, 1, -1)};
    EXPECT_TRUE(p.Cacher(bas).empty());
    EXPECT_TRUE(p.Cacher({}).empty());
}

TEST_F(PlanTest, ClipKeepsEveryPointOfLongPolygons) {
    const XPlan p = PlanZ(0);
    // Twelve points alternately above and below: every edge crosses at its middle (k + 0.5, 0, 0)
    // and the closing edge from (11, 0, -1) to (0, 0, 1) at (5.5, 0, 0). The result has the six
    // visible points and twelve crossings.
    std::vector<XPoint3> zigzag;
    for (int k = 0; k < 12; ++k)
        zigzag.emplace_back(k, 0, k % 2 == 0 ? 1 : -1);
    std::vector<XPoint3> expected;
    for (int k = 0; k < 12; ++k) {
        if (k % 2 == 0) expected.emplace_back(k, 0, 1);
        expected.emplace_back(k == 11 ? 5.5 : k + 0.5, 0, 0);
    }
    EXPECT_EQ(p.Cacher(zigzag), expected);
    // Fifteen visible points come back whole.
    std::vector<XPoint3> grand;
    for (int k = 0; k < 15; ++k)
        grand.emplace_back(std::cos(k * 0.4), std::sin(k * 0.4), 1);
    EXPECT_EQ(p.Cacher(grand), grand);
}

TEST_F(PlanTest, InPlaneDirections) {
    const double s = std::sqrt(0.5);
    struct Case {
        XVecteur3 normal;
        XVecteur3 u, v;
    };
    for (Case c : {
             Case{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, Case{{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
             Case{{1e-8, 0, 1}, {1, 0, 0}, {0, 1, 0}}, // parallel to z within 1e-6 radians
             Case{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // vertical plane
             Case{{0, -1, 1}, {1, 0, 0}, {0, s, s}},   // u = (-n.y, n.x, 0), v = n ^ u
         }) {
        XPlan p(XPoint3(), c.normal);
        XVecteur3 u, v, n;
        p.GetVecDir(u, v, n);
        EXPECT_TRUE(Proches(u, c.u, 1e-12)) << c.normal << " u " << u;
        EXPECT_TRUE(Proches(v, c.v, 1e-12)) << c.normal << " v " << v;
        EXPECT_EQ(n, p.GetNormal());
    }
}

TEST_F(PlanTest, InPlaneDirectionsWithAnUpwardThirdAxis) {
    const double s = std::sqrt(0.5);
    struct Case {
        XVecteur3 normal;
        XVecteur3 u, v, w;
    };
    for (Case c : {
             Case{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},    // w up already
             Case{{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, // (-1,0,0) ^ (0,-1,0) is up
             // w down, u backwards: w and u reversed.
             Case{{0, 1, -1}, {1, 0, 0}, {0, s, s}, {0, -s, s}},
             // w down, u forwards: w and v reversed.
             Case{{0, -1, -1}, {1, 0, 0}, {0, s, -s}, {0, s, s}},
             // Vertical planes: w horizontal, v up; a backward u is turned with w.
             Case{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
             Case{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
         }) {
        XPlan p(XPoint3(), c.normal);
        XVecteur3 u, v, w;
        p.GetVecDirH(u, v, w);
        EXPECT_TRUE(Proches(u, c.u, 1e-12)) << c.normal << " u " << u;
        EXPECT_TRUE(Proches(v, c.v, 1e-12)) << c.normal << " v " << v;
        EXPECT_TRUE(Proches(w, c.w, 1e-12)) << c.normal << " w " << w;
        EXPECT_TRUE(Proches(w, u ^ v, 1e-12)) << c.normal;
    }
}

namespace {

PVec3 Observateur(const XPoint3& p) {
    PVec3 w;
    w.Init(p);
    return w;
}

PVec3 Direction(const XVecteur3& v) {
    PVec3 w;
    w.Init(v);
    return w;
}

BipO Bipoint(const XPoint3& deb, const XPoint3& fin) {
    BipO b;
    b.Init(deb, fin);
    return b;
}

} // namespace

TEST_F(PlanTest, PlanesThroughTwoPointsAndAnObserver) {
    XPlan p;
    // A conic view: the view vector at (10, 0, 0) toward (10, 10, 10) is (0, 10, 10), and
    // (10, 0, 0) ^ (0, 10, 10) = (0, -100, 100).
    p.Init(XPoint3(10, 0, 0), XPoint3(20, 0, 0), Observateur(XPoint3(10, 10, 10)));
    EXPECT_EQ(p.GetOrigine(), XPoint3(10, 0, 0));
    EXPECT_TRUE(
        Proches(p.GetNormal(), XVecteur3(0, -500 * std::sqrt(2), 500 * std::sqrt(2)), 1e-9));
    // A parallel view: (10, 0, 0) ^ (0, 0, 3) = (0, -30, 0).
    p.Init(XPoint3(), XPoint3(10, 0, 0), Direction(XVecteur3(0, 0, 3)));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, -1000, 0));
    // No observer: an empty plane.
    PVec3 nul;
    p.Init(XPoint3(), XPoint3(10, 0, 0), nul);
    EXPECT_TRUE(p.EstVide());
    // The plane containing the edge (0, 0, 0)-(10, 0, 0) and the view direction (0, 0, 1) has
    // the normal (0, -1000, 0); r1 = (0, 5, 0) is hidden, so asking for it visible reverses it.
    const XPoint3 a(0, 0, 0), b(10, 0, 0);
    const PVec3 dessus = Direction(XVecteur3(0, 0, 1));
    p.Init(a, b, dessus, XPoint3(0, 5, 0), XPoint3(3, 5, 1), kVI);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 1000, 0));
    EXPECT_EQ(p.GetOrigine(), a);
    // When the two references disagree the second decides.
    p.Init(a, b, dessus, XPoint3(0, 5, 0), XPoint3(0, -5, 0), kVI);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, -1000, 0));
    p.Init(a, b, dessus, XPoint3(0, 5, 0), XPoint3(0, 5, 0), kCA);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, -1000, 0));
    // A reference on the plane orients nothing.
    p.Init(a, b, dessus, XPoint3(4, 0, 9), XPoint3(4, 0, 9), kCA);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, -1000, 0));
}

TEST_F(PlanTest, SideOfAnObserverValue) {
    XPlan p = PlanZ(0);
    struct Cas {
        const char* nom;
        PVec3 w;
        int16_t sens;
        int32_t code;
    };
    PVec3 nul = Observateur(XPoint3(0, 0, 5));
    nul.SetNul(); // the coordinates stay, but they no longer count
    const Cas cas[] = {
        {"point above", Observateur(XPoint3(3, 3, 5)), 1, kVI},
        {"point below", Observateur(XPoint3(3, 3, -5)), -1, kCA},
        {"point on the plane", Observateur(XPoint3(3, 3, 0.0000005)), 0, kPA},
        // A direction is measured from the plane's origin: (0, 0, 0.1) is not the point there.
        {"direction up", Direction(XVecteur3(0, 0, 0.1)), 1, kVI},
        {"direction down", Direction(XVecteur3(5, 5, -1)), -1, kCA},
        {"direction along the plane", Direction(XVecteur3(1, 0, 0)), 0, kPA},
        {"no observer", nul, 0, kPA},
    };
    XPlan loin(XPoint3(0, 0, 100), XVecteur3(0, 0, 1));
    for (const Cas& c : cas) {
        EXPECT_EQ(p.Sens(c.w), c.sens) << c.nom;
        EXPECT_EQ(p.Voir(c.w), c.code) << c.nom;
        XPlan visi = p, cach = p;
        visi.MakeVisi(c.w);
        cach.MakeCach(c.w);
        EXPECT_EQ(visi.GetNormal().z, c.sens < 0 ? -1000 : 1000) << c.nom;
        EXPECT_EQ(cach.GetNormal().z, c.sens > 0 ? -1000 : 1000) << c.nom;
    }
    // A direction does not depend on where the plane lies; a point does.
    EXPECT_EQ(loin.Sens(Direction(XVecteur3(0, 0, 0.1))), 1);
    EXPECT_EQ(loin.Sens(Observateur(XPoint3(0, 0, 0.1))), -1);
}

TEST_F(PlanTest, PlanesAndAdjustmentsBySegments) {
    XPlan p;
    p.Init(Bipoint(XPoint3(1, 1, 1), XPoint3(11, 1, 1)), Bipoint(XPoint3(1, 11, 1), XPoint3()));
    EXPECT_EQ(p.GetOrigine(), XPoint3(1, 1, 1));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));

    // The segment from z = -1 to z = 2 against z = 0: orienting each end in turn, the end decides.
    const BipO traversant = Bipoint(XPoint3(0, 0, -1), XPoint3(0, 0, 2));
    p = PlanZ(0);
    p.Orienter(traversant, kVI);
    EXPECT_EQ(p.GetNormal().z, 1000);
    p.Orienter(traversant, kCA);
    EXPECT_EQ(p.GetNormal().z, -1000);
    p = PlanZ(0);
    p.MakeVisi(traversant);
    EXPECT_EQ(p.GetNormal().z, 1000);
    p.MakeCach(traversant);
    EXPECT_EQ(p.GetNormal().z, -1000);
    const BipO dessous = Bipoint(XPoint3(0, 0, -1), XPoint3(0, 0, -2));
    p = PlanZ(0);
    p.MakeVisi(dessous);
    EXPECT_EQ(p.GetNormal().z, -1000);
    p.MakeCach(dessous); // both ends now visible: reversed at the start, kept at the end
    EXPECT_EQ(p.GetNormal().z, 1000);

    // Each end is tested against the plane as the previous one left it.
    p = PlanZ(0);
    p.AjusterVI(Bipoint(XPoint3(0, 0, -2), XPoint3(0, 0, -5)));
    EXPECT_EQ(p.GetOrigine(), XPoint3(0, 0, -5));
    p = PlanZ(0);
    p.AjusterVI(Bipoint(XPoint3(0, 0, -5), XPoint3(0, 0, -2)));
    EXPECT_EQ(p.GetOrigine(), XPoint3(0, 0, -5));
    p = PlanZ(0);
    p.AjusterCA(Bipoint(XPoint3(0, 0, 1), XPoint3(0, 0, 3)));
    EXPECT_TRUE(Proches(p.GetOrigine(), XPoint3(0, 0, 3.01), 1e-12));
    EXPECT_EQ(p.Sens(XPoint3(0, 0, 1)), -1);
    EXPECT_EQ(p.Sens(XPoint3(0, 0, 3)), -1);
    p = PlanZ(0);
    p.AjusterCA(Bipoint(XPoint3(0, 0, 3), XPoint3(0, 0, 1)));
    EXPECT_TRUE(Proches(p.GetOrigine(), XPoint3(0, 0, 3.01), 1e-12));
}

TEST_F(PlanTest, PlaneOfAPolygon) {
    const XPoint3 carre[4] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0),
                              XPoint3(0, 10, 0)};
    XPlan p;
    p.Init(carre, 4);
    EXPECT_EQ(p.GetOrigine(), XPoint3(5, 5, 0));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 100)); // the raw normal, not rescaled
    EXPECT_EQ(p * XPoint3(0, 0, 2), 200);
    // The first triple is collinear: the normal comes from the second.
    const XPoint3 poly[4] = {XPoint3(0, 0, 0), XPoint3(5, 0, 0), XPoint3(10, 0, 0),
                             XPoint3(10, 10, 0)};
    p.Init(poly, 4);
    EXPECT_EQ(p.GetOrigine(), XPoint3(6.25, 2.5, 0));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 50));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // Too few points: an empty plane at their centroid, with the polygon normal's anomaly.
    p.Init(poly, 2);
    EXPECT_TRUE(p.EstVide());
    EXPECT_EQ(p.GetOrigine(), XPoint3(2.5, 0, 0));
    EXPECT_EQ(TallyCount(890, "Fonc. Pnt3", "foundation/GeoFonctions"), 1);
}
