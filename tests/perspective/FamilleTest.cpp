// The family walkers and the creation strategies: which hook each strategy calls on a family
// head and on its children, the member group a family's creation ends up in, the children left
// out (clip, selection, a strategy's mask, transparency) and a family whose sub-block cannot be
// opened.

#include "PerspectiveTestSupport.h"

#include "foundation/KbArret.h"
#include "platform/events/Clock.h"
#include "platform/events/KeyMap.h"

#include <functional>

namespace perspective_tests {
namespace {

using FamilleTest = PersTest;

// A wall (1) heading a door (2) and a transparent frame (3) which has a child of its own (4).
class FamilleTrace : public PersTest {
protected:
    void SetUp() override {
        PersTest::SetUp();
        mur = Add<KindTrace>()->GetID();
        porte = Add<KindTrace>(mur)->GetID();
        cadre = Add<KindTrace>(mur)->GetID();
        Add<KindTrace>(cadre);
        E(cadre)->FlagON(ElemBase::kTransparent);
    }
    uint32_t mur = 0, porte = 0, cadre = 0;
};

TEST_F(FamilleTrace, EachStrategyCallsItsHookOnTheHeadAndItsFamilyHookOnEachChild) {
    ElemBase* e = nullptr;
    struct Cas {
        const char* nom;
        std::function<void(ElemBase&, PrmPers&)> pas;
        const char* attendu;
    };
    const Cas cas[] = {
        {"FCreeObj", [](ElemBase& x, PrmPers& p) { x.FCreeObj(p, 1); }, "O1 O2 O3 O4"},
        {"FCreeObjOrient", [](ElemBase& x, PrmPers& p) { x.FCreeObjOrient(p); }, "Z1 Z2 Z3 Z4"},
        {"FCreeVolume", [](ElemBase& x, PrmPers& p) { x.FCreeVolume(p); }, "V1 V2"},
        {"FCreeMasque", [](ElemBase& x, PrmPers& p) { x.FCreeMasque(p); }, "M1 M2"},
        {"FCreeObjInterCoupe", [](ElemBase& x, PrmPers& p) { x.FCreeObjInterCoupe(p, 2); },
         "I2:1 I2:2 I2:3 I2:4"},
        {"FCreeFaceCoupe", [](ElemBase& x, PrmPers& p) { x.FCreeFaceCoupe(p, 1); },
         "F1:1 F1:2 F1:3 F1:4"},
        {"FCreeObjSansCoupe", [](ElemBase& x, PrmPers& p) { x.FCreeObjSansCoupe(p); },
         "N1 N2 N3 N4"},
        {"FCreeObjCoupe", [](ElemBase& x, PrmPers& p) { x.FCreeObjCoupe(p); }, "K1 K2 K3 K4"},
        {"FCreeMasqueInterCoupe", [](ElemBase& x, PrmPers& p) { x.FCreeMasqueInterCoupe(p, 3); },
         "Q3:1 Q3:2"},
        {"FCreeMasqueSansCoupe", [](ElemBase& x, PrmPers& p) { x.FCreeMasqueSansCoupe(p); },
         "R1 R2"},
        {"FCreeMasqueCoupe", [](ElemBase& x, PrmPers& p) { x.FCreeMasqueCoupe(p); }, "C1 C2"},
        {"FCreeObjMasqueCoupe",
         [](ElemBase& x, PrmPers& p) { x.FCreeObjMasqueCoupe(p, nullptr, 1); }, "X1 X2 X3 X4"},
        {"FCreeObjMasque", [](ElemBase& x, PrmPers& p) { x.FCreeObjMasque(p, nullptr, 1); },
         "Y1 Y2 Y3 Y4"},
    };
    for (const Cas& c : cas) {
        gJournal.clear();
        e = E(mur);
        c.pas(*e, prm);
        EXPECT_EQ(Journal(), c.attendu) << c.nom;
    }
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(FamilleTrace, TheClipAndTheSelectionLeaveChildrenOutButNotTheHead) {
    MasqueAuDela clip(50);
    E<KindTrace>(porte)->Boite(0, 80); // the clip hides it wholly
    E<KindTrace>(cadre)->Boite(0, 40);
    E<KindTrace>(cadre + 1)->Boite(0, 40);
    prm.SetClip(&clip);
    E(mur)->Boite(0, 80);
    E(mur)->FCreeObj(prm, 1);
    EXPECT_EQ(Journal(), "O1 O3 O4") << "a child the clip hides is skipped, the head is not";

    gJournal.clear();
    prm.SetClip(nullptr);
    prm.SetOnlySelect(1);
    E(porte)->FlagOFF(ElemBase::kSelection);
    E(mur)->FCreeObj(prm, 0);
    EXPECT_EQ(Journal(), "O1 O3 O4") << "an unselected child is skipped in a selection run";
}

TEST_F(FamilleTrace, TheObjectWithMaskStrategiesAlsoTestEachChildAgainstTheirMask) {
    MasqueAuDela masque(50);
    E<KindTrace>(porte)->Boite(0, 80);
    E<KindTrace>(cadre)->Boite(0, 40);
    E<KindTrace>(cadre + 1)->Boite(0, 40);
    E(mur)->FCreeObjMasque(prm, &masque, 1);
    EXPECT_EQ(Journal(), "Y1 Y3 Y4");
    gJournal.clear();
    E(mur)->FCreeObjMasqueCoupe(prm, &masque, 1);
    EXPECT_EQ(Journal(), "X1 X3 X4");
}

// A family may hold a whole storey: during a run the interrupt key is polled child by child, and
// once Escape is seen the rest of the family is left out (the run is given up). Outside a run
// the key is not looked at and the whole family is made.
TEST_F(FamilleTrace, EscapeDuringARunLeavesTheRestOfTheFamilyOut) {
    namespace ev = platform::events;
    ScopedKbArret arret;
    ev::FakeClock horloge;
    horloge.ticks = 1000;
    ev::InstallClock(&horloge);
    ev::SetKeyDown(ev::kKeyEscape, true);
    E(mur)->FCreeObj(prm, 1);
    EXPECT_EQ(Journal(), "O1 O2 O3 O4") << "no run: the key is not looked at";

    gJournal.clear();
    KbArretStart(0);
    horloge.Advance(60); // past the polling interval
    E(mur)->FCreeObj(prm, 1);
    EXPECT_EQ(Journal(), "O1");
    EXPECT_TRUE(KbArret());
    KbArretEnd();
    ev::ReleaseAllKeys();
    ev::InstallClock(nullptr);
}

TEST_F(FamilleTrace, AFamilyWhoseSubBlockCannotBeOpenedCreatesNothing) {
    struct Cas {
        const char* classe;
        int32_t code;
        std::function<void(ElemBase&, PrmPers&)> pas;
    };
    const Cas cas[] = {
        {"CreePersObj", 830, [](ElemBase& x, PrmPers& p) { x.FCreeObj(p, 1); }},
        {"CreePersObjOrient", 829, [](ElemBase& x, PrmPers& p) { x.FCreeObjOrient(p); }},
        {"CreePersVolume", 828, [](ElemBase& x, PrmPers& p) { x.FCreeVolume(p); }},
        {"CreePersMasque", 827, [](ElemBase& x, PrmPers& p) { x.FCreeMasque(p); }},
        {"CreePersObjInterCoupe", 826, [](ElemBase& x, PrmPers& p) { x.FCreeObjInterCoupe(p, 0); }},
        {"CreePersFaceCoupe", 825, [](ElemBase& x, PrmPers& p) { x.FCreeFaceCoupe(p, 0); }},
        {"CreePersObjSansCoupe", 824, [](ElemBase& x, PrmPers& p) { x.FCreeObjSansCoupe(p); }},
        {"CreePersObjCoupe", 823, [](ElemBase& x, PrmPers& p) { x.FCreeObjCoupe(p); }},
        {"CreePersMasqueInterCoupe", 822,
         [](ElemBase& x, PrmPers& p) { x.FCreeMasqueInterCoupe(p, 0); }},
        {"CreePersMasqueSansCoupe", 821,
         [](ElemBase& x, PrmPers& p) { x.FCreeMasqueSansCoupe(p); }},
        {"CreePersMasqueCoupe", 820, [](ElemBase& x, PrmPers& p) { x.FCreeMasqueCoupe(p); }},
        {"CreePersObjMasqueCoupe", 819,
         [](ElemBase& x, PrmPers& p) { x.FCreeObjMasqueCoupe(p, nullptr, 1); }},
        {"CreePersObjMasque", 676,
         [](ElemBase& x, PrmPers& p) { x.FCreeObjMasque(p, nullptr, 1); }},
    };
    PrmPers vide; // no object group, volume group or mask list
    for (const Cas& c : cas) {
        gJournal.clear();
        gBilanPers.Init();
        c.pas(*E(mur), vide);
        EXPECT_EQ(Journal(), "") << c.classe;
        EXPECT_EQ(Anomalies(c.code, c.classe), 1) << c.classe;
        EXPECT_EQ(Anomalies(0, "ElemBase Famille"), 1) << c.classe;
    }
}

TEST_F(FamilleTest, AFamilysObjectsEndUpInOneMemberGroupALoneElementsStraightInTheBlock) {
    KindPers* seul = Add();
    const uint32_t seulId = seul->GetID();
    const uint32_t mur = Add()->GetID();
    Add(mur);
    Add(mur);
    PersGroupe& objets = *prm.GetObjet();

    E(seulId)->FCreeObj(prm, 1);
    EXPECT_EQ(Journal(), "S1 C1 P1");
    ASSERT_EQ(objets.GetNb(), 1) << "the lone element's own sub-group";
    auto* g = static_cast<PersGroupe*>(objets.GetFirst());
    ASSERT_EQ(g->GetType(), PersObj::kTypeGroupe);
    EXPECT_EQ(g->GetNb(), 1) << "its segment";

    gJournal.clear();
    E(mur)->FCreeObj(prm, 1);
    EXPECT_EQ(Journal(), "S2 C2 P2 S3 C3 P3 S4 C4 P4");
    ASSERT_EQ(objets.GetNb(), 2) << "the family's one member group";
    auto* famille = static_cast<PersGroupe*>(PersGroupe::Suivant(objets.GetFirst()));
    ASSERT_EQ(famille->GetType(), PersObj::kTypeGroupe);
    EXPECT_EQ(famille->GetNb(), 3) << "the head's and each child's sub-group";
}

TEST_F(FamilleTest, VolumesOfAFamilyGoInOneMemberGroupAndAnEmptyOneIsDropped) {
    const uint32_t mur = Add()->GetID();
    E(mur)->volumeFacette = true;
    const uint32_t enfant = Add(mur)->GetID();
    E(enfant)->volumeFacette = true;
    const uint32_t vitre = Add(mur)->GetID();
    E(vitre)->volumeFacette = true;
    E(vitre)->FlagON(ElemBase::kTransparent);
    VolGroupe& volumes = *prm.GetVolume();
    E(mur)->FCreeVolume(prm);
    EXPECT_EQ(Journal(), "V1 V2") << "no volume for the transparent child";
    ASSERT_EQ(volumes.GetNb(), 1);
    ASSERT_EQ(static_cast<VolGroupe*>(volumes.GetFirst())->GetNb(), 2);

    // A family whose members create no volume leaves no member group.
    E(mur)->volumeFacette = false;
    E(enfant)->volumeFacette = false;
    gJournal.clear();
    E(mur)->FCreeVolume(prm);
    EXPECT_EQ(Journal(), "V1 V2");
    EXPECT_EQ(volumes.GetNb(), 1);
}

TEST_F(FamilleTest, AFamilysMasksStartWithTheFamilysBoxAndTheStoneFlagClimbs) {
    const uint32_t mur = Add()->GetID();
    E(mur)->Boite(0, 100);
    const uint32_t enfant = Add(mur)->GetID();
    E(enfant)->Boite(90, 300);
    E(enfant)->masqueTotal = true;
    E(enfant)->pierre = true;
    EqListe& masques = *prm.GetMasque();
    const int32_t avant = masques.GetNb();
    prm.UnSetObsInStone();
    prm.SetObs(Oeil(150, 5, -1000)); // looking up
    E(mur)->FCreeMasque(prm);
    EXPECT_EQ(Journal(), "M1 M2");
    ASSERT_EQ(masques.GetNb(), avant + 1) << "one sub-list for the family";
    auto* sous = static_cast<EqListe*>(masques.GetMembre(avant));
    EXPECT_EQ(sous->GetNb(), 2) << "the family box's hiding volume, then the child's mask";
    // The family's box reaches x = 300 (the child's): a point above it, but not above the head's
    // box, is hidden by the first entry; a point beside it is not.
    EXPECT_EQ(sous->GetMembre(0)->ExactVoirP(XPoint3(200, 5, 500)), kCA);
    EXPECT_NE(sous->GetMembre(0)->ExactVoirP(XPoint3(400, 5, 500)), kCA);
    EXPECT_TRUE(prm.IsObsInStone()) << "set by the child, copied up to the run";
}

} // namespace
} // namespace perspective_tests
