// The hiding volume of a block and the hole volumes of its openings: the reference points of the
// faces, the point tests, degenerate blocks, holes added behind the block and the wide
// anti-masks, against values worked out by hand.
//
// The cube: bottom (0, 0, 0), (1000, 0, 0), (1000, 1000, 0), (0, 1000, 0), the top 1000 above.
// The wall: bottom (0, 0, 0), (10000, 0, 0), (10000, 200, 0), (0, 200, 0), the top 3000 above;
// its window from x = 4000 to 5000 and z = 1000 to 2000 through the whole wall (edges from the
// front face y = 0 to the back face y = 200). Plane tolerance 0.1.

#include "MaskTestSupport.h"

#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/GeometryTestSupport.h"
#include "hidden/EqFixe.h"
#include "hidden/Faclip.h"
#include "hidden/VolBloc.h"
#include "hidden/VolTrou.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <new>

namespace {

XPoint3 P(double x, double y, double z) {
    return XPoint3(x, y, z);
}

struct Coins {
    XPoint3 bas[4];
    XPoint3 haut[4];
};

Coins Boite(const XPoint3& a, const XPoint3& b) {
    Coins c{{P(a.x, a.y, a.z), P(b.x, a.y, a.z), P(b.x, b.y, a.z), P(a.x, b.y, a.z)},
            {P(a.x, a.y, b.z), P(b.x, a.y, b.z), P(b.x, b.y, b.z), P(a.x, b.y, b.z)}};
    return c;
}

// The edges of a hole through the wall from x0 to x1 and z0 to z1.
void Aretes(double x0, double x1, double z0, double z1, BipO* edges) {
    const XPoint3 front[4] = {P(x0, 0, z0), P(x1, 0, z0), P(x1, 0, z1), P(x0, 0, z1)};
    for (int i = 0; i < 4; ++i)
        edges[i].Init(front[i], front[i] + XVecteur3(0, 200, 0));
}

class VolBlocTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.Init(); }
    void TearDown() override { gBilanPers.Init(); }

    // A volume in the arena with all of it as capacity.
    VolBloc& Volume(const Coins& c) {
        auto* v = new (arene.Debut()) VolBloc();
        v->SetTaille(arene.Octets());
        v->Init(c.bas, c.haut);
        return *v;
    }
    // The wall with a hole from x0 to x1 and z = 1000 to 2000 added: the window from 4000 to
    // 5000 by default.
    VolBloc& MurAvecFenetre(double x0 = 4000, double x1 = 5000) {
        VolBloc& mur = Volume(Boite(P(0, 0, 0), P(10000, 200, 3000)));
        XPlan plans[6];
        mur.FaceTestTableaux(plans);
        BipO edges[4];
        Aretes(x0, x1, 1000, 2000, edges);
        mur.Ajoute(plans, edges, 4);
        return mur;
    }

    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene arene{8192};
};

} // namespace

TEST_F(VolBlocTest, AnUprightBoxKeepsItsStartingReferencePointsAndTellsInsideFromOutside) {
    const Coins c = Boite(P(0, 0, 0), P(1000, 1000, 1000));
    VolBloc& v = Volume(c);
    const XPoint3 depart[6] = {c.bas[0], c.bas[0], c.bas[1], c.bas[2], c.haut[0], c.haut[0]};
    for (int f = 0; f < 6; ++f) {
        EXPECT_TRUE(Proches(v.GetRefInt(f), depart[f], 1e-9)) << "face " << f;
        EXPECT_TRUE(Proches(v.GetRefExt(f), depart[f], 1e-9)) << "face " << f;
        EXPECT_TRUE(v.IsFaceActive(f));
    }
    EXPECT_EQ(v.IsIn(P(500, 500, 500)), kCA);
    EXPECT_EQ(v.IsIn(P(500, 500, 0)), kPA);
    EXPECT_EQ(v.IsIn(P(500, 500, 2000)), kVI);
    EXPECT_EQ(v.IsIn(P(1500, 500, 500)), kVI);
    // The corners against a plane: across it, wholly behind it, in front of it or on it.
    EXPECT_EQ(v.Voir(XPlan(P(500, 0, 0), XVecteur3(1, 0, 0))), kPA);
    EXPECT_EQ(v.Voir(XPlan(P(2000, 0, 0), XVecteur3(1, 0, 0))), kCA);
    EXPECT_EQ(v.Voir(XPlan(P(0, 0, 0), XVecteur3(1, 0, 0))), kVI) << "four on it, four in front";
    EXPECT_FALSE(v.EstVide());
    EXPECT_EQ(v.GetTaille(), VolBloc::EvalueTaille());
    EXPECT_EQ(v.GetTailleMasque(),
              EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(11));
    // Without holes a point in the material is recorded (418).
    EXPECT_EQ(v.IsInStone(P(500, 500, 500)), kCA);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
}

