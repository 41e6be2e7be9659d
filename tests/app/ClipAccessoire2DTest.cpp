// The clip tools of 2D accessories in a page layout: a clip given (2101), moved whole or by its
// nearest corner (2102), by a side (2107), by a corner (2108), the picture fitted to it (2103) and
// moved under it (2104). The accessory is placed by the fitted placement (2105) between (100, 100)
// and (500, 300): origin (300, 200), clip (100, 100), (100, 300), (500, 300), (500, 100); its
// picture is a PNG of 40 x 20 pixels, 40 x 90 / 2.54 by 20 x 90 / 2.54 model units at scale 1.

#include "support/app/BoutonsPalette.h"
#include "support/app/ClicOutil.h"
#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "OutilsTestSupport.h"
#include "files/FichierTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Bloc.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "platform/framework/TWindow.h"
#include "platform/graphics/Image.h"
#include "support/TempFolder.h"
#include "ui/LaunchUI.h"
#include "ui/dialogues/DialoguesAccessoires.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Coins = std::array<XPoint3, 4>;
using outils_tests::Touche;

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

const Coins kCadre = {P(100, 100), P(100, 300), P(500, 300), P(500, 100)};

class ClipAccessoire2D : public ::testing::Test {
protected:
    ClipAccessoire2D() {
        platform::graphics::Image image(40, 20);
        image.Fill(0xFFFF0000);
        EXPECT_TRUE(image.SavePng(folder.Path() / "plan.png"));
        // A page layout: a new document saved with the layout's file head.
        h.newDocument();
        h.save(32, folder.Path() / "vide.kor");
        h.post(31);
        std::string octets = ReadFileBytes(folder.Path() / "vide.kor");
        octets.replace(0, 4, files_tests::Code("KFLY"));
        std::ofstream(folder.Path() / "Page", std::ios::binary) << octets;
        doc = h.open(folder.Path() / "Page");
        EXPECT_NE(doc, nullptr);
        if (!doc) return;
        doc->Vues().SetDessin(&dessin);
        auto* liste = dynamic_cast<BddListeKor*>(doc->GetBase()->GetAcc2Liste());
        EXPECT_NE(liste, nullptr);
        if (liste) EXPECT_EQ(liste->AjouterBibliotheque(folder.Path() / "plan.png", 2, ""), 1u);
        doc->GetPreferences()->GetAcc2Param()->fAccessoire.Set(1);
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        // One model unit per pixel: the snap radius is 20 model units.
        doc->GetPreferences()->GetSelectParam()->fRayonCalage.Set(20);
        h.post(cmd::kPoserAcc2DCadre);
        clic_outil::Glisser(*doc, P(100, 100), P(500, 300));
        EXPECT_EQ(doc->GetBase()->GetNbElem(), 1u);
    }
    ~ClipAccessoire2D() override {
        platform::events::ReleaseAllKeys();
        if (doc) doc->Vues().SetDessin(nullptr);
    }

    BaseDD& Base() { return *doc->GetBase(); }
    Accessoire2D& Acc(uint32_t id = 1) {
        auto* a = dynamic_cast<Accessoire2D*>(Base().GetElem(id));
        Base().Unlock();
        EXPECT_NE(a, nullptr);
        return *a;
    }
    Coins Clip(uint32_t id = 1) {
        Coins c;
        for (int32_t i = 0; i < 4; ++i)
            c[size_t(i)] = Acc(id).GetClipPt(i);
        return c;
    }
    std::vector<std::string> Records() {
        std::vector<std::string> records;
        for (uint32_t id = 1; id <= Base().GetNbElem(); ++id) {
            const ElemBase* e = Base().GetElem(id);
            records.emplace_back(reinterpret_cast<const char*>(e), e->GetTaille());
        }
        Base().Unlock();
        return records;
    }
    // The mouse over p (the tool's feedback picks there), then the tool chosen.
    void Survoler(const XPoint3& p) {
        clic_outil::Placer(*doc, p);
        XPoint3 q = p;
        doc->Outils().FonctionActive()->Reticule(q);
    }
    void Outil(int32_t command) {
        h.post(command);
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(command));
    }
    bool Message(const char* text) {
        return doc->GetMessageLigne().find(text) != std::string::npos;
    }

    // Each corner within the tolerance (a millionth of a model unit) of the one expected.
    void ExpectClip(const Coins& attendu, uint32_t id = 1, double tolerance = 1e-6) {
        const Coins c = Clip(id);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(c[i].x, attendu[i].x, tolerance) << "corner " << i;
            EXPECT_NEAR(c[i].y, attendu[i].y, tolerance) << "corner " << i;
            EXPECT_NEAR(c[i].z, attendu[i].z, tolerance) << "corner " << i;
        }
    }

    Harness h{AvecUI()};
    TempFolder folder;
    TDessin dessin;
    TKorDoc* doc = nullptr;
};

