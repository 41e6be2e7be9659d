// The section definitions in the running program: the definition's dialog opens from the section
// list of the perspective-and-section page (double click or the edit button) and of the camera
// palette; its rows follow the number of planes in use; OK writes the whole copy back (the rows
// hidden too, the fourth plane and fifth slab that no row shows kept as they were); Cancel
// changes nothing. The palette's buttons move the settings between a definition and the
// document; the page imports another document's definitions, and a document that cannot be read
// changes nothing. The destination dialog opens from a palette's layer pop-up.

#include "PagesTestSupport.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/DialoguesCoupes.h"
#include "ui/dialogues/DialoguesDessins.h"
#include "ui/palettes/PalKor.h"
#include "ui/preferences/PagesPreferences.h"

#include "app/KorQuestions.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/ElemCoupe.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "support/StreamBytes.h"
#include "support/TempFolder.h"
#include "support/app/BoutonsPalette.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using framework::FourChar;
using framework::ViewId;

class SectionDialogs : public PageTest {
protected:
    SectionDialogs() {
        gElemCoupeEditLocation = {};
        gEditDestinationLocation = {};
    }

    CoupeListe& Coupes() { return *doc->GetBase()->GetCoupeListe(); }
    // A copy of the definition of that name (the test fails without one).
    ElemCoupe Definition(const std::string& nom) {
        const uint32_t id = Coupes().GetNamedElementIndex(nom, 1);
        auto* e = id ? Coupes().GetElement<ElemCoupe>(id) : nullptr;
        EXPECT_NE(e, nullptr) << nom;
        ElemCoupe copie = e ? *e : ElemCoupe();
        Coupes().Unlock();
        return copie;
    }
    void Remplacer(const std::string& nom, const CoupeParam& param) {
        const uint32_t id = Coupes().GetNamedElementIndex(nom, 1);
        auto* e = id ? Coupes().GetElement<ElemCoupe>(id) : nullptr;
        ASSERT_NE(e, nullptr) << nom;
        e->GetParam() = param;
        Coupes().Unlock();
    }
    static std::string Nom(const ElemCoupe& e) {
        std::string n;
        e.GetName(n);
        return n;
    }
    static std::string Octets(const CoupeParam& p) {
        return BytesWrittenBy([&](TKorFile* f) { return p.Write(f); });
    }
    // Settings that differ from the defaults everywhere a row could write: one plane in use,
    // values in the rows of planes 2 and 3, and in the fourth plane and fifth slab.
    static CoupeParam Reglages() {
        CoupeParam c;
        c.fNbPlans.Set(int16_t(1));
        for (int i = 0; i < CoupeParam::kNbPlans; ++i) {
            c.fDecalPl[i].Set(11000.0 * (i + 1));
            c.fEpaisPl[i].Set(int16_t(i + 2));
            c.fActifPl[i] = uint8_t(i % 2);
        }
        for (int j = 0; j < CoupeParam::kNbTranches; ++j) {
            c.fModeTr[j] = 3 - j % 3;
            c.fTraitTr[j].Set(int16_t(j + 1));
            c.fSTraitTr[j] = 1;
        }
        return c;
    }
    // The row of the list showing the name, selected as a click selects it.
    static int32_t Ligne(BListElemListe* list, const std::string& nom) {
        for (int32_t row = 1; row <= list->GetNumberOfRows(); ++row)
            if (list->GetItemText(row).find(nom) != std::string::npos) return row;
        return 0;
    }
    static bool Montre(TWindow& w, ViewId id) {
        TView* v = w.FindSubView(id);
        EXPECT_NE(v, nullptr) << framework::ViewIdText(id);
        return v && v->IsShown();
    }
    // The palette of the perspective tools with its section area.
    TWindow* Camera() {
        TWindow* p = boutons_palette::PaletteFamille(*doc, 1019);
        EXPECT_NE(p, nullptr);
        return p;
    }

    TempFolder dossier;
};

