// The first pass of a run: the element root's estimates of objects for the run's filter and for
// a section, the family estimates with the headers their walkers open, the margins of a
// family's addition to the run, and estimates that pass the 32-bit range.

#include "PerspectiveTestSupport.h"

#include "hidden/ActionBDD.h"

#include <string>

namespace perspective_tests {
namespace {

using EstimationsTest = PersTest;

const uint32_t G = PersGroupe::EvalueTaille();                         // an object group
const uint32_t V = VolGroupe::EvalueTaille();                          // a volume group
const uint32_t L = EqListe::EvalueTaille() + Faclip::EvalueTaille(11); // a mask list and clip

TEST(EstimationsEntetes, TheHeadersOfThe64BitArenaLayout) {
    // Every arena object starts with its virtual table pointer (8), the memory handle of its
    // allocation base (8), its size and capacity (4 + 4): 24 bytes.
    // An object group: an object's attribute after those, texture, thickness, brush, two colours
    // and layer (6 x 4), drawing flags (16), ID and sub-ID (4 + 4) and database pointer (8), 56 in
    // all; then count and state (4 + 4) and the envelope, centre, max, min and half-diagonal
    // (4 x 24) and radius (8), 104: 24 + 56 + 8 + 104 = 192.
    EXPECT_EQ(G, 192u);
    // A volume group: count (4), the envelope aligned on 8 from 32: 32 + 104 = 136.
    EXPECT_EQ(V, 136u);
    // A mask list: count, decisive and default codes (3 x 4), 36 rounded up to 40. An 11-plane
    // clip: count, leak and inside codes, 40 likewise, then 11 planes of an origin and a normal
    // (2 x 24): 40 + 528 = 568. Both: 608.
    EXPECT_EQ(EqListe::EvalueTaille(), 40u);
    EXPECT_EQ(Faclip::EvalueTaille(11), 568u);
    EXPECT_EQ(L, 608u);
}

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
    const uint64_t objets = prm.GetTailleObjets();
    const uint64_t volumes = prm.GetTailleVolumes();
    const uint64_t masques = prm.GetTailleMasques();
    e->FMAJTaillesC(prm);
    // Plain G, section form 2G, the larger plus a tenth: 384 + 38.
    EXPECT_EQ(prm.GetTailleObjets() - objets, 422u);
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
    // (200 + G) + G + (100 + G) + (7 + G) and (200 + 2G) + G + (100 + 2G) + (7 + 2G).
    EXPECT_EQ(tete->FGetTailleObj(prm), 1075u);
    EXPECT_EQ(tete->FGetTailleObjCoupe(prm), 1651u);
    EXPECT_EQ(tete->FGetTailleVolume(), 486u);         // 300 + V + 50
    EXPECT_EQ(tete->FGetTailleMasque(), 658u);         // 40 + L + 10
    EXPECT_EQ(tete->FGetTailleMasqueCoupe(prm), 664u); // 45 + L + 11