// Each tool is in Tools > Accessories and on the 2D accessory palette, and says what its first
// click is.
TEST_F(ClipAccessoire2D, EachToolHasItsPaletteButtonAndPrompt) {
    ASSERT_NE(doc, nullptr);
    const std::pair<int32_t, const char*> cas[] = {
        {cmd::kAjouterClipAcc2D, "Click the 2D accessory to clip"},
        {cmd::kDeplacerClipAcc2D, "Drag the clip of a 2D accessory"},
        {cmd::kDeplacerCoteClipAcc2D, "Drag the side of a 2D accessory's clip"},
        {cmd::kDeplacerCoinClipAcc2D, "Drag the corner of a 2D accessory's clip"},
        {cmd::kAjusterAcc2DAuClip, "whose drawing fills its clip"},
        {cmd::kDeplacerDansClipAcc2D, "Click the drawing of a 2D accessory"},
    };
    TWindow* palette = boutons_palette::PaletteFamille(*doc, 1039);
    ASSERT_NE(palette, nullptr);
    for (const auto& [command, invite] : cas) {
        SCOPED_TRACE(command);
        EXPECT_NE(boutons_palette::Bouton(palette, command), nullptr);
        Outil(command);
        EXPECT_TRUE(Message(invite)) << doc->GetMessageLigne();
    }
}

// 2101: the clip becomes the rectangle of the second and third clicks, in the order of the
// rubber band, on an accessory with a clip or without one; the record keeps its size; one undo
// step gives the records back. Nothing under the first click, or a flat rectangle: message 5 and
// nothing changes.
TEST_F(ClipAccessoire2D, AClipIsTheRectangleOfItsTwoCornersInOneUndoStep) {
    ASSERT_NE(doc, nullptr);
    struct Cas {
        const char* nom;
        bool sansClip;
        XPoint3 clic, a, b;
        bool fait;
    };
    const Cas cas[] = {
        {"replaces the clip", false, P(300, 200), P(200, 150), P(600, 400), true},
        {"gives a clip", true, P(300, 200), P(600, 400), P(200, 150), true},
        {"nothing clicked", false, P(900, 900), P(200, 150), P(600, 400), false},
        {"flat", false, P(300, 200), P(200, 150), P(200, 400), false},
    };
    Outil(cmd::kAjouterClipAcc2D);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Acc().SetFlag(Accessoire2D::kClip, !c.sansClip);
        const std::vector<std::string> avant = Records();
        const uint32_t taille = Acc().GetTaille();
        const int32_t undo = Base().GetNbUndo();
        clic_outil::Cliquer(*doc, c.clic);
        clic_outil::Cliquer(*doc, c.a);
        EXPECT_TRUE(Message("Click the opposite corner")) << doc->GetMessageLigne();
        clic_outil::Cliquer(*doc, c.b);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
        if (!c.fait) {
            EXPECT_EQ(Records(), avant);
            EXPECT_EQ(Base().GetNbUndo(), undo);
            EXPECT_TRUE(Message("could not be done")) << doc->GetMessageLigne();
            continue;
        }
        EXPECT_TRUE(Acc().HasClip());
        const Coins attendu = {c.a, P(c.a.x, c.b.y), c.b, P(c.b.x, c.a.y)};
        EXPECT_EQ(Clip(), attendu);
        EXPECT_EQ(Acc().GetTaille(), taille);
        EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
        Base().Undo(doc);
        EXPECT_EQ(Records(), avant);
        Base().Redo(doc);
        EXPECT_EQ(Clip(), attendu);
    }
}

