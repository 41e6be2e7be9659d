// The edit commands through the command road: undo and redo of four edits byte for byte, the
// selection tools they leave active, the explosions, and the question before every history is
// dropped.

#include "OutilsTestSupport.h"

#include "app/OutilsDocument.h"
#include "app/TableCommandes.h"
#include "app/VuesDocument.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Texte.h"
#include "model/services/Questions.h"
#include "platform/framework/TMenuBar.h"
#include "tools/selection/FoncSelect.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace outils_tests;

namespace {

class CommandesEdition : public DocumentOutils {
protected:
    CommandesEdition() {
        s1 = Segment(XPoint3(0, 0, 0), XPoint3(1000, 0, 0));
        s2 = Segment(XPoint3(0, 1000, 0), XPoint3(1000, 1000, 0));
        s3 = Segment(XPoint3(3000, 0, 0), XPoint3(3000, 2000, 0));
        // Drawn once: the records carry the boxes the drawing computes, as they do after every
        // command that redraws.
        doc->Vues().Tracer(1L);
    }
    uint32_t s1 = 0, s2 = 0, s3 = 0;
};

TEST_F(CommandesEdition, FourEditsUndoneAndRedoneGiveTheRecordsByteForByte) {
    Selectionne({s1, s2});
    std::vector<std::string> etats = {Octets()};
    // Hide, show again, recentre, clear: each one operation through the command road.
    for (CommandNumber command : {335, 336, 23006, 106}) {
        h.post(command);
        etats.push_back(Octets());
        EXPECT_NE(etats.back(), etats[etats.size() - 2]) << command;
    }
    EXPECT_EQ(base().GetNbUndo(), 4);
    for (int i = 3; i >= 0; --i) {
        h.post(10101);
        EXPECT_EQ(Octets(), etats[size_t(i)]) << "after undo to " << i;
    }
    // Nothing more to undo: a fifth undo changes nothing.
    h.post(10101);
    EXPECT_EQ(Octets(), etats[0]);
    for (int i = 1; i <= 4; ++i) {
        h.post(10102);
        EXPECT_EQ(Octets(), etats[size_t(i)]) << "after redo to " << i;
    }
}

TEST_F(CommandesEdition, GroupingIsOneUndoStep) {
    Selectionne({s1, s2});
    const std::string avant = Octets();
    const int32_t undo = base().GetNbUndo();
    h.post(333);
    EXPECT_EQ(base().GetNbElem(), 4u);
    EXPECT_EQ(base().GetNbUndo(), undo + 1);
    h.post(10101);
    EXPECT_EQ(Octets(), avant);
    // The next undo goes back past the grouping: to before the third segment was added.
    h.post(10101);
    EXPECT_EQ(base().GetNbElem(), 2u);
}

// Each step carries the command's menu name; an edit that changes nothing leaves no step, and
// the undo history it would have turned is as it was.
TEST_F(CommandesEdition, StepsAreNamedAndAnEditThatChangesNothingLeavesNone) {
    Selectionne({s1, s2});
    h.post(335);
    ASSERT_FALSE(table_commandes::Nom(335).empty());
    EXPECT_EQ(base().GetNomUndo(), table_commandes::Nom(335));
    h.post(10101);
    EXPECT_EQ(base().GetNomRedo(), table_commandes::Nom(335));
    const int32_t undo = base().GetNbUndo();
    // One element selected: nothing is grouped.
    Selectionne({s3});
    h.post(333);
    EXPECT_EQ(base().GetNbElem(), 3u);
    EXPECT_EQ(base().GetNbUndo(), undo);
    EXPECT_EQ(base().GetNbRedo(), 1);
    EXPECT_EQ(base().GetNomRedo(), table_commandes::Nom(335));
}

TEST_F(CommandesEdition, SelectAllAndPasteLeaveTheSelectionToolAsMainTool) {
    // Select all while another main tool is active: everything selected, tool 9997 main.
    h.post(9996);
    EXPECT_EQ(doc->Outils().FonctionPrincipale()->GetNumero(), FoncSelect::kSelectTournant);
    h.post(110);
    EXPECT_EQ(Selection(), (std::set<uint32_t>{s1, s2, s3}));
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), FoncSelect::kSelect);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());

    // Paste with an empty clipboard: still a snapshot, a redraw and the selection tool.
    const int32_t undo = base().GetNbUndo();
    h.post(105);
    EXPECT_EQ(base().GetNbUndo(), undo + 1);
    EXPECT_EQ(base().GetNbElem(), 3u);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), FoncSelect::kSelect);

    // Deselect, then 316: the selection tool again.
    h.post(318);
    EXPECT_TRUE(Selection().empty());
    h.post(316);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), FoncSelect::kSelect);
}

