// The accessory placement tools and the door-frame tools through the application: the command
// makes the tool, the clicks come as the mouse road gives them, and the placed accessories' boxes
// are compared with boxes worked out by hand.
//
// The library holds two blocks (0, 0, 0)-(100000, 50000, 80000) and (100000, 0, 0)-(120000,
// 50000, 200000): its box is W = 120000 along x, D = 50000 along y, H = 200000 along z. With the
// insertion point 0 (the box corner (xmin, ymax, zmin) = (0, 50000, 0)) and unit axes ex, ey, ez
// of lengths kx, ky, kz (scale 1 = 1000), a library point (x, y, z) lands at
//   O + x kx ex + (y - 50000) ky ey + z kz ez
// for each copy's origin O. The work plane is z = 0 (X = (1, 0, 0), Y = (0, 1, 0)).

#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"

#include "drafting/DraftingTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "files/BddListeKor.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/lists/BddListe.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/files/TFile.h"
#include "platform/framework/TWindow.h"
#include "support/TempFolder.h"
#include "tools/accessoires/OutilAccessoire.h"
#include "tools/accessoires/OutilBibliotheque.h"
#include "tools/accessoires/OutilHuisserie.h"
#include "ui/LaunchUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

using drafting_tests::AsPoint;
using drafting_tests::PointsProches;

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}
#define EXPECT_PROCHE(a, b) EXPECT_PRED_FORMAT2(PointsProches, a, b)


class PoseAccessoires : public ::testing::Test {
protected:
    PoseAccessoires() {
        Bibliotheque();
        doc = &h.newDocument();
        dessin.SetPlanTravail(P(0, 0, 0), XVecteur3(0, 0, 1));
        doc->Vues().SetDessin(&dessin);
        prefs = doc->GetPreferences();
        prefs->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        // "Table" chosen as the 3D accessory and as the door frame (entry 1 of each list), as
        // the palettes' library pop-ups choose it: the placing tools need a library.
        BaseDD& base = *doc->GetBase();
        auto* acc3 = dynamic_cast<BddListeKor*>(base.GetAcc3Liste());
        auto* hui = dynamic_cast<BddListeKor*>(base.GetHuiListe());
        EXPECT_TRUE(acc3 && hui);
        if (acc3 && hui) {
            EXPECT_EQ(acc3->AjouterBibliotheque(folder.Path() / "Table", 2, ""), 1u);
            EXPECT_EQ(hui->AjouterBibliotheque(folder.Path() / "Table", 2, ""), 1u);
        }
        doc->GetPreferences()->GetAcc3Param()->fAccessoire.Set(1);
        doc->GetPreferences()->GetHuiParam()->fHuisserie.Set(1);
    }
    ~PoseAccessoires() override {
        if (doc) doc->Vues().SetDessin(nullptr);
    }

    void Bibliotheque() {
        TKorDoc& d = h.newDocument();
        BaseDD& b = *d.GetBase();
        for (const auto& [min, max] :
             {std::pair{P(0, 0, 0), P(100000, 50000, 80000)},
              std::pair{P(100000, 0, 0), P(120000, 50000, 200000)}}) {
            auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(min, max);
            bloc->IBloc(&b, nullptr);
            ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
            b.Unlock();
        }
        h.save(32, folder.Path() / "Table");
        h.post(31);
    }

    // The live accessories and door frames of the document, in ID order.
    std::vector<Accessoire3D*> Accessoires() {
        std::vector<Accessoire3D*> out;
        BaseDD& b = *doc->GetBase();
        for (uint32_t id = 1; id <= b.GetNbElem(); ++id)
            if (auto* a = dynamic_cast<Accessoire3D*>(b.GetElem(id)); a && !a->Is(ElemBase::kMort))
                out.push_back(a);
        b.Unlock();
        return out;
    }

    struct Boite {
        XPoint3 min, max;
    };
    static Boite BoiteDe(Accessoire3D* a) {
        Boite r;
        a->CalculEncombrement();
        a->GetEncombrement(&r.min, &r.max);
        return r;
    }

    void Clics(std::initializer_list<XPoint3> points) {
        for (const XPoint3& p : points)
            clic_outil::Cliquer(*doc, p);
    }

