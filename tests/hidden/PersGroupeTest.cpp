// The group of perspective objects: accepting and refusing members, the flattening copy, what
// is left visible, hiding everything, the box computed when first asked, and a mask applied
// member by member unless it sees the whole box or the interrupt key stops it; points and faces
// built in the free space (an incoherent face refused), and the split of a group into a visible
// and a hidden side.

#include "VolumeTestSupport.h"

#include "hidden/CoupFac.h"
#include "hidden/EqFixe.h"
#include "hidden/PersCer.h"
#include "hidden/PersFace.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <random>
#include <vector>

namespace {

namespace ev = platform::events;

constexpr const char* kSource = "hidden/PersGroupe";

class PersGroupeTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    PersGroupe& Groupe(uint32_t capacite, char* place = nullptr) {
        auto* g = new (place ? place : arene.Debut()) PersGroupe();
        g->Init(capacite);
        return *g;
    }
    // A segment built after the group's content and accepted.
    static SegTemoin* AjouteSeg(PersGroupe& g, double x) {
        auto* s = new (g.GetSuivant()) SegTemoin(XPoint3(x, 0, 0), XPoint3(x + 100, 0, 0));
        return g.AjouteLeSuivant() ? s : nullptr;
    }

    Arene arene{40000};
};

TEST_F(PersGroupeTest, MembersAreAcceptedUnlessEmptyOrTooLarge) {
    PersGroupe& g = Groupe(PersGroupe::EvalueTaille() + 2 * sizeof(SegTemoin) + 8);
    ASSERT_NE(AjouteSeg(g, 0), nullptr);
    EXPECT_EQ(g.GetNb(), 1);
    EXPECT_EQ(g.GetTaille(), PersGroupe::EvalueTaille() + PersElem::Aligne(sizeof(SegTemoin)));

    auto* cache = new (g.GetSuivant()) SegTemoin(XPoint3(0, 0, 0), XPoint3(1, 0, 0));
    cache->CacherTout();
    EXPECT_FALSE(g.AjouteLeSuivant());
    EXPECT_EQ(g.GetNb(), 1);
    EXPECT_EQ(TallyCount(297, "PersGroupe", kSource), 1);

    ASSERT_NE(AjouteSeg(g, 200), nullptr);
    EXPECT_EQ(AjouteSeg(g, 400), nullptr); // no room left
    EXPECT_EQ(g.GetNb(), 2);
    EXPECT_EQ(TallyCount(298, "PersGroupe", kSource), 1);
    EXPECT_EQ(g.GetSGroupe(), nullptr);
    EXPECT_EQ(TallyCount(272, "PersGroupe", kSource), 1);
    SegTemoin vide(XPoint3(0, 0, 0), XPoint3(1, 0, 0));
    vide.CacherTout();
    EXPECT_FALSE(g.Ajoute(vide)); // an empty object is ignored
    SegTemoin visible(XPoint3(0, 0, 0), XPoint3(1, 0, 0));
    EXPECT_FALSE(g.Ajoute(visible));
    EXPECT_EQ(TallyCount(274, "PersGroupe", kSource), 1);
}

