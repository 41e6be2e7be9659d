// The clip window: the pyramid from the observer through a rectangular window (inside visible,
// outside hidden) and its complement, the window's empty cases and their anomalies, a list
// without room, the window as a computation mask with its shifts and codes, and within an opaque
// section slab.

#include "VolumeTestSupport.h"

#include "hidden/EqFixe.h"
#include "hidden/VolClip.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr const char* kSource = "hidden/VolClip";

class VolClipTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    // The window [0, 1000]^2 at z = 0.
    static void Fenetre(VolClip& v) { v.Init(Carre(1000).data(), 4); }
};

TEST_F(VolClipTest, ARectangularWindowSeenFromAPointIsAPyramidOfFourSightPlanes) {
    VolClip v;
    v.Init(Carre(1000).data(), 4);
    Calcul calcul;
    v.CalculEqV(calcul.Liste(), Oeil(500, 500, 5000));
    v.CalculAntiEq(calcul.Liste(), Oeil(500, 500, 5000));
    ASSERT_EQ(calcul.NbMasques(), 2);
    const auto& fenetre = dynamic_cast<const Faclip&>(*calcul.Masque(0));
    const auto& complement = dynamic_cast<const Faclip&>(*calcul.Masque(1));
    EXPECT_EQ(fenetre.GetNb(), 4);
    EXPECT_EQ(fenetre.GetCodeInterieur(), kVI);
    EXPECT_EQ(fenetre.GetCodeFuite(), kCA);
    EXPECT_EQ(complement.GetCodeInterieur(), kCA);
    // Through the window at z = -5000 the pyramid spans [-500, 1500] (scale 2 about x = 500).
    struct Cas {
        XPoint3 p;
        int32_t code;
    };
    const Cas cas[] = {
        {XPoint3(500, 500, -1000), kVI},  {XPoint3(-400, 500, -5000), kVI},
        {XPoint3(-600, 500, -5000), kCA}, {XPoint3(500, 1600, -5000), kCA},
        {XPoint3(500, 500, 2000), kVI}, // between the observer and the window
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(fenetre.VoirP(c.p), c.code) << c.p;
        EXPECT_EQ(complement.VoirP(c.p), EqPers::Oppose(c.code)) << c.p;
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolClipTest, InitKeepsFourCornersAndMarksEveryEdge) {
    const XPoint3 cinq[5] = {XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(1, 1, 0), XPoint3(0, 1, 0),
                             XPoint3(9, 9, 9)};
    VolClip v;
    v.Init(cinq, 5);
    EXPECT_EQ(v.GetNb(), 4);
    EXPECT_EQ(v.GetCoin(3), cinq[3]);
    EXPECT_EQ(v.GetClip(), 1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(v.IsBord(i));
    EXPECT_EQ(v.GetTailleMax(), VolClip::EvalueTaille());
    EXPECT_TRUE(v.GetVolume().EstPleine());
    v.SetBord(4);
    EXPECT_EQ(TallyCount(361, "VolClip", kSource), 1);
    EXPECT_EQ(v.Voir(XPlan(XPoint3(0.5, 0, 0), XVecteur3(1, 0, 0))), kPA);
    EXPECT_EQ(v.Voir(XPlan(XPoint3(0, 0, 0), XVecteur3(1, 0, 0))), kVI);
    EXPECT_EQ(v.Voir(XPlan(XPoint3(5, 0, 0), XVecteur3(1, 0, 0))), kCA);
}

TEST_F(VolClipTest, EmptyWindowsHideEverything) {
    ScopedTolerances tolerances(kApresMiseEnPlace);
    struct Cas {
        const char* nom;
        std::array<XPoint3, 4> coins;
        int32_t n;
        int32_t anomalie; // 0: none
    };
    const Cas cas[] = {
        {"two corners", {XPoint3(0, 0, 0), XPoint3(1000, 0, 0)}, 2, 359},
        {"three corners, two equal",
         {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 0, 0)},
         3,
         0},
        {"corners 0 and 2 near",
         {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1, 1, 0), XPoint3(0, 1000, 0)},
         4,
         535},
        {"corners 1 and 3 near",
         {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 1000, 0), XPoint3(1001, 1, 0)},
         4,
         536},
        {"corners 1 and 2 equal",
         {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 0, 0), XPoint3(0, 1000, 0)},
         4,
         537},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.RAZGenerale();
        VolClip v;
        v.Init(c.coins.data(), c.n);
        EXPECT_TRUE(v.EstVide());
        if (c.anomalie) {
            EXPECT_EQ(TallyCount(c.anomalie, "VolClip", kSource), 1);
        } else {
            EXPECT_EQ(gBilanPers.GetTotal(), 0);
        }
        Calcul calcul;
        calcul.pers.SetObs(Oeil(500, 500, 5000));
        v.CalculEqV(calcul.Liste(), Oeil(500, 500, 5000));
        v.CalculAntiEq(calcul.Liste(), Oeil(500, 500, 5000));
        v.CalculMasque(calcul.pers);
        ASSERT_EQ(calcul.NbMasques(), 3);
        for (int32_t i = 0; i < 3; ++i) {
            const auto* fixe = dynamic_cast<const EqFixe*>(calcul.Masque(i));
            ASSERT_NE(fixe, nullptr);
            EXPECT_EQ(fixe->GetCode(), kCA);
        }
        EXPECT_EQ(TallyCount(363, "VolClip", kSource), 1);
        EXPECT_EQ(TallyCount(365, "VolClip", kSource), 1);
        EXPECT_EQ(TallyCount(368, "VolClip", kSource), 1);
    }
}