    Harness h;
    TempFolder folder;
    TKorDoc* doc = nullptr;
    TDessin dessin;
    PreferenceDoc* prefs = nullptr;
};

// No library chosen in the settings (a new document): each placing tool says so and opens the
// palette where one is chosen; no tool is made, the tool in use stays. (The palette is posted:
// h.post runs the loop until it is open.)
TEST(PoseSansBibliotheque, EachPlacingToolOpensItsLibraryPalette) {
    Harness::Options options;
    options.libraries = {LaunchUI};
    Harness h(options);
    TKorDoc& d = h.newDocument();
    struct Cas {
        int32_t command;
        const char* message;
        int32_t palette;
    };
    const Cas cas[] = {
        {1700, "No 3D accessory is chosen", 1021}, {1701, "No 3D accessory is chosen", 1021},
        {1702, "No 3D accessory is chosen", 1021}, {1703, "No 3D accessory is chosen", 1021},
        {1704, "No 3D accessory is chosen", 1021}, {1705, "No 3D accessory is chosen", 1021},
        {1709, "No 3D accessory is chosen", 1021}, {1750, "No door frame is chosen", 1022},
        // The opening with its door frame.
        {1121, "No door frame is chosen", 1022},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.command);
        Fonction* avant = d.Outils().FonctionActive();
        ASSERT_NE(avant, nullptr);
        const uint32_t numero = avant->GetNumero();
        if (TWindow* p = d.Fenetres().GetPal(c.palette)) p->Close();
        h.post(c.command);
        EXPECT_NE(d.GetMessageLigne().find(c.message), std::string::npos) << d.GetMessageLigne();
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), numero);
        TWindow* palette = d.Fenetres().GetPal(c.palette);
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(palette->IsOpen());
    }
}

TEST_F(PoseAccessoires, EachToolPlacesTheBoxWorkedOutByHand) {
    struct Cas {
        int16_t commande;
        std::vector<XPoint3> clics;
        double echelleX;
        Boite attendue;
    };
    // Spacings 300000 and 200000 throughout.
    const Cas cas[] = {
        // A row from (0, 0) to (1000000, 0): (1000000 - W) / 300000 = 2.93, three copies at x =
        // 0, 300000, 600000.
        {1701, {P(0, 0), P(1000000, 0)}, 1, {P(0, -50000, 0), P(720000, 0, 200000)}},
        // Spread: the line less W, 880000 / 300000 = 2.93, three copies 440000 apart, the last
        // one ending on the second click.
        {1709, {P(0, 0), P(1000000, 0)}, 1, {P(0, -50000, 0), P(1000000, 0, 200000)}},
        // An array: three along x as for 1701; along y (500000 - D) / 200000 = 2.25, three
        // copies at y = 0, 200000, 400000.
        {1702,
         {P(0, 0), P(1000000, 0), P(1000000, 500000)},
         1,
         {P(0, -50000, 0), P(720000, 400000, 200000)}},
        // Two points along +y, X scale 2: ex = (0, 1, 0) of length 2, ey = ez ^ ex = (-1, 0, 0):
        // (x, y, z) -> (50000 - y, 2 x, z).
        {1703, {P(0, 0), P(0, 400000)}, 2, {P(0, 0, 0), P(50000, 240000, 200000)}},
        // Three points: length 240000 = 2 W gives kx = ky = 2; the third click on the left (+y)
        // keeps ey = (0, 1, 0): y -> 2 (y - 50000).
        {1704,
         {P(0, 0), P(240000, 0), P(240000, 10000)},
         1,
         {P(0, -100000, 0), P(240000, 0, 200000)}},
        // On the right the width turns over: y -> -2 (y - 50000).
        {1704,
         {P(0, 0), P(240000, 0), P(240000, -10000)},
         1,
         {P(0, 0, 0), P(240000, 100000, 200000)}},
        // 1705: the depth spans to the third click, 100000 / D = 2: y -> 2 (y - 50000).
        {1705,
         {P(0, 0), P(240000, 0), P(240000, -100000)},
         1,
         {P(0, -100000, 0), P(240000, 0, 200000)}},
    };
    Acc3Param* r = prefs->GetAcc3Param();
    r->fPasX.Set(300000);
    r->fPasY.Set(200000);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        r->fEchelleX.Set(c.echelleX);
        h.post(c.commande);
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(c.commande));
        const size_t avant = Accessoires().size();
        const uint32_t elements = doc->GetBase()->GetNbElem();
        for (const XPoint3& p : c.clics) {
            // The rubber band at each step builds its preview and adds nothing.
            clic_outil::Placer(*doc, p);
            XPoint3 curseur = p;
            doc->Outils().FonctionActive()->Reticule(curseur);
            EXPECT_EQ(doc->GetBase()->GetNbElem(), elements);
            EXPECT_EQ(clic_outil::Cliquer(*doc, p), 0);
        }
        const auto accs = Accessoires();
        ASSERT_EQ(accs.size(), avant + 1);
        Accessoire3D* a = accs.back();
        EXPECT_EQ(a->GetBibID(), 1u);
        const Boite b = BoiteDe(a);
        EXPECT_PROCHE(b.min, c.attendue.min);
        EXPECT_PROCHE(b.max, c.attendue.max);
        // The history carries the tool's own number (1709 is not 1701).
        Historique* hist = nullptr;
        ASSERT_EQ(a->GetHistorique(&hist), 0);
        ASSERT_NE(hist, nullptr);
        EXPECT_EQ(hist->GetNumFonction(), uint32_t(c.commande));
        doc->GetBase()->Unlock();
        // The tool stays for the next placement.
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(c.commande));
    }
    // The library was asked for once, when the first tool started.
    EXPECT_EQ(doc->GetBase()->GetAcc3Liste()->GetNbElem(), 1u);
}

