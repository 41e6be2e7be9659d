// The starter libraries a new user meets: written at build time into the build folder's
// "Libraries" (the program's folder), listed in a new document's library lists and its palettes'
// pop-ups, and placed by the accessory, door-frame and 2D accessory tools.
//
// The harness's program runs from the test folder, which has no libraries beside it: the tests
// point the lookup at the build folder's, as the program finds its own beside it.
//
// Sizes from the generator's tables, in the model's 0.01 mm (1 cm = 1000): the table is 160 x 90
// cm and 75 high, a top from z = 71 cm on four legs; the door frame 90 x 20 x 210 cm; the title
// block 180 x 50 mm.

#include "support/EtendueSegments.h"
#include "support/TempFolder.h"
#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"

#include "drafting/DraftingTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Texte.h"
#include "files/BddListeKor.h"
#include "files/BibliothequesFournies.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/elements/ProcAction.h"
#include "model/lists/DListe.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/BlocParam.h"
#include "model/settings/HuiParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/framework/TWindow.h"
#include "ui/LaunchUI.h"
#include "ui/controles/BPopMenu.h"
#include "ui/palettes/TKorApercu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using framework::FourChar;

namespace {

using drafting_tests::PointsProches;
#define EXPECT_PROCHE(a, b) EXPECT_PRED_FORMAT2(PointsProches, a, b)

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

Harness::Options Programme() {
    Harness::Options options;
    options.libraries = {LaunchUI};
    return options;
}

class Bibliotheques : public ::testing::Test {
protected:
    Bibliotheques() { bibliotheques_fournies::ChoisirDossier(KOR_BIBLIOTHEQUES); }
    ~Bibliotheques() override { bibliotheques_fournies::ChoisirDossier({}); }

    // The names of a library pop-up's entries (its items after "New..." and the separator).
    static std::vector<std::string> Entrees(TWindow* palette, int32_t popup) {
        auto* p = palette ? dynamic_cast<BPopMenu*>(palette->FindSubView(popup)) : nullptr;
        EXPECT_NE(p, nullptr) << popup;
        if (!p) return {};
        const std::vector<std::string>& items = p->GetItems();
        return items.size() > 2 ? std::vector<std::string>(items.begin() + 2, items.end())
                                : std::vector<std::string>();
    }

    template <class K> std::vector<K*> Elements(TKorDoc& d) {
        std::vector<K*> out;
        BaseDD& b = *d.GetBase();
        for (uint32_t id = 1; id <= b.GetNbElem(); ++id)
            if (auto* e = dynamic_cast<K*>(b.GetElem(id)); e && !e->Is(ElemBase::kMort))
                out.push_back(e);
        b.Unlock();
        return out;
    }

