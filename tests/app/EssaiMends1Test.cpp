// Faults users met in the running program: the preference windows' page pop-up, the wall and
// opening dialogs' measurements line, the print page's origin fields and Zoom to Fit in an empty
// page layout.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/ImpressionDocument.h"
#include "app/KorPrint.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/Commandes.h"
#include "foundation/ELBDD.h"
#include "foundation/Messages.h"
#include "foundation/Rect2.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/preferences/FenetresPreferences.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

using framework::FourChar;

namespace {

// Every page name of every preference window (the document windows of a drawing and of a page
// layout, and the application's) shows whole in the window's page pop-up, as the pop-up's own
// font measures it; and every page lies in its window, clear of the page list and the pop-up.
TEST(EssaiMends1, EveryPreferencePageNameShowsWholeInThePagePopup) {
    Harness h(AvecUI());
    TKorDoc* dessin = &h.newDocument();
    h.post(cmd::kNouvelleMiseEnPage);
    TKorDoc* miseEnPage = h.front();
    ASSERT_NE(miseEnPage, nullptr);
    ASSERT_TRUE(miseEnPage->IsLayout());
    struct Cas {
        const char* nom;
        TKorDoc* doc;
        int fenetre;
        std::span<const pref::Page> pages;
    };
    const Cas cas[] = {
        {"drawing, window 1", dessin, 1, pref::PagesFenetre1(false)},
        {"drawing, window 2", dessin, 2, pref::PagesFenetre2(false)},
        {"layout, window 1", miseEnPage, 1, pref::PagesFenetre1(true)},
        {"layout, window 2", miseEnPage, 2, pref::PagesFenetre2(true)},
        {"application", nullptr, 0, pref::PagesApplication()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TWindow* fenetre = pref::OuvrirPagePreference(c.doc, c.fenetre, c.pages.front().commande);
        ASSERT_NE(fenetre, nullptr);
        h.drain();
        auto* popup = dynamic_cast<TPopup*>(fenetre->FindSubView(FourChar("MPRF")));
        ASSERT_NE(popup, nullptr);
        auto* bouton = qobject_cast<QToolButton*>(popup->GetPeer());
        ASSERT_NE(bouton, nullptr);
        ASSERT_EQ(popup->GetItems().size(), c.pages.size());
        const TView* liste = fenetre->FindSubView(FourChar("LPRF"));
        ASSERT_NE(liste, nullptr);
        for (size_t i = 0; i < c.pages.size(); ++i) {
            const std::string nom = GetKorMessage(c.pages[i].message);
            popup->SetValue(int16_t(i + 1), true);
            EXPECT_EQ(bouton->text().toStdString(), platform::text::MacRomanToUtf8(nom));
            EXPECT_TRUE(bouton->toolTip().isEmpty()) << nom;

            pref::OuvrirPagePreference(c.doc, c.fenetre, c.pages[i].commande);
            h.drain();
            const TView* page = pref::PageAffichee(fenetre);
            ASSERT_NE(page, nullptr) << nom;
            const LongRect f = page->GetFrame();
            EXPECT_GE(f.left, liste->GetFrame().right) << nom;
            EXPECT_GE(f.left, popup->GetFrame().right) << nom;
            EXPECT_LE(f.right, fenetre->Width()) << nom;
            EXPECT_LE(f.bottom, fenetre->Height()) << nom;
        }
    }
}

// The wall and opening dialogs name the two measurements of their information line and give
// their unit: a user could not tell "( 30,0 / 400,0 )" was the wall's width and length. A wall
// 30 cm wide drawn 4 m long, and a window 90 cm wide and 120 cm high placed in it.
TEST(EssaiMends1, TheWallAndOpeningDialogsNameTheirMeasurements) {
    Harness h(AvecUI());
    TKorDoc* doc = &h.newDocument();
    TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(200000, 0);
    ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    BlocParam* mur = doc->GetPreferences()->GetBlocParam();
    mur->fLargeur.Set(30000);
    mur->fAlignement = BlocParam::kCentre;
    OuvParam* ouv = doc->GetPreferences()->GetOuvParam();
    ouv->fLargeur.Set(90000);
    ouv->fHauteur.Set(120000);
    const auto clic = [&](const XPoint3& p) {
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        h.moveTo(p);
        h.click(p);
    };
    h.post(1000);
    clic(XPoint3(0, 0, 0));
    clic(XPoint3(400000, 0, 0));
    h.post(1100);
    clic(XPoint3(200000, 5000, 0));
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    BaseDD& base = *doc->GetBase();
    ElemBase* murCree = nullptr;
    ElemBase* ouvCree = nullptr;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        if (dynamic_cast<Ouv*>(e))
            ouvCree = e;
        else if (dynamic_cast<Bloc*>(e))
            murCree = e;
    }
    base.Unlock();
    ASSERT_NE(murCree, nullptr);
    ASSERT_NE(ouvCree, nullptr);

    struct Retour {
        ~Retour() { ELBDD::ResetUnit(); }
    } retour;
    Unite metres;
    metres.Initm100();
    Unite pieds;
    pieds.InitPiedPouce();
    struct Cas {
        const char* unite;
        const Unite* valeur; // null: the document's centimetres
        const char* mur;
        const char* ouverture;
    };
    const Cas cas[] = {
        {"cm", nullptr, "( 30,0 / 400,0 ) cm", "( 90,0 / 120,0 ) cm"},
        {"m", &metres, "( 0,30 / 4,00 ) m", "( 0,90 / 1,20 ) m"},
        // Feet and inches carry their marks: no name after them (30 cm is 11.8 inches).
        {"ft", &pieds, "( 1' 0\" / 13' 1\" )", "( 2' 11\" / 3' 11\" )"},
    };
    // The static texts of the dialog's first line, left to right.
    const auto ligne = [](TWindow& w) {
        std::vector<std::pair<int32_t, std::string>> textes;
        const TView* info = w.FindSubView(FourChar("info"));
        if (!info) return std::string("<no info>");
        for (const auto& v : info->GetSuperView()->GetSubViews())
            if (auto* t = dynamic_cast<TStaticText*>(v.get());
                t && t->IsShown() && t->GetFrame().top == info->GetFrame().top)
                textes.emplace_back(t->GetFrame().left, t->GetText());
        std::sort(textes.begin(), textes.end());
        std::string texte;
        for (const auto& [gauche, t] : textes)
            texte += (texte.empty() ? "" : " | ") + t;
        return texte;
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.unite);
        if (c.valeur) ELBDD::SetUnit(c.valeur);
        std::string vuMur, vuOuverture;
        h.modal.Expect(1030, FourChar("cncl")).during = [&](TWindow& w) { vuMur = ligne(w); };
        murCree->Edit(doc);
        h.modal.Expect(1036, FourChar("cncl")).during = [&](TWindow& w) { vuOuverture = ligne(w); };
        ouvCree->Edit(doc);
        EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
        EXPECT_EQ(vuMur, std::string("Width / Length | ") + c.mur);
        EXPECT_EQ(vuOuverture, std::string("Length / Height | ") + c.ouverture);
    }
}

