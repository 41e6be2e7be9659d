// The computation's parameters as the passes use them: the arena estimates, the layout of the
// arena and its fallback to thirds, sub-copies opened and closed on a parent, the hidden-line
// pass without group, and the sight pyramid of a conic view.

#include "VolumeTestSupport.h"

#include "hidden/EqFixe.h"
#include "hidden/PersGroupe.h"
#include "hidden/VolGroupe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr const char* kSource = "hidden/PrmPers";

class PrmPersTest : public ::testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

TEST_F(PrmPersTest, EstimatesAddUpAndTheObjectAreaGetsItsMargin) {
    PrmPers pers;
    const uint32_t H = PersGroupe::EvalueTaille();
    const uint32_t G = VolGroupe::EvalueTaille();
    const uint32_t LF = EqListe::EvalueTaille() + EqFixe::EvalueTaille();
    EXPECT_EQ(pers.GetTailleObjets(), 2 * H);
    EXPECT_EQ(pers.GetTailleVolumes(), G);
    EXPECT_EQ(pers.GetTailleMasques(), LF);

    // Volumes: the largest without cumulation, the sum with it.
    pers.MAJTailles(3000, 10, 20);
    pers.MAJTailles(5000, 30, 40);
    EXPECT_EQ(pers.GetTailleVolumes(), 5000u);
    EXPECT_EQ(pers.GetTailleMasques(), LF + 40);
    EXPECT_EQ(pers.GetTailleObjets(), 2 * H + 60);
    pers.RAZTailles();
    pers.SetCumulVolumes(1);
    pers.MAJTailles(3000, 0, 0);
    pers.MAJTailles(5000, 0, 0);
    EXPECT_EQ(pers.GetTailleVolumes(), G + 8000);

    // Small estimates still get an object area of 100000 bytes; large ones a fifth more.
    EXPECT_EQ(pers.AjusteTailles(), 100000u);
    pers.MAJTailles(0, 0, 500000 - 100000);
    EXPECT_EQ(pers.AjusteTailles(), 600000u);
    EXPECT_EQ(pers.GetTaillePlace(), 600000 + G + 8000 + LF + 100000);
}

TEST_F(PrmPersTest, TheArenaIsLaidOutFromTheEstimatesOrInThirds) {
    PrmPers pers;
    pers.SetCumulVolumes(1);
    pers.MAJTailles(4003, 2005, 0);
    pers.AjusteTailles();
    const uint32_t place = pers.GetTaillePlace();
    Arene arene(place);
    pers.SetPlace(arene.Debut(), place);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    auto* debut = arene.Debut();
    const uint32_t objets = pers.GetTailleObjets() & ~7u;
    const uint32_t masques = pers.GetTailleMasques() & ~7u;
    const uint32_t volumes = pers.GetTailleVolumes() & ~7u;
    EXPECT_EQ(reinterpret_cast<char*>(pers.GetObjet()), debut);
    EXPECT_EQ(reinterpret_cast<char*>(pers.GetMasque()), debut + objets);
    EXPECT_EQ(reinterpret_cast<char*>(pers.GetVolume()), debut + objets + masques);
    EXPECT_EQ(pers.GetObjet()->GetTailleMax(), objets);
    EXPECT_EQ(pers.GetMasque()->GetTailleMax(), masques);
    EXPECT_EQ(pers.GetVolume()->GetTailleMax(), volumes);
    // The mask list: hiding, with its constant '__PA' first entry.
    EXPECT_EQ(pers.GetMasque()->GetDecisif(), kCA);
    ASSERT_EQ(pers.GetMasque()->GetNb(), 1);
    EXPECT_EQ(dynamic_cast<EqFixe&>(*pers.GetMasque()->GetGlobal()).GetCode(), kPA);
    EXPECT_EQ(pers.GetTailleActuelle(), PersGroupe::EvalueTaille() + VolGroupe::EvalueTaille() +
                                            pers.GetMasque()->GetTaille());

    // One byte less: a third each.
    pers.SetPlace(debut, place - 1);
    EXPECT_EQ(TallyCount(100, "PrmPers", kSource), 1);
    const uint32_t tiers = ((place - 1) / 3) & ~7u;
    EXPECT_EQ(reinterpret_cast<char*>(pers.GetMasque()), debut + tiers);
    EXPECT_EQ(reinterpret_cast<char*>(pers.GetVolume()), debut + 2 * tiers);
    EXPECT_EQ(pers.GetVolume()->GetTailleMax(), tiers);

    // Estimates of exactly 2^32 bytes (0 in 32 bits): more than a block holds, a third each.
    PrmPers enorme;
    enorme.MAJTailles(0, 0, (uint64_t(1) << 32) - enorme.GetTaillePlace());
    EXPECT_EQ(enorme.GetTaillePlace(), uint64_t(1) << 32);
    enorme.SetPlace(debut, 3000);
    EXPECT_EQ(TallyCount(99, "PrmPers", kSource), 1);
    EXPECT_EQ(enorme.GetVolume()->GetTailleMax(), 1000u);
}

