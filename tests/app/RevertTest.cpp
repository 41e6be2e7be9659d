// File > Revert throws away every change made since the save: it asks first, naming the
// document as closing does, and reverts only when the user says so. The database read again
// replaces the old one everywhere: the palettes' controls bound to its lists (the Walls and
// Blocks palette's Layer pop-up) follow the new one (they kept the freed lists).

#include "support/TempFolder.h"
#include "support/app/AvecUI.h"
#include "support/app/BoutonsPalette.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"
#include "model/database/BaseDD.h"
#include "model/lists/LCalque.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TWindow.h"
#include "ui/controles/BPopMenu.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QToolButton>

namespace {

// A wall of the default settings, drawn by its two clicks.
void Mur(Harness& h, double y) {
    h.post(1000);
    h.click(XPoint3(0, y, 0));
    h.click(XPoint3(500000, y, 0));
}

} // namespace

TEST(Revert, AsksFirstNamingTheDocumentAndRevertsOnlyWhenTold) {
    Harness h;
    TempFolder dossier;
    TKorDoc& d = h.newDocument();
    Mur(h, 0);
    h.save(32, dossier.Path() / "maison.kor");
    Mur(h, 300000);
    const uint32_t changes = d.GetBase()->GetNbElem();
    ASSERT_TRUE(d.IsChanged());
    h.clearShown();
    h.alerts.answers = {2}; // Cancel
    h.post(doc_commands::kRevert);
    ASSERT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.alerts.shown[0].id, doc_commands::kAlertRevertQuestion);
    EXPECT_EQ(h.alerts.shown[0].texts[0], "maison.kor");
    EXPECT_EQ(d.GetBase()->GetNbElem(), changes) << "nothing thrown away";
    EXPECT_TRUE(d.IsChanged());

    h.alerts.answers = {1}; // Revert
    h.post(doc_commands::kRevert);
    EXPECT_EQ(h.alerts.shown.size(), 2u);
    EXPECT_LT(d.GetBase()->GetNbElem(), changes);
    EXPECT_FALSE(d.IsChanged());
    // Unchanged, there is nothing to revert and nothing to ask.
    h.post(doc_commands::kRevert);
    EXPECT_EQ(h.alerts.shown.size(), 2u);
}

// With the Walls and Blocks palette open, Revert, then its Layer pop-up opened as a person opens
// it: the pop-up lists the layers of the database read again.
TEST(Revert, TheLayerPopupOfAnOpenPaletteFollowsTheDatabaseReadAgain) {
    Harness h(AvecUI());
    TempFolder dossier;
    TKorDoc& d = h.newDocument();
    h.save(32, dossier.Path() / "plan.kor");
    TWindow* murs = boutons_palette::PaletteFamille(d, 1003);
    ASSERT_NE(murs, nullptr);
    h.drain();
    auto* calque = dynamic_cast<BPopMenu*>(murs->FindSubView(framework::FourChar("lmnu")));
    ASSERT_NE(calque, nullptr);
    Mur(h, 0);
    h.alerts.answers = {1};
    h.post(doc_commands::kRevert);
    ASSERT_EQ(d.GetBase()->GetNbElem(), 0u);
    EXPECT_EQ(calque->GetListe(), d.GetBase()->GetListeCalque());
    auto* bouton = qobject_cast<QToolButton*>(calque->GetPeer());
    ASSERT_TRUE(bouton && bouton->menu());
    bouton->menu()->popup(bouton->mapToGlobal(QPoint(0, bouton->height())));
    bouton->menu()->hide();
    EXPECT_FALSE(calque->GetItems().empty());
    h.drain();
}