// The print page's origin fields show the origin the print will use while the user has not
// placed it (the middle of what the window shows), where they showed the stored (0, 0) and the
// print went elsewhere. Showing it writes nothing into the document; a text typed in either field
// places the origin at what the two fields show, as before.
TEST(EssaiMends1, ThePrintPageShowsTheOriginThePrintWillUse) {
    Harness h(AvecUI());
    TKorDoc* doc = &h.newDocument();
    TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
    BaseDD& base = *doc->GetBase();
    TKorPrintHandler* impression = doc->Impression().GetPrintHandler();
    ASSERT_NE(impression, nullptr);
    const auto regarde = [&](double x, double y) {
        const XPoint2 centre(x, y);
        ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    };
    TView* page = nullptr;
    const auto ouvre = [&] {
        TWindow* fenetre = pref::OuvrirPagePreference(doc, 1, cmd::kPageImpression);
        page = pref::PageAffichee(fenetre);
        h.drain();
    };
    const auto champ = [&](const char(&id)[5]) {
        return page ? dynamic_cast<TControl*>(TrouveVue(page, uint32_t(FourChar(id)))) : nullptr;
    };
    const auto texte = [&](const char(&id)[5]) {
        TControl* c = champ(id);
        return c ? c->GetText() : std::string("<missing>");
    };

    // An empty drawing, the window's middle at (200 cm, -150 cm): the print goes there.
    regarde(200000, -150000);
    ouvre();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(texte("orix"), "200,0");
    EXPECT_EQ(texte("oriy"), "-150,0");
    const XPoint2 o = impression->OrigineImpression();
    EXPECT_EQ(o.x, 200000);
    EXPECT_EQ(o.y, -150000);
    EXPECT_FALSE(base.IsCadrePlace());
    EXPECT_EQ(base.GetCadreX().Get(), 0);
    EXPECT_EQ(base.GetCadreY().Get(), 0);
    EXPECT_FALSE(doc->IsChanged());

    // Left as shown, a field places nothing; the page shown again follows the window.
    champ("orix")->StoreScriptValue("200,0");
    EXPECT_FALSE(base.IsCadrePlace());
    regarde(-50000, 30000);
    ouvre();
    EXPECT_EQ(texte("orix"), "-50,0");
    EXPECT_EQ(texte("oriy"), "30,0");
    EXPECT_FALSE(base.IsCadrePlace());

    // A typed x places the origin at (typed x, shown y); the fields then edit the placed origin,
    // which stays where it is when the window moves.
    champ("orix")->StoreScriptValue("120");
    EXPECT_TRUE(base.IsCadrePlace());
    EXPECT_EQ(base.GetCadreX().Get(), 120000);
    EXPECT_EQ(base.GetCadreY().Get(), 30000);
    champ("oriy")->StoreScriptValue("-20");
    EXPECT_EQ(base.GetCadreY().Get(), -20000);
    regarde(0, 0);
    ouvre();
    EXPECT_EQ(texte("orix"), "120,0");
    EXPECT_EQ(texte("oriy"), "-20,0");
    const XPoint2 placee = impression->OrigineImpression();
    EXPECT_EQ(placee.x, 120000);
    EXPECT_EQ(placee.y, -20000);
}