TEST_F(PoseAccessoires, TheHistorySwitchAndAnEmptyDirection) {
    h.post(1701);
    // Two clicks at one model point leave no direction: nothing is placed, nothing is told.
    clic_outil::Cliquer(*doc, P(0, 0));
    clic_outil::Cliquer(*doc, P(0, 0));
    EXPECT_TRUE(Accessoires().empty());
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 1)
        << "the same screen point is no click";
    clic_outil::Cliquer(*doc, P(1000000, 0));
    ASSERT_EQ(Accessoires().size(), 1u);
    EXPECT_TRUE(Accessoires()[0]->Is(ElemBase::kHistorique));
    // Without the history switch the accessory keeps no history.
    prefs->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
    Clics({P(0, 200000), P(1000000, 200000)});
    ASSERT_EQ(Accessoires().size(), 2u);
    EXPECT_FALSE(Accessoires()[1]->Is(ElemBase::kHistorique));
    EXPECT_PROCHE(BoiteDe(Accessoires()[1]).min, P(0, 150000, 0));
    doc->GetBase()->Unlock();
}

TEST_F(PoseAccessoires, TheSwapKeysWalkTheInsertionPointCycle) {
    h.post(1700);
    Fonction* outil = doc->Outils().FonctionActive();
    ASSERT_NE(outil, nullptr);
    Acc3Param* r = prefs->GetAcc3Param();
    r->fPointInsertion.Set(0);
    std::vector<int16_t> vus;
    for (int i = 0; i < 28; ++i) {
        outil->SwapParam1();
        vus.push_back(int16_t(r->fPointInsertion));
    }
    const std::vector<int16_t> cycle = {8,  1,  9,  2,  10, 3,  11, 20, 12, 21, 13, 22, 14, 23,
                                        15, 24, 26, 4,  16, 5,  17, 6,  18, 7,  19, 25, -1, 0};
    EXPECT_EQ(vus, cycle);
    outil->SwapParam2();
    EXPECT_EQ(int16_t(r->fPointInsertion), -1);
    outil->SwapParam2();
    EXPECT_EQ(int16_t(r->fPointInsertion), 25);
    // The next accessory takes the code: point 25 is the centre of the box's top face
    // (60000, 25000, 200000), point 26 the box's centre (60000, 25000, 100000).
    clic_outil::Cliquer(*doc, P(0, 0));
    r->fPointInsertion.Set(26);
    clic_outil::Cliquer(*doc, P(500000, 0));
    ASSERT_EQ(Accessoires().size(), 2u);
    Boite b = BoiteDe(Accessoires()[0]);
    EXPECT_PROCHE(b.min, P(-60000, -25000, -200000));
    EXPECT_PROCHE(b.max, P(60000, 25000, 0));
    b = BoiteDe(Accessoires()[1]);
    EXPECT_PROCHE(b.min, P(440000, -25000, -100000));
    EXPECT_PROCHE(b.max, P(560000, 25000, 100000));
    doc->GetBase()->Unlock();
}

