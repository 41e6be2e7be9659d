// Triangle and quadrilateral facets: a facet in front of a segment hides the part of it that the
// observer sees behind the facet (worked out by similar triangles), the quadrilateral's fallbacks
// (a degenerate one is its triangle, a skew one gives two masks), the masks' orientations with
// and without the hide-interior option, the plane sets of the sight and anti-equations, the
// prism, the restriction to an opaque section slab and the empty facets' anomalies.

#include "VolumeTestSupport.h"

#include "hidden/VolFac3.h"
#include "hidden/VolFac4.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr const char* kSource3 = "hidden/VolFac3";
constexpr const char* kSource4 = "hidden/VolFac4";

class VolFacTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

// The square [0, 1000]^2 at z = 0 seen from (500, 500, 10000): on the plane z = -1000 its shadow
// is [-50, 1050] (scale 11000 / 10000 about x = 500), so a segment from x = -1000 to x = 2000 at
// y = 500 is hidden over t = 950 / 3000 .. 2050 / 3000. Seen along (0, 0, 1) the shadow is the
// square itself: t = 1/3 .. 2/3.
const XPoint3 kA(-1000, 500, -1000);
const XPoint3 kB(2000, 500, -1000);

TEST_F(VolFacTest, AFacetInFrontHidesTheSegmentBehindIt) {
    struct Cas {
        const char* nom;
        PVec3 obs;
        std::array<int32_t, 4> modes; // face, edge, sub-face, sub-edge
        double t0, t1, tol;
    };
    const Cas cas[] = {
        {"point", Oeil(500, 500, 10000), {0, 0, 0, 0}, 950.0 / 3000, 2050.0 / 3000, 1e-6},
        {"direction", Direction(0, 0, 1), {0, 0, 0, 0}, 1.0 / 3, 2.0 / 3, 1e-6},
        // The shifts of a standard view move the planes by 0.1 (0.11 at the segment, 4e-5 of
        // its length). Two triangles shrunk apart leave a sliver along their common edge, which
        // the removal of tiny pieces takes away.
        {"shifted", Oeil(500, 500, 10000), {1, 2, 1, 2}, 950.0 / 3000, 2050.0 / 3000, 5e-5},
    };
    std::array<XPoint3, 4> carre = Carre(1000);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        for (bool triangle : {false, true}) {
            Calcul calcul;
            calcul.pers.SetObs(c.obs);
            calcul.pers.SetModes(c.modes[0], c.modes[1], c.modes[2], c.modes[3]);
            if (triangle) {
                // Two triangles making the square.
                VolFac3 t1;
                VolFac3 t2;
                t1.Init(carre[0], carre[1], carre[2]);
                t2.Init(carre[2], carre[3], carre[0]);
                t1.CalculMasque(calcul.pers);
                t2.CalculMasque(calcul.pers);
                EXPECT_EQ(calcul.NbMasques(), 2);
            } else {
                VolFac4 q;
                q.Init(carre.data());
                q.CalculMasque(calcul.pers);
                ASSERT_EQ(calcul.NbMasques(), 1);
                const auto* f = dynamic_cast<const Faclip*>(calcul.Masque(0));
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(f->GetNb(), 5); // four sight planes and the facet plane
                EXPECT_EQ(f->GetCodeInterieur(), kCA);
            }
            CoupSegE derriere;
            Couper(calcul.Liste(), kA, kB, derriere);
            derriere.KillPetitSeg(CoupSeg::kFin / 3000);
            EXPECT_TRUE(CacheSur(derriere, c.t0, c.t1, c.tol)) << (triangle ? "triangles" : "quad");
            // The same segment in front of the facet stays visible.
            CoupSegE devant;
            Couper(calcul.Liste(), XPoint3(-1000, 500, 1000), XPoint3(2000, 500, 1000), devant);
            EXPECT_EQ(devant.VisibleGlobal(), kVI);
        }
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolFacTest, WithTheInteriorShownTheMaskIsAClipWindowBehindTheFacet) {
    Calcul calcul;
    calcul.pers.SetObs(Oeil(500, 500, 10000));
    calcul.pers.SetCacheInt(0);
    VolFac4 q;
    q.Init(Carre(1000).data());
    q.CalculMasque(calcul.pers);
    const auto* f = dynamic_cast<const Faclip*>(calcul.Masque(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetCodeInterieur(), kVI);
    EXPECT_EQ(f->GetCodeFuite(), kCA);
    // Sight planes not reversed: the facet's centre on their visible side; the facet plane with
    // the observer on its hidden side.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(f->GetPlan(i).Voir(XPoint3(500, 500, 0)), kVI) << i;
    EXPECT_EQ(f->GetPlan(4).Voir(XPoint3(500, 500, 10000)), kCA);
    // Inside the pyramid behind the facet: visible; beside it: hidden.
    EXPECT_EQ(f->VoirP(XPoint3(500, 500, -1000)), kVI);
    EXPECT_EQ(f->VoirP(XPoint3(5000, 500, -1000)), kCA);
}

TEST_F(VolFacTest, ASkewQuadrilateralGivesTheMasksOfItsTwoTriangles) {
    // Corner 2 lifted: the corners are not coplanar. Seen from above, triangles (0, 1, 2) and
    // (2, 3, 0) cover the square between them.
    const XPoint3 gauche[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 1000, 200),
                               XPoint3(0, 1000, 0)};
    VolFac4 q;
    q.Init(gauche);
    VolFac3 t1;
    VolFac3 t2;
    ASSERT_TRUE(q.IsGauche(t1, t2));
    EXPECT_EQ(t1.GetCoins()[2], gauche[2]);
    EXPECT_EQ(t2.GetCoins()[0], gauche[2]);
    EXPECT_EQ(t2.GetCoins()[2], gauche[0]);

    Calcul calcul;
    calcul.pers.SetObs(Direction(0, 0, 1));
    q.CalculMasque(calcul.pers);
    ASSERT_EQ(calcul.NbMasques(), 2);
    CoupSegE coupe;
    Couper(calcul.Liste(), kA, kB, coupe);
    for (double t : {0.34, 0.45, 0.5, 0.55, 0.65})
        EXPECT_FALSE(VisibleA(coupe, t)) << t;
    for (double t : {0.0, 0.32, 0.68, 1.0})
        EXPECT_TRUE(VisibleA(coupe, t)) << t;

    // The sight equation and the anti-equation also come as one mask per triangle.
    Calcul eq;
    q.CalculEqV(eq.Liste(), Direction(0, 0, 1));
    q.CalculAntiEq(eq.Liste(), Direction(0, 0, 1));
    EXPECT_EQ(eq.NbMasques(), 4);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolFacTest, ADegenerateQuadrilateralIsTheTriangleOfItsOtherCorners) {
    // Corners 1 and 2 coincide: the triangle (corner 1, corner 3, corner 0).
    const XPoint3 coins[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 0, 0),
                              XPoint3(0, 1000, 0)};
    VolFac4 q;
    q.Init(coins);
    VolFac3 t;
    ASSERT_TRUE(q.IsFac3(t));
    EXPECT_EQ(t.GetCoins()[0], coins[1]);
    EXPECT_EQ(t.GetCoins()[1], coins[3]);
    EXPECT_EQ(t.GetCoins()[2], coins[0]);

    Calcul parQuad;
    Calcul parTriangle;
    for (Calcul* c : {&parQuad, &parTriangle})
        c->pers.SetObs(Oeil(300, 300, 5000));
    q.CalculMasque(parQuad.pers);
    t.CalculMasque(parTriangle.pers);
    ASSERT_EQ(parQuad.NbMasques(), 1);
    ASSERT_EQ(parTriangle.NbMasques(), 1);
    const auto& a = dynamic_cast<const Faclip&>(*parQuad.Masque(0));
    const auto& b = dynamic_cast<const Faclip&>(*parTriangle.Masque(0));
    ASSERT_EQ(a.GetNb(), 4);
    ASSERT_EQ(b.GetNb(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a.GetPlan(i).GetNormal(), b.GetPlan(i).GetNormal()) << i;
        EXPECT_EQ(a.GetPlan(i).GetOrigine(), b.GetPlan(i).GetOrigine()) << i;
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolFacTest, EquationsTakeTheFacetPlaneFirstThenTheBorderEdges) {
    ScopedTolerances tolerances(kApresMiseEnPlace);
    VolFac3 t;
    t.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(0, 1000, 0));
    XPlan plans[7];
    // No border flag set yet: the facet plane alone, the observer on its visible side, moved
    // back by the plane thickness.
    ASSERT_EQ(t.CalculVEq(plans, Oeil(200, 200, 5000)), 1);
    EXPECT_EQ(plans[0].Voir(XPoint3(0, 0, 5000)), kVI);
    EXPECT_NEAR(plans[0].DistanceAlgebrique(XPoint3(0, 0, 0)), 0.1, 1e-9);
    ASSERT_EQ(t.CalculAntiEqS(plans, Oeil(200, 200, 5000)), 1);
    EXPECT_EQ(plans[0].Voir(XPoint3(0, 0, 5000)), kCA);
    EXPECT_NEAR(plans[0].DistanceAlgebrique(XPoint3(0, 0, 0)), 0, 1e-9);

    // Every edge a border (the sight equation of a lone facet): a point behind the facet inside
    // its pyramid is hidden, beside the pyramid or in front of the facet visible.
    Calcul calcul;
    t.CalculEqV(calcul.Liste(), Oeil(200, 200, 5000));
    t.CalculAntiEq(calcul.Liste(), Oeil(200, 200, 5000));
    ASSERT_EQ(calcul.NbMasques(), 2);
    const auto& eq = dynamic_cast<const Faclip&>(*calcul.Masque(0));
    const auto& anti = dynamic_cast<const Faclip&>(*calcul.Masque(1));
    EXPECT_EQ(eq.GetNb(), 4);
    EXPECT_EQ(anti.GetNb(), 4);
    struct Cas {
        XPoint3 p;
        int32_t eq, anti;
    };
    const Cas cas[] = {
        {XPoint3(200, 200, -1000), kCA, kVI},   // behind, in the pyramid
        {XPoint3(2000, 2000, -1000), kVI, kCA}, // behind, beside the pyramid
        {XPoint3(200, 200, 1000), kVI, kCA},    // in front of the facet
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(eq.VoirP(c.p), c.eq) << c.p;
        EXPECT_EQ(anti.VoirP(c.p), c.anti) << c.p;
    }
}

