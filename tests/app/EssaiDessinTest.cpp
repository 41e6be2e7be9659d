// What an architect finishing drawings met in the running program: drafting, dimensions, page
// layouts and exports, each fault as the user gave the input, through the document window.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"
#include "elements/building/Bloc.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TWindow.h"
#include "support/TempFolder.h"
#include "ui/LaunchUI.h"
#include "ui/controles/BPopMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using framework::FourChar;

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

// The program's libraries, the palettes and dialogs included.
Harness::Options Programme() {
    Harness::Options options;
    options.libraries = {LaunchUI};
    return options;
}

// The 2D accessory palette of a page layout, as the user opens it (Tools > Accessories > Place
// 2D Accessory), and its library pop-up's "New..." item chosen with the file chooser answering
// library; the ID of the entry the palette holds afterwards (0: none).
uint32_t NouvelleBibliotheque2D(Harness& h, TKorDoc& page, const fs::path& library) {
    h.post(cmd::kPoserAcc2D);
    // The command opens the palette where the user chooses a library (as its message says).
    EXPECT_EQ(page.GetMessageLigne(), GetKorMessage(172));
    TWindow* palette = page.Fenetres().GetPal(1039);
    EXPECT_NE(palette, nullptr);
    auto* popd =
        palette ? dynamic_cast<BPopMenu*>(palette->FindSubView(FourChar("popd"))) : nullptr;
    EXPECT_NE(popd, nullptr);
    if (!popd) return 0;
    h.files.Answer(library);
    popd->StoreScriptValue("1");
    h.drain();
    Acc2Param* a = page.GetPreferences()->GetAcc2Param();
    return a ? uint32_t(a->fAccessoire) : 0;
}

// A library document with a saved drawing "Plan", saved at path; the document is closed.
void Bibliotheque(Harness& h, const fs::path& path) {
    TKorDoc& lib = h.newDocument();
    BaseDD& b = *lib.GetBase();
    EXPECT_EQ(b.GetDrawingListe()->AddDListe("Plan", &lib), 0);
    auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0), XPoint3(1000, 500, 800));
    bloc->IBloc(&b, nullptr);
    EXPECT_EQ(b.AjouterElement(bloc, 1, 0), 0);
    b.Unlock();
    h.save(32, path);
    h.post(31);
}

// "New..." of the 2D accessory palette's library pop-up in a saved page layout, libraries named
// relative to the document (the preferences' default for 2D accessories): the library is added,
// named from the layout's folder, and its drawing offered. It was refused as for a layout never
// saved, in an empty "Message" window.
TEST(EssaiDessin, ALibraryChosenInThe2DPaletteOfASavedLayoutIsAdded) {
    TempFolder folder;
    Harness h(Programme());
    Bibliotheque(h, folder.Path() / "Plans");
    ASSERT_NE(gPref, nullptr);
    ASSERT_EQ(gPref->fModeBiblio2D, PreferenceApp::kRelatifDocument);
    h.post(cmd::kNouvelleMiseEnPage);
    TKorDoc* page = h.front();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsLayout());
    h.save(32, folder.Path() / "Sheet");
    h.clearShown();

    const uint32_t id = NouvelleBibliotheque2D(h, *page, folder.Path() / "Plans");
    EXPECT_FALSE(h.alertShows(442));
    ASSERT_EQ(id, 1u);
    auto* liste = dynamic_cast<BddListeKor*>(page->GetBase()->GetAcc2Liste());
    ASSERT_NE(liste, nullptr);
    auto* entree = liste->GetElement<ElemBddListe>(id);
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(entree->GetTypeChemin(), 1) << "relative to the layout's file";
    EXPECT_EQ(entree->GetChemin(), folder.Path() / "Plans");
    liste->Unlock();
    auto* popr =
        dynamic_cast<BPopMenu*>(page->Fenetres().GetPal(1039)->FindSubView(FourChar("popr")));
    ASSERT_NE(popr, nullptr);
    EXPECT_TRUE(popr->IsEnabled()) << "the library's drawings are offered";
}

// The same in a layout never saved: nothing is added, and the window says what to do (it was an
// empty "Message" window: message 442 had no text).
TEST(EssaiDessin, ALibraryRelativeToALayoutNeverSavedSaysToSaveFirst) {
    TempFolder folder;
    Harness h(Programme());
    Bibliotheque(h, folder.Path() / "Plans");
    h.post(cmd::kNouvelleMiseEnPage);
    TKorDoc* page = h.front();
    ASSERT_NE(page, nullptr);
    h.clearShown();
    EXPECT_EQ(NouvelleBibliotheque2D(h, *page, folder.Path() / "Plans"), 0u);
    EXPECT_TRUE(h.alertShows(442));
    const std::string texte = GetKorMessage(442);
    EXPECT_NE(texte.find("Save the document first"), std::string::npos) << texte;
    EXPECT_EQ(page->GetBase()->GetAcc2Liste()->GetNbElem(), 0u);
}

} // namespace