// 2102: the drag moves the whole clip by its offset; with Option held while the cursor was over
// the accessory, only the corner nearest to the cursor moves, to the release point. The drawing
// stays where it was.
TEST_F(ClipAccessoire2D, ADragMovesTheClipAndWithOptionItsNearestCorner) {
    ASSERT_NE(doc, nullptr);
    const XPoint3 origine = Acc().GetOrigineStockee();
    Outil(cmd::kDeplacerClipAcc2D);
    Survoler(P(480, 120));
    clic_outil::Presser(*doc, P(480, 120));
    EXPECT_TRUE(Message("Release where the clip goes")) << doc->GetMessageLigne();
    clic_outil::Relacher(*doc, P(580, 170));
    EXPECT_EQ(Clip(), (Coins{P(200, 150), P(200, 350), P(600, 350), P(600, 150)}));
    EXPECT_EQ(Acc().GetOrigineStockee(), origine);
    {
        Touche option(platform::events::kKeyOption);
        Survoler(P(590, 160));
    }
    clic_outil::Presser(*doc, P(590, 160));
    clic_outil::Relacher(*doc, P(650, 100));
    EXPECT_EQ(Clip(), (Coins{P(200, 150), P(200, 350), P(600, 350), P(650, 100)}));
    Base().Undo(doc);
    EXPECT_EQ(Clip(), (Coins{P(200, 150), P(200, 350), P(600, 350), P(600, 150)}));
}

// The press of a drag tool with no accessory under the cursor so far: message 158, the press
// forgotten, nothing changed.
TEST_F(ClipAccessoire2D, APressAwayFromEveryAccessorySaysSo) {
    ASSERT_NE(doc, nullptr);
    for (int32_t command :
         {cmd::kDeplacerClipAcc2D, cmd::kDeplacerCoteClipAcc2D, cmd::kDeplacerCoinClipAcc2D}) {
        SCOPED_TRACE(command);
        Outil(command);
        const std::vector<std::string> avant = Records();
        Survoler(P(900, 900));
        clic_outil::Presser(*doc, P(900, 900));
        EXPECT_TRUE(Message("Nothing to change was found")) << doc->GetMessageLigne();
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
        clic_outil::Relacher(*doc, P(950, 950));
        EXPECT_EQ(Records(), avant);
    }
}