TEST_F(VolFacTest, WithoutObserverTheMaskIsNothingAndTheEquationTheFacetPlaneAlone) {
    Calcul calcul;
    VolFac3 t;
    t.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(0, 1000, 0));
    t.CalculMasque(calcul.pers); // no observer
    EXPECT_EQ(calcul.NbMasques(), 0);
    t.CalculEqV(calcul.Liste(), PVec3());
    ASSERT_EQ(calcul.NbMasques(), 1);
    EXPECT_EQ(calcul.Masque(0)->GetNb(), 1);
}

TEST_F(VolFacTest, AnEdgeSeenEdgeOnIsLeftOutOfTheMask) {
    // The observer on the line of edge 0 (y = 0, z = 0): that edge's sight plane is empty.
    Calcul calcul;
    calcul.pers.SetObs(Oeil(-5000, 0, 0));
    VolFac3 t;
    t.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(0, 1000, 1000));
    XPlan plans[7];
    EXPECT_EQ(t.GetPlanMasque(plans, calcul.pers, calcul.pers.GetObs()), 3);
    t.CalculMasque(calcul.pers);
    ASSERT_EQ(calcul.NbMasques(), 1);
    EXPECT_EQ(calcul.Masque(0)->GetNb(), 3);
}

TEST_F(VolFacTest, SideOfAFacetAndCrossingsOfItsOutline) {
    VolFac3 t;
    t.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(0, 1000, 0));
    XPlan x500(XPoint3(500, 0, 0), XVecteur3(1, 0, 0));
    XPlan x0(XPoint3(0, 0, 0), XVecteur3(1, 0, 0));
    XPlan xLoin(XPoint3(5000, 0, 0), XVecteur3(1, 0, 0));
    EXPECT_EQ(t.Voir(x500), kPA);
    EXPECT_EQ(t.Voir(x0), kVI); // corners on the plane do not count
    EXPECT_EQ(t.Voir(xLoin), kCA);

    XPoint3 bip[2];
    ASSERT_EQ(t.GetBip(bip, x500), 2);
    EXPECT_TRUE(Proches(bip[0], XPoint3(500, 0, 0), 1e-9));   // edge 0 -> 1
    EXPECT_TRUE(Proches(bip[1], XPoint3(500, 500, 0), 1e-9)); // edge 1 -> 2
    ASSERT_EQ(t.GetBip(bip, x0), 2);                          // corners 0 and 2 on the plane
    EXPECT_EQ(bip[0], XPoint3(0, 0, 0));
    EXPECT_EQ(bip[1], XPoint3(0, 1000, 0));
    EXPECT_EQ(t.GetBip(bip, xLoin), 0);
}