// ---- Swapping and opening libraries

// Three libraries: "Table" (entry 1) and "Chaise" (2) in one folder, "Lampe" (3) in another. The
// list sorted by name (key 1; the names compared hold the folders, "autres" first) reads Lampe,
// Chaise, Table: the reverse of the order the entries were added in.
TEST_F(PoseAccessoires, TheSwapWalksTheSortedListAndTheOpenToolOpensTheLibrary) {
    h.post(1700);
    clic_outil::Cliquer(*doc, P(0, 0));
    ASSERT_EQ(Accessoires().size(), 1u);
    doc->GetBase()->Unlock();
    const fs::path autres = folder.Path() / "autres";
    fs::create_directories(autres);
    fs::copy_file(folder.Path() / "Table", folder.Path() / "Chaise");
    fs::copy_file(folder.Path() / "Table", autres / "Lampe");
    auto* liste = dynamic_cast<BddListeKor*>(doc->GetBase()->GetAcc3Liste());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->AjouterBibliotheque(folder.Path() / "Chaise", 2, ""), 2u);
    ASSERT_EQ(liste->AjouterBibliotheque(autres / "Lampe", 2, ""), 3u);
    liste->Trier(1);
    // Backwards, and among the libraries of one folder.
    EXPECT_EQ(BibliothequeSuivante(*liste, 1, false, true), 2u);
    EXPECT_EQ(BibliothequeSuivante(*liste, 2, false, true), 3u);
    EXPECT_EQ(BibliothequeSuivante(*liste, 2, true, true), 1u);
    EXPECT_EQ(BibliothequeSuivante(*liste, 3, true, false), 3u) << "alone in its folder";
    EXPECT_EQ(BibliothequeSuivante(*liste, 9, false, false), 3u) << "not listed: from the end";

    const XPoint3 dessus = P(60000, -25000, 0);
    auto bib = [&] {
        const uint32_t b = Accessoires()[0]->GetBibID();
        doc->GetBase()->Unlock();
        return b;
    };
    h.post(1707);
    for (uint32_t attendue : {3u, 2u, 1u}) {
        clic_outil::Cliquer(*doc, dessus + XVecteur3(double(attendue), 0, 0));
        EXPECT_EQ(bib(), attendue);
    }
    // The same folder as Table: Chaise, skipping Lampe; then Table again.
    h.post(1706);
    clic_outil::Cliquer(*doc, dessus);
    EXPECT_EQ(bib(), 2u);
    clic_outil::Cliquer(*doc, dessus + XVecteur3(1, 0, 0));
    EXPECT_EQ(bib(), 1u);
    // Nowhere near an accessory: message 409.
    clic_outil::Cliquer(*doc, P(900000, 900000));
    EXPECT_NE(doc->GetMessageLigne().find("No accessory"), std::string::npos);

    // The open tool opens the library document of the accessory clicked.
    h.post(1708);
    const size_t documents = h.documentCount();
    clic_outil::Cliquer(*doc, dessus);
    EXPECT_EQ(h.documentCount(), documents + 1);
    auto* ouvert = dynamic_cast<TKorDoc*>(h.front());
    ASSERT_NE(ouvert, nullptr);
    ASSERT_TRUE(ouvert->HasDiskFile());
    EXPECT_EQ(ouvert->GetFile()->GetPath().filename(), "Table");
}

// ---- Door frames