// 2108 and 2107: the corner or side nearest to the cursor follows the drag. A corner dragged
// across the opposite side would cross the clip: nothing changes and no undo step is left.
TEST_F(ClipAccessoire2D, ACornerOrSideMovesUnlessTheClipWouldCrossItself) {
    ASSERT_NE(doc, nullptr);
    struct Cas {
        const char* nom;
        int32_t command;
        XPoint3 de, a;
        Coins attendu;
    };
    const Cas cas[] = {
        {"corner 2 out",
         cmd::kDeplacerCoinClipAcc2D,
         P(490, 290),
         P(550, 350),
         {P(100, 100), P(100, 300), P(550, 350), P(500, 100)}},
        {"corner 2 across the side x = 100", cmd::kDeplacerCoinClipAcc2D, P(490, 290), P(50, 200),
         kCadre},
        {"corner 0 across the diagonal", cmd::kDeplacerCoinClipAcc2D, P(110, 110), P(450, 250),
         kCadre},
        // The side y = 300 to y = 380; the side x = 500 to x = 420 (its corners keep their y).
        {"side 1",
         cmd::kDeplacerCoteClipAcc2D,
         P(300, 290),
         P(320, 380),
         {P(100, 100), P(100, 380), P(500, 380), P(500, 100)}},
        {"side 2",
         cmd::kDeplacerCoteClipAcc2D,
         P(495, 180),
         P(420, 150),
         {P(100, 100), P(100, 300), P(420, 300), P(420, 100)}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(Clip(), kCadre);
        Outil(c.command);
        const int32_t undo = Base().GetNbUndo();
        Survoler(c.de);
        clic_outil::Presser(*doc, c.de);
        Survoler(c.a);
        clic_outil::Relacher(*doc, c.a);
        ExpectClip(c.attendu);
        const bool change = c.attendu != kCadre;
        EXPECT_EQ(Base().GetNbUndo(), change ? std::min(undo + 1, 4) : undo);
        if (change) Base().Undo(doc);
    }
}

// 2103: the picture, turned by its angle, fills the clip as far as it can and is centred in it;
// 40 x 20 pixels in a square clip of 400: the width limits, scale 400 / (40 x 90 / 2.54). An
// accessory without a clip: message 5 and nothing changes.
TEST_F(ClipAccessoire2D, ThePictureFillsItsClipCentredInIt) {
    ASSERT_NE(doc, nullptr);
    Outil(cmd::kAjouterClipAcc2D);
    clic_outil::Cliquer(*doc, P(300, 200));
    clic_outil::Cliquer(*doc, P(200, 100));
    clic_outil::Cliquer(*doc, P(600, 500));
    Outil(cmd::kAjusterAcc2DAuClip);
    Survoler(P(300, 200));
    const int32_t undo = Base().GetNbUndo();
    clic_outil::Cliquer(*doc, P(300, 200));
    EXPECT_NEAR(Acc().GetEchelle(), 400 * 2.54 / (40 * 90), 1e-12);
    EXPECT_EQ(Acc().GetOrigineStockee(), P(400, 300));
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));

    Acc().FlagOFF(Accessoire2D::kClip);
    const std::vector<std::string> avant = Records();
    clic_outil::Cliquer(*doc, P(300, 300));
    EXPECT_TRUE(Message("could not be done")) << doc->GetMessageLigne();
    EXPECT_EQ(Records(), avant);
}

// A library document's drawing is fitted as a picture is: the library's block (0, 0, 0)-(1000,
// 500, 800) in its saved drawing 1, 1000 by 500, fills the frame of 2105 (400 by 200) at scale
// 0.4 from origin (100, 100); clipped again to (100, 100)-(300, 500), 200 by 400, 2103 gives scale
// 0.2 and puts the block's centre (500, 250) x 0.2 at the clip's centre (200, 300): origin (100,
// 250).
TEST_F(ClipAccessoire2D, ALibraryDrawingFillsItsClipCentredInIt) {
    ASSERT_NE(doc, nullptr);
    {
        TKorDoc& lib = h.newDocument();
        BaseDD& b = *lib.GetBase();
        EXPECT_EQ(b.GetDrawingListe()->AddDListe("Plan", &lib), 0);
        auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0), XPoint3(1000, 500, 800));
        bloc->IBloc(&b, nullptr);
        EXPECT_EQ(b.AjouterElement(bloc, 1, 0), 0);
        b.Unlock();
        h.save(32, folder.Path() / "Plans");
        h.post(31);
    }
    auto* liste = dynamic_cast<BddListeKor*>(Base().GetAcc2Liste());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->AjouterBibliotheque(folder.Path() / "Plans", 2, ""), 2u);
    doc->GetPreferences()->GetAcc2Param()->fAccessoire.Set(2);
    h.post(cmd::kPoserAcc2DCadre);
    clic_outil::Glisser(*doc, P(100, 100), P(500, 300));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    EXPECT_NEAR(Acc(2).GetEchelle(), 0.4, 1e-12);
    EXPECT_EQ(Acc(2).GetOrigineStockee(), P(100, 100));
    Acc(1).FlagOFF(ElemBase::kTrace);

    Outil(cmd::kAjouterClipAcc2D);
    clic_outil::Cliquer(*doc, P(300, 200));
    clic_outil::Cliquer(*doc, P(100, 100));
    clic_outil::Cliquer(*doc, P(300, 500));
    Outil(cmd::kAjusterAcc2DAuClip);
    Survoler(P(200, 300));
    clic_outil::Cliquer(*doc, P(200, 300));
    EXPECT_NEAR(Acc(2).GetEchelle(), 0.2, 1e-12);
    EXPECT_EQ(Acc(2).GetOrigineStockee(), P(100, 250));
}

