// What an architect met editing a drawn house in the running program: its elements' dialogs,
// the preference windows and the message line, each fault as the user gave the input.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorQuestions.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/CotaParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/Controls.h"
#include "platform/framework/ModalRunner.h"
#include "platform/framework/TWindow.h"
#include "ui/LaunchUI.h"
#include "ui/controles/BPopItem.h"
#include "ui/dialogues/DialoguesDessin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using framework::FourChar;

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

class EssaiEdition : public ::testing::Test {
protected:
    EssaiEdition() : h(AvecUI()), doc(&h.newDocument()) {
        // A pixel is 2000 model units about (200000, 0).
        TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(200000, 0);
        EXPECT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    }

    BaseDD& Base() { return *doc->GetBase(); }
    ElemBase* Dernier() {
        ElemBase* e = Base().GetElem(Base().GetNbElem());
        Base().Unlock();
        return e;
    }
    void Attend() { h.clock.Advance(framework::ClickCounter::Interval() + 1); }
    // The tool, then the mouse clicked at each point in turn.
    void Trace(int16_t outil, const std::vector<XPoint3>& points) {
        h.post(outil);
        for (const XPoint3& p : points) {
            Attend();
            h.moveTo(p);
            h.click(p);
        }
        Attend();
    }

    Harness h;
    TKorDoc* doc;
};

// The dialog of a dimension (linear or angular, with or without its construction history) shows
// the colour chooser beside its "Colour" label, and the colour chosen is the dimension's. The
// chooser was bound and then hidden: the label stood alone and the colour could not be changed.
TEST_F(EssaiEdition, ADimensionsDialogOffersItsColour) {
    struct Cas {
        const char* nom;
        int16_t outil;
        std::vector<XPoint3> clics;
        XPoint3 surCotation;
        int32_t dialogue;
    };
    const Cas cas[] = {
        {"linear",
         1502,
         {P(0, 0), P(150000, 0), P(350000, 0), P(350000, 0), P(350000, 60000)},
         P(250000, 60000),
         kDialogueCotationL},
        {"angular",
         1508,
         {P(0, 0), P(200000, 0), P(0, 200000), P(0, 100000), P(60000, 60000)},
         P(70710.678, 70710.678),
         kDialogueCotationA},
    };
    for (const bool histoire : {false, true}) {
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = histoire ? 1 : 0;
        doc->GetPreferences()->GetCotaParam()->fHistorique = histoire ? 1 : 0;
        for (const Cas& c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (histoire ? " with its history" : ""));
            Trace(c.outil, c.clics);
            ElemBase* cotation = Dernier();
            ASSERT_TRUE(dynamic_cast<CotationL*>(cotation) || dynamic_cast<CotationA*>(cotation));
            const uint32_t id = Base().GetNbElem();
            h.post(cmd::kOutilSelectionRepos);
            Attend();
            Base().DeselectAll(doc, 1);
            h.click(c.surCotation);
            Attend();
            ASSERT_EQ(Base().GetNbSelection(), 1u);
            bool montre = false;
            h.modal.Expect(c.dialogue).during = [&](TWindow& w) {
                TView* couleur = w.FindSubView(FourChar("coul"));
                montre = couleur && couleur->IsShown();
                // Colour 5 of the grid, as picked with the mouse.
                if (montre) dynamic_cast<BPopItem*>(couleur)->StoreValue(5u);
            };
            // Kept histories: the dialog says once it is gone that the value follows them.
            if (histoire) h.modal.Expect(kQuestionUnBouton);
            h.doubleClick(c.surCotation);
            Attend();
            EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
            EXPECT_TRUE(montre);
            ElemBase* apres = Base().GetElem(id);
            Base().Unlock();
            EXPECT_EQ(apres->GetCouleur(1), 5u);
        }
    }
}

// A dimension that follows its construction history hides the text position's fields until
// "Drop the construction history" is ticked; their "Text at" label stood alone meanwhile. The
// label now goes and comes back with them, in the linear and the angular dialogs.
TEST_F(EssaiEdition, TheTextPositionsLabelGoesWithItsFields) {
    doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    doc->GetPreferences()->GetCotaParam()->fHistorique = 1;
    struct Cas {
        int16_t outil;
        std::vector<XPoint3> clics;
        XPoint3 surCotation;
        int32_t dialogue;
    };
    const Cas cas[] = {
        {1502,
         {P(0, 0), P(150000, 0), P(350000, 0), P(350000, 0), P(350000, 60000)},
         P(250000, 60000),
         kDialogueCotationL},
        {1508,
         {P(0, 0), P(200000, 0), P(0, 200000), P(0, 100000), P(60000, 60000)},
         P(70710.678, 70710.678),
         kDialogueCotationA},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.dialogue);
        Trace(c.outil, c.clics);
        h.post(cmd::kOutilSelectionRepos);
        Attend();
        Base().DeselectAll(doc, 1);
        h.click(c.surCotation);
        Attend();
        ASSERT_EQ(Base().GetNbSelection(), 1u);
        auto montre = [](TWindow& w, const char(&id)[5]) {
            TView* v = w.FindSubView(FourChar(id));
            return v && v->IsShown();
        };
        bool avant = true;
        bool apres = false;
        bool champsApres = false;
        h.modal.Expect(c.dialogue, FourChar("cncl")).during = [&](TWindow& w) {
            avant = montre(w, "ltxp");
            dynamic_cast<TControl*>(w.FindSubView(FourChar("nhst")))->StoreScriptValue("1");
            apres = montre(w, "ltxp");
            champsApres = montre(w, "ptxx") && montre(w, "ptxy");
        };
        h.doubleClick(c.surCotation);
        Attend();
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_FALSE(avant);
        EXPECT_TRUE(apres);
        EXPECT_TRUE(champsApres);
    }
}

// Kor > Preferences... opens the application's preference window; the message line said
// "(32119) ?" for its pages: they have no prompt, and now say their menu name as the document's
// own windows do ("(32113) Units").
TEST_F(EssaiEdition, ThePreferenceWindowsNameThemselvesInTheMessageLine) {
    for (const CommandNumber page :
         {cmd::kPrefApplication, cmd::kPrefImport, cmd::kPrefBibliotheques, cmd::kPrefInterface,
          cmd::kPrefDWGDXF}) {
        SCOPED_TRACE(page);
        h.post(page);
        const std::string ligne = doc->GetMessageLigne();
        EXPECT_EQ(ligne.find('?'), std::string::npos) << ligne;
        EXPECT_GT(ligne.size(), 10u) << ligne;
    }
    h.post(cmd::kPrefInterface);
    EXPECT_EQ(doc->GetMessageLigne(), "(32119) Colours and Interface...");
}

} // namespace
