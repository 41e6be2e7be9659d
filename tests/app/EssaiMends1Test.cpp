// Faults users met in the running program: the preference windows' page pop-up, the wall and
// opening dialogs' measurements line, the print page's origin fields and Zoom to Fit in an empty
// page layout.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/TKorDoc.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"
#include "platform/text/MacRoman.h"
#include "ui/FenetresPreferences.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include <span>
#include <string>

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

} // namespace