    Harness h{Programme()};
};

// Every library file reads back whole with the program's own reader: its element count, no
// record kept unread, no library it names missing; the symbols' library holds its three saved
// drawings.
TEST_F(Bibliotheques, TheGeneratedFilesReadBackWhole) {
    struct Cas {
        uint32_t type;
        std::vector<std::pair<std::string, uint32_t>> fichiers; // name, elements
    };
    const Cas cas[] = {
        {BddListe::kTypeAcc3,
         {{"Bath.kor", 5},
          {"Bed.kor", 5},
          {"Chair.kor", 6},
          {"Kitchen Unit.kor", 4},
          {"Table.kor", 5},
          {"Wardrobe.kor", 4},
          {"Wash Basin.kor", 2}}},
        {BddListe::kTypeHui, {{"Door.kor", 4}, {"Window.kor", 5}}},
        // North arrow 9 segments and 1 text, scale bar 11 and 7, title block 8 and 5.
        {BddListe::kTypeAcc2, {{"Symbols.kor", 41}}},
    };
    for (const Cas& c : cas) {
        const std::vector<fs::path> fichiers = bibliotheques_fournies::Fichiers(c.type);
        ASSERT_EQ(fichiers.size(), c.fichiers.size());
        for (size_t i = 0; i < fichiers.size(); ++i) {
            SCOPED_TRACE(fichiers[i].string());
            EXPECT_EQ(fichiers[i].filename().string(), c.fichiers[i].first);
            ResetBibliothequesNotFound();
            std::unique_ptr<BaseDD> base;
            ASSERT_EQ(BddListeKor::LireBibliotheque(fichiers[i], &base), 0);
            ASSERT_NE(base, nullptr);
            EXPECT_EQ(base->GetNbElem(), c.fichiers[i].second);
            EXPECT_EQ(base->GetNbIllisibles(), 0u);
            EXPECT_EQ(gElemBddListeNotFound[0] + gElemBddListeNotFound[1], 0);
            uint32_t blocs = 0;
            for (uint32_t id = 1; id <= base->GetNbElem(); ++id)
                blocs += dynamic_cast<Bloc*>(base->GetElem(id)) != nullptr;
            base->Unlock();
            if (c.type != BddListe::kTypeAcc2) EXPECT_EQ(blocs, c.fichiers[i].second);
            if (c.type == BddListe::kTypeAcc2) {
                DListe* dessins = base->GetDrawingListe();
                ASSERT_NE(dessins, nullptr);
                ASSERT_EQ(dessins->GetNbElem(), 3u);
                std::vector<std::string> noms;
                for (uint32_t id = 1; id <= 3; ++id) {
                    std::string nom;
                    dessins->GetElement(id)->GetName(nom);
                    noms.push_back(nom);
                }
                dessins->Unlock();
                EXPECT_EQ(noms,
                          (std::vector<std::string>{"North Arrow", "Scale Bar", "Title Block"}));
            }
            base->Unlock();
        }
    }
}

// A new document lists the starter libraries, named relative to the program (the test program
// lies one folder below the build folder), with the first of each kind chosen, and is not changed
// by them; the accessory palette's pop-up offers them and shows the chosen one.
TEST_F(Bibliotheques, ANewDocumentOffersTheStarterLibrariesInItsPalettes) {
    TKorDoc& d = h.newDocument();
    EXPECT_FALSE(d.IsChanged());
    BaseDD& b = *d.GetBase();
    EXPECT_EQ(b.GetAcc3Liste()->GetNbElem(), 7u);
    EXPECT_EQ(b.GetHuiListe()->GetNbElem(), 2u);
    EXPECT_EQ(b.GetAcc2Liste()->GetNbElem(), 1u);
    auto* acc3 = dynamic_cast<BddListeKor*>(b.GetAcc3Liste());
    ASSERT_NE(acc3, nullptr);
    auto* entree = acc3->GetElement<ElemBddListe>(1);
    ASSERT_NE(entree, nullptr);
    EXPECT_EQ(entree->GetTypeChemin(), 0) << "relative to the program";
    EXPECT_EQ(entree->GetChemin(), fs::path(KOR_BIBLIOTHEQUES) / "Furniture" / "Bath.kor");
    acc3->Unlock();
    PreferenceDoc* prefs = d.GetPreferences();
    EXPECT_EQ(uint32_t(prefs->GetAcc3Param()->fAccessoire), 1u);
    EXPECT_EQ(uint32_t(prefs->GetHuiParam()->fHuisserie), 1u);
    ASSERT_NE(b.GetAcc3Base(1), nullptr);
    b.Unlock();

    // Tools > Accessories > Place: the tool starts at once, and the palette lists the pieces.
    h.post(1700);
    ASSERT_NE(d.Outils().FonctionActive(), nullptr);
    EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), 1700u);
    TWindow* palette = d.Fenetres().CreatePalWin(1021, nullptr, false);
    std::vector<std::string> pieces = Entrees(palette, FourChar("popa"));
    ASSERT_EQ(pieces.size(), 7u);
    for (const char* nom :
         {"Bath", "Bed", "Chair", "Kitchen Unit", "Table", "Wardrobe", "Wash Basin"})
        EXPECT_TRUE(std::any_of(pieces.begin(), pieces.end(), [&](const std::string& s) {
            return s.find(std::string("{Kor}") + "::Libraries:Furniture:" + nom + ".kor") !=
                   std::string::npos;
        })) << nom;
    // The palette shows the chosen piece as it opens.
    auto* apercu = palette ? dynamic_cast<TKorApercu*>(palette->FindSubView(FourChar("PICT")))
                           : nullptr;
    ASSERT_NE(apercu, nullptr);
    EXPECT_TRUE(apercu->HasImage());
    TWindow* cadres = d.Fenetres().CreatePalWin(1022, nullptr, false);
    EXPECT_EQ(Entrees(cadres, FourChar("poph")).size(), 2u);
}

