// The selection by criteria (command 320): the dialog of the criteria driven through the
// application, on a drawing of segments of two colours and a wall.

#include "OutilsTestSupport.h"

#include "model/settings/SelectParam.h"
#include "platform/framework/ModalRunner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using outils_tests::DocumentOutils;

// Each test starts from the same drawing, in which s1, s2 and the wall can be selected and s3
// cannot. As s1 and s3 share a colour, a colour criterion that ignored the selectable flag would
// show up as an extra s3.
class SelectionCriteres : public DocumentOutils {
protected:
    SelectionCriteres() {
        s1 = Segment(XPoint3(0, 0, 0), XPoint3(1000, 0, 0));
        s2 = Segment(XPoint3(0, 500, 0), XPoint3(1000, 500, 0));
        s3 = Segment(XPoint3(0, 900, 0), XPoint3(1000, 900, 0));
        mur = MurBoite(0, 2000, 4000, 2200);
        // s1 and s3 in one colour, s2 in another; s3 on a layer that cannot be selected.
        for (uint32_t id : {s1, s3})
            base().GetElem(id)->SetCouleur(0x0000FF);
        base().GetElem(s2)->SetCouleur(0x00FF00);
        base().GetElem(s3)->FlagOFF(ElemBase::kSelectionnable);
        base().Unlock();
        // Read back from the element, so the tests type and compare the value GetCouleur gives,
        // without assuming it equals the 0x0000FF set above.
        couleur = E(s1)->GetCouleur(1);
    }
    // The array bound admits only literals of four characters plus the terminating null; another
    // length does not compile.
    static framework::ViewId V(const char (&id)[5]) { return framework::FourChar(id); }
    // Command 320 answered with the button and the fields.
    void Choisir(framework::ViewId bouton,
                 std::vector<std::pair<framework::ViewId, std::string>> champs = {}) {
        // The answer and its fields must be in place before the command is posted, because the
        // dialog is answered while the command runs.
        auto& step = h.modal.Expect(TKorDoc::kGabaritCriteres, bouton);
        step.fields = std::move(champs);
        h.post(TKorDoc::kCmdSelectionCriteres);
        EXPECT_TRUE(h.modal.failures.empty());
        // Guards the back() below; a failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_FALSE(h.modal.posed.empty());
        EXPECT_EQ(h.modal.posed.back(), TKorDoc::kGabaritCriteres);
    }
    SelectParam& Reglages() { return *doc->GetPreferences()->GetSelectParam(); }

    uint32_t s1 = 0, s2 = 0, s3 = 0, mur = 0;
    uint32_t couleur = 0;
};

TEST_F(SelectionCriteres, OnlyWithTheColourLeavesTheSelectableElementsOfThatColourSelected) {
    // Neither s2 nor the wall has the colour sought, so the button must deselect both as well as
    // select s1.
    Selectionne({s2, mur});
    Choisir(V("only"), {{V("bcou"), "1"},
                     {V("coul"), std::to_string(couleur)}});
    EXPECT_EQ(Selection(), std::set<uint32_t>{s1});
    EXPECT_EQ(Reglages().fCritere[SelectParam::kCritCouleur], 1);
    EXPECT_EQ(uint32_t(Reglages().fCritCouleur), couleur);
}

TEST_F(SelectionCriteres, AValueTypedTicksItsCriterion) {
    // "bcou" is left out on purpose: the typed colour alone must switch the criterion on.
    Choisir(V("adds"), {{V("coul"), std::to_string(couleur)}});
    EXPECT_EQ(Reglages().fCritere[SelectParam::kCritCouleur], 1);
    EXPECT_EQ(Selection(), std::set<uint32_t>{s1});
}

TEST_F(SelectionCriteres, WithoutCriteriaEachButtonActsOnEverySelectableElement) {
    struct Cas {
        framework::ViewId bouton;
        std::set<uint32_t> avant;
        std::set<uint32_t> apres;
    };
    // s3 appears in no expected set. With no criterion every selectable element matches, so "adds"
    // and "only" give the same result.
    const Cas cas[] = {
        {V("adds"), {s2}, {s1, s2, mur}},
        {V("only"), {s2}, {s1, s2, mur}},
        {V("subs"), {s1, s2}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.bouton);
        Selectionne({});
        for (uint32_t id : c.avant)
            E(id)->FlagON(ElemBase::kSelection);
        Choisir(c.bouton);
        EXPECT_EQ(Selection(), c.apres);
    }
}

TEST_F(SelectionCriteres, AddNeverDeselectsAndRemoveNeverSelects) {
    const auto coul = std::to_string(couleur);
    Selectionne({s2});
    Choisir(V("adds"), {{V("bcou"), "1"}, {V("coul"), coul}});
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ(Selection(), (std::set<uint32_t>{s1, s2}));
    Selectionne({s2});
    // s1 matches but is not selected, and s2 is selected but does not match, so nothing may
    // change.
    Choisir(V("subs"), {{V("bcou"), "1"}, {V("coul"), coul}});
    EXPECT_EQ(Selection(), std::set<uint32_t>{s2});
}

TEST_F(SelectionCriteres, TheHatchCriterionTakesOnlyContoursAndCancelChangesNothing) {
    Selectionne({s1});
    Choisir(V("cncl"), {{V("bbrs"), "1"}});
    EXPECT_EQ(Selection(), std::set<uint32_t>{s1});
    EXPECT_EQ(Reglages().fCritere[SelectParam::kCritHachure], 0);
    // The drawing holds only segments and a wall, so nothing matches and s1 is deselected.
    Choisir(V("only"), {{V("bbrs"), "1"}});
    EXPECT_EQ(Selection(), std::set<uint32_t>{});
}

} // namespace