TEST_F(VolClipTest, WithoutObserverOrRoomNoWindowIsAppended) {
    VolClip v;
    Fenetre(v);
    Calcul calcul;
    v.CalculEqV(calcul.Liste(), PVec3());
    EXPECT_EQ(calcul.NbMasques(), 0);

    // One byte less than an empty convex mask: no window. The constant '__CA' mask that takes
    // its place needs as many bytes here, so the list records that it has no room either.
    Calcul plein(EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(0) - 1);
    v.CalculEqV(plein.Liste(), Oeil(500, 500, 5000));
    EXPECT_EQ(TallyCount(364, "VolClip", kSource), 1);
    if (EqFixe::EvalueTaille() < Faclip::EvalueTaille(0)) {
        ASSERT_EQ(plein.NbMasques(), 1);
        EXPECT_EQ(dynamic_cast<const EqFixe&>(*plein.Masque(0)).GetCode(), kCA);
    } else {
        EXPECT_EQ(plein.NbMasques(), 0);
        EXPECT_EQ(TallyCount(16, "EqListe", "hidden/EqListe"), 1);
    }
}

TEST_F(VolClipTest, AsAComputationMaskTheWindowTakesTheShiftsAndTheExteriorCode) {
    for (uint8_t cacheInt : {1, 0}) {
        SCOPED_TRACE(int(cacheInt));
        Calcul calcul;
        calcul.pers.SetObs(Oeil(500, 500, 5000));
        calcul.pers.SetCacheInt(cacheInt);
        calcul.pers.SetModes(0, 2, 0, 0); // edges moved forward by the plane thickness
        VolClip v;
        Fenetre(v);
        v.CalculMasque(calcul.pers);
        ASSERT_EQ(calcul.NbMasques(), 1);
        const auto& f = dynamic_cast<const Faclip&>(*calcul.Masque(0));
        EXPECT_EQ(f.GetNb(), 4);
        EXPECT_EQ(f.GetCodeInterieur(), calcul.pers.GetCacheExt());
        // With the interior hidden, a clip window: visible through the window, hidden beside
        // it. With the interior shown, the planes reversed with the inside code '__CA': the
        // complement.
        EXPECT_EQ(f.VoirP(XPoint3(500, 500, -1000)), cacheInt ? kVI : kCA);
        EXPECT_EQ(f.VoirP(XPoint3(5000, 500, -1000)), cacheInt ? kCA : kVI);
        // The shift: the plane through the edge x = 0 moved 0.1 towards the inside.
        EXPECT_NEAR(std::fabs(f.GetPlan(3).DistanceAlgebrique(XPoint3(0, 500, 0))), 0.1, 1e-9);
    }
}

TEST_F(VolClipTest, AWindowSeenEdgeOnShowsNothing) {
    VolClip v;
    Fenetre(v);
    struct Cas {
        const char* nom;
        PVec3 obs;
        bool constant;
    };
    const Cas cas[] = {
        {"point in the window's plane", Oeil(5000, 500, 0), true},
        {"direction in the window's plane", Direction(1, 0, 0), true},
        {"looking straight through", Direction(0, 0, 1), false},
        {"point in front", Oeil(500, 500, 5000), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Calcul calcul;
        calcul.pers.SetObs(c.obs);
        v.CalculMasque(calcul.pers);
        ASSERT_EQ(calcul.NbMasques(), 1);
        const auto* fixe = dynamic_cast<const EqFixe*>(calcul.Masque(0));
        EXPECT_EQ(fixe != nullptr, c.constant);
        if (fixe) {
            EXPECT_EQ(fixe->GetCode(), kCA);
        }
    }
    // Without observer no plane is kept.
    Calcul calcul;
    v.CalculMasque(calcul.pers);
    EXPECT_EQ(calcul.NbMasques(), 0);
    EXPECT_EQ(TallyCount(370, "VolClip", kSource), 1);
}

TEST_F(VolClipTest, WithinAnOpaqueSlabTheSlabsPlanesFollowTheWindow) {
    Calcul calcul;
    calcul.pers.SetObs(Oeil(500, 500, 5000));
    PrmCoupe& coupe = *calcul.pers.GetCoupe();
    coupe.SetMode(2); // the default section: slab 3 alone is opaque
    VolClip v;
    Fenetre(v);
    v.CalculMasqueInterCoupe(calcul.pers, 1);
    EXPECT_EQ(calcul.NbMasques(), 0);
    v.CalculMasqueInterCoupe(calcul.pers, 3);
    ASSERT_EQ(calcul.NbMasques(), 2);
    const auto& tranche = dynamic_cast<const Faclip&>(*calcul.Masque(1));
    EXPECT_EQ(tranche.GetNb(), 1);
    EXPECT_EQ(tranche.GetCodeInterieur(), kCA);
}

} // namespace