// A document read from a file keeps the lists it was saved with: an emptied list stays empty.
TEST_F(Bibliotheques, ADocumentReadFromAFileKeepsItsOwnLibraries) {
    TempFolder dossier;
    TKorDoc& d = h.newDocument();
    auto* hui = dynamic_cast<BddListeKor*>(d.GetBase()->GetHuiListe());
    ASSERT_NE(hui, nullptr);
    d.GetPreferences()->GetHuiParam()->fHuisserie.Set(0);
    ASSERT_EQ(hui->EffacerEntree(1), 1);
    ASSERT_EQ(hui->EffacerEntree(2), 1);
    hui->Compacter();
    ASSERT_EQ(hui->GetNbElem(), 0u);
    h.save(32, dossier.Path() / "Maison.kor");
    h.post(31);
    TKorDoc* lu = h.open(dossier.Path() / "Maison.kor");
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(lu->GetBase()->GetHuiListe()->GetNbElem(), 0u);
    EXPECT_EQ(lu->GetBase()->GetAcc3Liste()->GetNbElem(), 7u);
    EXPECT_EQ(uint32_t(lu->GetPreferences()->GetHuiParam()->fHuisserie), 0u);
}

// The table chosen from the palette's pop-up and placed by a click: its five blocks at the
// click, as the table's description gives them. The insertion point 0 puts the library box's
// corner (xmin, ymax, zmin) = (0, 90000, 0) on the click (200000, 300000): a library point
// (x, y, z) lands at (200000 + x, 210000 + y, z).
TEST_F(Bibliotheques, TheTableChosenInThePaletteIsPlacedByAClick) {
    TKorDoc& d = h.newDocument();
    h.post(1700);
    TWindow* palette = d.Fenetres().CreatePalWin(1021, nullptr, false);
    auto* popa =
        palette ? dynamic_cast<BPopMenu*>(palette->FindSubView(FourChar("popa"))) : nullptr;
    ASSERT_NE(popa, nullptr);
    const std::vector<std::string>& items = popa->GetItems();
    const auto table = std::find_if(items.begin(), items.end(), [](const std::string& s) {
        return s.find(":Table.kor") != std::string::npos;
    });
    ASSERT_NE(table, items.end());
    popa->StoreScriptValue(std::to_string(table - items.begin() + 1));
    h.drain();
    const uint32_t choisi = uint32_t(d.GetPreferences()->GetAcc3Param()->fAccessoire);
    EXPECT_EQ(d.GetBase()->GetAcc3Liste()->GetChemin(choisi).filename(), "Table.kor");

    const XPoint3 clic = P(200000, 300000);
    h.moveTo(clic);
    ASSERT_EQ(clic_outil::Cliquer(d, clic), 0);
    const std::vector<Accessoire3D*> accs = Elements<Accessoire3D>(d);
    ASSERT_EQ(accs.size(), 1u);
    EXPECT_EQ(accs[0]->GetBibID(), choisi);
    ASSERT_EQ(accs[0]->CalculEncombrement(), 1);
    XPoint3 min, max;
    accs[0]->GetEncombrement(&min, &max);
    EXPECT_PROCHE(min, P(200000, 210000, 0));
    EXPECT_PROCHE(max, P(360000, 300000, 75000));
    // Exploded, the accessory gives back the table's blocks where they stand: the top's
    // segments reach z = 75000 over the whole table, the legs go down to the floor.
    Etendue e;
    accs[0]->DoExplosion(e);
    ASSERT_GT(e.n, 0);
    EXPECT_PROCHE(e.min, P(200000, 210000, 0));
    EXPECT_PROCHE(e.max, P(360000, 300000, 75000));
    d.GetBase()->Unlock();
}

