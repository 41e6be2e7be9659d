// Settings, styles and units as an architect setting up their office standards meets them: the
// unit of lengths chosen for a document, the settings of the tools' palettes, the styles.

#include "support/app/AvecUI.h"
#include "support/app/BoutonsPalette.h"
#include "support/app/Harness.h"
#include "support/app/SaisieChamp.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "foundation/Commandes.h"
#include "foundation/ELBDD.h"
#include "foundation/PlanProj.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BListElemListe.h"
#include "ui/controles/ValeursEdit.h"
#include "ui/palettes/TCmdOpenPalette.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

using framework::FourChar;

namespace {

// Positions in the application's list of units.
constexpr uint32_t kMetres = 5;
constexpr uint32_t kPiedsHuitiemes = 10;

std::string UniteAffichee() {
    return ELBDD::GetUnit() ? ELBDD::GetUnit()->GetNamePtr() : std::string();
}

// The unit made current for the document as the Units page's check mark does it.
void ChoisirUnite(TKorDoc& d, uint32_t index) {
    d.GetBase()->SetUniteLongeur(index);
    gPalettesDocument->UpdateFenetres(&d);
}

// The document's window brought to the front as the window system does it.
void AuPremierPlan(Harness& h, TKorDoc& d) {
    QWidget* fenetre = d.Fenetres().GetKorView()->GetPeer()->window();
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    QCoreApplication::processEvents();
    h.drain();
}

// The text of the wall width in the document's Walls and Blocks palette.
std::string LargeurMontree(Harness& h, TKorDoc& d) {
    PosterOuverturePalette(&d, TCmdOpenPalette::kOuvrir, 1003, {60, 200}, TCmdOpenPalette::kDeplie);
    h.drain();
    TWindow* murs = d.Fenetres().GetPal(1003);
    auto* largeur = murs ? dynamic_cast<BEditVal*>(murs->FindSubView(FourChar("larg"))) : nullptr;
    return largeur ? largeur->GetText() : std::string("(no field)");
}

// The open window of that identifier, null without one.
TWindow* Fenetre(const char (&id)[5]) {
    for (TWindow* w : TWindow::AllWindows())
        if (w->IsOpen() && w->GetIdentifier() == int32_t(FourChar(id))) return w;
    return nullptr;
}

// Every view under v, depth first.
void PourToutesLesVues(TView* v, const std::function<void(TView*)>& f) {
    for (const auto& sub : v->GetSubViews()) {
        f(sub.get());
        PourToutesLesVues(sub.get(), f);
    }
}

// Whether a static text shows its whole text in its width.
bool TexteEntier(TStaticText* texte) {
    auto* label = qobject_cast<QLabel*>(texte->GetPeer());
    if (!label) return false;
    return label->fontMetrics().horizontalAdvance(label->text()) <= label->width();
}

} // namespace