// Whether the row of plane i + 1 and the line of the slab beyond it show, for plane counts 1 to 3.
void VerifieRangs(TWindow& w, int n) {
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE("plane row " + std::to_string(i) + " with " + std::to_string(n));
        const bool montre = n > i;
        const char d = char('0' + i);
        for (const char* p : {"sta", "ofs", "cop", "epp", "txp", "lmn", "hid"}) {
            const char id[5] = {p[0], p[1], p[2], d, 0};
            TView* v = w.FindSubView(FourChar(id));
            ASSERT_NE(v, nullptr) << id;
            EXPECT_EQ(v->IsShown(), montre) << id;
        }
        const char e = char('0' + i + 1);
        for (const char* p : {"coi", "epi", "txi"}) {
            const char id[5] = {p[0], p[1], p[2], e, 0};
            TView* v = w.FindSubView(FourChar(id));
            ASSERT_NE(v, nullptr) << id;
            EXPECT_EQ(v->IsShown(), montre) << id;
        }
        for (int k : {0, 2}) {
            TView* radio = w.FindSubView(ViewId(10 * (i + 1) + k));
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->IsShown(), montre) << 10 * (i + 1) + k;
        }
        TView* groupe = w.FindSubView(i == 1 ? FourChar("GRP1") : FourChar("GRP2"));
        ASSERT_NE(groupe, nullptr);
        EXPECT_EQ(groupe->IsShown(), montre);
    }
    // The first plane and the two slabs around it always show.
    for (const char* id : {"ofs0", "lmn0", "coi0", "coi1", "trn0", "trn1"})
        EXPECT_TRUE(w.FindSubView(ViewId(Id(id)))->IsShown()) << id;
}

// From the page's list, by a double click on the row and by the edit button: the dialog shows the
// definition with the rows of the planes in use; typed into while three planes show, then set
// back to one plane, the hidden row's value is written back with the rest on OK, the name cut to
// 31 characters; the fourth plane and the fifth slab are kept. Cancel changes nothing.
TEST_F(SectionDialogs, TheDefinitionOpensFromThePageAndOKWritesTheWholeCopy) {
    ASSERT_EQ(Coupes().AddCoupeListe("Bravo", nullptr), 0);
    const CoupeParam avant = Reglages();
    Remplacer("Bravo", avant);
    TWindow* w = Page(cmd::kPageCoupes);
    ASSERT_NE(w, nullptr);
    auto* list = Controle<BListElemListe>(w, "LIST");
    ASSERT_NE(list, nullptr);

    struct Cas {
        const char* comment;
        bool doubleClic;
        ViewId bouton;
    };
    const Cas cas[] = {{"cancelled from the edit button", false, FourChar("cncl")},
                       {"OK from a double click", true, FourChar("okok")}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.comment);
        const int32_t ligne = Ligne(list, "Bravo");
        ASSERT_GT(ligne, 0);
        auto& etape = h.modal.Expect(kDialogueCoupe, c.bouton);
        std::string nomMontre;
        etape.during = [&](TWindow& d) {
            if (auto* f = dynamic_cast<TControl*>(d.FindSubView(FourChar("name"))))
                nomMontre = f->GetText();
            VerifieRangs(d, 1);
            auto regler = [&](ViewId id, const char* valeur) {
                auto* control = dynamic_cast<TControl*>(d.FindSubView(id));
                ASSERT_NE(control, nullptr) << framework::ViewIdText(id);
                control->StoreScriptValue(valeur);
            };
            regler(FourChar("nbpl"), "3");
            VerifieRangs(d, 3);
            regler(FourChar("nbpl"), "2");
            VerifieRangs(d, 2);
            regler(FourChar("name"), "A section through the staircase and the hall");
            regler(FourChar("ofs0"), "250");
            regler(FourChar("ofs2"), "300");
            regler(ViewId(1), "1");   // the slab below plane 1 drawn
            regler(ViewId(32), "1");  // the slab beyond plane 3 opaque
            regler(FourChar("nbpl"), "1");
            VerifieRangs(d, 1);
        };
        if (c.doubleClic) {
            list->PressRow(ligne, 30, {}, 2);
        } else {
            list->SelectCell(ligne, false, true, true);
            Clic(Controle(w, "edit"));
        }
        ASSERT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        ASSERT_TRUE(h.modal.steps.empty()) << "the dialog did not open";
        EXPECT_EQ(nomMontre, "Bravo");
        if (c.bouton == FourChar("cncl")) {
            EXPECT_NE(Coupes().GetNamedElementIndex("Bravo", 1), 0u);
            EXPECT_EQ(Octets(Definition("Bravo").GetParam()), Octets(avant));
            continue;
        }
        const ElemCoupe apres = Definition("A section through the staircase");
        EXPECT_EQ(Nom(apres), "A section through the staircase");
        CoupeParam attendu = avant;
        attendu.fDecalPl[0].Set(250000.0);
        attendu.fDecalPl[2].Set(300000.0);
        attendu.fModeTr[0] = 2;
        attendu.fModeTr[3] = 3;
        EXPECT_EQ(Octets(apres.GetParam()), Octets(attendu));
        EXPECT_DOUBLE_EQ(apres.GetParam().fDecalPl[3].Get(), 44000.0);
        EXPECT_EQ(apres.GetParam().fModeTr[4], avant.fModeTr[4]);
        EXPECT_TRUE(Coupes().IsModified());
    }
}

