// The element root's answers to the perspective protocol: which elements take part, its
// creation of objects and masks (alone, cut by the masks it adds, cut by its own masks), the
// masks of its box, visibility and picking, the family intersections, its render attribute, and
// what the root answers before the perspective construction is launched.

#include "PerspectiveTestSupport.h"

#include "hidden/Attribut.h"
#include "hidden/Viseur.h"
#include "perspective/ServicesPers.h"

#include <functional>

namespace perspective_tests {
namespace {

using RacineTest = PersTest;

TEST_F(RacineTest, TakingPartAsARootOrAsAChild) {
    KindPers* pere = Add();
    const uint32_t pereId = pere->GetID();
    const uint32_t id = Add()->GetID();
    MasqueAuDela clip(50);
    struct Cas {
        const char* nom;
        std::function<void(KindPers&)> prepare;
        EqPers* clip;
        uint8_t all;
        bool racine, enfant;
    };
    const Cas cas[] = {
        {"taking part", [](KindPers&) {}, nullptr, 1, true, true},
        {"empty", [](KindPers& e) { e.SetEncombrement(XPoint3(), XPoint3()); }, nullptr, 1, false,
         false},
        {"dead", [](KindPers& e) { e.FlagON(ElemBase::kMort); }, nullptr, 1, false, false},
        {"layer hidden", [](KindPers& e) { e.FlagOFF(ElemBase::kAffCalque); }, nullptr, 1, false,
         false},
        {"with a father", [&](KindPers& e) { e.SetIDPere(pereId); }, nullptr, 1, false, true},
        {"with a mother", [&](KindPers& e) { e.SetIDMere(pereId); }, nullptr, 1, false, true},
        {"unselected, all", [](KindPers& e) { e.FlagOFF(ElemBase::kSelection); }, nullptr, 1, true,
         true},
        {"unselected, selection only", [](KindPers& e) { e.FlagOFF(ElemBase::kSelection); },
         nullptr, 0, false, false},
        {"no box", [](KindPers& e) { e.sansBoite = true; }, nullptr, 1, false, false},
        {"wholly clipped", [](KindPers& e) { e.Boite(0, 80); }, &clip, 1, false, false},
        {"inside the clip", [](KindPers& e) { e.Boite(0, 40); }, &clip, 1, true, true},
    };
    for (const Cas& c : cas) {
        KindPers& e = *E(id);
        e.Boite(0, 100);
        e.FlagON(ElemBase::kTrace | ElemBase::kSelection);
        e.FlagOFF(ElemBase::kMort);
        e.SetIDPere(0);
        e.SetIDMere(0);
        e.sansBoite = false;
        c.prepare(e);
        EXPECT_EQ(e.IsGoodForPers(c.clip, c.all), c.racine) << c.nom;
        EXPECT_EQ(e.IsChildForPers(c.clip, c.all), c.enfant) << c.nom;
    }
    // The accessory form: a father or a mother excludes, no selection and no clip.
    KindPers& e = *E(id);
    e.SetIDPere(0);
    e.SetIDMere(pereId);
    e.FlagOFF(ElemBase::kSelection);
    EXPECT_FALSE(e.IsGoodForPers());
    e.SetIDMere(0);
    EXPECT_TRUE(e.IsGoodForPers());
}

TEST_F(RacineTest, CreeObjCreatesTheFilteredKindsInOrderInOneSubGroup) {
    KindPers* e = Add();
    prm.SetFiltre(1, 1, 0, 1);
    e->CreeObj(prm);
    EXPECT_EQ(Journal(), "S1 F1 P1");
    ASSERT_EQ(prm.GetObjet()->GetNb(), 1);
    EXPECT_EQ(static_cast<PersGroupe*>(prm.GetObjet()->GetFirst())->GetNb(), 1);

    gJournal.clear();
    PrmPers vide;
    e->CreeObj(vide);
    EXPECT_EQ(Journal(), "") << "no sub-block, nothing created";
    EXPECT_EQ(Anomalies(145, "ElemBase P"), 1);
}

TEST_F(RacineTest, TheMasksOfABox) {
    KindPers* e = Add();
    EqListe& masques = *prm.GetMasque();
    int32_t n = masques.GetNb();
    e->CreeMasqueGlobalSimple(prm);
    ASSERT_EQ(masques.GetNb(), n + 1);
    EXPECT_EQ(masques.GetMembre(n)->ExactVoirP(XPoint3(5, 5, 5)), kPA) << "hides nothing";

    // An element without a box: a constant '__PA' entry.
    e->sansBoite = true;
    e->CreeMasqueGlobal(prm);
    ASSERT_EQ(masques.GetNb(), n + 2);
    EXPECT_EQ(masques.GetMembre(n + 1)->ExactVoirP(XPoint3(5, 5, 5)), kPA);

    // With a box: its hiding volume seen from the observer.
    e->sansBoite = false;
    prm.SetObs(Oeil(50, 5, -1000));
    e->CreeMasqueGlobal(prm);
    ASSERT_EQ(masques.GetNb(), n + 3);
    EXPECT_EQ(masques.GetMembre(n + 2)->ExactVoirP(XPoint3(50, 5, 500)), kCA);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    PrmPers vide;
    e->CreeMasqueGlobalSimple(vide);
    EXPECT_EQ(Anomalies(882, "ElemBase P"), 1);
    e->sansBoite = true;
    e->CreeMasqueGlobal(vide);
    EXPECT_EQ(Anomalies(146, "ElemBase P"), 1);
}

TEST_F(RacineTest, CreeMasqueBuildsTheVolumesMasksThroughTheScratchGroup) {
    // A kind that leaves CreeVolume to the facet when given the scratch group.
    class KindVolume : public KindPers {
    public:
        void CreeVolume(PrmPers& prm) const override {
            XPoint3 coins[4] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0),
                                XPoint3(0, 10, 0)};
            prm.GetVolume()->AjouteFac4(coins);
        }
    } k;
    k.SetBase(&base);
    prm.SetObs(Oeil(5, 5, 1000));
    EqListe& masques = *prm.GetMasque();
    const int32_t n = masques.GetNb();
    k.ElemBase::CreeMasque(prm);
    EXPECT_EQ(masques.GetNb(), n + 1) << "the facet's mask";
    EXPECT_EQ(masques.ExactVoirP(XPoint3(5, 5, -10)), kCA) << "below the facet, seen from above";
    EXPECT_EQ(VolPers::fAuxil->GetNb(), 0) << "the scratch group is empty again";
    EXPECT_EQ(prm.GetVolume()->GetNb(), 0) << "nothing in the run's volumes";
}

