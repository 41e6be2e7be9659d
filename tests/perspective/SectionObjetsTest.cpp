// The root's section hooks and the group's exact test: the tests with no section at all, the
// anomalies of a hidden plane or slab asked for directly, facets kept only in opaque slabs, and
// a group that is never decided as a whole.

#include "PerspectiveTestSupport.h"

#include "model/elements/Groupe.h"

namespace perspective_tests {
namespace {

using SectionObjetsTest = PersTest;

TEST_F(SectionObjetsTest, WithoutASectionAnElementHidesButIsNotCut) {
    KindPers* e = Add();
    EXPECT_TRUE(e->IsMasqueCoupe(prm));
    EXPECT_FALSE(e->IsObjCoupe(prm));
}

// One plane z = 5 across the element's box (0..10 high); slab 1 above it opaque or not, slab 0
// below hidden. Asked directly, the hidden slab and a plane that is not shown raise their
// anomalies and make nothing; a slab that is not opaque keeps segments but no facets.
TEST_F(SectionObjetsTest, HiddenSlabsAndPlanesAreRefusedAndOnlyOpaqueSlabsKeepFacets) {
    KindPers* e = Add();
    prm.SetFiltre(1, 1, 0, 0);
    const XPlan plan(XPoint3(0, 0, 5), XVecteur3(0, 0, 1));
    struct Cas {
        bool opaque;
        const char* attendu;
    };
    for (const Cas c : {Cas{true, "S1 F1"}, Cas{false, "S1"}}) {
        SCOPED_TRACE(c.opaque);
        gJournal.clear();
        prm.GetCoupe()->InitCoupe(plan);
        prm.GetCoupe()->SetOpaque(1, c.opaque);
        e->CreeObjInterCoupe(prm, 1);
        EXPECT_EQ(Journal(), c.attendu);
    }
    gJournal.clear();
    prm.GetCoupe()->InitSection(plan); // both slabs hidden
    ModifAttribut cache;
    cache.Init();
    cache.SetTextureFixe(-1);
    prm.GetCoupe()->SetAttributPlan(0, cache);
    e->CreeObjInterCoupe(prm, 0);
    e->CreeFaceCoupe(prm, 0);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(Anomalies(150, "ElemBase P"), 1);
    EXPECT_EQ(Anomalies(148, "ElemBase P"), 1);
    // Reached through the element's section objects, the hidden slabs and plane are skipped.
    e->CreeObjCoupe(prm);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(Anomalies(150, "ElemBase P"), 1);
    // Without any plane the cut face is refused.
    prm.UnSetCoupe();
    e->CreeFaceCoupeSeule(prm, 0);
    EXPECT_EQ(Anomalies(149, "ElemBase P"), 1);
}

// A group answers '__PA' as soon as one member decides; members that all answer '__ND' leave it
// visible, with anomaly 528.
TEST_F(SectionObjetsTest, AGroupIsNeverDecidedAsAWhole) {
    const uint32_t groupe = Add<Groupe>()->GetID();
    KindPers* a = Add(groupe);
    KindPers* b = Add(groupe);
    a->exacte = kND;
    b->exacte = kND;
    EqListe& masques = *prm.GetMasque();
    EXPECT_EQ(E<Groupe>(groupe)->ExactVisibleGlobal(masques), kVI);
    EXPECT_EQ(Anomalies(528, "Groupe"), 1);
    E<KindPers>(b->GetID())->exacte = kCA;
    EXPECT_EQ(E<Groupe>(groupe)->ExactVisibleGlobal(masques), kPA);
    EXPECT_EQ(Anomalies(528, "Groupe"), 1);
    EXPECT_TRUE(E<Groupe>(groupe)->IsChefDeFamille());
}

} // namespace
} // namespace perspective_tests

#include "elements/building/Bloc.h"
#include "hidden/Viseur.h"

namespace perspective_tests {
namespace {

// A wall (0, 0, 0)-(10000, 200, 3000) picked by a parallel sight along y through x = 5000: in
// sight at mid-height. Its corners run (0, 0), (0, 200), (10000, 200), (10000, 0), so the sight
// crosses side faces 2 (y = 200) and 4 (y = 0), both at lateral distance 0: the lower number
// wins, the point (5000, 200, 1500). Above the wall it is out of sight.
TEST_F(SectionObjetsTest, AWallIsPickedByItsFaces) {
    auto* mur =
        ::new (base.GetNouveau(sizeof(Bloc))) Bloc(XPoint3(0, 0, 0), XPoint3(10000, 200, 3000));
    mur->IBloc(&base, nullptr);
    ASSERT_EQ(base.AjouterElement(mur, 1, 0), 0);
    base.Unlock();
    struct Cas {
        double z;
        bool vu;
    };
    for (const Cas c : {Cas{1500, true}, Cas{3500, false}}) {
        SCOPED_TRACE(c.z);
        Viseur v;
        v.Init();
        v.SetAxoInfinie(XPoint3(5000, -100000, c.z), XPoint3(5000, 0, c.z), 100);
        v.CalculMasque();
        ASSERT_TRUE(v.IsReady());
        EXPECT_EQ(mur->IsInSight(v), c.vu);
        if (!c.vu) continue;
        const XPoint3 p = mur->GetPointProche(v);
        EXPECT_NEAR(p.x, 5000, 1e-6);
        EXPECT_NEAR(p.y, 200, 1e-6);
        EXPECT_NEAR(p.z, 1500, 1e-6);
        EXPECT_NEAR(mur->DistanceLat(v), 0, 1e-6);
    }
}

} // namespace
} // namespace perspective_tests