// The door of the door-frame library fits the door opening it makes: Tools > Openings > with
// its door frame, clicked on a wall 20 cm thick, makes an opening 90 cm wide and 210 cm high
// (the door's size) and the door frame fills it.
TEST_F(Bibliotheques, TheStarterDoorFrameFitsItsOpening) {
    TKorDoc& d = h.newDocument();
    BlocParam* bloc = d.GetPreferences()->GetBlocParam();
    bloc->fLargeur.Set(20000);
    bloc->fHauteur.Set(250000);
    bloc->fBase.Set(0);
    bloc->fAlignement = BlocParam::kCentre;
    bloc->fRaccordDebut = BlocParam::kSansRaccord;
    bloc->fRaccordFin = BlocParam::kSansRaccord;
    OuvParam* ouv = d.GetPreferences()->GetOuvParam();
    ouv->fStab = 0;
    ouv->fPtrv = 0;
    ouv->fAllege.Set(0);
    TDessin* vue = d.Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(200000, 100000);
    ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
    ASSERT_EQ(d.GetBase()->GetHuiListe()->GetChemin(1).filename(), "Door.kor");
    // A wall drawn with the wall tool from (0, 0) to (400000, 0).
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(400000, 0));
    h.post(1000);

    // The press makes the opening; the release there puts the frame's insertion point (the
    // middle of its front bottom edge) on the point released.
    h.post(1121);
    h.moveTo(P(200000, 5000));
    h.click(P(200000, 5000));
    const std::vector<Ouv*> ouvs = Elements<Ouv>(d);
    ASSERT_EQ(ouvs.size(), 1u);
    XPoint3 omin, omax;
    ASSERT_EQ(ouvs[0]->CalculEncombrement(), 1);
    ouvs[0]->GetEncombrement(&omin, &omax);
    EXPECT_NEAR(omax.x - omin.x, 90000, 1e-6);
    EXPECT_NEAR(omax.y - omin.y, 20000, 1e-6);
    EXPECT_NEAR(omin.z, 0, 1e-6);
    EXPECT_NEAR(omax.z, 210000, 1e-6);
    d.GetBase()->Unlock();
    const std::vector<Accessoire3D*> cadres = Elements<Accessoire3D>(d);
    ASSERT_EQ(cadres.size(), 1u);
    EXPECT_TRUE(cadres[0]->IsHuisserie());
    XPoint3 min, max;
    ASSERT_EQ(cadres[0]->CalculEncombrement(), 1);
    cadres[0]->GetEncombrement(&min, &max);
    // Across the wall, along it and up it the frame spans the opening.
    EXPECT_NEAR(max.y - min.y, omax.y - omin.y, 1e-6);
    EXPECT_NEAR(min.x, omin.x, 1e-6);
    EXPECT_NEAR(max.x, omax.x, 1e-6);
    EXPECT_NEAR(min.z, omin.z, 1e-6);
    EXPECT_NEAR(max.z, omax.z, 1e-6);
    d.GetBase()->Unlock();
}