TEST_F(RacineTest, ObjectsCutByTheMasksTheElementAdds) {
    KindPers* e = Add();
    // No mask added: the objects as CreeObj makes them.
    e->ElemBase::CreeObjMasque(prm);
    EXPECT_EQ(Journal(), "M1 S1 C1 P1");
    EXPECT_EQ(prm.GetObjet()->GetNb(), 1);
    // A mask that hides nothing: the objects, cut, reach the block.
    e->masqueNul = true;
    e->ElemBase::CreeObjMasque(prm);
    ASSERT_EQ(prm.GetObjet()->GetNb(), 2);
    EXPECT_EQ(PersObj::fAuxil->GetNb(), 0) << "the scratch group is emptied";
    // The element's mask hides all: nothing reaches the block.
    e->masqueNul = false;
    e->masqueTotal = true;
    e->ElemBase::CreeObjMasque(prm);
    EXPECT_EQ(prm.GetObjet()->GetNb(), 2);
    EXPECT_EQ(PersObj::fAuxil->GetNb(), 0);
}

TEST_F(RacineTest, ObjectsCutByTheElementsOwnMasks) {
    KindPers* e = Add();
    EqListe& masques = *prm.GetMasque();
    const int32_t n = masques.GetNb();
    // No mask of its own: exactly what CreeObj creates.
    e->ElemBase::CreeObjOrient(prm);
    EXPECT_EQ(Journal(), "M1 S1 C1 P1");
    ASSERT_EQ(prm.GetObjet()->GetNb(), 1);
    EXPECT_EQ(static_cast<PersGroupe*>(prm.GetObjet()->GetFirst())->GetNb(), 1);
    // Masks that hide nothing: the objects come through the cut.
    e->masqueNul = true;
    e->ElemBase::CreeObjOrient(prm);
    EXPECT_EQ(prm.GetObjet()->GetNb(), 2);
    e->masqueNul = false;
    // Masks that hide all: nothing appended; the run's masks untouched; scratch areas reset.
    e->masqueTotal = true;
    e->ElemBase::CreeObjOrient(prm);
    EXPECT_EQ(prm.GetObjet()->GetNb(), 2);
    EXPECT_EQ(masques.GetNb(), n);
    EXPECT_EQ(EqPers::fAuxil->GetNb(), 0);
    EXPECT_EQ(PersObj::fAuxil->GetNb(), 0);
}