// Zoom to Fit in a page layout with nothing drawn fits the sheet (the block of printed pages) in
// the window, where it kept the scale and the sheet stayed a small rectangle; an empty drawing
// keeps its scale as before.
TEST(EssaiMends1, ZoomToFitInAnEmptyLayoutFitsTheSheet) {
    Harness h(AvecUI());
    TKorDoc* dessinVide = &h.newDocument();
    h.post(cmd::kNouvelleMiseEnPage);
    TKorDoc* miseEnPage = h.front();
    ASSERT_NE(miseEnPage, nullptr);
    ASSERT_TRUE(miseEnPage->IsLayout());
    for (TKorDoc* doc : {dessinVide, miseEnPage}) {
        SCOPED_TRACE(doc->IsLayout() ? "layout" : "drawing");
        TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(30000, -20000);
        ASSERT_EQ(vue->SetScale(&centre, 1, 1000, 0), 0);
        const Rect2 avant = vue->rectVisible;
        h.post(cmd::kZoomAjuster);
        const Rect2 vu = vue->rectVisible;
        if (!doc->IsLayout()) {
            EXPECT_EQ(vue->numerateur, 1);
            EXPECT_EQ(vue->denominateur, 1000);
            EXPECT_EQ(vu.xMin, avant.xMin);
            EXPECT_EQ(vu.yMax, avant.yMax);
            continue;
        }
        // A new layout prints at 1:1 on one A4 sheet: 210 x 297 mm (21000 x 29700 units) about
        // the print origin, here the window's middle.
        Rect2 page;
        ASSERT_TRUE(doc->Impression().GetPrintHandler()->RectanglePages(page));
        const double l = page.xMax - page.xMin, hauteur = page.yMax - page.yMin;
        EXPECT_NEAR(l, 21000, 100);
        EXPECT_NEAR(hauteur, 29700, 100);
        EXPECT_NEAR((page.xMin + page.xMax) / 2, 30000, 1);
        EXPECT_NEAR((page.yMin + page.yMax) / 2, -20000, 1);
        // Whole in the window, and filling it but for the margin.
        EXPECT_GE(page.xMin, vu.xMin);
        EXPECT_LE(page.xMax, vu.xMax);
        EXPECT_GE(page.yMin, vu.yMin);
        EXPECT_LE(page.yMax, vu.yMax);
        EXPECT_GE(std::max(l / (vu.xMax - vu.xMin), hauteur / (vu.yMax - vu.yMin)), 0.85);
    }
}

} // namespace