// Two documents in different units each show their lengths in their own unit when they come to
// the front, and a document saved in feet opens in feet while another unit is current.
TEST(EssaiReglages, EachDocumentShowsItsLengthsInItsOwnUnit) {
    TempFolder dossier;
    Harness h{AvecUI()};
    TKorDoc& pieds = h.newDocument();
    ChoisirUnite(pieds, kPiedsHuitiemes);
    ASSERT_EQ(UniteAffichee(), "X' X X/8\"");
    TKorDoc& metres = h.newDocument();
    EXPECT_EQ(metres.GetBase()->GetUniteLongeurIndex(), kPiedsHuitiemes)
        << "a new document takes the current unit";
    ChoisirUnite(metres, kMetres);
    ASSERT_EQ(UniteAffichee(), "X,XX m");

    AuPremierPlan(h, pieds);
    ASSERT_EQ(h.front(), &pieds);
    EXPECT_EQ(UniteAffichee(), "X' X X/8\"");
    EXPECT_EQ(uint32_t(gPref->fUniteCourante), kPiedsHuitiemes);
    EXPECT_EQ(LargeurMontree(h, pieds), "1' 3 3/4\"") << "the 40 cm wall width in feet";

    AuPremierPlan(h, metres);
    EXPECT_EQ(UniteAffichee(), "X,XX m");
    EXPECT_EQ(LargeurMontree(h, metres), "0,40");

    // Saved in feet, closed, opened again while the metres are current.
    AuPremierPlan(h, pieds);
    h.save(cmd::kEnregistrerSous, dossier.Path() / "pieds.kor");
    h.post(cmd::kFermer);
    ASSERT_EQ(h.documentCount(), 1u);
    AuPremierPlan(h, metres);
    ASSERT_EQ(UniteAffichee(), "X,XX m");
    TKorDoc* rouvert = h.open(dossier.Path() / "pieds.kor");
    ASSERT_NE(rouvert, nullptr);
    AuPremierPlan(h, *rouvert);
    EXPECT_EQ(rouvert->GetBase()->GetUniteLongeurIndex(), kPiedsHuitiemes);
    EXPECT_EQ(UniteAffichee(), "X' X X/8\"");
    EXPECT_EQ(LargeurMontree(h, *rouvert), "1' 3 3/4\"");
}

// A new user's units write the decimal separator of the user's locale: under a locale of a
// decimal point (C, English) the wall width shows "40.0" in centimetres, under one of a decimal
// comma "40,0" (before, "40,0" whatever the locale, beside reals and files that showed a point).
TEST(EssaiReglages, ANewUsersLengthsShowTheDecimalSeparatorOfTheirLocale) {
    for (const char* separateur : {".", ","}) {
        SCOPED_TRACE(separateur);
        Harness::Options options = AvecUI();
        options.decimalSeparator = separateur;
        Harness h(options);
        TKorDoc& d = h.newDocument();
        EXPECT_EQ(UniteAffichee(), std::string("X") + separateur + "X cm");
        EXPECT_EQ(LargeurMontree(h, d), std::string("40") + separateur + "0");
    }
}

// The Snap page of the document preferences names each switch as the Snap menu names its command
// (it said "Snap O", "Snap L", "Snap P", "Snap to work plane 1"...), every name whole.
TEST(EssaiReglages, TheSnapPageNamesEachSwitchAsTheSnapMenu) {
    Harness h{AvecUI()};
    h.newDocument();
    h.post(32102);
    TWindow* fenetre = Fenetre("PRF1");
    ASSERT_NE(fenetre, nullptr);
    std::vector<TPictButton*> boutons;
    std::vector<TStaticText*> textes;
    PourToutesLesVues(fenetre, [&](TView* v) {
        if (auto* b = dynamic_cast<TPictButton*>(v)) boutons.push_back(b);
        if (auto* t = dynamic_cast<TStaticText*>(v)) textes.push_back(t);
    });
    int nommes = 0;
    for (TPictButton* b : boutons) {
        const int32_t commande = b->GetPictureRsrcID();
        if (commande < 31025 || commande > 31056) continue;
        SCOPED_TRACE(commande);
        TStaticText* nom = nullptr;
        for (TStaticText* t : textes)
            if (t->GetWindow() == b->GetWindow() && t->GetFrame().top == b->GetFrame().top &&
                t->GetFrame().left > b->GetFrame().left)
                nom = t;
        ASSERT_NE(nom, nullptr);
        EXPECT_EQ(platform::text::MacRomanToUtf8(nom->GetText()), table_commandes::Nom(commande));
        EXPECT_TRUE(TexteEntier(nom)) << nom->GetText();
        ++nommes;
    }
    EXPECT_EQ(nommes, 12);
}