// A definition read from a file may use the fourth plane, which no row shows: the dialog shows the
// three rows and OK keeps the count of four and the fourth plane as they were.
TEST_F(SectionDialogs, AFourthPlaneInUseIsKept) {
    CoupeParam quatre = Reglages();
    quatre.fNbPlans.Set(int16_t(4));
    ASSERT_EQ(Coupes().AddCoupeListe("Delta", &quatre), 0);
    const uint32_t id = Coupes().GetNamedElementIndex("Delta", 1);
    h.modal.Expect(kDialogueCoupe).during = [&](TWindow& d) { VerifieRangs(d, 3); };
    auto* e = Coupes().GetElement<ElemCoupe>(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Edit(doc), 1);
    Coupes().Unlock();
    ASSERT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(Octets(Definition("Delta").GetParam()), Octets(quatre));
}

// A hatch chosen for a plane fills its cut; "No Fill" (the first item) leaves it empty.
TEST_F(SectionDialogs, AHatchChosenForAPlaneFillsItsCut) {
    ASSERT_EQ(Coupes().AddCoupeListe("Bravo", nullptr), 0);
    const uint32_t id = Coupes().GetNamedElementIndex("Bravo", 1);
    auto& etape = h.modal.Expect(kDialogueCoupe);
    etape.during = [&](TWindow& d) {
        auto* lmn0 = dynamic_cast<BPopMenu*>(d.FindSubView(FourChar("lmn0")));
        auto* lmn1 = dynamic_cast<BPopMenu*>(d.FindSubView(FourChar("lmn1")));
        ASSERT_NE(lmn0, nullptr);
        ASSERT_NE(lmn1, nullptr);
        EXPECT_EQ(lmn0->GetItems().at(0), "No Fill");
        // Item 1 "No Fill", a separator, then the hatch styles.
        lmn0->StoreScriptValue("1");
        lmn1->StoreScriptValue("3");
    };
    auto* e = Coupes().GetElement<ElemCoupe>(id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Edit(doc), 1);
    Coupes().Unlock();
    ASSERT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    ElemCoupe apres = Definition("Bravo");
    EXPECT_EQ(apres.GetParam().fSHachPl[0], 0);
    EXPECT_EQ(uint32_t(apres.GetParam().fHachPl[0]), 0u);
    EXPECT_EQ(apres.GetParam().fSHachPl[1], 1);
    EXPECT_NE(uint32_t(apres.GetParam().fHachPl[1]), 0u);
}

