// The saved drawing dialogs in the running program: Camera > New Drawing of This View asks for
// the name and mode of the new drawing and records it; the drawing survives save and reopen and
// its full dialog opens from the drawing list with its values; the transfer buttons act on the
// document at once; Cancel keeps the entry as it was.

#include "UiTestSupport.h"

#include "ui/dialogues/DialoguesDessins.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

namespace {

using framework::FourChar;

class DrawingDialogs : public UiTest {
protected:
    DrawingDialogs() {
        doc = &Document();
        gElemDEditLocation = {};
    }

    DListe& Liste() { return *doc->GetBase()->GetDrawingListe(); }
    // A copy of drawing id of the list.
    ElemD Dessin(uint32_t id) {
        auto* d = static_cast<ElemD*>(Liste().GetElement(id));
        EXPECT_NE(d, nullptr);
        ElemD copie = d ? *d : ElemD();
        Liste().Unlock();
        return copie;
    }
    std::string Nom(const ElemD& d) {
        std::string n;
        d.GetName(n);
        return n;
    }
    // A camera of the drawing view other than the document's first one: view 2 (the conic
    // perspective) with its own observer and target.
    void ChoisitPerspective() {
        TDessin* device = doc->GetDessin();
        Photo photo;
        device->GetPhoto(2, &photo);
        photo.SetCible(XPoint3(100000, 50000, 0));
        photo.SetObs(XPoint3(100000, -400000, 160000));
        device->SelectPhoto(2, photo);
    }

    TKorDoc* doc = nullptr;
};

// The command records the named drawing with the mode chosen and the current camera; the name is
// cut to the 32 characters of the record.
TEST_F(DrawingDialogs, NewDrawingOfThisViewRecordsTheNamedDrawing) {
    ChoisitPerspective();
    struct Cas {
        const char* nom;
        const char* radio;
        int32_t mode;
        const char* attendu;
    };
    const Cas cas[] = {
        {"Facade", "pers", ElemD::kPerspective, "Facade"},
        {"Coupe AA", "cutp", ElemD::kCoupe, "Coupe AA"},
        {"A name of forty characters, far too long", "nono", ElemD::kVue,
         "A name of forty characters, far "},
    };
    uint32_t attendus = Liste().GetNbElem();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        auto& etape = h.modal.Expect(kDialogueDessinCourt);
        etape.fields = {{FourChar("name"), c.nom}, {Id(c.radio), "1"}};
        h.post(cmd::kNouveauDessinVue);
        ASSERT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        ++attendus;
        ASSERT_EQ(Liste().GetNbElem(), attendus);
        const ElemD d = Dessin(attendus);
        EXPECT_EQ(Nom(d), c.attendu);
        EXPECT_EQ(d.fMode, c.mode);
        EXPECT_EQ(d.fTypeVue, 2);
        EXPECT_EQ(d.fPhoto.GetObs(), XPoint3(100000, -400000, 160000));
        EXPECT_EQ(d.fPhoto.GetCible(), XPoint3(100000, 50000, 0));
    }
    // Cancelled: nothing is recorded.
    h.modal.Expect(kDialogueDessinCourt, FourChar("cncl")).fields = {
        {FourChar("name"), "Nothing"}};
    h.post(cmd::kNouveauDessinVue);
    EXPECT_EQ(Liste().GetNbElem(), attendus);
}

// Saved and reopened, the drawing is in the list with its values, and its full dialog opens from
// the list showing them; OK with a new name renames it and keeps the rest.
TEST_F(DrawingDialogs, TheDrawingReopensFromTheListAfterSaveAndReopen) {
    ChoisitPerspective();
    h.modal.Expect(kDialogueDessinCourt).fields = {{FourChar("name"), "Facade"},
                                                   {FourChar("pers"), "1"}};
    h.post(cmd::kNouveauDessinVue);
    const uint32_t id = Liste().GetNbElem();
    ASSERT_GT(id, 0u);
    TempFolder dossier;
    const auto chemin = dossier.Path() / "dessins.kor";
    h.save(32, chemin);
    h.post(doc_commands::kClose);
    doc = h.open(chemin);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Liste().GetNbElem(), id);
    const ElemD relu = Dessin(id);
    EXPECT_EQ(Nom(relu), "Facade");
    EXPECT_EQ(relu.fMode, ElemD::kPerspective);
    EXPECT_EQ(relu.fPhoto.GetObs(), XPoint3(100000, -400000, 160000));

    std::string nom;
    int32_t mode = -1;
    auto& etape = h.modal.Expect(kDialogueDessin);
    etape.during = [&](TWindow& w) {
        if (auto* f = dynamic_cast<TControl*>(w.FindSubView(FourChar("name")))) nom = f->GetText();
        for (const auto& [radio, m] :
             {std::pair{"nono", 0}, std::pair{"pers", 1}, std::pair{"cutp", 2}})
            if (auto* r = dynamic_cast<TControl*>(w.FindSubView(Id(radio))); r && r->GetValue())
                mode = m;
        // The section controls are for section drawings only.
        EXPECT_FALSE(w.FindSubView(FourChar("mctp"))->IsShown());
        EXPECT_FALSE(w.FindSubView(FourChar("mpln"))->IsShown());
        dynamic_cast<TControl*>(w.FindSubView(FourChar("name")))->StoreScriptValue("Elevation");
    };
    auto* entree = static_cast<ElemD*>(Liste().GetElement(id));
    Liste().Unlock();
    ASSERT_EQ(entree->Edit(doc), 1);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(nom, "Facade");
    EXPECT_EQ(mode, 1);
    const ElemD apres = Dessin(id);
    EXPECT_EQ(Nom(apres), "Elevation");
    EXPECT_EQ(apres.fMode, ElemD::kPerspective);
    EXPECT_EQ(apres.fPhoto.GetObs(), relu.fPhoto.GetObs());
    EXPECT_EQ(apres.fTypeVue, relu.fTypeVue);
}