// A wall width of 0 is refused; the message names the smallest width as the unit shows it
// ("0,0" cm for 0.01 mm) and so says the width must be more than that, not "cannot be less
// than 0,0", which 0 is not. A limit shown exactly keeps the plain message.
TEST(EssaiReglages, ALimitShownRoundedSaysTheValueMustBeBeyondIt) {
    Harness h{AvecUI()};
    TKorDoc& d = h.newDocument();
    PosterOuverturePalette(&d, TCmdOpenPalette::kOuvrir, 1003, {60, 200}, TCmdOpenPalette::kDeplie);
    h.drain();
    TWindow* murs = d.Fenetres().GetPal(1003);
    ASSERT_NE(murs, nullptr);
    BlocParam* reglages = d.GetPreferences()->GetBlocParam();
    const double avant = reglages->fLargeur.Get();
    auto* largeur = dynamic_cast<BEditVal*>(murs->FindSubView(FourChar("larg")));
    ASSERT_NE(largeur, nullptr);
    TaperDansLeChamp(h, largeur, QStringLiteral("0"));
    EXPECT_EQ(reglages->fLargeur.Get(), avant);
    ASSERT_EQ(h.modal.questions.size(), 1u);
    EXPECT_NE(h.modal.questions[0].find("must be more than 0,0"), std::string::npos)
        << h.modal.questions[0];

    // A limit the unit shows exactly keeps the plain message.
    h.clearShown();
    ELBDD positive;
    positive.SetLimits(0, 2e20);
    positive.Set(1000);
    const ui::Refus refus = ui::RefusDuTexte(&positive, "-5");
    EXPECT_EQ(refus.message, ui::kMessageTropPetit);
    EXPECT_EQ(refus.texte, "0,0");
}

// An office's own settings made the defaults from the Kor menu: a wall width set in the Walls and
// Blocks palette and a snap switch are those of every new document; changed again in a document,
// they come back with Restore the Default Settings once its question is confirmed.
TEST(EssaiReglages, TheKorMenuMakesADocumentsSettingsTheDefaults) {
    Harness h{AvecUI()};
    TKorDoc& bureau = h.newDocument();
    framework::SetupMenus();
    for (const CommandNumber c :
         {CommandNumber(cmd::kPrefsParDefaut), CommandNumber(cmd::kRestaurerPrefs)}) {
        SCOPED_TRACE(c);
        const auto place = gMenuBar->FindCommand(c);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(gMenuBar->GetMenu(gMenuBar->BarMenuOf(place->first))->title, "Kor");
        EXPECT_TRUE(gMenuBar->IsEnabled(c));
    }
    PosterOuverturePalette(&bureau, TCmdOpenPalette::kOuvrir, 1003, {60, 200},
                           TCmdOpenPalette::kDeplie);
    h.drain();
    TWindow* murs = bureau.Fenetres().GetPal(1003);
    ASSERT_NE(murs, nullptr);
    TaperDansLeChamp(h, dynamic_cast<BEditVal*>(murs->FindSubView(FourChar("larg"))),
                     QStringLiteral("25"));
    ASSERT_EQ(bureau.GetPreferences()->GetBlocParam()->fLargeur.Get(), 25000);
    bureau.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kSnapO] = 1;
    h.post(cmd::kPrefsParDefaut);

    TKorDoc& nouveau = h.newDocument();
    EXPECT_EQ(nouveau.GetPreferences()->GetBlocParam()->fLargeur.Get(), 25000);
    EXPECT_EQ(nouveau.GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kSnapO], 1);
    EXPECT_EQ(LargeurMontree(h, nouveau), "25,0");

    // Changed in the new document, then restored: asked first, with a question that says what.
    nouveau.GetPreferences()->GetBlocParam()->fLargeur.Set(30000);
    h.modal.Expect(1055, FourChar("cncl"));
    h.post(cmd::kRestaurerPrefs);
    EXPECT_EQ(nouveau.GetPreferences()->GetBlocParam()->fLargeur.Get(), 30000) << "not confirmed";
    h.modal.Expect(1055);
    h.post(cmd::kRestaurerPrefs);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(nouveau.GetPreferences()->GetBlocParam()->fLargeur.Get(), 25000);
    ASSERT_EQ(h.modal.questions.size(), 2u);
    EXPECT_NE(h.modal.questions[1].find("default settings"), std::string::npos)
        << h.modal.questions[1];
}