// The camera palette's section buttons: 'out ' gives the document's settings the selected
// definition's and the palette shows them at once; 'in  ' asks first, and only OK gives the
// definition the document's settings; without a selected row nothing changes.
TEST_F(SectionDialogs, ThePaletteMovesTheSettingsBetweenADefinitionAndTheDocument) {
    ASSERT_EQ(Coupes().AddCoupeListe("Bravo", nullptr), 0);
    CoupeParam deux = Reglages();
    deux.fNbPlans.Set(int16_t(2));
    Remplacer("Bravo", deux);
    CoupeParam& reglages = *doc->GetPreferences()->GetCoupeParam();
    const CoupeParam document = reglages;
    TWindow* p = Camera();
    ASSERT_NE(p, nullptr);
    p->Open();
    auto* list = Controle<BListElemListe>(p, "LIST");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(Controle(p, "ofs1")->IsShown()) << "one plane in the document's settings";

    ActionListeCoupe(Controle(p, "out "));
    EXPECT_EQ(Octets(reglages), Octets(document)) << "no row selected";

    list->SelectCell(Ligne(list, "Bravo"), false, true, true);
    ActionListeCoupe(Controle(p, "out "));
    EXPECT_EQ(Octets(reglages), Octets(deux));
    EXPECT_TRUE(Controle(p, "ofs1")->IsShown());
    EXPECT_FALSE(Controle(p, "ofs2")->IsShown());
    EXPECT_EQ(Controle<TControl>(p, "nbpl")->GetValue(), 2);

    // The document's settings changed in the palette, then offered to the definition.
    Controle<TControl>(p, "ofs1")->StoreScriptValue("75");
    Controle<BEditVal>(p, "ofs1")->StoreValue();
    EXPECT_DOUBLE_EQ(reglages.fDecalPl[1].Get(), 75000.0);
    h.modal.Expect(kQuestionRemplacerCoupe, FourChar("cncl"));
    ActionListeCoupe(Controle(p, "in  "));
    EXPECT_EQ(Octets(Definition("Bravo").GetParam()), Octets(deux)) << "cancelled";
    h.modal.Expect(kQuestionRemplacerCoupe);
    ActionListeCoupe(Controle(p, "in  "));
    ASSERT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(Octets(Definition("Bravo").GetParam()), Octets(reglages));
    EXPECT_DOUBLE_EQ(Definition("Bravo").GetParam().fDecalPl[1].Get(), 75000.0);
    ASSERT_FALSE(h.modal.questions.empty());
    EXPECT_EQ(h.modal.questions.back().substr(0, 20), GetKorMessage(238).substr(0, 20));
}

// The camera palette's section pop-up follows the definitions erased on the page: erasing the
// current definition takes it out of the pop-up at once.
TEST_F(SectionDialogs, ThePalettesSectionPopUpFollowsTheErasing) {
    ASSERT_EQ(Coupes().AddCoupeListe("Bravo", nullptr), 0);
    PersParam& p = *doc->GetPreferences()->GetPersParam();
    p.fCoupe.Set(Coupes().GetNamedElementIndex("Bravo", 1));
    TWindow* palette = Camera();
    ASSERT_NE(palette, nullptr);
    palette->Open();
    auto* stig = Controle<BPopMenu>(palette, "stig");
    ASSERT_NE(stig, nullptr);
    stig->RestoreValue();
    ASSERT_GT(stig->GetValue(), 0);
    EXPECT_NE(stig->GetItems().at(size_t(stig->GetValue() - 1)).find("Bravo"), std::string::npos);
    TWindow* w = Page(cmd::kPageCoupes);
    auto* list = Controle<BListElemListe>(w, "LIST");
    ASSERT_NE(list, nullptr);
    list->SelectCell(Ligne(list, "Bravo"), false, true, true);
    Clic(Controle(w, "dele"));
    EXPECT_EQ(uint32_t(p.fCoupe), 0u);
    for (const std::string& item : stig->GetItems())
        EXPECT_EQ(item.find("Bravo"), std::string::npos) << "the pop-up was rebuilt";
}

// The camera palette with its section area is wide: expanded near the screen's right edge, it
// moves to show whole.
TEST_F(SectionDialogs, TheWidePaletteExpandsWholeOnTheScreen) {
    auto* palette = dynamic_cast<PalKor*>(Camera());
    ASSERT_NE(palette, nullptr);
    palette->Open();
    palette->MinSize();
    const LongRect screen = framework::ScreenRectFor(palette->GetFrame());
    palette->Locate(screen.top + 40, screen.right - palette->Width() - 2, false);
    palette->MaxSize();
    const LongRect f = palette->GetFrame();
    EXPECT_GT(f.right - f.left, 500);
    EXPECT_LE(f.right, screen.right);
    EXPECT_GE(f.left, screen.left);
    EXPECT_EQ(f.top, screen.top + 40);
}