TEST_F(RacineTest, VisibilityAndTheSight) {
    KindPers* e = Add();
    e->exacte = kCA;
    Arene zone(4000);
    EqListe& liste = zone.Liste();
    liste.AjouteFixe(kPA); // the list's global entry
    MasqueAuDela masque(50, kPA);
    liste.Ajoute(&masque);
    e->Boite(0, 100);
    EXPECT_EQ(e->VisibleGlobal(liste), kCA) << "an undecided box: the element's exact answer";
    e->Boite(0, 40);
    EXPECT_EQ(e->VisibleGlobal(liste), kVI) << "a decided box: the list's answer";

    Viseur viseur;
    ASSERT_FALSE(viseur.IsReady());
    EXPECT_FALSE(e->IsInSight(viseur));
    EXPECT_EQ(Anomalies(144, "ElemBase P"), 1);
}

// A kind that writes n crossings 1, 2, ... at most max.
class KindInter : public KindPers {
public:
    static constexpr uint32_t kType = 0xFD;
    KindInter() { SetTaille(sizeof(KindInter)); }
    uint32_t GetType() const override { return kType; }
    int32_t InterBip(XPoint3&, XPoint3&, double* out, int32_t max) override {
        int32_t k = std::min(n, max);
        for (int32_t i = 0; i < k; ++i)
            out[i] = GetID() * 10 + i;
        return k;
    }
    int32_t n = 2;
};

TEST_F(RacineTest, FamilyIntersectionsStopAtTheFirstChildWithoutRoom) {
    ScopedTestKinds::Add<KindInter>(KindInter::kType);
    const uint32_t tete = Add<KindInter>()->GetID();
    Add<KindInter>(tete);
    Add<KindInter>(tete);
    XPoint3 a, b;
    double out[6] = {};
    EXPECT_EQ(E(tete)->FInterBip(a, b, out, 6), 6);
    EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{10, 11, 20, 21, 30, 31}));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    EXPECT_EQ(E(tete)->FInterBip(a, b, out, 3), 3) << "the second child finds no room";
    EXPECT_EQ(out[2], 20);
    EXPECT_EQ(Anomalies(152, "ElemBase Famille"), 1);
}

TEST_F(RacineTest, TheRenderAttributeAndAnImposedSegmentColour) {
    KindPers* e = Add();
    e->SetCouleur(0x123456);
    e->FlagOFF(ElemBase::kSelection); // a selected element answers the selection colour
    e->SetCalque(1);
    Attribut a = GetAttributPers(*e);
    EXPECT_EQ(a.GetCouleurSeg(), 0x123456u);
    EXPECT_EQ(a.GetCouleurFac(), 0x123456u);
    EXPECT_EQ(a.GetLayer(), 1u);
    EXPECT_EQ(a.GetId(), e->GetID());
    EXPECT_EQ(a.GetBase(), &base);
    prm.SetCouleurSegFixe(1, 0xFF);
    a = GetAttributPers(*e, prm);
    EXPECT_EQ(a.GetCouleurSeg(), 0xFFu);
    EXPECT_EQ(a.GetCouleurFac(), 0xFFu);
}

// Before the launch the root's generic answers size and create nothing, and a family is its
// head alone: its own volume.
TEST_F(RacineTest, BeforeTheLaunchNothingTakesPartOrIsCreated) {
    KindPers* e = Add();
    e->seg = 1000;
    ResetPerspective();
    EXPECT_EQ(e->FGetTailleObj(prm), 0u);
    e->FCreeObj(prm, 1);
    e->FCreeVolume(prm);
    EXPECT_EQ(Journal(), "V1");
    EXPECT_EQ(prm.GetObjet()->GetNb(), 0);
    MasqueAuDela clip(50);
    EXPECT_TRUE(e->IsGoodForPers(&clip, 1)) << "no engine to ask: the clip hides nothing";
}

} // namespace
} // namespace perspective_tests
