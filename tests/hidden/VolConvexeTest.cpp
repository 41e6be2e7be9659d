// The convex volume: facets stored and read each by its own kind (a cube of quadrilaterals, a
// prism of triangles and quadrilaterals), one convex mask made of the faces towards the observer
// and the sight planes of the silhouette, points behind the solid hidden and points beside or in
// front of it visible, the anti-equation as its complement, and the empty cases.

#include "VolumeTestSupport.h"

#include "hidden/VolConvexe.h"
#include "hidden/VolFac3.h"
#include "hidden/VolFac4.h"

#include <gtest/gtest.h>

#include <new>

namespace {

constexpr const char* kSource = "hidden/VolConvexe";

class VolConvexeTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    VolConvexe& Vide(uint32_t capacite = 4000) {
        auto* v = new (arene.Debut()) VolConvexe();
        v->SetTaille(capacite);
        v->Init();
        return *v;
    }
    // The cube [0, 1000]^3 as six quadrilaterals.
    VolConvexe& Cube() {
        VolConvexe& v = Vide();
        const XPoint3 b[4] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XPoint3(1000, 1000, 0),
                              XPoint3(0, 1000, 0)};
        XPoint3 h[4];
        for (int i = 0; i < 4; ++i)
            h[i] = b[i] + XVecteur3(0, 0, 1000);
        v.AjouteFac4(b);
        v.AjouteFac4(h);
        for (int i = 0; i < 4; ++i) {
            const XPoint3 cote[4] = {b[i], b[(i + 1) % 4], h[(i + 1) % 4], h[i]};
            v.AjouteFac4(cote);
        }
        return v;
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene arene{8000};
};

TEST_F(VolConvexeTest, QuadrilateralFacetsAreStoredAndReadAsQuadrilaterals) {
    VolConvexe& cube = Cube();
    EXPECT_EQ(cube.GetNb(), 6);
    EXPECT_EQ(cube.GetTaille(), VolConvexe::EvalueTaille() + 6 * VolFac4::EvalueTaille());
    const VolPers* f = cube.GetFirst();
    for (int i = 0; i < 6; ++i, f = f->GetSuivantVol())
        EXPECT_NE(dynamic_cast<const VolFac4*>(f), nullptr) << i;
    Envelope e = cube.GetVolume();
    EXPECT_EQ(e.GetMin(), XPoint3(0, 0, 0));
    EXPECT_EQ(e.GetMax(), XPoint3(1000, 1000, 1000));
    EXPECT_EQ(cube.Voir(XPlan(XPoint3(0, 0, 2000), XVecteur3(0, 0, 1))), kCA);
    EXPECT_EQ(cube.Voir(XPlan(XPoint3(0, 0, 500), XVecteur3(0, 0, 1))), kPA);
    EXPECT_EQ(cube.Voir(XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1))), kVI);
    EXPECT_EQ(cube.GetTailleMasque(), EqListe::EvalueTaille() + 6 * Faclip::EvalueTaille(8));
}