TEST_F(VolFacTest, ThePrismOfAFacetIsAWindowAlongItsNormal) {
    VolFac3 t;
    t.Init(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(0, 1000, 0));
    FaclipTaille<4> prisme;
    t.CalculEqC(prisme);
    EXPECT_EQ(prisme.GetNb(), 3);
    EXPECT_EQ(prisme.VoirP(XPoint3(200, 200, 7000)), kVI);
    EXPECT_EQ(prisme.VoirP(XPoint3(200, 200, -7000)), kVI);
    EXPECT_EQ(prisme.VoirP(XPoint3(900, 900, 0)), kCA);

    // A skew quadrilateral: one prism of its four edges along its mean normal (0, 0, 1).
    const XPoint3 gauche[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 1000, 200),
                               XPoint3(0, 1000, 0)};
    VolFac4 q;
    q.Init(gauche);
    q.CalculEqC(prisme);
    EXPECT_EQ(prisme.GetNb(), 4);
    EXPECT_EQ(prisme.VoirP(XPoint3(900, 900, 50)), kVI);
    EXPECT_EQ(prisme.VoirP(XPoint3(100, 100, 50)), kVI);
    EXPECT_EQ(prisme.VoirP(XPoint3(1100, 500, 50)), kCA);
}

TEST_F(VolFacTest, InAnOpaqueSlabTheMaskKeepsToTheSlab) {
    // Section planes z = 0 (and z = 800 in the two-plane case), both with normal +z; the slab
    // above z = 0 (slab 1) is opaque. A vertical facet in the plane y = 0, seen from the front.
    struct Cas {
        const char* nom;
        double zBas, zHaut;
        int32_t nbPlansCoupe;
        int32_t plansEnPlus; // -1: no mask
    };
    const Cas cas[] = {
        {"wholly outside", -900, -100, 1, -1},
        {"wholly inside", 100, 900, 1, 0},
        {"across one plane", -500, 500, 1, 1},
        {"across both planes", -500, 1500, 2, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Calcul calcul;
        calcul.pers.SetObs(Oeil(500, -10000, 400));
        PrmCoupe& coupe = *calcul.pers.GetCoupe();
        const XPlan plans[2] = {XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)),
                                XPlan(XPoint3(0, 0, 800), XVecteur3(0, 0, 1))};
        coupe.SetPlan(plans, c.nbPlansCoupe, 0);
        coupe.SetAttributInter();
        coupe.SetMode(2);
        coupe.SetOpaque(1, true);
        const XPoint3 coins[4] = {XPoint3(0, 0, c.zBas), XPoint3(1000, 0, c.zBas),
                                  XPoint3(1000, 0, c.zHaut), XPoint3(0, 0, c.zHaut)};
        VolFac4 q;
        q.Init(coins);
        q.CalculMasqueInterCoupe(calcul.pers, 1);
        if (c.plansEnPlus < 0) {
            EXPECT_EQ(calcul.NbMasques(), 0);
            continue;
        }
        ASSERT_EQ(calcul.NbMasques(), 1);
        EXPECT_EQ(calcul.Masque(0)->GetNb(), 5 + c.plansEnPlus);
        if (c.plansEnPlus == 1) {
            // What lies behind the part of the facet below z = 0 is not hidden.
            EXPECT_EQ(calcul.Masque(0)->VoirP(XPoint3(500, 1000, 300)), kCA);
            EXPECT_EQ(calcul.Masque(0)->VoirP(XPoint3(500, 1000, -300)), kVI);
        }
    }
    // A slab that is not opaque: the plain mask.
    Calcul calcul;
    calcul.pers.SetObs(Oeil(500, -10000, 400));
    calcul.pers.GetCoupe()->SetMode(2);
    VolFac3 t;
    t.Init(XPoint3(0, 0, -20000), XPoint3(1000, 0, -20000), XPoint3(0, 0, -19000));
    t.CalculMasqueInterCoupe(calcul.pers, 0); // slab 0 of the default section is not opaque
    ASSERT_EQ(calcul.NbMasques(), 1);
    EXPECT_EQ(calcul.Masque(0)->GetNb(), 4);
}

