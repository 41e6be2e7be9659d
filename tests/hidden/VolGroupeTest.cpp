// The group of volumes: room for sub-groups and facets to the byte, refusals that keep the
// group as it was, masks of one member without a sub-list and of several inside one sub-list
// opened by the envelope's equation, the envelope as the quick answer to planes and section
// slabs, and a group of facets hiding a segment across both of them.

#include "VolumeTestSupport.h"

#include "hidden/VolFac3.h"
#include "hidden/VolFac4.h"
#include "hidden/VolGroupe.h"

#include <gtest/gtest.h>

#include <new>

namespace {

constexpr const char* kSource = "hidden/VolGroupe";

class VolGroupeTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    // An empty group at the start of the arena with that capacity.
    VolGroupe& Groupe(uint32_t capacite) {
        auto* g = new (arene.Debut()) VolGroupe();
        g->Init(capacite);
        return *g;
    }

    Arene arene{20000};
};

TEST_F(VolGroupeTest, RoomForASubGroupOrAFacetIsCountedToTheByte) {
    const uint32_t entete = VolGroupe::EvalueTaille();
    EXPECT_NE(Groupe(2 * entete).GetSGroupe(), nullptr);
    EXPECT_EQ(Groupe(2 * entete - 1).GetSGroupe(), nullptr);
    EXPECT_EQ(TallyCount(328, "VolGroupe", kSource), 1);

    const XPoint3 coins[4] = {XPoint3(0, 0, 0), XPoint3(100, 0, 0), XPoint3(100, 100, 0),
                              XPoint3(0, 100, 0)};
    VolGroupe& juste = Groupe(entete + VolFac3::EvalueTaille());
    juste.AjouteFac3(coins);
    EXPECT_EQ(juste.GetNb(), 1);
    EXPECT_EQ(juste.GetTaille(), entete + VolFac3::EvalueTaille());

    VolGroupe& court = Groupe(entete + VolFac3::EvalueTaille() - 1);
    court.AjouteFac3(coins);
    court.AjouteFac4(coins);
    EXPECT_EQ(court.GetNb(), 0);
    EXPECT_EQ(court.GetTaille(), entete);
    EXPECT_TRUE(court.EstVide());
    EXPECT_EQ(TallyCount(330, "VolGroupe", kSource), 1);
    EXPECT_EQ(TallyCount(332, "VolGroupe", kSource), 1);

    // A volume built after the content that is larger than the free space is not accepted.
    VolGroupe& g = Groupe(entete + 8);
    new (g.GetSuivant()) VolTemoin(XPoint3(0, 0, 0), XPoint3(1, 1, 1), kVI);
    EXPECT_FALSE(g.AjouteLeSuivant());
    EXPECT_EQ(g.GetNb(), 0);
    EXPECT_EQ(TallyCount(329, "VolGroupe", kSource), 1);
}