class OutilsHuisseries : public PoseAccessoires {
protected:
    OutilsHuisseries() {
        BaseDD& b = *doc->GetBase();
        // A wall and an opening 90000 wide (x), 20000 thick (y) and 210000 high in it.
        auto* mur = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0, 0), P(100000, 20000, 300000));
        mur->IBloc(&b, nullptr);
        EXPECT_EQ(b.AjouterElement(mur, 1, 0), 0);
        b.Unlock();
        const XPoint3 bas[4] = {P(10000, 0, 0), P(100000, 0, 0), P(100000, 20000, 0),
                                P(10000, 20000, 0)};
        const XPoint3 haut[4] = {P(10000, 0, 210000), P(100000, 0, 210000),
                                 P(100000, 20000, 210000), P(10000, 20000, 210000)};
        auto* ouv = ::new (b.GetNouveau(sizeof(Ouv))) Ouv;
        ouv->IOuv(bas, haut, &b, nullptr, 0, 1);
        EXPECT_EQ(b.AjouterElement(ouv, 1, 0), 0);
        b.Unlock();
        dans = P(55000, 10000, 100000);
    }

    // A door frame placed in the opening (command 1750 at a point inside it).
    void PoserHuisserie() {
        h.post(FoncPoseHui::kCommande);
        ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
        ASSERT_EQ(clic_outil::Cliquer(*doc, dans), 0);
    }

    // The click of a door-frame tool on the opening, as snapped to its point: the constrained
    // point refers to the opening.
    void ClicOuverture(const XPoint3& p) {
        PntC c;
        XPoint3 q = p;
        c.Init(eReference, &q, 2, 0, 0, 0, nullptr, 0, 0);
        clic_outil::Cliquer(*doc, p, &c);
    }

    XPoint3 dans;
};

TEST_F(OutilsHuisseries, RemovingTakesEveryFrameOfTheOpeningInOneClick) {
    PoserHuisserie();
    clic_outil::Cliquer(*doc, dans + XVecteur3(1000, 0, 0));
    ASSERT_EQ(Accessoires().size(), 2u);
    h.post(FoncEffaceHui::kCommande);
    // Nowhere near an opening: message 159, nothing changes.
    clic_outil::Cliquer(*doc, P(900000, 900000));
    EXPECT_NE(doc->GetMessageLigne().find("No opening"), std::string::npos);
    EXPECT_EQ(Accessoires().size(), 2u);
    ClicOuverture(P(10000, 0, 0));
    EXPECT_TRUE(Accessoires().empty());
    // The opening and its wall stay, renumbered after the compaction.
    BaseDD& b = *doc->GetBase();
    EXPECT_EQ(b.GetNbElem(), 2u);
    ASSERT_NE(b.GetElem(2), nullptr);
    EXPECT_EQ(b.GetElem(2)->GetType(), Ouv::kType);
    EXPECT_EQ(b.GetElem(2)->GetFirstEnfant(), nullptr);
    b.Unlock();
    // And the removal is undone in one step.
    h.post(10101);
    EXPECT_EQ(Accessoires().size(), 2u);
}

TEST_F(OutilsHuisseries, FourHalfTurnsBringTheFrameBack) {
    PoserHuisserie();
    ASSERT_EQ(Accessoires().size(), 1u);
    const Boite depart = BoiteDe(Accessoires()[0]);
    const XVecteur3 x0 = Accessoires()[0]->GetVecteurX();
    const int16_t point0 = Accessoires()[0]->GetInsertPtType();
    doc->GetBase()->Unlock();
    h.post(FoncRotHui::kCommande);
    // One click: the frame on the other side, its X axis reversed.
    ClicOuverture(dans);
    Accessoire3D* f = Accessoires()[0];
    EXPECT_TRUE(f->Is(Accessoire3D::kMiroir));
    EXPECT_PROCHE(AsPoint(f->GetVecteurX()), AsPoint(x0 * -1.0));
    doc->GetBase()->Unlock();
    for (int i = 0; i < 3; ++i)
        ClicOuverture(dans);
    f = Accessoires()[0];
    EXPECT_FALSE(f->Is(Accessoire3D::kMiroir));
    EXPECT_PROCHE(AsPoint(f->GetVecteurX()), AsPoint(x0));
    EXPECT_EQ(f->GetInsertPtType(), point0);
    const Boite fin = BoiteDe(f);
    EXPECT_PROCHE(fin.min, depart.min);
    EXPECT_PROCHE(fin.max, depart.max);
    doc->GetBase()->Unlock();
}