TEST_F(VolBlocTest, AFaceOutOfItsPlaneMovesItsOuterReferenceBeyondTheCornerOutside) {
    // Top corner 1 moved 50 out of face 1 (the plane y = 0 of bas[0], bas[1], haut[0], outward
    // -y): the outer plane, first moved 0.01 out from bas[0], meets (1000, -50, 1000) and is
    // shifted 0.1 further out; the inner one meets nothing.
    Coins c = Boite(P(0, 0, 0), P(1000, 1000, 1000));
    c.haut[1] = P(1000, -50, 1000);
    VolBloc& v = Volume(c);
    EXPECT_TRUE(Proches(v.GetRefExt(1), P(1000, -50.1, 1000), 1e-9));
    EXPECT_TRUE(Proches(v.GetRefInt(1), c.bas[0], 1e-9));
    const Envelope boite = v.GetVolume();
    EXPECT_NEAR(boite.GetMin().y, -50.1, 1e-9);
    // A point exactly at the origin never thickens a face; another one does.
    const Coins d = Boite(P(100, 100, 100), P(1100, 1100, 1100));
    VolBloc& w = Volume(d);
    const XPoint3 origine;
    w.Epaissir(0, &origine, 1);
    EXPECT_TRUE(Proches(w.GetRefExt(0), d.bas[0], 1e-9));
    const XPoint3 dessous = P(1, 1, 0);
    w.Epaissir(0, &dessous, 1);
    EXPECT_TRUE(Proches(w.GetRefExt(0), P(1, 1, -0.1), 1e-9));
    w.UnSetFace(0);
    EXPECT_FALSE(w.IsFaceActive(0));
}

TEST_F(VolBlocTest, AVolumeMadeAgainFromTheSameCornersHasTheReferencesOfAFreshOne) {
    // The thickening is kept from one volume to the next when the corners are the same: it must
    // follow the corners and the plane tolerance, whatever came between.
    Coins penche = Boite(P(0, 0, 0), P(1000, 1000, 1000));
    penche.haut[1] = P(1000, -50, 1000);
    const Coins droite = Boite(P(100, 100, 100), P(1100, 1100, 1100));
    struct Cas {
        const Coins* coins;
        double ecart;
        XPoint3 refExt1; // worked out by hand: the leaning corner, then the tolerance beyond
    };
    const Cas cas[] = {
        {&penche, 0.1, P(1000, -50.1, 1000)}, {&penche, 0.1, P(1000, -50.1, 1000)},
        {&droite, 0.1, P(100, 100, 100)},     {&penche, 0.1, P(1000, -50.1, 1000)},
        {&penche, 0.5, P(1000, -50.5, 1000)}, {&penche, 0.1, P(1000, -50.1, 1000)},
        {&droite, 0.5, P(100, 100, 100)},
    };
    Arene autre{8192};
    for (size_t i = 0; i < std::size(cas); ++i) {
        XPlan::fEcart = cas[i].ecart;
        VolBloc& v = Volume(*cas[i].coins);
        EXPECT_TRUE(Proches(v.GetRefExt(1), cas[i].refExt1, 1e-9)) << "case " << i;
        EXPECT_TRUE(Proches(v.GetRefInt(1), cas[i].coins->bas[0], 1e-9)) << "case " << i;
        // The same corners made in another place: the same references to the bit.
        auto* w = new (autre.Debut()) VolBloc();
        w->SetTaille(autre.Octets());
        w->Init(cas[i].coins->bas, cas[i].coins->haut);
        for (int f = 0; f < 6; ++f) {
            EXPECT_EQ(std::memcmp(&w->GetRefExt(f), &v.GetRefExt(f), sizeof(XPoint3)), 0);
            EXPECT_EQ(std::memcmp(&w->GetRefInt(f), &v.GetRefInt(f), sizeof(XPoint3)), 0);
        }
        // A face switched off on a volume is on again once the volume is made afresh.
        for (int f = 0; f < 6; ++f)
            EXPECT_TRUE(v.IsFaceActive(f)) << "case " << i << " face " << f;
        v.UnSetFace(2);
    }
}