TEST_F(PrmPersTest, EstimatesBeyond32BitsAddUpExactlyAndTheArenaIsRefused) {
    const uint32_t H = PersGroupe::EvalueTaille();
    const uint32_t G = VolGroupe::EvalueTaille();
    const uint32_t LF = EqListe::EvalueTaille() + EqFixe::EvalueTaille();
    const uint64_t k2p31 = uint64_t(1) << 31;
    PrmPers pers;
    pers.SetCumulVolumes(1);
    // Each kind twice 2^31 + 1000: 2^32 + 2000 each, past the 32-bit range.
    for (int i = 0; i < 2; ++i)
        pers.MAJTailles(k2p31 + 1000, k2p31 + 1000, k2p31 + 1000);
    EXPECT_EQ(pers.GetTailleVolumes(), G + (uint64_t(1) << 32) + 2000);
    EXPECT_EQ(pers.GetTailleMasques(), LF + (uint64_t(1) << 32) + 2000);
    EXPECT_EQ(pers.GetTailleObjets(), 2 * H + (uint64_t(1) << 32) + 2000);
    // A fifth more of 2^32 + 2000 + 2H, not of its 32-bit remainder.
    const uint64_t objets = 2 * H + (uint64_t(1) << 32) + 2000;
    EXPECT_EQ(pers.AjusteTailles(), objets + objets / 5);
    EXPECT_EQ(pers.GetTaillePlace(),
              objets + objets / 5 + G + LF + 2 * ((uint64_t(1) << 32) + 2000) + 100000);

    EXPECT_EQ(pers.GetTaillePlaceBloc(), 0u);
    EXPECT_EQ(TallyCount(99, "PrmPers", kSource), 1);

    // A need of 2^32 + 20000 bytes, 20000 in 32 bits, which an arena of 30000 would hold: no
    // block is asked for, and an arena given anyway is shared in thirds, every area inside it.
    PrmPers depasse;
    depasse.MAJTailles(0, 0, (uint64_t(1) << 32) + 20000 - depasse.GetTaillePlace());
    EXPECT_EQ(depasse.GetTaillePlace(), (uint64_t(1) << 32) + 20000);
    EXPECT_EQ(depasse.GetTaillePlaceBloc(), 0u);
    EXPECT_EQ(TallyCount(99, "PrmPers", kSource), 2);
    Arene arene(30000);
    char* debut = arene.Debut();
    depasse.SetPlace(debut, 30000);
    EXPECT_EQ(TallyCount(99, "PrmPers", kSource), 3);
    EXPECT_EQ(reinterpret_cast<char*>(depasse.GetObjet()), debut);
    EXPECT_EQ(reinterpret_cast<char*>(depasse.GetMasque()), debut + 10000);
    EXPECT_EQ(reinterpret_cast<char*>(depasse.GetVolume()), debut + 20000);
    EXPECT_EQ(depasse.GetObjet()->GetTailleMax(), 10000u);
    EXPECT_EQ(depasse.GetMasque()->GetTailleMax(), 10000u);
    EXPECT_EQ(depasse.GetVolume()->GetTailleMax(), 10000u);

    // Sums saturate at the largest 64-bit figure rather than wrap.
    pers.MAJTailles(0, 0, UINT64_MAX);
    EXPECT_EQ(pers.GetTailleObjets(), UINT64_MAX);
    EXPECT_EQ(pers.GetTaillePlace(), UINT64_MAX);
    EXPECT_EQ(pers.AjusteTailles(), UINT64_MAX);
}