TEST_F(PersGroupeTest, TheCopyFlattensChainsOfSingleGroups) {
    // A group holding one group holding one group holding three segments.
    PersGroupe& g1 = Groupe(20000);
    PersGroupe* g2 = g1.GetSGroupe();
    PersGroupe* g3 = g2->GetSGroupe();
    for (double x : {0.0, 200.0, 400.0})
        AjouteSeg(*g3, x);
    ASSERT_TRUE(g2->AjouteLeSuivant());
    ASSERT_TRUE(g1.AjouteLeSuivant());
    EXPECT_EQ(g1.GetNb(), 1);

    PersGroupe& copie = Groupe(20000, arene.Debut() + 20000);
    copie.Init(g1);
    ASSERT_EQ(copie.GetNb(), 3);
    const PersObj* m = copie.GetFirst();
    for (double x : {0.0, 200.0, 400.0}) {
        ASSERT_EQ(m->GetType(), PersObj::kTypeSeg);
        EXPECT_EQ(static_cast<const SegTemoin*>(m)->fA.x, x);
        m = PersGroupe::Suivant(m);
    }
    EXPECT_EQ(g1.GetTailleCopie(), copie.GetTaille());
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(PersGroupeTest, WhatIsLeftVisibleAndHidingEverything) {
    PersGroupe& g = Groupe(20000);
    SegTemoin* a = AjouteSeg(g, 0);
    SegTemoin* b = AjouteSeg(g, 200);
    a->CacherTout();
    g.TestVide();
    EXPECT_EQ(g.GetEtat(), kPA);
    EXPECT_FALSE(g.EstVide());
    b->CacherTout();
    g.TestVide();
    EXPECT_EQ(g.GetEtat(), kCA);
    EXPECT_TRUE(g.EstVide());

    PersGroupe& h = Groupe(20000, arene.Debut() + 20000);
    SegTemoin* c = AjouteSeg(h, 0);
    SegTemoin* d = AjouteSeg(h, 200);
    h.CacherTout();
    EXPECT_TRUE(c->EstVide());
    EXPECT_TRUE(d->EstVide());
    EXPECT_TRUE(h.EstVide());
    EXPECT_TRUE(Groupe(1000, arene.Debut() + 30000).EstVide()); // no member
}

TEST_F(PersGroupeTest, TheBoxIsComputedWhenFirstAskedThenWidened) {
    PersGroupe& g = Groupe(20000);
    AjouteSeg(g, 0);
    AjouteSeg(g, 500);
    Envelope e = g.GetVolume();
    EXPECT_EQ(e.GetMin(), XPoint3(0, 0, 0));
    EXPECT_EQ(e.GetMax(), XPoint3(600, 0, 0));
    new (g.GetSuivant()) SegTemoin(XPoint3(0, -50, 0), XPoint3(0, 50, 70));
    ASSERT_TRUE(g.AjouteLeSuivant());
    EXPECT_EQ(g.GetVolume().GetMin(), XPoint3(0, -50, 0));
    EXPECT_EQ(g.GetVolume().GetMax(), XPoint3(600, 50, 70));
}

// A group of plain segments makes its box in one go from its segments' ends; the box is the one
// the member-by-member way makes, to the bit (zeros of either sign, huge coordinates), and groups
// with an end not finite or a member of another kind go member by member.
TEST_F(PersGroupeTest, ASegmentGroupsBoxInOneGoIsTheMemberByMemberOne) {
    struct Remettre {
        ~Remettre() { PersGroupe::fVolumeSegmentsDirect = true; }
    } remettre;
    std::mt19937_64 alea(20261217);
    const double valeurs[] = {0.0, -0.0, 1e-300, -3.5, 7.25, 1e300, -1e300, 1.7e308, -1.7e308};
    const auto coordonnee = [&](int essai) {
        const uint64_t tirage = alea() % 100;
        if (essai % 7 == 3 && tirage == 0) return std::numeric_limits<double>::quiet_NaN();
        if (essai % 7 == 5 && tirage == 1) return std::numeric_limits<double>::infinity();
        if (tirage < 40) return valeurs[alea() % std::size(valeurs)];
        return std::uniform_real_distribution<double>(-1e4, 1e4)(alea);
    };
    Attribut attribut;
    attribut.Init();
    int enUnCoup = 0, parMembres = 0;
    for (int essai = 0; essai < 2000; ++essai) {
        PersGroupe& g = Groupe(20000);
        const int n = 1 + int(alea() % 12);
        const bool point = essai % 11 == 0;
        for (int i = 0; i < n; ++i) {
            if (point && i == n / 2) {
                ASSERT_TRUE(g.AjoutePnt(XPoint3(1, 2, 3), attribut));
            }
            const XPoint3 a(coordonnee(essai), coordonnee(essai), coordonnee(essai));
            const XPoint3 b(coordonnee(essai), coordonnee(essai), coordonnee(essai));
            g.AjouteSeg(a, b, attribut);
        }
        PersGroupe::fVolumeSegmentsDirect = false;
        g.CalculVolume();
        const Envelope parMembre = g.GetVolume();
        PersGroupe::fVolumeSegmentsDirect = true;
        g.CalculVolume();
        const Envelope direct = g.GetVolume();
        ASSERT_EQ(std::memcmp(&parMembre, &direct, sizeof direct), 0) << "case " << essai;
        bool finis = !point && g.GetNb() > 0;
        const PersObj* m = g.GetFirst();
        for (int i = 0; finis && i < g.GetNb(); ++i, m = PersGroupe::Suivant(m)) {
            const auto& s = static_cast<const PersSeg&>(*m);
            for (const XPoint3& p : {s.GetDebut(), s.GetFin()})
                finis = finis && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        }
        ++(finis ? enUnCoup : parMembres);
    }
    // Both ways met often.
    EXPECT_GT(enUnCoup, 1000);
    EXPECT_GT(parMembres, 200);
}

TEST_F(PersGroupeTest, AMaskIsAppliedMemberByMemberUnlessItSeesTheWholeBox) {
    ScopedKbArret arret;
    PersGroupe& g = Groupe(20000);
    SegTemoin* a = AjouteSeg(g, 0);
    SegTemoin* b = AjouteSeg(g, 1000);
    // A hiding prism over x in [50, 1050]: the end of the first segment and the start of the
    // second.
    std::array<XPlan, 4> prisme = Prisme(50, 1050, -10, 10);
    FaclipTaille<4> masque;
    masque.InitFac(4, prisme.data());
    g.PartVisible(masque);
    EXPECT_EQ(a->fCoupe.GetNbSousSegment(), 1);
    EXPECT_EQ(a->fCoupe.GetFinSousSegment(0), CoupSeg::kFin / 2);
    EXPECT_EQ(b->fCoupe.GetNbSousSegment(), 1);
    EXPECT_EQ(b->fCoupe.GetDebutSousSegment(0), CoupSeg::kFin / 2);

    // A mask that sees the whole box is not applied to the members.
    PersGroupe& h = Groupe(20000, arene.Debut() + 20000);
    SegTemoin* c = AjouteSeg(h, 0);
    FixeCompteur voit;
    voit.Init(kVI);
    h.PartVisible(voit);
    EXPECT_EQ(voit.fQuestions, 0);
    EXPECT_EQ(c->fCoupe.VisibleGlobal(), kVI);
}

// A member accepted with a long cut keeps its place when masks shorten or empty the cut: the
// members after it are still found where they were built, and the group keeps its size. (A
// wall's edge crossing two doors starts with three visible pieces; once hidden it shrank, and
// the walk read the next member eight bytes early.)
TEST_F(PersGroupeTest, AMemberKeepsItsPlaceWhenMasksShortenItsCut) {
    ScopedKbArret arret;
    PersGroupe& g = Groupe(20000);
    // Visible on [0.1, 0.2], [0.3, 0.4] and [0.5, 1] of the range.
    const int32_t f = CoupSeg::kFin / 10;
    const int32_t positions[] = {f, 2 * f, 3 * f, 4 * f, 5 * f, CoupSeg::kFin};
    CoupSegE coupe;
    coupe.InitTable(positions, 6);
    Attribut attribut;
    attribut.Init();
    const XPoint3 bout[2] = {XPoint3(0, 0, 0), XPoint3(1000, 0, 0)};
    ASSERT_TRUE(g.AjouteSeg(bout, coupe, attribut));
    PersCer cercle;
    cercle.Init(XPoint3(500, 5000, 0), XVecteur3(0, 0, 1), 100);
    ASSERT_TRUE(g.AjouteCer(cercle, coupe));
    SegTemoin* dernier = AjouteSeg(g, 2000);
    ASSERT_NE(dernier, nullptr);
    std::vector<const PersObj*> places;
    for (const PersObj* m = g.GetFirst(); places.size() < 3; m = PersGroupe::Suivant(m))
        places.push_back(m);
    ASSERT_EQ(places[2], dernier);
    const uint32_t taille = g.GetTaille();

    // The prism hides x up to 450: the segment keeps [0.5, 1] only. Then everything is hidden.
    std::array<XPlan, 4> prisme = Prisme(-10, 450, -10, 10);
    FaclipTaille<4> masque;
    masque.InitFac(4, prisme.data());
    EqFixe cache;
    cache.Init(kCA);
    const char* noms[] = {"the prism", "hiding everything"};
    EqPers* masques[] = {&masque, &cache};
    for (int32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(noms[k]);
        g.PartVisible(*masques[k]);
        const PersObj* m = g.GetFirst();
        for (size_t i = 0; i < places.size(); ++i, m = PersGroupe::Suivant(m))
            ASSERT_EQ(m, places[i]) << i;
        EXPECT_EQ(g.CalculTaille(), taille);
        const CoupSeg& reste = static_cast<const PersSeg*>(places[0])->GetCoupe();
        if (k == 0) {
            ASSERT_EQ(reste.GetNbSousSegment(), 1);
            EXPECT_EQ(reste.GetDebutSousSegment(0), 5 * f);
        } else {
            EXPECT_EQ(reste.VisibleGlobal(), kCA);
        }
    }
    EXPECT_TRUE(dernier->EstVide());
}

TEST_F(PersGroupeTest, TheInterruptKeyLeavesTheRemainingMembersUncut) {
    ScopedKbArret arret;
    ev::FakeClock horloge;
    horloge.ticks = 1000;
    ev::InstallClock(&horloge);
    ev::ReleaseAllKeys();
    PersGroupe& g = Groupe(20000);
    SegTemoin* a = AjouteSeg(g, 0);
    SegTemoin* b = AjouteSeg(g, 200);
    KbArretStart(0);
    ev::SetKeyDown(ev::kKeyEscape, true);
    horloge.Advance(60);
    EqFixe cache;
    cache.Init(kCA);
    g.PartVisible(cache);
    EXPECT_EQ(a->fCoupe.VisibleGlobal(), kVI);
    EXPECT_EQ(b->fCoupe.VisibleGlobal(), kVI);
    KbArretEnd();
    ev::ReleaseAllKeys();
    ev::InstallClock(nullptr);
}

TEST_F(PersGroupeTest, PointsAndFacesAreBuiltInTheFreeSpaceOrRefused) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    PersGroupe& g = Groupe(20000);
    Attribut a;
    a.Init();
    a.SetLayer(3);
    ASSERT_TRUE(g.AjoutePnt(XPoint3(1, 2, 3), a));
    const auto* p = static_cast<const PersPnt*>(g.GetFirst());
    EXPECT_EQ(p->GetType(), PersObj::kTypePnt);
    EXPECT_EQ(p->GetPoint(), XPoint3(1, 2, 3));
    EXPECT_EQ(p->GetAttribut().GetLayer(), 3u);
    EXPECT_EQ(p->GetVisibilite(), kVI);

    // A face whose first two corners coincide is refused.
    PersFace* f = g.GetSFace();
    ASSERT_NE(f, nullptr);
    const XPoint3 plat[4] = {XPoint3(0, 0, 0), XPoint3(0, 0, 0), XPoint3(10, 10, 0),
                             XPoint3(0, 10, 0)};
    f->InitRectangle(plat);
    EXPECT_FALSE(g.AjouteSuivantFace(*f));
    EXPECT_EQ(TallyCount(938, "PersGroupe", kSource), 1);
    EXPECT_EQ(TallyCount(933, "PersSur", "hidden/PersSur"), 1);
    // A good one is accepted, its box counted into the group's.
    const XPoint3 carre[4] = {XPoint3(0, 0, 0), XPoint3(100, 0, 0), XPoint3(100, 100, 0),
                              XPoint3(0, 100, 0)};
    f = g.GetSFace();
    f->InitRectangle(carre);
    ASSERT_TRUE(g.AjouteSuivantFace(*f));
    EXPECT_EQ(g.GetNb(), 2);
    EXPECT_EQ(g.GetVolume().GetMax(), XPoint3(100, 100, 3));

    // Without room: no face opened, no point or face copy added.
    PersGroupe& petit = Groupe(PersGroupe::EvalueTaille() + 16, arene.Debut() + 30000);
    EXPECT_EQ(petit.GetSFace(), nullptr);
    EXPECT_FALSE(petit.AjoutePnt(XPoint3(), a));
    CoupFac coupe;
    coupe.Init(kVI);
    EXPECT_FALSE(petit.AjouteFace(*f, coupe));
    EXPECT_EQ(petit.GetNb(), 0);
    EXPECT_EQ(TallyCount(787, "PersGroupe", kSource), 1);
    EXPECT_EQ(TallyCount(287, "PersGroupe", kSource), 1);
    EXPECT_EQ(TallyCount(294, "PersGroupe", kSource), 1);
}

