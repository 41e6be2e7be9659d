// The first pass of a run: the element root's estimates of objects for the run's filter and for
// a section, the family estimates with the headers their walkers open, and the margins of a
// family's addition to the run.

#include "PerspectiveTestSupport.h"

namespace perspective_tests {
namespace {

using EstimationsTest = PersTest;

const uint32_t G = PersGroupe::EvalueTaille();                         // an object group
const uint32_t V = VolGroupe::EvalueTaille();                          // a volume group
const uint32_t L = EqListe::EvalueTaille() + Faclip::EvalueTaille(11); // a mask list and clip

TEST_F(EstimationsTest, ObjectsCountTheKindsTheFilterAsksForAndOneGroupHeader) {
    KindPers* e = Add();
    e->seg = 1000;
    e->fac = 500;
    e->cer = 30;
    e->pnt = 7;
    struct Cas {
        uint8_t seg, fac, cer, pnt;
        uint32_t attendu;
    };
    for (const Cas& c : {Cas{1, 0, 1, 1, 1037 + G}, Cas{0, 1, 0, 0, 500 + G},
                         Cas{1, 1, 1, 1, 1537 + G}, Cas{0, 0, 0, 0, G}}) {
        prm.SetFiltre(c.seg, c.fac, c.cer, c.pnt);
        EXPECT_EQ(e->GetTailleObj(prm), c.attendu)
            << int(c.seg) << int(c.fac) << int(c.cer) << int(c.pnt);
        // A plain run adds one more header for the section form.
        EXPECT_EQ(e->GetTailleObjCoupe(prm), c.attendu + G);
    }
}

TEST_F(EstimationsTest, ALoneElementThatCreatesNothingStillCountsTwoHeadersAndTheMargin) {
    KindPers* e = Add();
    prm.RAZTailles();
    const uint32_t objets = prm.GetTailleObjets();
    const uint32_t volumes = prm.GetTailleVolumes();
    const uint32_t masques = prm.GetTailleMasques();
    e->FMAJTaillesC(prm);
    // Plain G, section form 2G, the larger plus a tenth.
    EXPECT_EQ(prm.GetTailleObjets() - objets, 2 * G + (2 * G) / 10);
    if (G == 184) {
        EXPECT_EQ(prm.GetTailleObjets() - objets, 404u);
    }
    EXPECT_EQ(prm.GetTailleVolumes(), volumes);
    EXPECT_EQ(prm.GetTailleMasques(), masques);
}

TEST_F(EstimationsTest, FamilyEstimatesAddTheHeadsHeadersAndEveryChildTakingPartOrNot) {
    KindPers* tete = Add();
    tete->seg = 200;
    tete->volume = 300;
    tete->masque = 40;
    tete->masqueCoupe = 45;
    const uint32_t teteId = tete->GetID();
    KindPers* enfant = Add(teteId);
    enfant->seg = 100;
    enfant->volume = 50;
    enfant->masque = 10;
    enfant->masqueCoupe = 11;
    KindPers* cache = Add(teteId);
    cache->seg = 7;
    cache->FlagOFF(ElemBase::kAffCalque); // does not take part, still estimated
    prm.SetFiltre(1, 0, 0, 0);

    tete = E(teteId);
    ASSERT_TRUE(tete->IsChefDeFamille());
    EXPECT_EQ(tete->FGetTailleObj(prm), (200 + G) + G + (100 + G) + (7 + G));
    EXPECT_EQ(tete->FGetTailleObjCoupe(prm), (200 + 2 * G) + G + (100 + 2 * G) + (7 + 2 * G));
    EXPECT_EQ(tete->FGetTailleVolume(), 300 + V + 50);
    EXPECT_EQ(tete->FGetTailleMasque(), 40 + L + 10);
    EXPECT_EQ(tete->FGetTailleMasqueCoupe(prm), 45 + L + 11);

    prm.RAZTailles();
    const uint32_t objets = prm.GetTailleObjets();
    const uint32_t volumes = prm.GetTailleVolumes();
    const uint32_t masques = prm.GetTailleMasques();
    tete->FMAJTaillesC(prm);
    const uint32_t v = 350 + V, m = 56 + L, g = 307 + 7 * G;
    EXPECT_EQ(prm.GetTailleObjets() - objets, g + g / 10);
    EXPECT_EQ(prm.GetTailleVolumes() - volumes, v + v / 10) << "volumes add up in this run";
    EXPECT_EQ(prm.GetTailleMasques() - masques, m + m / 10) << "the section masks serve";
}

TEST_F(EstimationsTest, AWallWhoseOnlyChildrenAreBareOpeningsOpensNoGroup) {
    KindPers* mur = Add();
    const uint32_t murId = mur->GetID();
    base.Unlock();
    KindCode* ouverture = NouvelElement<KindCode>(base);
    ouverture->type = ElemBase::kTypeOuverture;
    ASSERT_EQ(ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<KindCode>(6)), 0);
    const uint32_t ouvId = Ajoute(base, ouverture);
    base.GetElem(ouvId)->SetIDPere(murId);
    E(murId)->MiseAJourFamille(0);
    mur = E(murId);
    prm.SetFiltre(1, 0, 0, 0);
    ASSERT_FALSE(mur->IsChefDeFamille());
    // The wall's own header, the opening's own header, no family header.
    EXPECT_EQ(mur->FGetTailleObj(prm), G + G);
    EXPECT_EQ(mur->FGetTailleVolume(), 0u);

    // A door frame in the opening makes the wall a family head.
    Add(ouvId);
    mur = E(murId);
    ASSERT_TRUE(mur->IsChefDeFamille());
    // The opening has a father, so only the wall heads a family.
    EXPECT_EQ(mur->FGetTailleObj(prm), G + G + G + G) << "wall, its header, opening, frame";
    EXPECT_EQ(mur->FGetTailleVolume(), V);
}

TEST_F(EstimationsTest, ASectionCountsTheElementOnceForEachDomainItsBoxSpans) {
    KindPers* e = Add();
    e->seg = 1000;
    prm.SetFiltre(1, 0, 0, 0);
    // A section that hides, its one plane x = 50 facing +x (visible side x > 50).
    XPlan plan(XPoint3(50, 0, 0), XVecteur3(1000, 0, 0));
    prm.GetCoupe()->SetPlan(plan);
    prm.GetCoupe()->SetMode(1);
    prm.SetCacheCoupe(1);
    ASSERT_FALSE(prm.IsCacheSansCoupe());
    const uint32_t o = 1000 + G;
    e->Boite(0, 100); // across the plane: two domains
    EXPECT_EQ(e->GetTailleObjCoupe(prm), 2 * o + G);
    e->Boite(60, 100); // on the kept side
    EXPECT_EQ(e->GetTailleObjCoupe(prm), o + G);
    e->Boite(0, 40); // cut away: no section objects, the plain estimate still counts
    EXPECT_EQ(e->GetTailleObjCoupe(prm), 0u);
    prm.RAZTailles();
    const uint32_t objets = prm.GetTailleObjets();
    e->FMAJTaillesC(prm);
    EXPECT_EQ(prm.GetTailleObjets() - objets, o + o / 10);
}

} // namespace
} // namespace perspective_tests