TEST_F(PrmPersTest, SubCopiesOpenOnTheParentAndAreAcceptedUnlessEmpty) {
    PrmPers parent;
    Arene arene(60000);
    parent.SetPlace(arene.Debut(), 20000, 20000, 20000);
    parent.SetObs(Oeil(1, 2, 3));
    parent.SetCacheCoupe(1);

    PrmPers sous;
    ASSERT_TRUE(sous.InitSousObjet(parent));
    EXPECT_EQ(reinterpret_cast<char*>(sous.GetObjet()), parent.GetObjet()->GetSuivant());
    EXPECT_EQ(sous.GetMasque(), parent.GetMasque());
    EXPECT_EQ(sous.GetObs().GetXPoint(), XPoint3(1, 2, 3));
    parent.GetCoupe()->SetMode(2);
    EXPECT_FALSE(sous.IsCacheCoupe()); // the copy keeps its own section-hides switch
    parent.AjouteSousObjet();          // empty: not accepted
    EXPECT_EQ(parent.GetObjet()->GetNb(), 0);
    ASSERT_TRUE(sous.InitSousObjet(parent));
    new (sous.GetObjet()->GetSuivant()) SegTemoin(XPoint3(0, 0, 0), XPoint3(1, 0, 0));
    sous.GetObjet()->AjouteLeSuivant();
    parent.AjouteSousObjet();
    EXPECT_EQ(parent.GetObjet()->GetNb(), 1);

    PrmPers masque;
    ASSERT_TRUE(masque.InitSousMasque(parent, kVI));
    EXPECT_EQ(masque.GetMasque()->GetDecisif(), kVI);
    masque.GetMasque()->AjouteFixe(kPA);
    parent.AjouteSousMasque(); // one member only: empty, dropped
    EXPECT_EQ(parent.GetMasque()->GetNb(), 1);

    // Parents without the group, list or volume, or without room.
    PrmPers vide;
    EXPECT_FALSE(sous.InitSousObjet(vide));
    EXPECT_FALSE(sous.InitSousMasque(vide, kCA));
    EXPECT_FALSE(sous.InitSousMasque(vide, kCA, 0));
    EXPECT_FALSE(sous.InitSousVolume(vide));
    vide.AjouteSousObjet();
    vide.AjouteSousMasque();
    vide.AjouteSousVolume();
    vide.CalculVisible();
    vide.AppliqueClipping();
    vide.AppliqueGrisaille();
    for (int32_t code : {114, 101, 103, 110, 116, 105, 112, 122, 0, 113})
        EXPECT_EQ(TallyCount(code, "PrmPers", kSource), 1) << code;
    PrmPers etroit;
    Arene petite(3 * 200);
    etroit.SetPlace(petite.Debut(), 200, 200, 200);
    EXPECT_FALSE(sous.InitSousObjet(etroit));
    EXPECT_FALSE(sous.InitSousVolume(etroit));
    EXPECT_EQ(TallyCount(115, "PrmPers", kSource), 1);
    EXPECT_EQ(TallyCount(111, "PrmPers", kSource), 1);
}

TEST_F(PrmPersTest, ObjectsWithMasksOpenBothGroupsAndAGroupCutIsAppendedElsewhere) {
    ScopedTolerances tolerances(kApresMiseEnPlace);
    PrmPers parent;
    Arene arene(60000);
    parent.SetPlace(arene.Debut(), 20000, 20000, 20000);
    PrmPers sous;
    ASSERT_TRUE(sous.InitSousObjMasque(parent, kVI));
    EXPECT_EQ(reinterpret_cast<char*>(sous.GetObjet()), parent.GetObjet()->GetSuivant());
    EXPECT_EQ(reinterpret_cast<char*>(sous.GetMasque()), parent.GetMasque()->GetSuivant());
    EXPECT_EQ(sous.GetMasque()->GetDecisif(), kVI);
    new (sous.GetObjet()->GetSuivant()) SegTemoin(XPoint3(0, 0, 0), XPoint3(1, 0, 0));
    sous.GetObjet()->AjouteLeSuivant();
    parent.AjouteSousObjMasque(); // the objects kept, the empty mask list dropped
    EXPECT_EQ(parent.GetObjet()->GetNb(), 1);
    EXPECT_EQ(parent.GetMasque()->GetNb(), 1);

    // Cut from a given mask on: the masks before it are not applied.
    Arene zone(20000);
    auto* cible = new (zone.Debut()) PersGroupe();
    cible->Init(zone.Octets());
    EqListe& masques = *parent.GetMasque();
    masques.AjouteFixe(kCA);
    const int32_t n = masques.GetNb();
    masques.AjouteFixe(kVI);
    parent.CalculVisibleOnce(masques.GetMembre(n), cible);
    EXPECT_EQ(cible->GetNb(), 1) << "only the '__VI' entry cut it";
    parent.CalculVisibleOnce(cible);
    EXPECT_EQ(cible->GetNb(), 1) << "the whole list hides it";

    PrmPers vide;
    EXPECT_FALSE(sous.InitSousObjMasque(vide, kCA));
    vide.CalculVisibleOnce(cible);
    parent.CalculVisibleOnce(nullptr);
    for (int32_t code : {106, 118, 119})
        EXPECT_EQ(TallyCount(code, "PrmPers", kSource), 1) << code;
    PrmPers objets;
    objets.SetObjet(zone.Debut(), zone.Octets());
    EXPECT_FALSE(sous.InitSousObjMasque(objets, kCA));
    EXPECT_EQ(TallyCount(108, "PrmPers", kSource), 1);
}