TEST_F(PersGroupeTest, ASplitPutsTheMembersPartsInOneSubGroupOfEachSide) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    PersGroupe& g = Groupe(10000);
    for (double x : {0.0, 200.0, 1000.0})
        AjouteSeg(g, x);
    // A prism hiding x in [-50, 400]: the first two segments (each goes whole to the side of its
    // middle).
    std::array<XPlan, 4> planes = Prisme(-50, 400, -10, 10);
    FaclipTaille<4> masque;
    masque.InitFac(4, planes.data());
    PersGroupe& visible = Groupe(10000, arene.Debut() + 10000);
    PersGroupe& cache = Groupe(10000, arene.Debut() + 20000);
    g.PartieVisibleCache(visible, cache, masque);
    ASSERT_EQ(visible.GetNb(), 1);
    ASSERT_EQ(cache.GetNb(), 1);
    const auto& sv = static_cast<const PersGroupe&>(*visible.GetFirst());
    const auto& sc = static_cast<const PersGroupe&>(*cache.GetFirst());
    ASSERT_EQ(sv.GetNb(), 1);
    EXPECT_EQ(static_cast<const SegTemoin*>(sv.GetFirst())->fA.x, 1000);
    ASSERT_EQ(sc.GetNb(), 2);
    EXPECT_EQ(static_cast<const SegTemoin*>(sc.GetFirst())->fA.x, 0);

    // A mask that sees the whole box: a copy of the group on the visible side, nothing hidden.
    std::array<XPlan, 4> loin = Prisme(5000, 6000, -10, 10);
    masque.InitFac(4, loin.data());
    visible.Init();
    cache.Init();
    g.PartieVisibleCache(visible, cache, masque);
    ASSERT_EQ(visible.GetNb(), 1);
    EXPECT_EQ(static_cast<const PersGroupe*>(visible.GetFirst())->GetNb(), 3);
    EXPECT_EQ(cache.GetNb(), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

} // namespace