    prm.RAZTailles();
    const uint64_t objets = prm.GetTailleObjets();
    const uint64_t volumes = prm.GetTailleVolumes();
    const uint64_t masques = prm.GetTailleMasques();
    tete->FMAJTaillesC(prm);
    // Each family figure plus a tenth: 1651 + 165, 486 + 48, 664 + 66.
    EXPECT_EQ(prm.GetTailleObjets() - objets, 1816u);
    EXPECT_EQ(prm.GetTailleVolumes() - volumes, 534u) << "volumes add up in this run";
    EXPECT_EQ(prm.GetTailleMasques() - masques, 730u) << "the section masks serve";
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
    const uint64_t objets = prm.GetTailleObjets();
    e->FMAJTaillesC(prm);
    EXPECT_EQ(prm.GetTailleObjets() - objets, o + o / 10);
}

// The walk's estimate of one element (the action of a run): its family counter by counter, two
// headers for each element and one more for the head, the volume and the masks or section masks
// its mode makes, times the section domains the head's box spans when the section hides.
TEST_F(EstimationsTest, TheWalksEstimateCountsTheFamilyAndTheSectionDomains) {
    KindPers* tete = Add();
    tete->seg = 200;
    tete->fac = 1000; // not asked for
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
    tete = E(teteId);
    // Segments 307, headers 2 + 1 + 2 + 2, volumes 350; masks 50 or section masks 56.
    const uint64_t perspective = 307 + 7 * G + 350 + 50;
    const uint64_t section = 307 + 7 * G + 350 + 56;
    struct Cas {
        const char* nom;
        uint8_t seg;
        bool coupe;    // section mode
        int32_t mode;  // the section's mode: 0 none, 1 the plane x = 50 facing +x, hiding
        double x0, x1; // the head's box along x
        uint64_t attendu;
    };
    const Cas cas[] = {
        {"perspective", 1, false, 0, 0, 100, perspective},
        {"section that does not hide", 1, true, 0, 0, 100, section},
        {"across the plane: three domains", 1, true, 1, 0, 100, 3 * section},
        {"on the kept side", 1, true, 1, 60, 100, section},
        {"cut away", 1, true, 1, 0, 40, 0},
        {"nothing let through", 0, false, 0, 0, 100, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        prm.SetFiltre(c.seg, 0, 0, 0);
        prm.GetCoupe()->SetPlan(XPlan(XPoint3(50, 0, 0), XVecteur3(1000, 0, 0)));
        prm.GetCoupe()->SetMode(c.mode);
        prm.SetCacheCoupe(1);
        E(teteId)->Boite(c.x0, c.x1);
        ActionBDD action;
        action.Init(&prm);
        if (c.coupe)
            action.SetCoupe();
        else
            action.SetPers();
        EXPECT_EQ(action.GetTailleObjet(E(teteId)), c.attendu);
    }
}

// With a filter that lets nothing through the action still makes the element's volume and masks,
// but no object; a transparent element makes its objects only.
TEST_F(EstimationsTest, TheActionMakesObjectsOnlyWhenTheFilterLetsSomeKindThrough) {
    const uint32_t id = Add()->GetID();
    struct Cas {
        const char* nom;
        uint8_t seg;
        bool transparent;
        std::string attendu;
    };
    const std::string n = std::to_string(id);
    const Cas cas[] = {{"segments", 1, false, "V" + n + " M" + n + " S" + n},
                       {"nothing", 0, false, "V" + n + " M" + n},
                       {"transparent", 1, true, "S" + n}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        gJournal.clear();
        E(id)->SetFlag(ElemBase::kTransparent, c.transparent);
        prm.SetFiltre(c.seg, 0, 0, 0);
        ActionBDD action;
        action.Init(&prm);
        action.SetPers();
        action.ActionObj(*E(id));
        EXPECT_EQ(Journal(), c.attendu);
    }
}

TEST_F(EstimationsTest, EstimatesPastThe32BitRangeStayAtTheLargestFigureAndTheRunIsRefused) {
    constexpr uint32_t k3Quarts = 0xC0000000; // 3 x 2^30
    KindPers* tete = Add();
    tete->seg = k3Quarts;
    tete->fac = k3Quarts;
    tete->volume = k3Quarts;
    tete->masqueCoupe = k3Quarts;
    const uint32_t teteId = tete->GetID();
    KindPers* enfant = Add(teteId);
    enfant->seg = k3Quarts;
    enfant->volume = k3Quarts;
    enfant->masqueCoupe = k3Quarts;
    const uint32_t enfantId = enfant->GetID();
    tete = E(teteId);
    ASSERT_TRUE(tete->IsChefDeFamille());

    // One element: segments and facets 3 x 2^31 bytes, which wrapped to 2^31 in 32 bits.
    prm.SetFiltre(1, 1, 0, 0);
    EXPECT_EQ(tete->GetTailleObj(prm), UINT32_MAX);
    EXPECT_EQ(tete->GetTailleObjCoupe(prm), UINT32_MAX);
    // A section whose plane crosses the box counts the objects twice.
    prm.SetFiltre(1, 0, 0, 0);
    XPlan plan(XPoint3(50, 0, 0), XVecteur3(1000, 0, 0));
    prm.GetCoupe()->SetPlan(plan);
    prm.GetCoupe()->SetMode(1);
    prm.SetCacheCoupe(1);
    EXPECT_EQ(E(enfantId)->GetTailleObjCoupe(prm), UINT32_MAX);
    prm.UnSetCoupe();

    // The family: head and child 3 x 2^30 each.
    EXPECT_EQ(tete->FGetTailleObj(prm), UINT32_MAX);
    EXPECT_EQ(tete->FGetTailleObjCoupe(prm), UINT32_MAX);
    EXPECT_EQ(tete->FGetTailleVolume(), UINT32_MAX);
    EXPECT_EQ(tete->FGetTailleMasqueCoupe(prm), UINT32_MAX);

    // Added to the run with their tenth, in 64 bits: no memory block can hold the arena.
    prm.RAZTailles();
    tete->FMAJTaillesC(prm);
    EXPECT_EQ(prm.GetTailleObjets(), 2 * G + uint64_t(UINT32_MAX) + UINT32_MAX / 10);
    EXPECT_EQ(prm.GetTailleVolumes(), V + uint64_t(UINT32_MAX) + UINT32_MAX / 10);
    EXPECT_EQ(prm.GetTaillePlaceBloc(), 0u);
    EXPECT_EQ(Anomalies(99, "PrmPers"), 1);
}

} // namespace
} // namespace perspective_tests
