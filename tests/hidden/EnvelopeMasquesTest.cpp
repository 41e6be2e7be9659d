// The masks of a bounding box: the constant entries of empty, new and full boxes and of a box of
// one point, the exchange of the full and empty answers with the hide-interior option, a real
// box hiding what lies behind it, a flat box given a thickness, an observer inside the box, and
// the six face planes.

#include "VolumeTestSupport.h"

#include "hidden/EqFixe.h"
#include "hidden/PCercle.h"
#include "hidden/PersFace.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kSource = "hidden/EnvelopeMasques";

class EnvelopeMasquesTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    static Envelope Boite(const XPoint3& min, const XPoint3& max) {
        Envelope e;
        e.InitMinMax(min, max);
        return e;
    }
};

int32_t CodeFixe(EqPers* m) {
    auto* fixe = dynamic_cast<EqFixe*>(m);
    return fixe ? fixe->GetCode() : 0;
}

TEST_F(EnvelopeMasquesTest, MarkedBoxesGiveConstantEntries) {
    Envelope vide;
    vide.InitVide();
    Envelope nouvelle;
    Envelope pleine;
    pleine.InitPleine();
    Envelope point;
    point.Init(XPoint3(5, 5, 5));
    struct Cas {
        const char* nom;
        Envelope e;
        int32_t eq, anti;
        int32_t masqueInt; // the computation mask with the interior hidden
        int32_t masqueExt; // with it shown
        int32_t anomalie;
    };
    const Cas cas[] = {
        {"empty", vide, kVI, kCA, kVI, kCA, 249},
        {"new", nouvelle, kVI, kCA, kVI, kCA, 534},
        {"full", pleine, kCA, kVI, kCA, kVI, 251},
        {"one point", point, 0, 0, kVI, kCA, 250},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.RAZGenerale();
        Calcul calcul;
        if (c.eq) {
            c.e.CreeEquation(calcul.Liste(), Oeil(0, 0, 1000));
            c.e.CreeAntiEquation(calcul.Liste(), Oeil(0, 0, 1000));
            ASSERT_EQ(calcul.NbMasques(), 2);
            EXPECT_EQ(CodeFixe(calcul.Masque(0)), c.eq);
            EXPECT_EQ(CodeFixe(calcul.Masque(1)), c.anti);
        }
        Calcul interieur;
        c.e.CalculMasque(interieur.pers);
        Calcul exterieur;
        exterieur.pers.SetCacheInt(0);
        c.e.CalculMasque(exterieur.pers);
        ASSERT_EQ(interieur.NbMasques(), 1);
        ASSERT_EQ(exterieur.NbMasques(), 1);
        EXPECT_EQ(CodeFixe(interieur.Masque(0)), c.masqueInt);
        EXPECT_EQ(CodeFixe(exterieur.Masque(0)), c.masqueExt);
        EXPECT_EQ(TallyCount(c.anomalie, "Envelope", kSource), 2);
    }
    PrmPers sansListe;
    pleine.CalculMasque(sansListe);
    EXPECT_EQ(TallyCount(248, "Envelope", kSource), 1);
}

