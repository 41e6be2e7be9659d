// The masks a block volume gives a computation: its silhouette from the observer, opened again
// through a door, the observer inside the door's opening and inside the wall's material, sight
// lines passing exactly through an edge between two faces of one block, and blocks whose corners
// are too incoherent for a silhouette. Expected spans are worked out by hand in each test.
//
// The wall: x from 0 to 10000, y from 0 (front) to 200 (back), z from 0 to 3000; its door from
// x = 4000 to 5000 and z = 0 to 2000 through the whole wall. The computation's default modes:
// face planes in, silhouette planes out, plane tolerance 0.1.

#include "PiecesTestSupport.h"
#include "VolumeTestSupport.h"

#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "hidden/CoupSeg.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersFace.h"
#include "hidden/PrmCoupe.h"
#include "hidden/VolBloc.h"
#include "hidden/VolTrou.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <random>
#include <vector>

namespace {

constexpr const char* kSource = "hidden/VolBloc";

XPoint3 P(double x, double y, double z) {
    return XPoint3(x, y, z);
}

// The block volume of the box from a to b, built in the zone with all of it as capacity.
VolBloc& Bloc(Arene& zone, const XPoint3& a, const XPoint3& b) {
    const XPoint3 bas[4] = {P(a.x, a.y, a.z), P(b.x, a.y, a.z), P(b.x, b.y, a.z), P(a.x, b.y, a.z)};
    const XPoint3 haut[4] = {P(a.x, a.y, b.z), P(b.x, a.y, b.z), P(b.x, b.y, b.z),
                             P(a.x, b.y, b.z)};
    auto* v = new (zone.Debut()) VolBloc();
    v->SetTaille(zone.Octets());
    v->Init(bas, haut);
    return *v;
}

// The wall with its door.
VolBloc& MurAvecPorte(Arene& zone) {
    VolBloc& mur = Bloc(zone, P(0, 0, 0), P(10000, 200, 3000));
    XPlan plans[6];
    mur.FaceTestTableaux(plans);
    const XPoint3 front[4] = {P(4000, 0, 0), P(5000, 0, 0), P(5000, 0, 2000), P(4000, 0, 2000)};
    BipO edges[4];
    for (int i = 0; i < 4; ++i)
        edges[i].Init(front[i], front[i] + XVecteur3(0, 200, 0));
    mur.Ajoute(plans, edges, 4);
    return mur;
}

// The segment a b cut by the whole mask list of the computation: visible as expected (within
// 2e-4 of the segment, the plane shifts of the masks).
testing::AssertionResult VisibleSur(Calcul& calcul, const XPoint3& a, const XPoint3& b,
                                    const Pieces& attendu) {
    CoupSeg coupe;
    Couper(calcul.Liste(), a, b, coupe);
    return Egales(Visibles(coupe), attendu, 2e-4);
}

class VolBlocMasquesTest : public ::testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        calcul.pers.SetModes(1, 2, 1, 2);
    }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    Calcul calcul;
    Arene zone{8192};
};