TEST_F(CommandesEdition, CopyCutAndPasteGoThroughTheClipboard) {
    Selectionne({s1});
    h.post(104);
    EXPECT_EQ(base().GetNbElem(), 3u);
    h.post(105);
    // The copy pasted at the same place, selected alone.
    ASSERT_EQ(base().GetNbElem(), 4u);
    EXPECT_EQ(Selection(), (std::set<uint32_t>{4}));
    EXPECT_POINT(S(4)->GetPt1(), XPoint3(0, 0, 0));
    EXPECT_POINT(S(4)->GetPt2(), XPoint3(1000, 0, 0));
    // Cut: out of the model, back by a paste.
    Selectionne({s3});
    h.post(103);
    EXPECT_EQ(base().GetNbElem(), 3u);
    h.post(105);
    ASSERT_EQ(base().GetNbElem(), 4u);
    EXPECT_POINT(S(4)->GetPt2(), XPoint3(3000, 2000, 0));
    // One undo takes the paste back.
    h.post(10101);
    EXPECT_EQ(base().GetNbElem(), 3u);
}

TEST_F(CommandesEdition, ClearWithNothingSelectedFreesTheMainToolsLastClick) {
    h.post(9997);
    Clic(XPoint3(500, 0, 0), s1);
    auto* outil = dynamic_cast<FonctionT*>(doc->Outils().FonctionPrincipale());
    ASSERT_NE(outil, nullptr);
    EXPECT_EQ(outil->GetLastClickPntC().GetId1(), s1);
    Selectionne({});
    const int32_t undo = base().GetNbUndo();
    h.post(106);
    EXPECT_EQ(base().GetNbUndo(), undo + 1);
    EXPECT_EQ(base().GetNbElem(), 3u);
    EXPECT_EQ(outil->GetLastClickPntC().GetId1(), 0u);
    XPoint3 p;
    outil->GetLastClickPntC().GetPt(&p, &base());
    EXPECT_POINT(p, XPoint3(500, 0, 0));
}

TEST_F(CommandesEdition, ExplodingLeavesPlainElementsAndOpeningsAlone) {
    // A selected segment stays as it is: exploding adds nothing.
    Selectionne({s1, s2});
    const std::string avant = Octets();
    const int32_t undo = base().GetNbUndo();
    h.post(9995);
    EXPECT_EQ(base().GetNbElem(), 3u);
    EXPECT_EQ(base().GetNbUndo(), undo + 1);
    h.post(10101);
    EXPECT_EQ(Octets(), avant);
}

TEST_F(CommandesEdition, ExplodingAWallMakesItsEdgesAndKillsIt) {
    const uint32_t mur = MurBoite(0, 0, 4000, 200);
    Selectionne({mur, s1});
    const uint32_t avant = base().GetNbElem();
    h.post(9995);
    // The wall's twelve edges became segments, the wall is gone, the segment stays.
    uint32_t segments = 0, murs = 0;
    for (uint32_t id = 1; id <= base().GetNbElem(); ++id) {
        ElemBase* e = E(id);
        if (e->Is(ElemBase::kMort)) continue;
        if (e->GetType() == Segment3::kType) ++segments;
        if (e->GetType() == Bloc::kType) ++murs;
    }
    EXPECT_EQ(murs, 0u);
    EXPECT_EQ(segments, 3u + 12u);
    EXPECT_GT(base().GetNbElem(), avant);
    EXPECT_TRUE(S(s1) != nullptr);
}

// A text explodes into a new text, selected like every exploded element: the passes walk only the
// elements that were there before, so the new text is not exploded again (a walk of the growing
// list would explode each new text in turn, without end).
TEST_F(CommandesEdition, ExplodingATextMakesOneTextTheNewOnesAreNotExplodedAgain) {
    void* place = base().GetNouveau(sizeof(::Texte));
    ASSERT_NE(place, nullptr);
    auto* t = ::new (place)::Texte;
    t->ITexte(&base(), param(), XPoint3(0, 0, 0), XVecteur3(0, 100, 0), XVecteur3(100, 0, 0), 1,
              true, "abc");
    ASSERT_EQ(base().AjouterElement(t, 1, 0), 0);
    base().Unlock();
    const uint32_t texte = base().GetNbElem();
    // A segment after it: the new text comes after the segment.
    Segment(XPoint3(0, 5000, 0), XPoint3(1000, 5000, 0));
    Selectionne({texte});
    h.post(9995);
    uint32_t vivants = 0;
    uint32_t nouveau = 0;
    for (uint32_t id = 1; id <= base().GetNbElem(); ++id) {
        ElemBase* e = E(id);
        if (e->GetType() != ::Texte::kType || e->Is(ElemBase::kMort)) continue;
        ++vivants;
        nouveau = id;
    }
    // One text, a new one after the segment (the old one killed and compacted away): it was
    // not exploded again.
    EXPECT_EQ(vivants, 1u);
    EXPECT_EQ(base().GetNbElem(), texte + 1);
    EXPECT_EQ(nouveau, texte + 1);
    EXPECT_EQ(E(texte)->GetType(), Segment3::kType);
}

