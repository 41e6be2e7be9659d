// Selection, hiding and grouping over a database: which elements each operation takes, the one
// level of the partner, antecedent and dependant selections, the screen kept up to date through
// the document's drawing, the display of one drawing under one layer setting, the move of the
// selection to a layer, and groups made and dissolved with their members kept.

#include "OperationsTestSupport.h"

#include "model/settings/ElemParam.h"
#include "model/elements/Groupe.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"

#include <gtest/gtest.h>

namespace {

using Ids = std::vector<uint32_t>;

class SelectionTest : public OperationsTest {};

TEST_F(SelectionTest, SelectAllTakesWhatIsPickableDisplayedAndSelectableAndRedrawsIt) {
    uint32_t shown = Add();
    uint32_t hidden = Add();
    uint32_t child = Add(shown); // not pickable, like an opening
    uint32_t locked = Add();
    E(hidden)->FlagOFF(ElemBase::kAffUtilisateur);
    E(child)->FlagOFF(ElemBase::kPickable);
    E(locked)->FlagOFF(ElemBase::kSelectionnable);
    E(shown)->FlagOFF(ElemBase::kListeGLPerimee);
    base.Unlock();

    base.SelectAll(Document());
    EXPECT_EQ(SelectedIds(), Ids({shown}));
    EXPECT_TRUE(E(shown)->Is(ElemBase::kListeGLPerimee));
    EXPECT_FALSE(E(hidden)->Is(ElemBase::kSelection));
    base.Unlock();
    // One pass: the element erased with its family (its child too), changed, drawn again.
    std::vector<std::string> expected = {"begin", "-1", "-3", "+1", "+3", "end"};
    EXPECT_EQ(gEcran.journal, expected);
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(SelectionTest, ScreenUpdatesFollowTheDocumentAndTheDevice) {
    uint32_t a = Add();
    Select(a);
    // No document: nothing is drawn.
    base.DeselectAll(nullptr, 1);
    EXPECT_TRUE(gEcran.journal.empty());
    EXPECT_FALSE(Selected(a));
    // Without redraw the pass is not opened, but the element is still drawn.
    Select(a);
    base.DeselectAll(Document(), 0);
    EXPECT_EQ(gEcran.journal, std::vector<std::string>({"-1", "+1"}));
    // An OpenGL device erases nothing by hand.
    gEcran.journal.clear();
    gEcran.openGL = true;
    base.SelectAll(Document());
    EXPECT_EQ(gEcran.journal, std::vector<std::string>({"begin", "end"}));
    EXPECT_TRUE(Selected(a));
}

TEST_F(SelectionTest, SelectConjointBringsTheOtherParentsOfTheChildrenOneLevelOnly) {
    uint32_t a = Add();
    uint32_t b = Add();
    uint32_t c = Add();
    uint32_t d = Add();
    Add(a, b);           // a join between a and b
    Add(b, c);           // a join between b and c
    uint32_t o = Add(a); // an opening of a: no other parent
    Add(d, a);           // a join where a is the mother
    Select(a);
    base.SelectConjoint(Document());
    EXPECT_EQ(SelectedIds(), Ids({a, b, d}));
    // c is a partner of b only; the opening was not selectable and is not a partner.
    EXPECT_FALSE(Selected(c));
    EXPECT_FALSE(Selected(o));
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        EXPECT_FALSE(E(id)->Is(BaseDD::kMarque)) << id;
    base.Unlock();
}

TEST_F(SelectionTest, SelectAntecedantTakesTheNamedElementsThatCanBeSelected) {
    uint32_t s0 = AddHisto({Libre(0, 0, 0)});
    uint32_t s1 = AddHisto({Sur(s0, 0)}, 1);
    uint32_t s2 = AddHisto({}, 2);
    uint32_t s3 = AddHisto({Sur(s1, 1), PntC(), Sur(s2, 0)}, 3);
    E(s2)->FlagOFF(ElemBase::kSelectionnable);
    base.Unlock();
    Select(s3);
    base.SelectAntecedant(Document());
    // s1 only: s2 cannot be selected, and s0 is an antecedent of s1, not of s3.
    EXPECT_EQ(SelectedIds(), Ids({s1, s3}));
    EXPECT_FALSE(E(s2)->Is(BaseDD::kMarque));
    base.Unlock();
}

TEST_F(SelectionTest, SelectDependantTakesTheLaterElementsThatNameTheSelection) {
    uint32_t s1 = AddHisto({Libre(0, 0, 0)});
    uint32_t s2 = AddHisto({Sur(s1, 1)}, 1);
    uint32_t s3 = AddHisto({Sur(s2, 0)}, 2);
    uint32_t s4 = AddHisto({Libre(0, 0, 0), Sur(s1, 0)}, 3);
    uint32_t plain = Add(); // names nothing: no history
    Select(s1);
    base.SelectDependant(Document());
    // s3 names s2, which became selected by this operation: one level only.
    EXPECT_EQ(SelectedIds(), Ids({s1, s2, s4}));
    EXPECT_FALSE(Selected(s3));
    EXPECT_FALSE(Selected(plain));
    // An element cannot depend on a later one.
    base.DeselectAll(nullptr, 0);
    Select(s3);
    base.SelectDependant(nullptr);
    EXPECT_EQ(SelectedIds(), Ids({s3}));
}

TEST_F(SelectionTest, HidingShowingAndIsolating) {
    uint32_t a = Add();
    uint32_t b = Add();
    uint32_t child = Add(a);
    uint32_t c = Add();
    Select(a);
    base.Cacher();
    EXPECT_FALSE(E(a)->Is(ElemBase::kAffUtilisateur));
    EXPECT_TRUE(E(b)->Is(ElemBase::kAffUtilisateur));
    base.Unlock();
    base.AnnulerCacher();
    EXPECT_TRUE(E(a)->Is(ElemBase::kAffUtilisateur));
    base.Unlock();

    // Isolating hides every displayed top-level element that is not selected: the child stays.
    base.Isoler();
    EXPECT_TRUE(E(a)->Is(ElemBase::kAffUtilisateur));
    EXPECT_FALSE(E(b)->Is(ElemBase::kAffUtilisateur));
    EXPECT_FALSE(E(c)->Is(ElemBase::kAffUtilisateur));
    EXPECT_TRUE(E(child)->Is(ElemBase::kAffUtilisateur));
    base.Unlock();
    // Inverting toggles the top-level elements only.
    base.InverserCacher();
    EXPECT_FALSE(E(a)->Is(ElemBase::kAffUtilisateur));
    EXPECT_TRUE(E(b)->Is(ElemBase::kAffUtilisateur));
    EXPECT_TRUE(E(child)->Is(ElemBase::kAffUtilisateur));
    base.Unlock();
    EXPECT_FALSE(base.IsLocked());
}

TEST_F(SelectionTest, CacherParCalqueAppliesEachLayersState) {
    uint32_t a = Add();
    E(a)->SetCalque(2);
    base.Unlock();
    Select(a);
    base.GetListeCalque()->GetElement<ECalque>(2)->SetState(ECalque::kCache);
    base.GetListeCalque()->Unlock();
    base.CacherParCalque();
    EXPECT_FALSE(E(a)->Is(ElemBase::kAffCalque));
    EXPECT_FALSE(E(a)->Is(ElemBase::kSelection));
    base.Unlock();
}

TEST_F(SelectionTest, ShowOnlyDrawingAndLayer) {
    // A full base for its layer settings: layers 1 and 2, and a third one.
    BaseDD full;
    ASSERT_EQ(full.IBaseDD(nullptr, 0, 1), 0);
    LCalque* layers = full.GetListeCalque();
    ASSERT_EQ(layers->AddECalque("trois"), 3u);
    // The setting: layer 1 enabled, 2 shown but kept out of the list pages, 3 hidden.
    layers->GetElement<ECalque>(2)->SetState(ECalque::kVisible);
    layers->GetElement<ECalque>(2)->Affichable(0);
    layers->GetElement<ECalque>(3)->SetState(ECalque::kCache);
    layers->Unlock();
    void* place = full.GetReglageCalque()->GetNouveau(EReglageCalque::TailleFor(3));
    ASSERT_NE(place, nullptr);
    auto* setting = ::new (place) EReglageCalque;
    setting->SetTailleMax(EReglageCalque::TailleFor(3));
    ASSERT_EQ(setting->IEReglageCalque("R", layers), 0);
    ASSERT_EQ(full.GetReglageCalque()->AjouterNouveau(), 1u);
    full.GetReglageCalque()->Unlock();
    for (uint32_t n = 1; n <= 3; ++n)
        layers->GetElement<ECalque>(n)->SetState(ECalque::kActif);
    layers->Unlock();

    struct Cas {
        uint16_t layer;
        uint32_t drawing;
        uint32_t type;
    };
    const Cas cas[] = {{1, 2, 3}, {2, 2, 3}, {3, 2, 3}, {1, 5, 3}, {1, 2, 2}};
    for (const Cas& c : cas) {
        KindCode* e = NouvelElement<KindCode>(full);
        e->type = c.type;
        e->SetCalque(c.layer);
        e->SetDrawingFlag(1, 0);
        e->SetDrawingFlag(uint16_t(c.drawing), 1);
        e->FlagOFF(ElemBase::kAffDessin | ElemBase::kAffGenre);
        e->FlagON(ElemBase::kSelection);
        Ajoute(full, e);
        full.Unlock();
    }

    full.ShowOnlyDrawingAndLayer(2, 1);
    EXPECT_FALSE(full.IsLocked());
    EXPECT_FALSE(full.GetReglageCalque()->IsLocked());
    EXPECT_EQ(layers->GetElement<ECalque>(2)->GetState(), ECalque::kVisible);
    layers->Unlock();
    const bool traced[] = {true, true, false, false, false};
    for (uint32_t id = 1; id <= 5; ++id) {
        ElemBase* e = full.GetElem(id);
        EXPECT_EQ(e->Is(ElemBase::kTrace), traced[id - 1]) << id;
        EXPECT_FALSE(e->Is(ElemBase::kSelection)) << id;
    }
    EXPECT_FALSE(full.GetElem(3)->Is(ElemBase::kAffCalque));
    EXPECT_FALSE(full.GetElem(4)->Is(ElemBase::kAffDessin));
    EXPECT_TRUE(full.GetElem(5)->Is(ElemBase::kAffCalque | ElemBase::kAffDessin));
    full.Unlock();

    // No setting: every layer enabled and shown.
    full.ShowOnlyDrawingAndLayer(2, 0);
    EXPECT_EQ(layers->GetElement<ECalque>(3)->GetState(), ECalque::kActif);
    layers->Unlock();
    EXPECT_TRUE(full.GetElem(3)->Is(ElemBase::kTrace));
    EXPECT_FALSE(full.GetElem(5)->Is(ElemBase::kAffGenre)); // construction points stay hidden
    full.Unlock();
}

TEST_F(SelectionTest, DrawingCallbacks) {
    uint32_t a = Add();
    E(a)->SetDrawingFlag(3, 1);
    E(a)->FlagOFF(ElemBase::kAffDessin);
    base.Unlock();
    base.DoToAll(&BaseDD::ShowAllDrawing, nullptr);
    EXPECT_TRUE(E(a)->Is(ElemBase::kAffDessin));
    base.Unlock();
    int32_t drawing = 4;
    base.DoToAll(&BaseDD::ShowOnlyDrawing, &drawing);
    EXPECT_FALSE(E(a)->Is(ElemBase::kAffDessin));
    base.Unlock();
    drawing = 3;
    base.DoToAll(&BaseDD::ShowOnlyDrawing, &drawing);
    EXPECT_TRUE(E(a)->Is(ElemBase::kAffDessin));
    base.Unlock();

    uint32_t b = Add();
    Select(b);
    uint16_t layer = 2;
    base.DoToAll(&BaseDD::ActionSetCalque, &layer);
    DFlag flags;
    flags.SetON(9);
    base.DoToAll(&BaseDD::ActionSetDFlag, &flags);
    EXPECT_EQ(E(a)->GetCalquePropre(), 0);
    EXPECT_EQ(E(b)->GetCalquePropre(), 2);
    EXPECT_TRUE(E(b)->GetDrawingFlagPtr()->IsOn(9));
    EXPECT_FALSE(E(a)->GetDrawingFlagPtr()->IsOn(9));
    base.Unlock();
}

TEST_F(SelectionTest, Selection2CalqueMovesTheSelectionAndItsFamilies) {
    uint32_t a = Add();
    uint32_t child = Add(a);
    uint32_t b = Add();
    uint32_t other = Add();
    base.GetListeCalque()->GetElement<ECalque>(2)->SetState(ECalque::kCache);
    base.GetListeCalque()->Unlock();
    Select(a);
    Select(b);
    // To a hidden layer: erased first, not drawn again, and no longer selected.
    EXPECT_EQ(base.Selection2Calque(Document(), 2, 1), 2u);
    std::vector<std::string> expected = {"begin", "-1", "-2", "-3", "end"};
    EXPECT_EQ(gEcran.journal, expected);
    EXPECT_EQ(E(child)->GetCalquePropre(), 2);
    EXPECT_FALSE(E(a)->Is(ElemBase::kAffCalque | ElemBase::kSelection));
    EXPECT_EQ(E(other)->GetCalquePropre(), 0);
    base.Unlock();
    // To an enabled layer, without the family: drawn after the move.
    gEcran.journal.clear();
    Select(other);
    EXPECT_EQ(base.Selection2Calque(Document(), 1, 0), 1u);
    EXPECT_EQ(gEcran.journal, std::vector<std::string>({"begin", "+4", "end"}));
    EXPECT_EQ(E(other)->GetCalquePropre(), 1);
    base.Unlock();
}

TEST_F(SelectionTest, GrouperNeedsTwoSelectedElements) {
    uint32_t a = Add();
    Add();
    Select(a);
    ElemParam param;
    EXPECT_EQ(base.Grouper(&param, 1, 1, 1, 0), 0u);
    EXPECT_EQ(base.GetNbElem(), 2u);
    EXPECT_TRUE(Selected(a));
}

TEST_F(SelectionTest, GroupingAndUngroupingKeepTheMembers) {
    uint32_t a = Add();
    uint32_t b = Add();
    uint32_t c = Add();
    uint32_t d = Add();
    uint32_t last = Add(); // after the group's IDs shift down when it goes
    Select(b);
    Select(c);
    Select(d);
    ElemParam param;
    param.fCalque = EUShort(2);
    uint32_t g = base.Grouper(&param, 1, 1, 1, 0);
    ASSERT_EQ(g, 6u);
    ElemBase* group = E(g);
    EXPECT_EQ(group->GetType(), Groupe::kType);
    EXPECT_EQ(group->GetCalquePropre(), 2);
    EXPECT_EQ(group->GetFlags() & 0x87E3u, 0x87E3u);
    base.Unlock();
    EXPECT_EQ(Chain(g), Ids({b, c, d}));
    for (uint32_t id : {b, c, d}) {
        EXPECT_EQ(E(id)->GetIDPere(), g);
        EXPECT_EQ(E(id)->GetFlags() & 0x8003u, 0u) << id;
    }
    EXPECT_EQ(E(a)->GetIDPere(), 0u);
    base.Unlock();
    EXPECT_EQ(SelectedIds(), Ids({g}));
    EXPECT_TRUE(E(g)->IsChefDeFamille());
    base.Unlock();

    // Ungrouping: the members selected again, the group gone, the IDs after it down by one.
    EXPECT_GT(base.Degrouper(), 0u);
    EXPECT_EQ(base.GetNbElem(), 5u);
    EXPECT_EQ(SelectedIds(), Ids({b, c, d}));
    for (uint32_t id : {b, c, d}) {
        EXPECT_EQ(E(id)->GetIDPere(), 0u);
        EXPECT_EQ(E(id)->GetIDFrereP(), 0u);
        EXPECT_TRUE(E(id)->Is(0x87E3)) << id;
    }
    EXPECT_EQ(E(last)->GetType(), KindTrace::kType);
    base.Unlock();
}

TEST_F(SelectionTest, GroupingThePickableElementsFromAnId) {
    Add();
    uint32_t b = Add();
    uint32_t child = Add(b);
    uint32_t c = Add();
    E(child)->FlagOFF(ElemBase::kPickable);
    base.Unlock();
    uint32_t g = base.Grouper(nullptr, 0, b, 0, 1);
    ASSERT_EQ(g, 5u);
    EXPECT_EQ(Chain(g), Ids({b, c}));
    EXPECT_FALSE(E(g)->Is(ElemBase::kSelection));
    // Added as a later element of the operation: the birth of the one before.
    EXPECT_EQ(E(g)->GetNaissance(), base.GetNOFonc() - 1);
    base.Unlock();
}

} // namespace