TEST_F(VolBlocTest, ADegenerateBlockTakesNoHole) {
    Coins c = Boite(P(0, 0, 0), P(1000, 1000, 1000));
    c.haut[2] = c.bas[2];
    VolBloc& v = Volume(c);
    EXPECT_TRUE(v.EstVide());
    XPlan plans[6];
    v.FaceTestTableaux(plans);
    BipO edges[4];
    Aretes(100, 200, 100, 200, edges);
    v.Ajoute(plans, edges, 4);
    EXPECT_EQ(v.GetNb(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 1); // 381
    Arene masques(4096);
    EqListe& liste = masques.Liste(kVI);
    v.CalculAntiEqLarge(liste);
    EXPECT_EQ(liste.GetNb(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 2); // 396
    // Two equal neighbouring bottom corners are degenerate too.
    Coins d = Boite(P(0, 0, 0), P(1000, 1000, 1000));
    d.bas[1] = d.bas[0];
    EXPECT_TRUE(Volume(d).EstVide());
    // A flat block whose eight corners all lie on the plane answers '__VI'.
    const Coins plat = Boite(P(0, 0, 0), P(1000, 1000, 0));
    EXPECT_EQ(Volume(plat).Voir(XPlan(P(0, 0, 0), XVecteur3(0, 0, 1))), kVI);
}

TEST_F(VolBlocTest, AHoleFollowsTheBlockAndOpensItsMaterial) {
    VolBloc& mur = MurAvecFenetre();
    ASSERT_EQ(mur.GetNb(), 1);
    EXPECT_EQ(mur.GetTaille(), VolBloc::EvalueTaille() + VolTrou::EvalueTaille(4));
    EXPECT_EQ(mur.GetTailleMasque(),
              EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(11) +
                  3 * (EqListe::EvalueTaille() + EqFixe::EvalueTaille() + Faclip::EvalueTaille(4)));
    const VolTrou* trou = mur.GetTrou(0);
    ASSERT_NE(trou, nullptr);
    EXPECT_EQ(mur.GetTrou(1), nullptr);
    // The sill, both jambs and the head lie inside the wall.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(trou->GetArete(i).EstTableau()) << "edge " << i;
    EXPECT_FALSE(trou->EstVide());

    EXPECT_EQ(trou->IsIn(P(4500, 100, 1500)), kCA);
    EXPECT_EQ(trou->IsIn(P(2000, 100, 1500)), kVI);
    EXPECT_EQ(trou->IsIn(P(4000, 100, 1500)), kPA) << "on a jamb";
    EXPECT_EQ(trou->Voir(XPlan(P(4500, 0, 0), XVecteur3(1, 0, 0))), kPA);
    EXPECT_EQ(trou->Voir(XPlan(P(4000, 0, 0), XVecteur3(1, 0, 0))), kVI) << "a jamb on the plane";

    // In the window's opening: out of the material, with nothing recorded.
    EXPECT_EQ(mur.IsInStone(P(4500, 100, 1500)), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // In the material beside it: recorded (420).
    EXPECT_EQ(mur.IsInStone(P(2000, 100, 1500)), kCA);
    EXPECT_EQ(gBilanPers.GetTotal(), 1);
    // Outside the wall.
    EXPECT_EQ(mur.IsInStone(P(2000, -100, 1500)), kVI);
}

TEST_F(VolBlocTest, AHoleBesideTheWallHasNoRevealAndHidesEverything) {
    VolBloc& mur = MurAvecFenetre(20000, 21000);
    const VolTrou* trou = mur.GetTrou(0);
    ASSERT_NE(trou, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(trou->GetArete(i).EstTableau()) << "edge " << i;
    EXPECT_TRUE(trou->EstVide());
    EXPECT_EQ(trou->IsIn(P(-5000, 0, 0)), kCA) << "no reveal plane: every point";
}

TEST_F(VolBlocTest, HoleSizesCountTheEdgesBeyondFour) {
    EXPECT_EQ(VolTrou::EvalueTaille(3), VolTrou::EvalueTaille());
    EXPECT_EQ(VolTrou::EvalueTaille(4), VolTrou::EvalueTaille());
    EXPECT_EQ(VolTrou::EvalueTaille(6),
              PersElem::Aligne(uint32_t(sizeof(VolTrou) + 2 * sizeof(BipO))));
}

// The wide anti-masks in a clip list (decisive '__VI', constant '__PA'): what lies in the wall's
// material, or on its surfaces, is visible; what lies outside the wall or inside the window's
// hole, hidden.
TEST_F(VolBlocTest, TheWideAntiMasksShowTheMaterialAndHideTheOutsideAndTheHoles) {
    VolBloc& mur = MurAvecFenetre();
    Arene masques(8192);
    EqListe& liste = masques.Liste(kVI);
    ASSERT_TRUE(liste.AjouteFixe(kPA));
    mur.CalculAntiEqLarge(liste);
    ASSERT_EQ(liste.GetNb(), 2);
    struct Cas {
        const char* nom;
        XPoint3 p;
        int32_t code;
    };
    const Cas cas[] = {
        {"in the material", P(2000, 100, 1500), kVI},
        {"on the front surface", P(2000, 0, 1500), kVI},
        {"0.05 in front of it", P(2000, -0.05, 1500), kVI},
        {"in front of the wall", P(2000, -500, 1500), kCA},
        {"beyond its end", P(10500, 100, 1500), kCA},
        {"in the window's hole", P(4500, 100, 1500), kCA},
        {"a corner of the window's outline", P(4000, 0, 1000), kVI},
        {"on a jamb, inside the wall", P(4000, 100, 1500), kVI},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(liste.ExactVoirP(c.p), c.code) << c.nom;
}

// A section plane across a block cuts a face; one through a corner edge of the block, or touching
// it at a corner only, cuts none, and that is no anomaly (a section through a wall's corner).
TEST_F(VolBlocTest, ASectionThroughAnEdgeOrACornerCutsNoFace) {
    const VolBloc& mur = Volume(Boite(P(0, 0, 0), P(10000, 200, 3000)));
    struct Cas {
        const char* nom;
        XPlan plan;
        bool face;
    };
    const Cas cas[] = {
        {"across the wall", XPlan(P(5000, 0, 0), XVecteur3(1000, 0, 0)), true},
        {"in the plane of the back face", XPlan(P(0, 200, 0), XVecteur3(0, 1000, 0)), true},
        {"through the upright edge at x = 10000, y = 200",
         XPlan(P(10000, 200, 0), XVecteur3(1000, 1000, 0)), false},
        {"through the top edge at y = 200", XPlan(P(0, 200, 3000), XVecteur3(0, 1000, 1000)),
         false},
        {"touching the corner (10000, 200, 3000)",
         XPlan(P(10000, 200, 3000), XVecteur3(1000, 1000, 1000)), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gBilanPers.Init();
        XPoint3 coins[4];
        EXPECT_EQ(mur.GetFace(coins, 6, &c.plan, 1), c.face);
        EXPECT_EQ(gBilanPers.GetTotal(), 0);
    }
}