TEST_F(VolConvexeTest, TheSolidHidesWhatLiesBehindItFromAnyObserver) {
    VolConvexe& cube = Cube();
    struct Cas {
        const char* nom;
        PVec3 obs;
        int32_t plans; // faces towards the observer, then silhouette edges
        XPoint3 derriere, aCote, devant;
    };
    const Cas cas[] = {
        {"above", Oeil(500, 500, 10000), 1 + 4, XPoint3(500, 500, -3000), XPoint3(3000, 500, -3000),
         XPoint3(500, 500, 2000)},
        {"corner", Oeil(5000, 6000, 7000), 3 + 6, XPoint3(-500, -600, -700),
         XPoint3(-3000, 1500, -700), XPoint3(1500, 1600, 1700)},
        {"direction", Direction(0, 1, 0), 1 + 4, XPoint3(500, -5000, 500),
         XPoint3(1500, -5000, 500), XPoint3(500, 5000, 500)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Calcul calcul;
        cube.CalculEqV(calcul.Liste(), c.obs);
        cube.CalculAntiEq(calcul.Liste(), c.obs);
        ASSERT_EQ(calcul.NbMasques(), 2);
        const auto& eq = dynamic_cast<const Faclip&>(*calcul.Masque(0));
        const auto& anti = dynamic_cast<const Faclip&>(*calcul.Masque(1));
        EXPECT_EQ(eq.GetNb(), c.plans);
        EXPECT_EQ(anti.GetNb(), c.plans);
        EXPECT_EQ(eq.VoirP(c.derriere), kCA);
        EXPECT_EQ(eq.VoirP(c.aCote), kVI);
        EXPECT_EQ(eq.VoirP(c.devant), kVI);
        EXPECT_EQ(anti.VoirP(c.derriere), kVI);
        EXPECT_EQ(anti.VoirP(c.aCote), kCA);
        EXPECT_EQ(anti.VoirP(c.devant), kCA);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolConvexeTest, TrianglesAndQuadrilateralsTakePartEachByItsKind) {
    // A prism: triangular ends at y = 0 and y = 1000, three rectangular sides; the triangles
    // first, then the quadrilaterals.
    VolConvexe& v = Vide();
    const XPoint3 a(0, 0, 0), b(1000, 0, 0), c(500, 0, 800);
    const XVecteur3 y(0, 1000, 0);
    const XPoint3 avant[3] = {a, b, c};
    const XPoint3 arriere[3] = {a + y, b + y, c + y};
    v.AjouteFac3(avant);
    v.AjouteFac3(arriere);
    const XPoint3 sol[4] = {a, b, b + y, a + y};
    const XPoint3 droite[4] = {b, c, c + y, b + y};
    const XPoint3 gauche[4] = {c, a, a + y, c + y};
    v.AjouteFac4(sol);
    v.AjouteFac4(droite);
    v.AjouteFac4(gauche);
    EXPECT_EQ(v.GetTaille(), VolConvexe::EvalueTaille() + 2 * VolFac3::EvalueTaille() +
                                 3 * VolFac4::EvalueTaille());
    EXPECT_EQ(v.GetVolume().GetMax(), XPoint3(1000, 1000, 800));
    // Seen from above the middle: the two roof faces; the silhouette runs along the two eaves
    // and the four sloped edges of the end triangles (turned away from the observer).
    Calcul calcul;
    v.CalculEqV(calcul.Liste(), Oeil(500, 500, 20000));
    ASSERT_EQ(calcul.NbMasques(), 1);
    const auto& eq = dynamic_cast<const Faclip&>(*calcul.Masque(0));
    EXPECT_EQ(eq.GetNb(), 2 + 6);
    EXPECT_EQ(eq.VoirP(XPoint3(500, 500, -100)), kCA);
    EXPECT_EQ(eq.VoirP(XPoint3(100, 500, 700)), kVI); // above the roof's slope
    EXPECT_EQ(eq.VoirP(XPoint3(500, 1500, -100)), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolConvexeTest, WithoutObserverEachFacetGivesItsPlaneAlone) {
    VolConvexe& cube = Cube();
    Calcul calcul;
    cube.CalculEqV(calcul.Liste(), PVec3());
    ASSERT_EQ(calcul.NbMasques(), 1);
    EXPECT_EQ(calcul.Masque(0)->GetNb(), 6);
}

TEST_F(VolConvexeTest, AFacetWhosePlaneHoldsTheObserverGivesNothing) {
    // The observer in the plane of the top face (z = 1000), beside the cube: the top face adds
    // nothing, only the face x = 1000 faces it.
    VolConvexe& cube = Cube();
    Calcul calcul;
    cube.CalculEqV(calcul.Liste(), Oeil(5000, 500, 1000));
    ASSERT_EQ(calcul.NbMasques(), 1);
    const auto& eq = dynamic_cast<const Faclip&>(*calcul.Masque(0));
    // The face x = 1000 and the sight planes of its four edges.
    EXPECT_EQ(eq.GetNb(), 1 + 4);
    EXPECT_EQ(eq.VoirP(XPoint3(-2000, 500, 500)), kCA);
}

TEST_F(VolConvexeTest, EmptyVolumesAndFullListsSayWhy) {
    VolConvexe& v = Vide();
    EXPECT_TRUE(v.EstVide());
    EXPECT_EQ(v.Voir(XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1))), kVI);
    Calcul calcul;
    v.CalculEqV(calcul.Liste(), Oeil(0, 0, 1000));
    v.CalculAntiEq(calcul.Liste(), Oeil(0, 0, 1000));
    EXPECT_EQ(calcul.NbMasques(), 0);
    EXPECT_EQ(TallyCount(355, "VolConvexe", kSource), 1);
    EXPECT_EQ(TallyCount(357, "VolConvexe", kSource), 1);

    VolConvexe& cube = Cube();
    Calcul plein(EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(0) - 1);
    cube.CalculEqV(plein.Liste(), Oeil(0, 0, 5000));
    cube.CalculAntiEq(plein.Liste(), Oeil(0, 0, 5000));
    EXPECT_EQ(plein.NbMasques(), 0);
    EXPECT_EQ(TallyCount(356, "VolConvexe", kSource), 1);
    EXPECT_EQ(TallyCount(358, "VolConvexe", kSource), 1);

    const std::array<XPoint3, 4> carre = Carre(100);
    VolConvexe& etroit = Vide(VolConvexe::EvalueTaille() + VolFac4::EvalueTaille() - 1);
    etroit.AjouteFac4(carre.data());
    etroit.AjouteFac3(carre.data());
    EXPECT_EQ(etroit.GetNb(), 1);
    EXPECT_EQ(TallyCount(353, "VolConvexe", kSource), 1);
    etroit.AjouteFac3(carre.data());
    EXPECT_EQ(TallyCount(351, "VolConvexe", kSource), 1);
}

} // namespace