TEST_F(VolFacTest, EmptyFacetsHideNothingAndSayWhy) {
    Calcul calcul;
    calcul.pers.SetObs(Oeil(0, 0, 5000));
    VolFac3 t;
    t.Init(XPoint3(0, 0, 0), XPoint3(0, 0, 0), XPoint3(0, 1000, 0));
    EXPECT_TRUE(t.EstVide());
    t.CalculMasque(calcul.pers);
    t.CalculMasqueInterCoupe(calcul.pers, 0);
    t.CalculEqV(calcul.Liste(), calcul.pers.GetObs());
    FaclipTaille<4> prisme;
    t.CalculEqC(prisme);
    EXPECT_EQ(prisme.GetNb(), 0);
    EXPECT_EQ(calcul.NbMasques(), 0);
    EXPECT_GE(TallyCount(337, "VolFac3", kSource3), 1);
    EXPECT_EQ(TallyCount(342, "VolFac3", kSource3), 1);
    EXPECT_EQ(TallyCount(343, "VolFac3", kSource3), 1);
    EXPECT_EQ(TallyCount(341, "VolFac3", kSource3), 1);

    // Collinear corners: the facet plane is empty.
    VolFac3 plat;
    plat.Init(XPoint3(0, 0, 0), XPoint3(500, 0, 0), XPoint3(1000, 0, 0));
    plat.CalculEqV(calcul.Liste(), calcul.pers.GetObs());
    EXPECT_EQ(TallyCount(338, "VolFac3", kSource3), 1);

    // A concave quadrilateral is incoherent.
    const XPoint3 concave[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(200, 200, 0),
                                XPoint3(0, 1000, 0)};
    VolFac4 q;
    q.Init(concave);
    q.CalculMasque(calcul.pers);
    q.CalculEqV(calcul.Liste(), calcul.pers.GetObs());
    q.CalculAntiEq(calcul.Liste(), calcul.pers.GetObs());
    q.CalculEqC(prisme);
    EXPECT_EQ(calcul.NbMasques(), 0);
    EXPECT_EQ(TallyCount(348, "VolFac4", kSource4), 1);
    EXPECT_EQ(TallyCount(835, "VolFac4", kSource4), 1);
    EXPECT_EQ(TallyCount(841, "VolFac4", kSource4), 1);
    EXPECT_EQ(TallyCount(847, "VolFac4", kSource4), 1);
    EXPECT_EQ(TallyCount(344, "VolFac4", kSource4), 4);
}

} // namespace