TEST_F(PrmPersTest, TheSightPyramidOfAConicViewHidesWhatLiesOutsideTheField) {
    ScopedTolerances tolerances(kApresMiseEnPlace);
    // Looking straight down from 10000 above the target with a right angle: the window is the
    // square of half-side 10000 around the target, on the fixed axes.
    PrmPers pers;
    const XPoint3 cible(0, 0, 0);
    pers.InitClipConique(XPoint3(0, 0, 10000), cible, std::numbers::pi / 2);
    EqListe& pyramide = *pers.GetClipConique();
    ASSERT_EQ(pyramide.GetNb(), 2);
    const auto& fenetre = dynamic_cast<const Faclip&>(*pyramide.GetMembre(1));
    EXPECT_EQ(fenetre.GetNb(), 4);
    for (const XPoint3& p : {XPoint3(9990, 0, 0), XPoint3(0, -9990, 0), XPoint3(9990, 9990, 0)})
        EXPECT_EQ(pyramide.ExactVoirP(p), kVI) << p;
    for (const XPoint3& p : {XPoint3(10010, 0, 0), XPoint3(0, -10010, 0)})
        EXPECT_EQ(pyramide.ExactVoirP(p), kCA) << p;

    // An oblique view: the window is square around the target, perpendicular to the sight.
    pers.InitClipConique(XPoint3(3000, 4000, 0), cible, std::numbers::pi / 2);
    EXPECT_EQ(pers.GetClipConique()->ExactVoirP(XPoint3(0, 0, 4990)), kVI);
    EXPECT_EQ(pers.GetClipConique()->ExactVoirP(XPoint3(0, 0, 5010)), kCA);

    // Applied to objects: the part outside the field is hidden.
    Arene arene(30000);
    pers.SetPlace(arene.Debut(), 10000, 10000, 10000);
    pers.InitClipConique(XPoint3(0, 0, 10000), cible, std::numbers::pi / 2);
    auto* seg =
        new (pers.GetObjet()->GetSuivant()) SegTemoin(XPoint3(0, 0, 0), XPoint3(20000, 0, 0));
    ASSERT_TRUE(pers.GetObjet()->AjouteLeSuivant());
    pers.AppliqueClippingConique();
    ASSERT_EQ(seg->fCoupe.GetNbSousSegment(), 1);
    EXPECT_NEAR(seg->fCoupe.GetFinSousSegment(0), CoupSeg::kFin / 2, 200);

    // A parallel view's list holds its constant entry alone and changes nothing.
    PrmPers axo;
    axo.SetPlace(arene.Debut(), 10000, 10000, 10000);
    axo.InitClipConique();
    auto* s2 = new (axo.GetObjet()->GetSuivant()) SegTemoin(XPoint3(0, 0, 0), XPoint3(1, 0, 0));
    axo.GetObjet()->AjouteLeSuivant();
    axo.AppliqueClippingConique();
    EXPECT_EQ(axo.GetClipConique()->GetNb(), 1);
    EXPECT_EQ(s2->fCoupe.VisibleGlobal(), kVI);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

} // namespace