TEST_F(OutilsHuisseries, TurnsAndTakeOverNeedAFrame) {
    // No door frame yet: the turn says so.
    h.post(FoncRotHui::kCommande);
    ClicOuverture(dans);
    EXPECT_NE(doc->GetMessageLigne().find("no door frame"), std::string::npos);
    // The take-over of a frame puts its library back into the settings and hands back to the
    // main tool.
    doc->GetBase()->GetElem(2)->SetReference(77);
    doc->GetBase()->Unlock();
    PoserHuisserie();
    HuiParam* r = prefs->GetHuiParam();
    r->fHuisserie.Set(0);
    r->fReference.Set(0);
    h.post(FoncReprendHui::kCommande);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(FoncReprendHui::kCommande));
    ClicOuverture(dans);
    EXPECT_EQ(uint32_t(r->fHuisserie), 1u);
    EXPECT_EQ(int32_t(r->fReference), 77) << "the frame took the opening's reference";
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_NE(doc->Outils().FonctionActive()->GetNumero(), uint32_t(FoncReprendHui::kCommande));
}

} // namespace

namespace {

// The door-frame swap: a second door-frame library "Porte" of another size; the frame takes it
// and is refitted, so its box keeps the opening's sizes 90000 x 20000 x 210000.
TEST_F(OutilsHuisseries, TheSwapGivesTheFrameTheNextLibraryRefittedToTheOpening) {
    PoserHuisserie();
    {
        TKorDoc& porte = h.newDocument();
        BaseDD& b = *porte.GetBase();
        auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0, 0), P(50000, 10000, 100000));
        bloc->IBloc(&b, nullptr);
        ASSERT_EQ(b.AjouterElement(bloc, 1, 0), 0);
        b.Unlock();
        h.save(32, folder.Path() / "Porte");
        h.post(31);
    }
    auto* liste = dynamic_cast<BddListeKor*>(doc->GetBase()->GetHuiListe());
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->AjouterBibliotheque(folder.Path() / "Porte", 2, ""), 2u);
    h.post(1756);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 1756u);
    ClicOuverture(dans);
    ASSERT_EQ(Accessoires().size(), 1u);
    Accessoire3D* f = Accessoires()[0];
    EXPECT_EQ(f->GetBibID(), 2u);
    const Boite b = BoiteDe(f);
    EXPECT_PROCHE(AsPoint(b.max - b.min), P(90000, 20000, 210000));
    doc->GetBase()->Unlock();
    // Without a frame in the opening: message 187.
    h.post(FoncEffaceHui::kCommande);
    ClicOuverture(dans);
    h.post(1756);
    ClicOuverture(dans);
    EXPECT_NE(doc->GetMessageLigne().find("no door frame"), std::string::npos);
}

} // namespace

namespace {

// An array saved and opened again keeps its library, its history 1702, its copies and its box.
TEST_F(PoseAccessoires, AnArraySavesAndReopensWithItsLibraryAndHistory) {
    Acc3Param* r = prefs->GetAcc3Param();
    r->fPasX.Set(300000);
    r->fPasY.Set(200000);
    h.post(1702);
    Clics({P(0, 0), P(1000000, 0), P(1000000, 500000)});
    ASSERT_EQ(Accessoires().size(), 1u);
    doc->GetBase()->Unlock();
    doc->Vues().SetDessin(nullptr);
    h.save(32, folder.Path() / "Salle");
    h.post(31);
    doc = h.open(folder.Path() / "Salle");
    ASSERT_NE(doc, nullptr);
    const auto accs = Accessoires();
    ASSERT_EQ(accs.size(), 1u);
    EXPECT_EQ(accs[0]->GetNbRepX(), 3u);
    EXPECT_EQ(accs[0]->GetNbRepY(), 3u);
    Historique* hist = nullptr;
    ASSERT_EQ(accs[0]->GetHistorique(&hist), 0);
    EXPECT_EQ(hist->GetNumFonction(), 1702u);
    const Boite b = BoiteDe(accs[0]);
    EXPECT_PROCHE(b.min, P(0, -50000, 0));
    EXPECT_PROCHE(b.max, P(720000, 400000, 200000));
    EXPECT_NE(doc->GetBase()->GetAcc3Base(1), nullptr);
    doc->GetBase()->Unlock();
}

} // namespace