TEST_F(VolBlocMasquesTest, AWallWithoutOpeningGivesOneSilhouetteMaskDirectly) {
    VolBloc& mur = Bloc(zone, P(0, 0, 0), P(10000, 200, 3000));
    calcul.pers.SetObs(Oeil(5000, -10000, 1500));
    mur.CalculMasque(calcul.pers);
    ASSERT_EQ(calcul.NbMasques(), 1);
    // Face y = 0 and the four planes through its edges and the eye.
    EXPECT_EQ(calcul.Masque(0)->GetNb(), 5);
    const EqPers& m = *calcul.Masque(0);
    EXPECT_EQ(m.VoirP(P(5000, 1000, 1500)), kCA);
    // Seen at x = 8667 on the front face and 8740 on the back one: behind the wall.
    EXPECT_EQ(m.VoirP(P(10500, 5000, 1500)), kCA);
    // The sight passes x = 10000 at y = 0 by x = 11364: beside it.
    EXPECT_EQ(m.VoirP(P(12000, 1000, 1500)), kVI);
    EXPECT_EQ(m.VoirP(P(5000, 1000, 3500)), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolBlocMasquesTest, AWallWithADoorLetsTheEyeThroughTheDoorOnly) {
    struct Cas {
        const char* nom;
        PVec3 obs;
        XPoint3 a, b;
        Pieces visible;
    };
    // Conic from (4500, -5000, 1000): a point (x, 5000, 1000) is seen at x' = 4500 + 0.52 (x -
    // 4500) on the back face, within the door for x from 3538.46 to 5461.54. Up the line x =
    // 4500 at y = 5000: z' = 1000 + 0.52 (z - 1000) on the back face, under the head (2000) up
    // to z = 2923.08; below the floor the eye passes under the wall.
    // Parallel towards (1, -2, 0): (x, 5000, 1000) is seen at x + 2500 on the front face and
    // x + 2400 on the back one, both within the door for x from 1600 to 2500; from x = 7600 on
    // the back face is passed beyond the wall's end (x = 10000).
    const Cas cas[] = {
        {"conic, along x",
         Oeil(4500, -5000, 1000),
         P(0, 5000, 1000),
         P(10000, 5000, 1000),
         {{0.353846, 0.546154}}},
        {"conic, up",
         Oeil(4500, -5000, 1000),
         P(4500, 5000, -3000),
         P(4500, 5000, 5000),
         {{0.0, 0.740385}}},
        {"parallel, along x",
         Direction(1, -2, 0),
         P(0, 5000, 1000),
         P(10000, 5000, 1000),
         {{0.16, 0.25}, {0.76, 1.0}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.RAZGenerale();
        Calcul local;
        local.pers.SetModes(1, 2, 1, 2);
        local.pers.SetObs(c.obs);
        MurAvecPorte(zone).CalculMasque(local.pers);
        ASSERT_EQ(local.NbMasques(), 1); // one sub-list: the wall opened by its door
        EXPECT_TRUE(VisibleSur(local, c.a, c.b, c.visible));
        EXPECT_EQ(gBilanPers.GetTotal(), 0);
    }
}

TEST_F(VolBlocMasquesTest, TheSightMasksOfAWallWithADoorLetTheEyeThroughTheDoor) {
    // From (4500, -5000, 1000) a point (x, 5000, z) is seen at (4500 + (x - 4500) / 2, 0, 1000 +
    // (z - 1000) / 2) on the front face: (1000, 5000, 1000) behind the wall, (4500, 5000, 1000)
    // and (4500, 5000, 2800) through the door, (4500, 5000, 4000) above it, (20000, 5000, 1000)
    // past the wall's end; the anti-sight mask answers the other way.
    VolBloc& mur = MurAvecPorte(zone);
    const PVec3 oeil = Oeil(4500, -5000, 1000);
    mur.CalculEqV(calcul.Liste(), oeil);
    mur.CalculAntiEq(calcul.Liste(), oeil);
    ASSERT_EQ(calcul.NbMasques(), 2);
    const EqPers& eq = *calcul.Masque(0);
    const EqPers& anti = *calcul.Masque(1);
    struct Cas {
        const char* nom;
        XPoint3 p;
        int32_t code;
    };
    const Cas cas[] = {{"behind the wall", P(1000, 5000, 1000), kCA},
                       {"through the door", P(4500, 5000, 1000), kVI},
                       {"high through the door", P(4500, 5000, 2800), kVI},
                       {"above the door", P(4500, 5000, 4000), kCA},
                       {"past the wall's end", P(20000, 5000, 1000), kVI},
                       {"in front of the wall", P(1000, -1000, 1000), kVI}};
    for (const Cas& c : cas) {
        EXPECT_EQ(eq.ExactVoirP(c.p), c.code) << c.nom;
        EXPECT_EQ(anti.ExactVoirP(c.p), EqPers::Oppose(c.code)) << c.nom;
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolBlocMasquesTest, AnEyeInTheDoorwaySeesPastTheJambsOnly) {
    // From (4500, 100, 1000) the jambs x = 4000 and x = 5000 end at y = 200: a point (x, 5000,
    // 1000) is seen past them for |x - 4500| <= 500 * 4900 / 100 = 24500.
    calcul.pers.SetObs(Oeil(4500, 100, 1000));
    MurAvecPorte(zone).CalculMasque(calcul.pers);
    ASSERT_EQ(calcul.NbMasques(), 1);
    EXPECT_TRUE(VisibleSur(calcul, P(-50000, 5000, 1000), P(50000, 5000, 1000), {{0.3, 0.79}}));
    // Under the head (z = 2000, ending at y = 200) the point (4500, 5000, z) is seen up to z =
    // 1000 + 1000 * 4900 / 100 = 50000; the door has no sill face (it stands on the floor), so
    // downwards nothing hides.
    EXPECT_TRUE(VisibleSur(calcul, P(4500, 5000, -100000), P(4500, 5000, 100000), {{0.0, 0.75}}));
    EXPECT_FALSE(calcul.pers.IsObsInStone());
    EXPECT_EQ(TallyCount(398, "VolBloc", kSource), 0);
}

TEST_F(VolBlocMasquesTest, AHidingSectionCutsTheRevealFacesSeenFromTheDoorway) {
    // The section plane x = 4800 (normal +x) hides: the reveal faces keep their parts before it,
    // so the jamb x = 5000 hides nothing any more, the jamb x = 4000 still hides (x, 5000, 1000)
    // for x < 4500 - 24500.
    calcul.pers.GetCoupe()->InitCoupe(XPlan(P(4800, 0, 0), XVecteur3(1, 0, 0)));
    calcul.pers.SetCacheCoupe(1);
    ASSERT_TRUE(calcul.pers.IsCacheCoupe());
    calcul.pers.SetObs(Oeil(4500, 100, 1000));
    MurAvecPorte(zone).CalculMasque(calcul.pers);
    // The wall's cut face on the plane (x = 4800, the stone above the door) first, seen from the
    // side cut away, then the reveals' masks.
    ASSERT_EQ(calcul.NbMasques(), 2);
    EXPECT_TRUE(VisibleSur(calcul, P(5000, 5000, 1000), P(50000, 5000, 1000), {{0.0, 1.0}}));
    EXPECT_TRUE(
        VisibleSur(calcul, P(-50000, 5000, 1000), P(4000, 5000, 1000), {{30000.0 / 54000, 1.0}}));
}

TEST_F(VolBlocMasquesTest, AnEyeInTheMaterialMarksTheComputationAndHidesNothing) {
    calcul.pers.SetObs(Oeil(2000, 100, 1000));
    MurAvecPorte(zone).CalculMasque(calcul.pers);
    EXPECT_EQ(calcul.NbMasques(), 0);
    EXPECT_TRUE(calcul.pers.IsObsInStone());
    EXPECT_EQ(TallyCount(420, "VolBloc", kSource), 1);
    EXPECT_EQ(TallyCount(398, "VolBloc", kSource), 1);
}

TEST_F(VolBlocMasquesTest, SightLinesThroughAnEdgeBetweenTwoFacesOfABlockStayHidden) {
    // Two by two rooms of walls 200 thick and 3000 high, seen along (1, 1, 1). Each segment at
    // z = 1800 lies in the sight plane of a top edge between the top and a side seen by the
    // eye: (x, y, 1800) + s (1, 1, 1) reaches that edge at s = 1200.
    Arene zones[6] = {Arene(4096), Arene(4096), Arene(4096), Arene(4096), Arene(4096), Arene(4096)};
    const XPoint3 murs[6][2] = {
        {P(0, 0, 0), P(10200, 200, 3000)},       {P(0, 5000, 0), P(10200, 5200, 3000)},
        {P(0, 10000, 0), P(10200, 10200, 3000)}, {P(0, 200, 0), P(200, 10000, 3000)},
        {P(5000, 200, 0), P(5200, 10000, 3000)}, {P(10000, 200, 0), P(10200, 10000, 3000)},
    };
    calcul.pers.SetObs(Direction(1, 1, 1));
    for (int i = 0; i < 6; ++i)
        Bloc(zones[i], murs[i][0], murs[i][1]).CalculMasque(calcul.pers);
    ASSERT_EQ(calcul.NbMasques(), 6);
    // South of the building, y = -1000: the sight meets the south wall (y 0 to 200 for s from
    // 1000 to 1200) for x + s within 0 .. 10200: x from -1200 to 9200 hidden.
    EXPECT_TRUE(VisibleSur(calcul, P(-3000, -1000, 1800), P(13200, -1000, 1800),
                           {{0.0, 1800.0 / 16200}, {12200.0 / 16200, 1.0}}));
    // Inside the south rooms, y = 4000: the middle wall hides x from -1200 to 9200, the east
    // wall (x + s from 10000 to 10200 with s up to 1200) up to x = 10200.
    EXPECT_TRUE(VisibleSur(calcul, P(-3000, 4000, 1800), P(13200, 4000, 1800),
                           {{0.0, 1800.0 / 16200}, {13200.0 / 16200, 1.0}}));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolBlocMasquesTest, IncoherentCornersAreRefusedWithoutWritingPastThePlanes) {
    // Random corners make self-intersecting shapes; whatever their planes, a silhouette never
    // passes its bound: such a block is refused (391) and gives no mask.
    std::mt19937 rng(44);
    std::uniform_real_distribution<double> d(-1000, 1000);
    int32_t refuses = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        XPoint3 bas[4];
        XPoint3 haut[4];
        for (int i = 0; i < 4; ++i) {
            bas[i] = P(d(rng), d(rng), d(rng));
            haut[i] = P(d(rng), d(rng), d(rng));
        }
        Arene z(2048);
        auto* v = new (z.Debut()) VolBloc();
        v->SetTaille(z.Octets());
        v->Init(bas, haut);
        gBilanPers.RAZGenerale();
        Calcul local(16000);
        local.pers.SetModes(1, 2, 1, 2);
        local.pers.SetObs(Oeil(d(rng) * 5, d(rng) * 5, d(rng) * 5));
        v->CalculMasque(local.pers);
        v->CalculEqV(local.Liste(), local.pers.GetObs());
        if (TallyCount(391, "VolBloc", kSource) > 0) {
            ++refuses;
            EXPECT_EQ(TallyCount(398, "VolBloc", kSource), 1);
        }
    }
    EXPECT_GT(refuses, 0);
}

TEST_F(VolBlocMasquesTest, ASectionCutsTheWallAwayBeforeItsPlane) {
    // The section plane x = 4700 (normal +x): slab 1, beyond it, shown and opaque; the wall
    // before it is cut away. Seen along -y, (x, 5000, 1000) is hidden by the wall from x = 4700
    // on, but through the door up to x = 5000.
    calcul.pers.GetCoupe()->InitCoupe(XPlan(P(4700, 0, 0), XVecteur3(1, 0, 0)));
    calcul.pers.SetObs(Direction(0, -1, 0));
    MurAvecPorte(zone).CalculMasqueInterCoupe(calcul.pers, 1);
    ASSERT_EQ(calcul.NbMasques(), 1);
    EXPECT_TRUE(VisibleSur(calcul, P(0, 5000, 1000), P(10000, 5000, 1000), {{0.0, 0.5}}));
    // Above the door the wall stands from x = 4700 on.
    EXPECT_TRUE(VisibleSur(calcul, P(0, 5000, 2500), P(10000, 5000, 2500), {{0.0, 0.47}}));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolBlocMasquesTest, TheSectionOfTheWallByAVerticalPlaneHasTheDoorsHole) {
    // The plane x = 4500 crosses the door: the section is y 0 to 200, z 0 to 3000 (600000), its
    // stone the part above the door, z 2000 to 3000 (200000). The plane x = 2000 misses the door.
    struct Cas {
        const char* nom;
        double x;
        double trou, pierre;
    };
    const Cas cas[] = {{"through the door", 4500, 400000, 200000},
                       {"beside the door", 2000, 0, 600000}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.RAZGenerale();
        VolBloc& mur = MurAvecPorte(zone);
        const XPlan coupe(P(c.x, 0, 0), XVecteur3(1, 0, 0));
        XPoint3 quad[4];
        ASSERT_TRUE(mur.GetFace(quad, 6, &coupe, 1));
        double ymin = 1e9, ymax = -1e9, zmin = 1e9, zmax = -1e9;
        for (const XPoint3& q : quad) {
            EXPECT_NEAR(q.x, c.x, 1e-6);
            ymin = std::min(ymin, q.y);
            ymax = std::max(ymax, q.y);
            zmin = std::min(zmin, q.z);
            zmax = std::max(zmax, q.z);
        }
        EXPECT_NEAR(ymin, 0, 1e-6);
        EXPECT_NEAR(ymax, 200, 1e-6);
        EXPECT_NEAR(zmin, 0, 1e-6);
        EXPECT_NEAR(zmax, 3000, 1e-6);
        // What the block's interior leaves of the section: the hole only.
        Arene zoneFace(16384);
        auto* face = new (zoneFace.Debut()) PersFace();
        face->SetTaille(zoneFace.Octets());
        face->InitRectangle(quad);
        mur.CoupeFace(*face);
        EXPECT_NEAR(face->GetAire(), c.trou, 1000);
        // What the wide anti-masks leave: the stone.
        auto* pierre = new (zoneFace.Debut()) PersFace();
        pierre->SetTaille(zoneFace.Octets());
        pierre->InitRectangle(quad);
        Arene masques(8192);
        EqListe& liste = masques.Liste(kVI);
        liste.AjouteFixe(kPA);
        mur.CalculAntiEqLarge(liste);
        pierre->PartVisible(liste);
        EXPECT_NEAR(pierre->GetAire(), c.pierre, 1000);
        EXPECT_EQ(gBilanPers.GetTotal(), 0);
    }
    // A plane beside the wall cuts nothing; a face number past the planes is refused.
    VolBloc& mur = MurAvecPorte(zone);
    XPoint3 quad[4];
    const XPlan dehors(P(20000, 0, 0), XVecteur3(1, 0, 0));
    EXPECT_FALSE(mur.GetFace(quad, 6, &dehors, 1));
    EXPECT_FALSE(mur.GetFace(quad, 7, &dehors, 1));
    EXPECT_EQ(TallyCount(918, "VolBloc", kSource), 1);
    EXPECT_EQ(TallyCount(916, "VolBloc", kSource), 1);
}

// A hiding section keeps the wall only inside its opaque slabs: seen square on along y (the eye
// towards -y), the line x = 5000 behind the wall, z from -1000 to 4000, is hidden where the wall
// stands in an opaque slab and seen where the section cut it away.
TEST_F(VolBlocMasquesTest, AHidingSectionKeepsTheWallOnlyInItsOpaqueSlabs) {
    struct Cas {
        const char* nom;
        std::vector<double> plans; // heights of the planes, normals (0, 0, sens)
        double sens;
        std::vector<bool> opaques; // per slab
        Pieces visible;
    };
    const Cas cas[] = {
        // One plane z = 2000 facing down: slab 0 above it cut away, slab 1 below opaque.
        {"below 2000 kept", {2000}, -1, {false, true}, {{0.0, 0.2}, {0.6, 1.0}}},
        // Planes z = 1000 and 2000 facing up, only the slab between them opaque.
        {"1000 to 2000 kept", {1000, 2000}, 1, {false, true, false}, {{0.0, 0.4}, {0.6, 1.0}}},
        // The same with the slab above opaque too: the wall from 1000 up to its top, 3000.
        {"above 1000 kept", {1000, 2000}, 1, {false, true, true}, {{0.0, 0.4}, {0.8, 1.0}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.RAZGenerale();
        Calcul local;
        local.pers.SetModes(1, 2, 1, 2);
        PrmCoupe& coupe = *local.pers.GetCoupe();
        XPlan plans[PrmCoupe::kNbPlanMax];
        for (size_t i = 0; i < c.plans.size(); ++i)
            plans[i] = XPlan(P(0, 0, c.plans[i]), XVecteur3(0, 0, c.sens));
        coupe.SetPlan(plans, int32_t(c.plans.size()), 0);
        coupe.SetAttributPlan();
        coupe.SetAttributInter();
        for (size_t i = 0; i < c.opaques.size(); ++i)
            coupe.SetOpaque(int32_t(i), c.opaques[i]);
        coupe.SetMode(2);
        local.pers.SetCacheCoupe(1);
        local.pers.SetObs(Direction(0, -1, 0));
        Bloc(zone, P(0, 0, 0), P(10000, 200, 3000)).CalculMasque(local.pers);
        ASSERT_EQ(local.NbMasques(), 1);
        EXPECT_TRUE(VisibleSur(local, P(5000, 5000, -1000), P(5000, 5000, 4000), c.visible));
        EXPECT_EQ(gBilanPers.GetTotal(), 0);
    }
    // Without a hiding section the operation refuses (407); a degenerate block too (406).
    Calcul local;
    Bloc(zone, P(0, 0, 0), P(10000, 200, 3000)).CalculMasqueC(local.pers);
    EXPECT_EQ(TallyCount(407, "VolBloc", kSource), 1);
    Bloc(zone, P(0, 0, 0), P(0, 0, 0)).CalculMasqueC(local.pers);
    EXPECT_EQ(TallyCount(406, "VolBloc", kSource), 1);
}

// The section z = 1000 and z = 2500 (facing up), the slabs below 1000 and above 2500 opaque and
// the one between hidden: the door's head (z = 2000) lies in the hidden slab, and the section
// clears its reveal mark. Seen along y, the wall above 2500 still hides the line x = 4500 behind
// it over its whole height: the door does not open it.
TEST_F(VolBlocMasquesTest, ADoorWhoseHeadTheSectionCutsAwayDoesNotOpenTheWallAboveIt) {
    PrmCoupe& coupe = *calcul.pers.GetCoupe();
    const XPlan plans[2] = {XPlan(P(0, 0, 1000), XVecteur3(0, 0, 1)),
                            XPlan(P(0, 0, 2500), XVecteur3(0, 0, 1))};
    coupe.SetPlan(plans, 2, 0);
    coupe.SetAttributPlan();
    coupe.SetAttributInter();
    coupe.SetOpaque(0, true);
    coupe.SetOpaque(1, false);
    coupe.SetOpaque(2, true);
    ModifAttribut cache;
    cache.Init();
    cache.SetTextureFixe(-1);
    coupe.SetAttributInter(1, cache);
    coupe.SetMode(2);
    calcul.pers.SetCacheCoupe(1);
    calcul.pers.SetObs(Direction(0, -1, 0));
    VolBloc& mur = Bloc(zone, P(0, 0, 0), P(10000, 200, 3000));
    XPlan tests[6];
    mur.FaceTestTableaux(tests);
    const XPoint3 front[4] = {P(4000, 0, 0), P(5000, 0, 0), P(5000, 0, 2000), P(4000, 0, 2000)};
    BipO edges[4];
    for (int i = 0; i < 4; ++i)
        edges[i].Init(front[i], front[i] + XVecteur3(0, 200, 0));
    mur.Ajoute(tests, edges, 4, coupe);
    ASSERT_EQ(mur.GetNb(), 1);
    mur.CalculMasqueInterCoupe(calcul.pers, 2);
    // Hidden from 2500 to the wall's top, 3000: the fractions 0.5 to 0.6 of z from 0 to 5000.
    EXPECT_TRUE(VisibleSur(calcul, P(4500, 5000, 0), P(4500, 5000, 5000), {{0.0, 0.5}, {0.6, 1}}));
    // Through the door, in the slab below, the line is seen up to the head.
    Calcul bas;
    bas.pers.SetModes(1, 2, 1, 2);
    bas.pers.GetCoupe()->Init(coupe);
    bas.pers.SetCacheCoupe(1);
    bas.pers.SetObs(Direction(0, -1, 0));
    mur.CalculMasqueInterCoupe(bas.pers, 0);
    EXPECT_TRUE(VisibleSur(bas, P(4500, 5000, 0), P(4500, 5000, 5000), {{0.0, 1.0}}));
    EXPECT_TRUE(VisibleSur(bas, P(3500, 5000, 0), P(3500, 5000, 5000), {{0.2, 1.0}}));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

// The cut face of the wall with its door on the plane x = 4500 facing -x: the stone above the
// door (z 2000 to 3000, y 0 to 200). From the eye (-5000, 100, 2500) the line y = 100, z = 2500
// beyond the plane is seen through that stone, hidden; the line z = 1000 passes the door, seen;
// points before the plane are not behind the face.
TEST_F(VolBlocMasquesTest, TheCutFaceOfAWallHidesWhatLiesBehindIt) {
    const XPlan plan(P(4500, 0, 0), XVecteur3(-1, 0, 0));
    calcul.pers.SetObs(Oeil(-5000, 100, 2500));
    MurAvecPorte(zone).MasqueBlocPlan(calcul.pers, plan);
    ASSERT_GE(calcul.NbMasques(), 1);
    EXPECT_TRUE(VisibleSur(calcul, P(6000, 100, 2500), P(9000, 100, 2500), {}));
    EXPECT_TRUE(VisibleSur(calcul, P(6000, 100, 1000), P(9000, 100, 1000), {{0.0, 1.0}}));
    EXPECT_TRUE(VisibleSur(calcul, P(1000, 100, 2500), P(4000, 100, 2500), {{0.0, 1.0}}));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // Nothing from the plane's hidden side, nor for a plane that misses the block.
    struct Cas {
        const char* nom;
        XPlan plan;
        PVec3 oeil;
    };
    const Cas rien[] = {{"eye behind the plane", plan, Oeil(9000, 100, 2500)},
                        {"plane past the wall", XPlan(P(20000, 0, 0), XVecteur3(-1, 0, 0)),
                         Oeil(-5000, 100, 2500)}};
    for (const Cas& c : rien) {
        SCOPED_TRACE(c.nom);
        Calcul local;
        local.pers.SetObs(c.oeil);
        MurAvecPorte(zone).MasqueBlocPlan(local.pers, c.plan);
        EXPECT_EQ(local.NbMasques(), 0);
    }
    // Without a mask list: anomaly 563.
    PrmPers seul;
    seul.SetObs(Oeil(-5000, 100, 2500));
    MurAvecPorte(zone).MasqueBlocPlan(seul, plan);
    EXPECT_EQ(TallyCount(563, "VolBloc", kSource), 1);
}

} // namespace