// 2104: the drawing moves by the offset of the two clicks, the clip stays; a second click at the
// first click's point is ignored until another point is clicked. On empty space the two clicks
// place a fitted accessory in their frame.
TEST_F(ClipAccessoire2D, TheDrawingSlidesUnderItsClip) {
    ASSERT_NE(doc, nullptr);
    Outil(cmd::kDeplacerDansClipAcc2D);
    clic_outil::Cliquer(*doc, P(300, 200));
    EXPECT_TRUE(Message("Click where that point")) << doc->GetMessageLigne();
    clic_outil::Cliquer(*doc, P(300, 200));
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 1);
    EXPECT_EQ(Acc().GetOrigineStockee(), P(300, 200));
    const int32_t undo = Base().GetNbUndo();
    clic_outil::Cliquer(*doc, P(350, 260));
    EXPECT_EQ(Acc().GetOrigineStockee(), P(350, 260));
    EXPECT_EQ(Clip(), kCadre);
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));

    clic_outil::Cliquer(*doc, P(700, 700));
    clic_outil::Cliquer(*doc, P(900, 800));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    EXPECT_EQ(Acc(2).GetOrigineStockee(), P(800, 750));
    EXPECT_EQ(Clip(2), (Coins{P(700, 700), P(700, 800), P(900, 800), P(900, 700)}));
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 2, 4));
}

// 2104: a double click on the accessory opens its dialog instead of moving it; cancelled, it
// changes nothing and leaves no undo step.
TEST_F(ClipAccessoire2D, ADoubleClickOpensTheAccessorysDialog) {
    ASSERT_NE(doc, nullptr);
    // The clicks of the document window, on its own drawing.
    ASSERT_NE(doc->Fenetres().GetKorView(), nullptr);
    doc->Vues().SetDessin(doc->Fenetres().GetKorView()->GetDessin());
    Outil(cmd::kDeplacerDansClipAcc2D);
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    h.modal.Expect(kDialogueAccessoire2D, framework::FourChar("cncl"));
    h.doubleClick(P(300, 200));
    EXPECT_EQ(h.modal.posed, std::vector<int32_t>{kDialogueAccessoire2D});
    EXPECT_TRUE(h.modal.failures.empty());
    EXPECT_EQ(Records(), avant);
    EXPECT_EQ(Base().GetNbUndo(), undo);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
}

// The example through the document window, on an accessory placed there by a drag from
// (-400000, -200000) to (400000, 200000) (the page shows some 5000 model units a pixel: 160 by 80
// pixels): the mouse over the clip's corner (400000, 200000) and dragged across the opposite
// side changes nothing; dragged outwards, the corner follows (to the pixel).
TEST_F(ClipAccessoire2D, InTheWindowACornerDraggedAcrossTheOppositeSideChangesNothing) {
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->Fenetres().GetKorView(), nullptr);
    doc->Vues().SetDessin(doc->Fenetres().GetKorView()->GetDessin());
    Outil(cmd::kPoserAcc2DCadre);
    h.drag(P(-400000, -200000), P(400000, 200000));
    ASSERT_EQ(Base().GetNbElem(), 2u);
    const double pixel = 5000;
    ExpectClip({P(-400000, -200000), P(-400000, 200000), P(400000, 200000), P(400000, -200000)}, 2,
               pixel);
    const Coins cadre = Clip(2);
    Outil(cmd::kDeplacerCoinClipAcc2D);
    const std::vector<std::string> avant = Records();
    const int32_t undo = Base().GetNbUndo();
    h.moveTo(P(390000, 190000));
    h.drag(P(390000, 190000), P(-500000, 0));
    EXPECT_EQ(Records(), avant);
    EXPECT_EQ(Base().GetNbUndo(), undo);
    h.moveTo(P(390000, 190000));
    h.drag(P(390000, 190000), P(500000, 300000));
    ExpectClip({cadre[0], cadre[1], P(500000, 300000), cadre[3]}, 2, pixel);
    EXPECT_EQ(Base().GetNbUndo(), std::min(undo + 1, 4));
}