// The opening with its door frame, clicked once on the middle line of a wall in plan (the press
// and the release at the same point, at the work plane's height z = 0): the opening is the
// frame's size at the opening settings' sill above the wall's bottom face, door or window, within
// the wall's height, and the frame fills the opening whatever point the click gave. The wall runs
// from (0, 0) to (400000, 0), 20 cm thick (y from -10000 to 10000), its bottom face at the wall
// settings' base; the click is at (200000, 0). The door is 90 cm wide (x from 155000 to 245000)
// and 210 cm high, the window 120 cm (x from 140000 to 260000) and 135 cm high.
TEST_F(Bibliotheques, AClickOnAWallPutsTheDoorOrWindowWithItsFrameInsideTheWall) {
    struct Cas {
        const char* bibliotheque;
        double base, hauteur;  // the wall's bottom face and height
        double allege;         // the opening settings' sill
        double x0, x1, z0, z1; // the opening and its frame
    };
    const Cas cas[] = {
        {"Door.kor", 0, 250000, 0, 155000, 245000, 0, 210000},
        {"Window.kor", 0, 250000, 90000, 140000, 260000, 90000, 225000},
        // A door at the sill asked for, as a window is.
        {"Door.kor", 0, 250000, 20000, 155000, 245000, 20000, 230000},
        // Below or above the work plane: the sill from the wall's bottom face.
        {"Door.kor", -100000, 250000, 0, 155000, 245000, -100000, 110000},
        {"Door.kor", 30000, 250000, 0, 155000, 245000, 30000, 240000},
        // A sill that would carry the head above the wall comes down so that the head stays in
        // the wall (250000 - 210000, 200000 - 135000); a door taller than the wall is cut at its
        // top.
        {"Door.kor", 0, 250000, 90000, 155000, 245000, 40000, 250000},
        {"Window.kor", 0, 200000, 90000, 140000, 260000, 65000, 200000},
        {"Door.kor", 0, 200000, 0, 155000, 245000, 0, 200000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message()
                     << c.bibliotheque << " at " << c.allege << " in a wall from " << c.base << ", "
                     << c.hauteur << " high");
        TKorDoc& d = h.newDocument();
        BlocParam* bloc = d.GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(c.hauteur);
        bloc->fBase.Set(c.base);
        bloc->fAlignement = BlocParam::kCentre;
        bloc->fRaccordDebut = BlocParam::kSansRaccord;
        bloc->fRaccordFin = BlocParam::kSansRaccord;
        OuvParam* ouv = d.GetPreferences()->GetOuvParam();
        ouv->fStab = 0;
        ouv->fPtrv = 0;
        ouv->fAllege.Set(c.allege);
        BddListe* liste = d.GetBase()->GetHuiListe();
        uint32_t entree = 0;
        for (uint32_t id = 1; id <= liste->GetNbElem(); ++id)
            if (liste->GetChemin(id).filename() == c.bibliotheque) entree = id;
        ASSERT_NE(entree, 0u);
        d.GetPreferences()->GetHuiParam()->fHuisserie.Set(entree);
        TDessin* vue = d.Fenetres().GetKorView()->GetDessin();
        const XPoint2 centre(200000, 100000);
        ASSERT_EQ(vue->SetScale(&centre, 1, 2000, 0), 0);
        h.post(1000);
        h.click(P(0, 0));
        h.click(P(400000, 0));
        h.post(1121);
        h.moveTo(P(200000, 0));
        h.click(P(200000, 0));

        const std::vector<Ouv*> ouvs = Elements<Ouv>(d);
        ASSERT_EQ(ouvs.size(), 1u);
        const std::vector<Accessoire3D*> cadres = Elements<Accessoire3D>(d);
        ASSERT_EQ(cadres.size(), 1u);
        EXPECT_EQ(cadres[0]->GetIDPere(), ouvs[0]->GetID());
        // Along and across the wall the clicks land within their pixel (2000 units); heights
        // and the frame's fit are exact.
        XPoint3 omin, omax;
        ASSERT_EQ(ouvs[0]->CalculEncombrement(), 1);
        ouvs[0]->GetEncombrement(&omin, &omax);
        EXPECT_NEAR(omin.x, c.x0, 2000);
        EXPECT_NEAR(omax.x, c.x1, 2000);
        EXPECT_NEAR(omin.y, -10000, 2000);
        EXPECT_NEAR(omax.y, 10000, 2000);
        EXPECT_NEAR(omax.x - omin.x, c.x1 - c.x0, 1e-6);
        EXPECT_NEAR(omax.y - omin.y, 20000, 1e-6);
        EXPECT_NEAR(omin.z, c.z0, 1e-6);
        EXPECT_NEAR(omax.z, c.z1, 1e-6);
        XPoint3 min, max;
        ASSERT_EQ(cadres[0]->CalculEncombrement(), 1);
        cadres[0]->GetEncombrement(&min, &max);
        EXPECT_PROCHE(min, omin);
        EXPECT_PROCHE(max, omax);
        d.GetBase()->Unlock();
    }
}