TEST_F(EnvelopeMasquesTest, ARealBoxHidesWhatLiesBehindIt) {
    const Envelope boite = Boite(XPoint3(0, 0, 0), XPoint3(1000, 1000, 1000));
    for (uint8_t cacheInt : {1, 0}) {
        SCOPED_TRACE(int(cacheInt));
        Calcul calcul;
        calcul.pers.SetObs(Oeil(500, 500, 10000));
        calcul.pers.SetCacheInt(cacheInt);
        boite.CalculMasque(calcul.pers);
        boite.CreeEquation(calcul.Liste(), calcul.pers.GetObs());
        boite.CreeAntiEquation(calcul.Liste(), calcul.pers.GetObs());
        ASSERT_EQ(calcul.NbMasques(), 3);
        const EqPers& masque = *calcul.Masque(0);
        const EqPers& eq = *calcul.Masque(1);
        const EqPers& anti = *calcul.Masque(2);
        const XPoint3 derriere(500, 500, -2000);
        const XPoint3 aCote(5000, 500, -2000);
        EXPECT_EQ(masque.VoirP(derriere), calcul.pers.GetCacheInt());
        EXPECT_EQ(masque.VoirP(aCote), calcul.pers.GetCacheExt());
        EXPECT_EQ(eq.VoirP(derriere), kCA);
        EXPECT_EQ(eq.VoirP(aCote), kVI);
        EXPECT_EQ(anti.VoirP(derriere), kVI);
        EXPECT_EQ(anti.VoirP(aCote), kCA);
        // The box is widened a little: a point just beside it still counts as behind it.
        EXPECT_EQ(eq.VoirP(XPoint3(1001, 500, 500)), kCA);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(EnvelopeMasquesTest, AFlatBoxIsGivenAThickness) {
    const Envelope plate = Boite(XPoint3(0, 0, 0), XPoint3(1000, 1000, 0));
    Calcul calcul;
    calcul.pers.SetObs(Oeil(500, 500, 10000));
    plate.CalculMasque(calcul.pers);
    ASSERT_EQ(calcul.NbMasques(), 1);
    // 1000 above and below the plane: a point 900 above the middle is inside the box.
    EXPECT_EQ(calcul.Masque(0)->VoirP(XPoint3(500, 500, 900)), kCA);
    EXPECT_EQ(calcul.Masque(0)->VoirP(XPoint3(500, 500, 1100)), kVI);
}

TEST_F(EnvelopeMasquesTest, AnObserverInsideTheBoxSendsEverythingOnToTheMembers) {
    const Envelope boite = Boite(XPoint3(0, 0, 0), XPoint3(1000, 1000, 1000));
    Calcul calcul;
    boite.CreeEquation(calcul.Liste(), Oeil(500, 500, 500));
    boite.CreeAntiEquation(calcul.Liste(), Oeil(500, 500, 500));
    ASSERT_EQ(calcul.NbMasques(), 2);
    EXPECT_EQ(CodeFixe(calcul.Masque(0)), kPA);
    EXPECT_EQ(CodeFixe(calcul.Masque(1)), kPA);
}

TEST_F(EnvelopeMasquesTest, TheSixFacePlanesHaveTheBoxOnTheirVisibleSide) {
    const Envelope boite = Boite(XPoint3(0, 0, 0), XPoint3(1000, 2000, 3000));
    XPlan plans[6];
    ASSERT_EQ(boite.CreeAntiEq(plans), kPA);
    for (const XPlan& p : plans) {
        EXPECT_EQ(p.Voir(XPoint3(500, 1000, 1500)), kVI);
        EXPECT_EQ(p.Voir(XPoint3(1000, 2000, 3000)) == kPA || p.Voir(XPoint3(0, 0, 0)) == kPA,
                  true);
    }
    Envelope vide;
    vide.InitVide();
    Envelope pleine;
    pleine.InitPleine();
    EXPECT_EQ(vide.CreeAntiEq(plans), kCA);
    EXPECT_EQ(Envelope().CreeAntiEq(plans), kCA);
    EXPECT_EQ(pleine.CreeAntiEq(plans), kVI);
}

} // namespace

namespace {

TEST_F(EnvelopeMasquesTest, TheLargeCutFaceOfABoxLiesInThePlaneAcrossIt) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    const Envelope boite = Boite(XPoint3(0, 0, 0), XPoint3(100, 100, 100));
    PersFace face;
    // Across the middle: the four vertical edges give the square at z = 50.
    ASSERT_EQ(boite.GrandeFaceCoupe(face, XPlan(XPoint3(0, 0, 50), XVecteur3(0, 0, 1))), 1);
    const Envelope e = face.GetVolume();
    EXPECT_EQ(e.GetMin(), XPoint3(0, 0, 50));
    EXPECT_EQ(e.GetMax(), XPoint3(100, 100, 50));
    EXPECT_EQ(face.VisibleGlobal(), kVI);
    // A slanted plane x + z = 100: every corner of the face lies in it.
    const XPlan biais(XPoint3(100, 0, 0), XVecteur3(1, 0, 1));
    ASSERT_EQ(boite.GrandeFaceCoupe(face, biais), 1);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(biais.DistanceAlgebrique(face.GetCoin(i)), 0, 1e-9) << i;
    // A plane that misses the box, and boxes that are not real, give no face.
    EXPECT_EQ(boite.GrandeFaceCoupe(face, XPlan(XPoint3(0, 0, 150), XVecteur3(0, 0, 1))), 0);
    EXPECT_TRUE(face.EstVide());
    Envelope vide;
    vide.InitVide();
    Envelope pleine;
    pleine.InitPleine();
    const XPlan milieu(XPoint3(0, 0, 50), XVecteur3(0, 0, 1));
    EXPECT_EQ(vide.GrandeFaceCoupe(face, milieu), 0);
    EXPECT_EQ(pleine.GrandeFaceCoupe(face, milieu), 0);
    EXPECT_EQ(Envelope().GrandeFaceCoupe(face, milieu), 0);
}

TEST_F(EnvelopeMasquesTest, BoxesGrowByPointsAndCirclesAndObserversMeasureDistances) {
    Envelope e;
    e.Ajoute(XPoint3(1, 2, 3));
    EXPECT_EQ(e.GetRayon(), 0);
    const XPoint3 deux[2] = {XPoint3(-1, 0, 0), XPoint3(0, 5, 0)};
    e.Ajoute(deux);
    EXPECT_EQ(e.GetMin(), XPoint3(-1, 0, 0));
    EXPECT_EQ(e.GetMax(), XPoint3(1, 5, 3));
    PCercle c;
    c.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 10);
    e.Ajoute(c);
    EXPECT_EQ(e.GetMin(), XPoint3(-10, -10, -10));
    Envelope pleine;
    pleine.InitPleine();
    pleine.Ajoute(XPoint3(1, 1, 1));
    EXPECT_TRUE(pleine.EstPleine());
    EXPECT_EQ(Oeil(3, 4, 0).Distance(XPoint3(0, 0, 0)), 5);
    EXPECT_EQ(Direction(3, 4, 0).Distance(XPoint3(0, 0, 0)), 0);
}

} // namespace