TEST_F(VolGroupeTest, MembersAreWalkedBySizeAndWidenTheEnvelope) {
    VolGroupe& g = Groupe(20000);
    const XPoint3 tri[3] = {XPoint3(0, 0, 0), XPoint3(100, 0, 0), XPoint3(0, 100, 0)};
    const XPoint3 quad[4] = {XPoint3(500, 0, 0), XPoint3(600, 0, 0), XPoint3(600, 100, 50),
                             XPoint3(500, 100, 50)};
    g.AjouteFac3(tri);
    g.AjouteFac4(quad);
    VolGroupe* sous = g.GetSGroupe();
    ASSERT_NE(sous, nullptr);
    sous->AjouteFac3(tri);
    ASSERT_TRUE(g.AjouteLeSuivant());
    EXPECT_EQ(g.GetNb(), 3);
    const uint32_t attendu =
        2 * VolGroupe::EvalueTaille() + 2 * VolFac3::EvalueTaille() + VolFac4::EvalueTaille();
    EXPECT_EQ(g.GetTaille(), attendu);
    EXPECT_EQ(g.CalculTaille(), attendu);
    EXPECT_EQ(g.GetVolume().GetMin(), XPoint3(0, 0, 0));
    EXPECT_EQ(g.GetVolume().GetMax(), XPoint3(600, 100, 50));
    const VolPers* m = g.GetFirst();
    EXPECT_NE(dynamic_cast<const VolFac3*>(m), nullptr);
    m = m->GetSuivantVol();
    EXPECT_NE(dynamic_cast<const VolFac4*>(m), nullptr);
    m = m->GetSuivantVol();
    EXPECT_NE(dynamic_cast<const VolGroupe*>(m), nullptr);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolGroupeTest, OneMemberGivesItsOwnMasksSeveralGiveOneSubListOpenedByTheEnvelope) {
    const std::array<XPoint3, 4> carre = Carre(1000);
    for (int32_t n : {0, 1, 2}) {
        SCOPED_TRACE(n);
        VolGroupe& g = Groupe(20000);
        for (int32_t i = 0; i < n; ++i) {
            const XPoint3 coins[4] = {
                carre[0] + XVecteur3(1000.0 * i, 0, 0), carre[1] + XVecteur3(1000.0 * i, 0, 0),
                carre[2] + XVecteur3(1000.0 * i, 0, 0), carre[3] + XVecteur3(1000.0 * i, 0, 0)};
            g.AjouteFac4(coins);
        }
        EXPECT_EQ(g.EstVide(), n == 0);
        Calcul masque;
        masque.pers.SetObs(Oeil(500, 500, 10000));
        g.CalculMasque(masque.pers);
        Calcul eq;
        g.CalculEqV(eq.Liste(), Oeil(500, 500, 10000));
        Calcul anti;
        g.CalculAntiEq(anti.Liste(), Oeil(500, 500, 10000));
        if (n == 0) {
            EXPECT_EQ(masque.NbMasques() + eq.NbMasques() + anti.NbMasques(), 0);
            continue;
        }
        for (Calcul* c : {&masque, &eq, &anti})
            ASSERT_EQ(c->NbMasques(), 1);
        if (n == 1) {
            EXPECT_NE(dynamic_cast<Faclip*>(masque.Masque(0)), nullptr);
            EXPECT_NE(dynamic_cast<Faclip*>(eq.Masque(0)), nullptr);
            EXPECT_NE(dynamic_cast<Faclip*>(anti.Masque(0)), nullptr);
            continue;
        }
        // The envelope's entry first, then one mask per member.
        for (Calcul* c : {&masque, &eq, &anti}) {
            auto* sous = dynamic_cast<EqListe*>(c->Masque(0));
            ASSERT_NE(sous, nullptr);
            EXPECT_EQ(sous->GetNb(), 3);
            EXPECT_NE(dynamic_cast<Faclip*>(sous->GetMembre(0)), nullptr);
        }
        EXPECT_EQ(dynamic_cast<EqListe*>(masque.Masque(0))->GetDecisif(), kCA);
        EXPECT_EQ(dynamic_cast<EqListe*>(eq.Masque(0))->GetDecisif(), kCA);
        EXPECT_EQ(dynamic_cast<EqListe*>(anti.Masque(0))->GetDecisif(), kVI);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolGroupeTest, AGroupOfFacetsHidesWhatLiesBehindAnyOfThem) {
    // Two squares side by side, [0, 2000] x [0, 1000] at z = 0, seen from (500, 500, 10000):
    // the shadow on z = -1000 spans x = -50 .. 2150, so the segment x = -1000 .. 3000 at
    // y = 500 is hidden over t = 950 / 4000 .. 3150 / 4000, through the envelope's first entry
    // and the members.
    VolGroupe& g = Groupe(20000);
    for (double x0 : {0.0, 1000.0}) {
        const XPoint3 coins[4] = {XPoint3(x0, 0, 0), XPoint3(x0 + 1000, 0, 0),
                                  XPoint3(x0 + 1000, 1000, 0), XPoint3(x0, 1000, 0)};
        g.AjouteFac4(coins);
    }
    for (bool parEquation : {false, true}) {
        SCOPED_TRACE(parEquation ? "sight equation" : "computation mask");
        Calcul calcul;
        calcul.pers.SetObs(Oeil(500, 500, 10000));
        if (parEquation)
            g.CalculEqV(calcul.Liste(), calcul.pers.GetObs());
        else
            g.CalculMasque(calcul.pers);
        CoupSegE coupe;
        Couper(calcul.Liste(), XPoint3(-1000, 500, -1000), XPoint3(3000, 500, -1000), coupe);
        // The sight equation's facet planes are moved back by the plane thickness.
        EXPECT_TRUE(CacheSur(coupe, 950.0 / 4000, 3150.0 / 4000, 1e-4));
        // Behind the first square (its shadow of x = 300 lies at 380) and the second (1600 at
        // 1710); beyond the shadow; in front of the squares.
        EXPECT_EQ(calcul.Liste().ExactVoirP(XPoint3(380, 500, -1000)), kCA);
        EXPECT_EQ(calcul.Liste().ExactVoirP(XPoint3(1710, 500, -1000)), kCA);
        EXPECT_EQ(calcul.Liste().ExactVoirP(XPoint3(2500, 500, -1000)), kVI);
        EXPECT_EQ(calcul.Liste().ExactVoirP(XPoint3(380, 500, 1000)), kVI);
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(VolGroupeTest, ThePlaneSideIsTheEnvelopesWhenThePlaneMissesIt) {
    VolGroupe& g = Groupe(20000);
    auto Ajoute = [&](double x0, int32_t code) {
        new (g.GetSuivant()) VolTemoin(XPoint3(x0, 0, 0), XPoint3(x0 + 100, 100, 100), code);
        ASSERT_TRUE(g.AjouteLeSuivant());
    };
    Ajoute(0, kVI);
    Ajoute(500, kCA);
    auto* a = static_cast<VolTemoin*>(g.GetFirst());
    auto* b = static_cast<VolTemoin*>(a->GetSuivantVol());
    // Wholly on one side: the members are not asked.
    EXPECT_EQ(g.Voir(XPlan(XPoint3(-10, 0, 0), XVecteur3(1, 0, 0))), kVI);
    EXPECT_EQ(g.Voir(XPlan(XPoint3(1000, 0, 0), XVecteur3(1, 0, 0))), kCA);
    EXPECT_EQ(a->fQuestions + b->fQuestions, 0);
    // Across the envelope: one member '__VI' and one '__CA' make '__PA'.
    EXPECT_EQ(g.Voir(XPlan(XPoint3(300, 0, 0), XVecteur3(1, 0, 0))), kPA);
    EXPECT_EQ(a->fQuestions, 1);
    EXPECT_EQ(b->fQuestions, 1);
    b->fCode = kVI;
    EXPECT_EQ(g.Voir(XPlan(XPoint3(300, 0, 0), XVecteur3(1, 0, 0))), kVI);
    b->fCode = kPA;
    a->fCode = kCA;
    EXPECT_EQ(g.Voir(XPlan(XPoint3(300, 0, 0), XVecteur3(1, 0, 0))), kPA);

    // A section slab the envelope lies wholly outside: the members are not asked either.
    PrmPers pers;
    PrmCoupe& coupe = *pers.GetCoupe();
    const XPlan plan(XPoint3(0, 0, 5000), XVecteur3(0, 0, 1));
    coupe.SetPlan(&plan, 1, 0);
    coupe.SetMode(2);
    g.CalculMasqueInterCoupe(pers, 1); // above z = 5000
    EXPECT_EQ(a->fTranches + b->fTranches, 0);
    g.CalculMasqueInterCoupe(pers, 0); // below it
    EXPECT_EQ(a->fTranches, 1);
    EXPECT_EQ(b->fTranches, 1);
}

TEST_F(VolGroupeTest, WithoutRoomForTheSubListTheGroupGivesNoMask) {
    VolGroupe& g = Groupe(20000);
    const std::array<XPoint3, 4> carre = Carre(100);
    g.AjouteFac4(carre.data());
    g.AjouteFac4(carre.data());
    Calcul calcul(EqListe::EvalueTaille() + EqFixe::EvalueTaille() + 8);
    calcul.pers.SetObs(Oeil(0, 0, 1000));
    g.CalculMasque(calcul.pers);
    g.CalculEqV(calcul.Liste(), calcul.pers.GetObs());
    g.CalculAntiEq(calcul.Liste(), calcul.pers.GetObs());
    EXPECT_EQ(calcul.NbMasques(), 0);
    EXPECT_EQ(TallyCount(336, "VolGroupe", kSource), 1);
    EXPECT_EQ(TallyCount(334, "VolGroupe", kSource), 1);
    EXPECT_EQ(TallyCount(335, "VolGroupe", kSource), 1);
}

} // namespace