// The dialog of a unit, opened from the Units page (a row selected, the edit button): every
// label whole ("After sub-units" and "Units per large unit" were cut to "After sub-ur" and "Units
// per la").
TEST(EssaiReglages, TheUnitDialogShowsItsLabelsWhole) {
    Harness h{AvecUI()};
    h.newDocument();
    h.post(cmd::kPageUnites);
    TWindow* fenetre = Fenetre("PRF2");
    if (!fenetre) fenetre = Fenetre("PRF1");
    ASSERT_NE(fenetre, nullptr);
    auto* liste = dynamic_cast<BListElemListe*>(fenetre->FindSubView(FourChar("LIST")));
    ASSERT_NE(liste, nullptr);
    liste->SelectCell(2, false, true, true);
    auto* editer = dynamic_cast<TPictButton*>(fenetre->FindSubView(FourChar("edit")));
    ASSERT_NE(editer, nullptr);
    std::vector<std::string> coupes;
    int textes = 0;
    h.modal.Expect(1027, FourChar("cncl")).during = [&](TWindow& w) {
        PourToutesLesVues(&w, [&](TView* v) {
            if (auto* t = dynamic_cast<TStaticText*>(v)) {
                ++textes;
                if (!TexteEntier(t)) coupes.push_back(t->GetText());
            }
        });
    };
    boutons_palette::Presser(editer);
    h.drain();
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(h.modal.posed, std::vector<int32_t>{1027});
    EXPECT_GE(textes, 9);
    EXPECT_TRUE(coupes.empty()) << coupes.front();
}

namespace {

// Counts the grid's nodes drawn.
struct CompteNoeuds : ProcAction {
    uint64_t n = 0;
    int16_t ActionPnt(const XPoint3&) override {
        ++n;
        return 0;
    }
};

} // namespace

// A grid count typed with a few zeros too many on the Grid page held the program for hours at
// every redraw (4e10 nodes for 100000): the page brings it back to the most the grid draws and
// says so, and a count read from a file draws no more than that.
TEST(EssaiReglages, AGridCountTooLargeIsBroughtBackAndSaid) {
    Harness h{AvecUI()};
    TKorDoc& d = h.newDocument();
    h.post(cmd::kPageGrille);
    TWindow* fenetre = Fenetre("PRF1");
    ASSERT_NE(fenetre, nullptr);
    BEditVal* nombre = nullptr;
    PourToutesLesVues(fenetre, [&](TView* v) {
        if (v->GetIdentifier() == int32_t(FourChar("rayo"))) nombre = dynamic_cast<BEditVal*>(v);
    });
    ASSERT_NE(nombre, nullptr);
    Trame* grille = d.GetPreferences()->GetTrame();
    TaperDansLeChamp(h, nombre, QStringLiteral("100000"));
    EXPECT_EQ(uint32_t(grille->fNombre), Trame::kNoeudsMax);
    EXPECT_EQ(nombre->GetText(), "1000");
    ASSERT_EQ(h.modal.questions.size(), 1u);
    EXPECT_NE(h.modal.questions[0].find("at most 1000 nodes"), std::string::npos)
        << h.modal.questions[0];
    // A count within the limit is kept without a word.
    TaperDansLeChamp(h, nombre, QStringLiteral("250"));
    EXPECT_EQ(uint32_t(grille->fNombre), 250u);
    EXPECT_EQ(h.modal.questions.size(), 1u);

    // The count as a file may hold it: (2 x 1000 + 1)^2 nodes drawn, not (2 x 100000 + 1)^2.
    grille->fNombre = EULong(100000);
    CompteNoeuds compte;
    PlanProj plan;
    grille->DoExplosion(compte, plan);
    EXPECT_EQ(compte.n, 2001u * 2001u);
}