// The placing tools without a 2D accessory chosen: message 172 and the 2D accessory palette
// opens, no tool is made (the clip tools work on the accessories placed and need none), and the
// frame of 2104 on empty space places nothing.
TEST_F(ClipAccessoire2D, WithoutALibraryThePlacingToolsOpenThePalette) {
    ASSERT_NE(doc, nullptr);
    doc->GetPreferences()->GetAcc2Param()->fAccessoire.Set(0);
    Outil(cmd::kDeplacerClipAcc2D);
    for (int32_t command : {cmd::kPoserAcc2D, cmd::kPoserAcc2DCadre}) {
        SCOPED_TRACE(command);
        if (TWindow* p = doc->Fenetres().GetPal(1039)) p->Close();
        h.post(command);
        EXPECT_TRUE(Message("No 2D accessory is chosen")) << doc->GetMessageLigne();
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kDeplacerClipAcc2D));
        TWindow* palette = doc->Fenetres().GetPal(1039);
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(palette->IsOpen());
    }
    Outil(cmd::kDeplacerDansClipAcc2D);
    clic_outil::Cliquer(*doc, P(700, 700));
    clic_outil::Cliquer(*doc, P(900, 800));
    EXPECT_TRUE(Message("No 2D accessory is chosen")) << doc->GetMessageLigne();
    EXPECT_EQ(Base().GetNbElem(), 1u);
}

// The edited clips are kept in the file: saved and reopened, the accessory has the same clip,
// origin and scale, and saves to the same bytes again.
TEST_F(ClipAccessoire2D, SavedAndReopenedTheClipIsTheSame) {
    ASSERT_NE(doc, nullptr);
    Outil(cmd::kDeplacerCoinClipAcc2D);
    Survoler(P(490, 290));
    clic_outil::Presser(*doc, P(490, 290));
    clic_outil::Relacher(*doc, P(550, 350));
    Outil(cmd::kDeplacerDansClipAcc2D);
    clic_outil::Cliquer(*doc, P(300, 200));
    clic_outil::Cliquer(*doc, P(320, 230));
    const Coins clip = Clip();
    const XPoint3 origine = Acc().GetOrigineStockee();
    const double echelle = Acc().GetEchelle();
    doc->Vues().SetDessin(nullptr);
    const auto premier = folder.Path() / "clip.kor";
    h.save(32, premier);
    h.post(31);
    doc = h.open(premier);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(Base().GetNbElem(), 1u);
    EXPECT_TRUE(Acc().HasClip());
    EXPECT_EQ(Clip(), clip);
    EXPECT_EQ(Acc().GetOrigineStockee(), origine);
    EXPECT_EQ(Acc().GetEchelle(), echelle);
    // Reading marks the box stale: the reopened document saves to the same bytes every time.
    const auto second = folder.Path() / "clip2.kor";
    const auto troisieme = folder.Path() / "clip3.kor";
    h.save(32, second);
    h.save(32, troisieme);
    EXPECT_TRUE(ReadFileBytes(second) == ReadFileBytes(troisieme));
    EXPECT_EQ(ReadFileBytes(premier).size(), ReadFileBytes(second).size());
}

} // namespace