// 'impo': the definitions of another document replace this one's and the document is modified;
// a damaged copy of that document, a file that is not a document and a cancelled choice change
// nothing.
TEST_F(SectionDialogs, ImportTakesAnotherDocumentsDefinitionsAndADamagedOneChangesNothing) {
    // The other document: two definitions of its own besides "Standard".
    ASSERT_EQ(Coupes().AddCoupeListe("Alpha", nullptr), 0);
    CoupeParam trois = Reglages();
    trois.fNbPlans.Set(int16_t(3));
    ASSERT_EQ(Coupes().AddCoupeListe("Beta", &trois), 0);
    const auto autre = dossier.Path() / "autre.kor";
    h.save(32, autre);
    h.post(doc_commands::kClose);
    doc = &h.newDocument();
    ASSERT_EQ(Coupes().AddCoupeListe("Gamma", nullptr), 0);
    doc->GetPreferences()->GetPersParam()->fCoupe.Set(Coupes().GetNamedElementIndex("Gamma", 1));
    Coupes().Modified(0);
    doc->GetBase()->Modified(0);

    // Damaged copies: cut short inside the lists, and a text file.
    std::string octets;
    {
        std::ifstream in(autre, std::ios::binary);
        octets.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(octets.size(), 400u);
    const auto coupe = dossier.Path() / "coupe.kor";
    std::ofstream(coupe, std::ios::binary) << octets.substr(0, octets.size() - 200);
    const auto texte = dossier.Path() / "notes.kor";
    std::ofstream(texte, std::ios::binary) << "Not a drawing at all.\n";

    TWindow* w = Page(cmd::kPageCoupes);
    ASSERT_NE(w, nullptr);
    TView* impo = Controle(w, "impo");
    ASSERT_NE(impo, nullptr);
    auto noms = [&] {
        std::vector<std::string> n;
        for (uint32_t id = 1; id <= Coupes().GetNbElem(); ++id) {
            auto* e = Coupes().GetElement<ElemCoupe>(id);
            if (e && !e->EstEffacable()) n.push_back(Nom(*e));
        }
        Coupes().Unlock();
        return n;
    };
    const std::vector<std::string> avant = noms();
    for (const auto& fichier : {coupe, texte}) {
        SCOPED_TRACE(fichier.filename().string());
        h.files.Answer(fichier);
        Clic(impo);
        EXPECT_EQ(noms(), avant);
        EXPECT_FALSE(doc->IsChanged());
        EXPECT_NE(doc->GetMessageLigne().find("could not be read"), std::string::npos)
            << doc->GetMessageLigne();
    }
    h.files.Cancel();
    Clic(impo);
    EXPECT_EQ(noms(), avant);
    EXPECT_FALSE(doc->IsChanged());

    h.files.Answer(autre);
    Clic(impo);
    EXPECT_EQ(noms(), (std::vector<std::string>{"Standard", "Alpha", "Beta"}));
    EXPECT_TRUE(doc->IsChanged());
    EXPECT_EQ(Octets(Definition("Beta").GetParam()), Octets(trois));
    // "Gamma" is gone: the current section names none.
    EXPECT_EQ(uint32_t(doc->GetPreferences()->GetPersParam()->fCoupe), 0u);
    EXPECT_EQ(Controle<BListElemListe>(w, "LIST")->GetNumberOfRows(), 3);
    ASSERT_FALSE(h.files.requests.empty());
    EXPECT_EQ(h.files.requests.back().types, (std::vector<int32_t>{FourCC("KF01")}));
}

// The first item of the wall palette's layer pop-up opens the destination dialog on the wall
// settings: OK sets the reference of the next walls, Cancel keeps it.
TEST_F(SectionDialogs, TheLayerPopUpsFirstItemOpensTheDestinationDialog) {
    BlocParam& murs = *doc->GetPreferences()->GetBlocParam();
    murs.fReference.Set(int32_t(7));
    TWindow* p = boutons_palette::PaletteFamille(*doc, 1003);
    ASSERT_NE(p, nullptr);
    auto* calques = Controle<BPopMenu>(p, "lmnu");
    ASSERT_NE(calques, nullptr);
    for (const auto& [bouton, attendu] :
         {std::pair{FourChar("cncl"), 7}, std::pair{FourChar("okok"), 42}}) {
        h.modal.Expect(kDialogueDestination, bouton).fields = {{FourChar("refe"), "42"}};
        calques->StoreScriptValue("1");
        ASSERT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        ASSERT_TRUE(h.modal.steps.empty()) << "the dialog did not open";
        EXPECT_EQ(int32_t(murs.fReference), attendu);
        EXPECT_EQ(h.modal.questions.back(), GetKorMessage(355));
        EXPECT_EQ(uint32_t(murs.fCalque), uint32_t(calques->GetVal())) << "the layer shows again";
    }
}

} // namespace