// A page layout offers the plan symbols: the title block (saved drawing 3) placed by a click
// stands at its size, 180 x 50 mm, from the click.
TEST_F(Bibliotheques, ATitleBlockIsPlacedInAPageLayout) {
    h.post(cmd::kNouvelleMiseEnPage);
    TKorDoc* page = h.front();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsLayout());
    ASSERT_EQ(page->GetBase()->GetAcc2Liste()->GetNbElem(), 1u);
    Acc2Param* a = page->GetPreferences()->GetAcc2Param();
    ASSERT_EQ(uint32_t(a->fAccessoire), 1u);
    h.post(cmd::kPoserAcc2D);
    ASSERT_NE(page->Outils().FonctionActive(), nullptr);
    ASSERT_EQ(page->Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kPoserAcc2D));
    a->fDessin.Set(int16_t(3));
    a->fEchelle.Set(1.0);
    a->fAngle.Set(0.0);

    const XPoint3 clic = P(20000, 30000);
    h.moveTo(clic, page);
    ASSERT_EQ(clic_outil::Cliquer(*page, clic), 0);
    const std::vector<Accessoire2D*> accs = Elements<Accessoire2D>(*page);
    ASSERT_EQ(accs.size(), 1u);
    EXPECT_EQ(accs[0]->GetNumDessin(), 3);
    ASSERT_EQ(accs[0]->CalculEncombrement(), 1);
    XPoint3 min, max;
    accs[0]->GetEncombrement(&min, &max);
    EXPECT_PROCHE(min, P(20000, 30000, 0));
    EXPECT_PROCHE(max, P(38000, 35000, 0));
    page->GetBase()->Unlock();
}

// The 2D accessory palette of a page layout previews the drawing chosen in its drawing pop-up,
// not the first of the library nor the whole library: a drawing chosen before stays chosen and
// shown when the palette opens, and each choice in the pop-up shows that drawing. The preview
// is told by the ink's extent (drawn to fit, 5 % margins): the north arrow stands in a square
// frame with its "N" above, taller than wide; the scale bar is far wider than high (50 mm of
// bars 3 mm high, its figures and scale in small text above and below), the title block
// 180 x 50 mm; the three together would be about 190 x 62 mm (3.1).
TEST_F(Bibliotheques, TheSymbolPalettePreviewsTheDrawingChosen) {
    h.post(cmd::kNouvelleMiseEnPage);
    TKorDoc* page = h.front();
    ASSERT_NE(page, nullptr);
    Acc2Param* a = page->GetPreferences()->GetAcc2Param();
    ASSERT_EQ(uint32_t(a->fAccessoire), 1u);
    a->fDessin.Set(int16_t(3));
    // Width over height of what the preview shows; 0 when it shows nothing.
    auto proportions = [](TWindow* palette) {
        auto* apercu =
            palette ? dynamic_cast<TKorApercu*>(palette->FindSubView(FourChar("DIS2"))) : nullptr;
        if (!apercu || !apercu->HasImage()) return 0.0;
        const auto& image = apercu->GetImage();
        int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                const uint32_t c = image.Pixel(x, y);
                if ((c & 0xFFFFFF) == 0xFFFFFF || (c >> 24) == 0) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        return x1 < x0 ? 0.0 : double(x1 - x0 + 1) / double(y1 - y0 + 1);
    };
    TWindow* palette = page->Fenetres().CreatePalWin(1039, nullptr, false);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(int16_t(a->fDessin), 3);
    EXPECT_NEAR(proportions(palette), 3.6, 0.25) << "the title block";

    auto* popr = dynamic_cast<BPopMenu*>(palette->FindSubView(FourChar("popr")));
    ASSERT_NE(popr, nullptr);
    auto choisir = [&](const char* nom) {
        const std::vector<std::string>& items = popr->GetItems();
        const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& s) {
            return s.find(nom) != std::string::npos;
        });
        ASSERT_NE(it, items.end()) << nom;
        popr->StoreScriptValue(std::to_string(it - items.begin() + 1));
        h.drain();
    };
    choisir("North Arrow");
    EXPECT_EQ(int16_t(a->fDessin), 1);
    const double fleche = proportions(palette);
    EXPECT_GT(fleche, 0.5);
    EXPECT_LT(fleche, 1.0);
    choisir("Scale Bar");
    EXPECT_EQ(int16_t(a->fDessin), 2);
    const double echelle = proportions(palette);
    EXPECT_GT(echelle, 4.0);
    EXPECT_LT(echelle, 6.0);
    choisir("Title Block");
    EXPECT_EQ(int16_t(a->fDessin), 3);
    EXPECT_NEAR(proportions(palette), 3.6, 0.25);
}

} // namespace