// The section mode shows the section controls; with no section definition in the document the
// user is told so, and the controls are shown all the same. The environment pop-up's first item
// is "no environment", which hides the direction box.
TEST_F(DrawingDialogs, TheSectionModeShowsTheSectionControls) {
    for (const bool sansDefinition : {false, true}) {
        SCOPED_TRACE(sansDefinition ? "no section definition" : "the standard definition");
        if (sansDefinition) doc->GetBase()->GetCoupeListe()->Vider();
        ElemD entree;
        entree.SetName("Plan");
        entree.fEnvironnement = 3;
        bool montres = false;
        bool sensAvant = false;
        bool sensApres = true;
        auto& etape = h.modal.Expect(kDialogueDessin);
        etape.fields = {{FourChar("cutp"), "1"}};
        etape.during = [&](TWindow& w) {
            montres = w.FindSubView(FourChar("mctp"))->IsShown() &&
                      w.FindSubView(FourChar("mpln"))->IsShown() &&
                      w.FindSubView(FourChar("spln"))->IsShown();
            sensAvant = w.FindSubView(FourChar("sens"))->IsShown();
            dynamic_cast<TControl*>(w.FindSubView(FourChar("mpln")))->StoreScriptValue("1");
            sensApres = w.FindSubView(FourChar("sens"))->IsShown();
        };
        if (sansDefinition) h.modal.Expect(1056); // the message window
        const size_t avant = h.modal.questions.size();
        ASSERT_TRUE(ElemD::gEditDialog(doc, entree));
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_TRUE(montres);
        EXPECT_TRUE(sensAvant);
        EXPECT_FALSE(sensApres);
        ASSERT_EQ(h.modal.questions.size(), avant + (sansDefinition ? 2 : 1));
        if (sansDefinition)
            EXPECT_EQ(h.modal.questions[avant + 1], GetKorMessage(kMessagePasDeCoupe));
        EXPECT_EQ(entree.fMode, ElemD::kCoupe);
        EXPECT_EQ(entree.fEnvironnement, 0);
    }
}

// Cancel keeps the entry although 'sall' already applied the drawing to the document: the view
// shows the drawing's camera and only the drawing's elements are shown.
TEST_F(DrawingDialogs, ApplyActsAtOnceAndCancelKeepsTheEntry) {
    ChoisitPerspective();
    h.modal.Expect(kDialogueDessinCourt).fields = {{FourChar("name"), "Facade"},
                                                   {FourChar("nono"), "1"}};
    h.post(cmd::kNouveauDessinVue);
    const uint32_t id = Liste().GetNbElem();
    // The view moves back to the plan view.
    TDessin* device = doc->GetDessin();
    device->SelectPhoto(0);
    ASSERT_EQ(device->GetIndexPhoto(), 0u);
    const ElemD avant = Dessin(id);
    // The hidden-line display on: the plain-view drawing turns it off.
    PersParam* pers = doc->GetPreferences()->GetPersParam();
    pers->fVuePersActive = 1;
    auto& etape = h.modal.Expect(kDialogueDessin, FourChar("cncl"));
    etape.fields = {{FourChar("name"), "Changed"}, {FourChar("sall"), ""}};
    auto* entree = static_cast<ElemD*>(Liste().GetElement(id));
    Liste().Unlock();
    EXPECT_EQ(entree->Edit(doc), 0);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(Nom(Dessin(id)), "Facade");
    EXPECT_EQ(Dessin(id).fMode, avant.fMode);
    // Applied: the drawing's stored view with its camera, and the drawing the current one.
    EXPECT_EQ(device->GetIndexPhoto(), 2u);
    Photo photo;
    device->GetCurrentPhoto(&photo);
    EXPECT_EQ(photo.GetObs(), XPoint3(100000, -400000, 160000));
    EXPECT_EQ(doc->GetBase()->GetValeurListeDessins(), int32_t(id));
    EXPECT_EQ(doc->Perspective().GetDessinCourant(), int32_t(id));
    EXPECT_EQ(pers->fVuePersActive, 0);
}

// 'bprj' takes the current view into the drawing; OK stores it.
TEST_F(DrawingDialogs, TakeCurrentViewStoresTheViewOnOK) {
    ElemD entree;
    entree.SetName("Plan");
    ChoisitPerspective();
    h.modal.Expect(kDialogueDessin).fields = {{FourChar("bprj"), ""}};
    ASSERT_TRUE(ElemD::gEditDialog(doc, entree));
    EXPECT_EQ(entree.fTypeVue, 2);
    EXPECT_EQ(entree.fPhoto.GetObs(), XPoint3(100000, -400000, 160000));
    EXPECT_EQ(Nom(entree), "Plan");
}

// The short dialog changes the name and the mode only.
TEST_F(DrawingDialogs, TheShortDialogChangesOnlyTheNameAndMode) {
    ElemD entree;
    entree.SetName("Plan");
    entree.fEnvironnement = 2;
    entree.fCoupe = 3;
    entree.fJour = 20;
    h.modal.Expect(kDialogueDessinCourt).fields = {{FourChar("name"), "Coupe"},
                                                   {FourChar("cutp"), "1"}};
    ASSERT_TRUE(ElemD::gEditDialog2(doc, entree));
    EXPECT_EQ(Nom(entree), "Coupe");
    EXPECT_EQ(entree.fMode, ElemD::kCoupe);
    EXPECT_EQ(entree.fEnvironnement, 2);
    EXPECT_EQ(entree.fCoupe, 3);
    EXPECT_EQ(entree.fJour, 20);
}

} // namespace
