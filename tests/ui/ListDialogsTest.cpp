// The dialogs of list entries as the program installs them: the name dialogs of a list entry, a
// layer and a layer setting (template 1042), the dialog of a display unit (template 1027) with
// its sample length, and the dialog of a library entry (template 1058).

#include "UiTestSupport.h"

#include "support/app/SaisieChamp.h"

#include "ui/dialogues/DialogueBibliotheque.h"
#include "ui/dialogues/DialogueUnite.h"
#include "ui/dialogues/DialoguesNoms.h"
#include "ui/palettes/ActionsPalettes.h"

#include "app/SaisieTexte.h"
#include "app/TKorDoc.h"
#include "files/BddListeKor.h"
#include "foundation/ELBDD.h"
#include "foundation/ElemListe.h"
#include "foundation/Messages.h"
#include "foundation/Unite.h"
#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"
#include "model/lists/UniteListe.h"
#include "model/services/Questions.h"

#include <string>
#include <vector>

namespace {

using framework::FourChar;

class ListDialogs : public UiTest {
protected:
    ListDialogs() {
        doc = &Document();
        gElemListeEditLocation = {};
        gECalqueEditLocation = {};
        gEReglageCalqueEditLocation = {};
    }
    // The text of the field id of a window.
    static std::string Texte(TWindow& w, const char* id) {
        auto* c = dynamic_cast<TControl*>(w.FindSubView(Id(id)));
        return c ? c->GetText() : "(none)";
    }
    TKorDoc* doc = nullptr;
};

// A layer and a layer setting take the name typed; a layer given an empty name keeps its own and
// the dialog answers no change, while a list entry takes the empty name. A name longer than the
// record holds is refused with a message and the dialog stays open.
TEST_F(ListDialogs, TheNameDialogsOfALayerALayerSettingAndAListEntry) {
    struct Cas {
        const char* quoi;
        const char* tape;
        bool change;
        const char* nom;
    };
    const Cas calques[] = {
        {"renamed", "Walls", true, "Walls"},
        {"emptied", "", false, "Old"},
    };
    for (const Cas& c : calques) {
        SCOPED_TRACE(c.quoi);
        ECalque calque;
        calque.SetName("Old");
        h.modal.Expect(kDialogueNom).fields = {{FourChar("name"), c.tape}};
        EXPECT_EQ(calque.Edit(doc) != 0, c.change);
        std::string nom;
        calque.GetName(nom);
        EXPECT_EQ(nom, c.nom);
    }
    EReglageCalque reglage;
    reglage.SetName("Plan");
    std::string montre;
    h.modal.Expect(kDialogueNom).during = [&](TWindow& w) {
        montre = Texte(w, "name");
        dynamic_cast<TControl*>(w.FindSubView(FourChar("name")))->StoreScriptValue("Sections");
    };
    EXPECT_EQ(reglage.Edit(doc), 1);
    EXPECT_EQ(montre, "Plan");
    std::string nom;
    reglage.GetName(nom);
    EXPECT_EQ(nom, "Sections");

    // A list entry given an empty name takes it.
    std::string entree = "Entry";
    h.modal.Expect(kDialogueNom).fields = {{FourChar("name"), ""}};
    ASSERT_NE(ElemListe::gNameDialog, nullptr);
    EXPECT_TRUE(ElemListe::gNameDialog(doc, entree));
    EXPECT_EQ(entree, "");

    // A layer's record holds 31 characters: 32 typed and Tab are refused with a message that
    // says 31, and the field shows the layer's name again; 31 are taken whole.
    ECalque calque;
    calque.SetName("Old");
    h.clearShown();
    h.modal.questions.clear();
    std::string apresRefus;
    h.modal.Expect(kDialogueNom).during = [&](TWindow& w) {
        TaperPuisTab(w, "name", QString(32, QChar('a')));
        apresRefus = Texte(w, "name");
        Taper(w, "name", QString(31, QChar('b')));
    };
    h.modal.Expect(1056);
    EXPECT_EQ(calque.Edit(doc), 1);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_TRUE(h.alertShows(1503));
    ASSERT_EQ(h.modal.questions.size(), 2u);
    EXPECT_NE(h.modal.questions[1].find("at most 31 characters"), std::string::npos)
        << h.modal.questions[1];
    EXPECT_EQ(apresRefus, "Old");
    calque.GetName(nom);
    EXPECT_EQ(nom, std::string(31, 'b'));

    // Letters a name cannot keep are refused with the message the text tool gives, and the
    // name stays: "\u0141\u00f3d\u017a" is not stored as "?\u00f3d?".
    h.clearShown();
    h.modal.questions.clear();
    h.modal.Expect(kDialogueNom).during = [&](TWindow& w) {
        TaperPuisTab(w, "name", QString::fromUtf8("\u0141\u00f3d\u017a"));
        apresRefus = Texte(w, "name");
    };
    h.modal.Expect(1056);
    EXPECT_EQ(calque.Edit(doc), 1);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    ASSERT_EQ(h.modal.questions.size(), 2u);
    EXPECT_EQ(h.modal.questions[1], FormatQuestion(kMessageCaracteresPerdus, "U+0141 U+017A"));
    EXPECT_EQ(apresRefus, std::string(31, 'b'));
    calque.GetName(nom);
    EXPECT_EQ(nom, std::string(31, 'b'));
}

// Each name dialog reopens where its own kind was last left.
TEST_F(ListDialogs, EachNameDialogReopensWhereItWasLeft) {
    ECalque calque;
    h.modal.Expect(kDialogueNom, FourChar("cncl")).during = [](TWindow& w) {
        w.Locate(140, 90, false);
    };
    calque.Edit(doc);
    EXPECT_EQ(gECalqueEditLocation.v, 140);
    EXPECT_EQ(gECalqueEditLocation.h, 90);
    EXPECT_EQ(gEReglageCalqueEditLocation.v, 0);
    int32_t v = 0;
    h.modal.Expect(kDialogueNom, FourChar("cncl")).during = [&](TWindow& w) {
        v = w.GetFrame().top;
    };
    ECalque autre;
    autre.Edit(doc);
    EXPECT_EQ(v, 140);
}

// The unit dialog on the centimetre unit ("100,0" for 1 m): a text typed after the sub-units
// and the test button show 1 m in the unit being edited before anything is confirmed; Cancel
// leaves the unit and the lengths of the document as they were; OK keeps the unit edited. A
// fraction hides the sub-unit switch.
TEST_F(ListDialogs, TheUnitDialogsTestButtonShowsOneMetreInTheEditedUnit) {
    ASSERT_NE(ElemUnite::gUniteDialog, nullptr);
    std::string avantLongueur;
    ELBDD::GetUnit()->NumToPouce(100000, avantLongueur);
    for (const TView::ViewId bouton : {FourChar("cncl"), FourChar("okok")}) {
        ElemUnite entree;
        entree.GetUnitePtr()->Initcm();
        std::string ouvert, essai, pendant;
        bool azr0Avant = false, azr0Apres = true;
        h.modal.Expect(kDialogueUnite, bouton).during = [&](TWindow& w) {
            ouvert = Texte(w, "valr");
            azr0Avant = w.FindSubView(FourChar("azr0"))->IsShown();
            dynamic_cast<TControl*>(w.FindSubView(FourChar("fun1")))->StoreScriptValue(" cm");
            dynamic_cast<TControl*>(w.FindSubView(FourChar("tstv")))->StoreScriptValue("");
            essai = Texte(w, "valr");
            ELBDD::GetUnit()->NumToPouce(200000, pendant);
            dynamic_cast<TControl*>(w.FindSubView(FourChar("frac")))->StoreScriptValue("2");
            azr0Apres = w.FindSubView(FourChar("azr0"))->IsShown();
            dynamic_cast<TControl*>(w.FindSubView(FourChar("frac")))->StoreScriptValue("0");
        };
        const uint8_t change = entree.Edit(doc);
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_EQ(ouvert, "100,0");
        EXPECT_EQ(essai, "100,0 cm");
        EXPECT_EQ(pendant, "200,0 cm");
        EXPECT_TRUE(azr0Avant);
        EXPECT_FALSE(azr0Apres);
        // The lengths of the document are in their own unit again.
        std::string apres;
        ELBDD::GetUnit()->NumToPouce(100000, apres);
        EXPECT_EQ(apres, avantLongueur);
        std::string fin(entree.GetUnitePtr()->SubText().Text());
        EXPECT_EQ(change, bouton == FourChar("okok") ? 1 : 0);
        EXPECT_EQ(fin, bouton == FourChar("okok") ? " cm" : "");
        EXPECT_EQ(int32_t(entree.GetUnitePtr()->Denominator()), 0);
    }
}

// The library entry dialog: for a document without a file the choice relative to the document
// is not offered; removing keeps the recorded path kind whatever radio was clicked, OK records
// the one chosen; the dialog reopens where it was left, whatever entry it shows.
TEST_F(ListDialogs, TheLibraryEntryDialogRecordsThePathKindChosen) {
    ASSERT_NE(gQuestionBibliotheque, nullptr);
    gElemBddListeEditLocation = {};
    struct Cas {
        const char* quoi;
        const char* document; // the document's full path text, empty: no file
        const char* radio;
        TView::ViewId bouton;
        int16_t mode;
    };
    const Cas cas[] = {
        {"removed", "", "appl", FourChar("remo"), 2},
        {"cancelled", "", "appl", FourChar("cncl"), 2},
        {"kept relative to the application", "", "appl", FourChar("okok"), 0},
        {"opened relative to the document", "Disk:Plans:Maison", "file", FourChar("open"), 1},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        ElemBddListe entree;
        entree.SetFichier("Disk:Libs:Cadre", 2, c.document);
        std::string nom, etat;
        bool fichierOffert = false, sansFichierMontre = false;
        EmplacementFenetre ouverte{};
        h.modal.Expect(kDialogueBibliotheque, c.bouton).during = [&](TWindow& w) {
            nom = Texte(w, "name");
            etat = Texte(w, "stat");
            fichierOffert = w.FindSubView(FourChar("file"))->IsShown();
            sansFichierMontre = w.FindSubView(FourChar("nofl"))->IsShown();
            ouverte = {w.GetFrame().top, w.GetFrame().left};
            dynamic_cast<TControl*>(w.FindSubView(Id(c.radio)))->StoreScriptValue("1");
            w.Locate(150, 60, false);
        };
        EXPECT_EQ(gQuestionBibliotheque(entree, doc), uint32_t(c.bouton));
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_EQ(nom, " Cadre");
        EXPECT_EQ(etat, GetKorMessage(kMessageCheminBibliotheque));
        EXPECT_EQ(fichierOffert, c.document[0] != 0);
        EXPECT_EQ(sansFichierMontre, c.document[0] == 0);
        EXPECT_EQ(entree.GetTypeChemin(), c.mode);
        if (&c != &cas[0]) {
            EXPECT_EQ(ouverte.v, 150);
            EXPECT_EQ(ouverte.h, 60);
        }
    }
}

} // namespace