TEST_F(CommandesEdition, ExplodingDimensionChainsSplitsThemIntoSingleDimensions) {
    // A chain of three steps 300, -100 and 500 from (0, 0, 0) along +x.
    const uint32_t taille = CotationL::Taille(3);
    void* place = base().GetNouveau(taille);
    ASSERT_NE(place, nullptr);
    auto* c = ::new (place) CotationL;
    c->SetTaille(taille);
    c->ICotationL(&base(), param(), 3);
    c->SetCotation(XPoint3(0, 0, 0), XPoint3(1000, 0, 0), XVecteur3(0, 0, 1), 1);
    c->Init2(10);
    c->Init3(1, 300, 20, nullptr, "a");
    c->Init3(2, -100, 30, nullptr, "b");
    c->Init3(3, 500, 40, nullptr, "c");
    ASSERT_EQ(base().AjouterElement(c, 1, 0), 0);
    base().Unlock();
    const uint32_t chaine = base().GetNbElem();
    Selectionne({chaine, s1});
    h.post(9994);
    // The chain is gone (compacted), three single dimensions follow the segments, which stay.
    ASSERT_EQ(base().GetNbElem(), chaine + 2);
    const XPoint3 points[4] = {{0, 0, 0}, {300, 0, 0}, {200, 0, 0}, {700, 0, 0}};
    for (uint32_t k = 0; k < 3; ++k) {
        auto* d = dynamic_cast<CotationL*>(E(chaine + k));
        ASSERT_NE(d, nullptr) << k;
        EXPECT_EQ(d->GetNbSousCotL(), 1u) << k;
        XPoint3 p;
        d->GetPt(&p, 0);
        EXPECT_POINT(p, points[k]);
        d->GetPt(&p, 1);
        EXPECT_POINT(p, points[k + 1]);
    }
    EXPECT_POINT(S(s1)->GetPt2(), XPoint3(1000, 0, 0));
}

TEST_F(CommandesEdition, DroppingEveryHistoryAsksFirst) {
    static int32_t reponse = kQuestionAnnuler;
    gQuestionWindow2 = [](const std::string&) { return reponse; };
    const int32_t undo = base().GetNbUndo();
    h.post(23004);
    EXPECT_EQ(base().GetNbUndo(), undo) << "no answer 'remo': nothing, no snapshot";
    reponse = FourCC("remo");
    h.post(23004);
    EXPECT_EQ(base().GetNbUndo(), undo + 1);
    ResetQuestionWindows();
}

TEST_F(CommandesEdition, EveryEditNumberIsTheDispatchersOwn) {
    for (int16_t n : {103,  104,   105,   106,   110,   316,   318,   319,   333,  334,
                      335,  336,   337,   338,   9991,  9992,  9993,  9994,  9995, 9996,
                      9997, 10101, 10102, 20007, 23004, 23005, 23006, 23007, 23011}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(doc->DoCmdEdit(n), 0);
    }
    for (int16_t n : {100, 107, 317, 339, 9990, 9998, 10100, 23008})
        EXPECT_EQ(doc->DoCmdEdit(n), 2) << n;
}

TEST_F(CommandesEdition, TheEditAndTransformMenusRunTheCommands) {
    ASSERT_NE(gMenuBar, nullptr);
    const auto cacher = gMenuBar->FindCommand(335);
    const auto deplacer = gMenuBar->FindCommand(11000);
    ASSERT_TRUE(cacher && deplacer);
    EXPECT_EQ(cacher->first, 3);
    EXPECT_EQ(*deplacer, MenuChoice(9, 1));
    Selectionne({s1});
    framework::SetupMenus();
    EXPECT_TRUE(gMenuBar->IsEnabled(335));
    EXPECT_TRUE(gMenuBar->IsEnabled(11000));
    EXPECT_FALSE(gMenuBar->IsEnabled(11006));
    EXPECT_TRUE(h.app().MenuEvent(cacher->first, cacher->second));
    h.drain();
    EXPECT_FALSE(E(s1)->Is(ElemBase::kAffUtilisateur));
    framework::SetupMenus();
    EXPECT_TRUE(gMenuBar->IsEnabled(10101));
    EXPECT_FALSE(gMenuBar->IsEnabled(10102));
    // The hidden segment left the selection: a move waits for another.
    EXPECT_FALSE(gMenuBar->IsEnabled(11000));
    Selectionne({s2});
    framework::SetupMenus();
    EXPECT_TRUE(h.app().MenuEvent(deplacer->first, deplacer->second));
    h.drain();
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 11000u);
}

} // namespace
