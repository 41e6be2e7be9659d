// What the tools draw while the user draws: the mouse moved over the document's view through the
// application's harness, and the rubber band or preview looked for in the view's overlay, the
// picture the feedback is drawn in at each move. A side of a rubber band counts as drawn when
// enough of the pixels along it are lit (dashed lines leave gaps); the cross-hair's row and column
// through the cursor, and the ends of each side, are left out. The view with its overlay is kept
// as a picture with the test results, one per tool.
//
// The plan of the document's window at 1 / 1000 about the origin (a pixel is 1000 model units),
// page layouts at 1 / 100.

#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Contour.h"
#include "files/BibliothequesFournies.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/BlocParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/Fonction.h"
#include "ui/LaunchUI.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

Harness::Options Programme() {
    Harness::Options options;
    options.libraries = {LaunchUI};
    return options;
}

class ApercusALaSouris : public ::testing::Test {
protected:
    ApercusALaSouris() {
        // The starter libraries (door frames, symbols) as the program finds them beside it.
        bibliotheques_fournies::ChoisirDossier(KOR_BIBLIOTHEQUES);
        doc = &h.newDocument();
        doc->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 0;
        Echelle(*doc, 1000);
    }
    ~ApercusALaSouris() override { bibliotheques_fournies::ChoisirDossier({}); }

    // The view of d shows 1 / den about the origin.
    static void Echelle(TKorDoc& d, int32_t den) {
        const XPoint2 centre(0, 0);
        ASSERT_EQ(d.Fenetres().GetKorView()->GetDessin()->SetScale(&centre, 1, den, 0), 0);
    }

    // The overlay lights the pixel (h, v) or one next to it.
    static bool Allume(const platform::graphics::Image& image, int ph, int pv) {
        for (int dh = -1; dh <= 1; ++dh)
            for (int dv = -1; dv <= 1; ++dv) {
                const int x = ph + dh, y = pv + dv;
                if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height() &&
                    image.Pixel(x, y) != 0)
                    return true;
            }
        return false;
    }

    // The share of the pixels along the side from a to b that the overlay of d lights, the
    // side's ends and the cross-hair through the cursor c left out; -1 when nothing is left to
    // look at or there is no overlay.
    double Trait(const XPoint3& a, const XPoint3& b, const XPoint3& c, TKorDoc* d = nullptr) {
        TKorDoc& document = d ? *d : *doc;
        const KorOverlay* overlay = document.Fenetres().GetKorView()->GetOverlay();
        if (!overlay) return -1;
        const auto [ha, va] = Harness::pixelOf(document, a);
        const auto [hb, vb] = Harness::pixelOf(document, b);
        const auto [hc, vc] = Harness::pixelOf(document, c);
        const double longueur = std::hypot(hb - ha, vb - va);
        int vus = 0, allumes = 0;
        for (double s = 3; s <= longueur - 3; s += 1) {
            const double h0 = ha + (hb - ha) * s / longueur, v0 = va + (vb - va) * s / longueur;
            if (std::fabs(h0 - hc) < 3 || std::fabs(v0 - vc) < 3) continue;
            ++vus;
            allumes += Allume(overlay->Image(), int(std::lround(h0)), int(std::lround(v0)));
        }
        return vus == 0 ? -1 : double(allumes) / vus;
    }

    // The pixels of an overlay picture of d lit within the box of the model points a and b (in
    // plan, a pixel wider all round) and outside it, the cross-hair through the cursor c left out.
    std::pair<int, int> Encre(const platform::graphics::Image& image, const XPoint3& a,
                              const XPoint3& b, const XPoint3& c, TKorDoc* d = nullptr) {
        TKorDoc& document = d ? *d : *doc;
        const auto [ha, va] = Harness::pixelOf(document, a);
        const auto [hb, vb] = Harness::pixelOf(document, b);
        const auto [hc, vc] = Harness::pixelOf(document, c);
        int dedans = 0, dehors = 0;
        for (int x = 0; x < image.Width(); ++x)
            for (int y = 0; y < image.Height(); ++y) {
                if (std::abs(x - hc) < 3 || std::abs(y - vc) < 3 || image.Pixel(x, y) == 0)
                    continue;
                const bool boite = x >= std::min(ha, hb) - 1 && x <= std::max(ha, hb) + 1 &&
                                   y >= std::min(va, vb) - 1 && y <= std::max(va, vb) + 1;
                ++(boite ? dedans : dehors);
            }
        return {dedans, dehors};
    }

    // The view of d as it shows, its overlay over it, kept with the test results.
    static void Garder(TKorDoc& d, const std::string& nom) {
#ifdef KOR_ARTEFACTS
        const std::filesystem::path dossier = std::filesystem::path(KOR_ARTEFACTS) / "rubber-bands";
        std::filesystem::create_directories(dossier);
        const QImage vue = d.Fenetres().GetKorView()->GetPeer()->grab().toImage();
        vue.save(QString::fromStdString((dossier / (nom + ".png")).string()));
#else
        (void)d;
        (void)nom;
#endif
    }

    uint32_t NbElem() {
        return doc->GetBase()->GetNbElem();
    }

    // A wall along x from (x0, 0) to (x1, 0), 20000 thick about its axis, 250000 high from 0,
    // drawn with the wall tool.
    void Mur(double x0, double x1) {
        BlocParam* bloc = doc->GetPreferences()->GetBlocParam();
        bloc->fLargeur.Set(20000);
        bloc->fHauteur.Set(250000);
        bloc->fBase.Set(0);
        bloc->fAlignement = BlocParam::kCentre;
        bloc->fRaccordDebut = BlocParam::kSansRaccord;
        bloc->fRaccordFin = BlocParam::kSansRaccord;
        h.post(1000);
        h.click(P(x0, 0));
        h.click(P(x1, 0));
        h.post(cmd::kOutilSelectionRepos);
    }

    Harness h{Programme()};
    TKorDoc* doc = nullptr;
};

// Contour, leader and room by corners: after two vertices the path runs from the cursor back
// through the vertices, and nothing is added.
TEST_F(ApercusALaSouris, ThePolylineToolsDrawTheirPathToTheCursor) {
    struct Cas {
        CommandNumber commande;
        const char* nom;
    };
    const XPoint3 a = P(-80000, -50000), b = P(20000, -30000), c = P(60000, 50000);
    for (const Cas& k : {Cas{1600, "contour"}, Cas{1401, "leader"}, Cas{1607, "room"}}) {
        SCOPED_TRACE(k.nom);
        const uint32_t n = NbElem();
        h.post(k.commande);
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(k.commande));
        h.click(a);
        h.click(b);
        h.moveTo(c);
        EXPECT_GT(Trait(a, b, c), 0.3) << "between the vertices";
        EXPECT_GT(Trait(b, c, c), 0.3) << "on to the cursor";
        EXPECT_EQ(NbElem(), n);
        Garder(*doc, k.nom);
        h.post(cmd::kOutilSelectionRepos);
    }
}

// Room between walls: after the inside point, the detection rectangle centred on it with its
// corner at the cursor, and the line from the cursor to the inside point.
TEST_F(ApercusALaSouris, TheRoomBetweenWallsDrawsItsDetectionRectangle) {
    const XPoint3 dedans = P(-10000, -10000), c = P(60000, 40000);
    h.post(1608);
    h.click(dedans);
    h.moveTo(c);
    // The corners opposite to the cursor's, and the line to the cursor.
    const XPoint3 bas = P(-80000, -60000);
    EXPECT_GT(Trait(bas, P(60000, -60000), c), 0.3) << "bottom side";
    EXPECT_GT(Trait(bas, P(-80000, 40000), c), 0.3) << "left side";
    EXPECT_GT(Trait(c, dedans, c), 0.3) << "to the inside point";
    EXPECT_EQ(NbElem(), 0u);
    Garder(*doc, "room-between-walls");
}

// Moving and inserting a vertex of a contour (a square drawn by the contour tool, no history):
// the path from the vertex before through the cursor to the vertex after.
TEST_F(ApercusALaSouris, TheVertexToolsDrawThePathThroughTheCursor) {
    const XPoint3 coins[4] = {P(-60000, -40000), P(60000, -40000), P(60000, 40000),
                              P(-60000, 40000)};
    h.post(1605);
    for (int i = 0; i < 3; ++i)
        h.click(coins[i]);
    h.doubleClick(coins[3]);
    ASSERT_EQ(NbElem(), 1u);
    struct Cas {
        CommandNumber commande;
        const char* nom;
        XPoint3 clic, curseur, avant, apres;
    };
    const Cas cas[] = {
        {1610, "vertex-move", coins[2], P(100000, 70000), coins[1], coins[3]},
        {1611, "vertex-insert", P(0, -40000), P(20000, -80000), coins[0], coins[1]},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        h.post(k.commande);
        h.click(k.clic);
        h.moveTo(k.curseur);
        EXPECT_GT(Trait(k.avant, k.curseur, k.curseur), 0.3) << "from the vertex before";
        EXPECT_GT(Trait(k.curseur, k.apres, k.curseur), 0.3) << "to the vertex after";
        Garder(*doc, k.nom);
        h.post(cmd::kOutilSelectionRepos);
    }
}

// The opening drawn by four corners on the wall's face: the corners given and on to the cursor;
// with three corners, the outline of the opening the cursor would close.
TEST_F(ApercusALaSouris, TheFourPointOpeningDrawsItsCornersThenItsOutline) {
    Mur(-100000, 100000);
    ASSERT_EQ(NbElem(), 1u);
    const XPoint3 c1 = P(-50000, -5000), c2 = P(50000, -5000), c3 = P(50000, 5000);
    h.post(1118);
    h.click(c1);
    h.click(c2);
    const XPoint3 curseur = P(20000, 40000);
    h.moveTo(curseur);
    EXPECT_GT(Trait(c1, c2, curseur), 0.3) << "between the corners";
    EXPECT_GT(Trait(c2, curseur, curseur), 0.3) << "on to the cursor";
    Garder(*doc, "opening-four-points");
    h.click(c3);
    const XPoint3 c4 = P(-50000, 5000);
    h.moveTo(c4);
    EXPECT_GT(Trait(c1, c2, c4), 0.3) << "the outline's first side";
    EXPECT_GT(Trait(c2, c3, c4), 0.3) << "the outline's second side";
    EXPECT_EQ(NbElem(), 1u);
    Garder(*doc, "opening-four-points-outline");
}

// Fit Door Frame: over a point of an opening, the frame the click would fit shows before the
// click, and nothing is added: the starter door frame in the door opening of a wall, its
// insertion point at a corner of the opening. What shows is the frame the click then places.
TEST_F(ApercusALaSouris, FitDoorFramePreviewsTheFrameBeforeTheClick) {
    Mur(-150000, 150000);
    h.post(1100);
    h.moveTo(P(0, 0));
    h.click(P(0, 0));
    h.post(cmd::kOutilSelectionRepos);
    BaseDD& base = *doc->GetBase();
    ASSERT_EQ(base.GetNbElem(), 2u);
    XPoint3 min, max;
    ASSERT_NE(dynamic_cast<Ouv*>(base.GetElem(2)), nullptr);
    base.GetElem(2)->CalculEncombrement();
    base.GetElem(2)->GetEncombrement(&min, &max);
    base.Unlock();
    h.post(cmd::kPoserHuisserie);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kPoserHuisserie));
    // A corner of the opening: the snap takes the opening's point there.
    const XPoint3 coin = P(min.x, min.y);
    h.moveTo(coin);
    const KorOverlay* overlay = doc->Fenetres().GetKorView()->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    const platform::graphics::Image apercu = overlay->Image();
    EXPECT_EQ(base.GetNbElem(), 2u);
    Garder(*doc, "fit-door-frame");
    h.click(coin);
    ASSERT_EQ(base.GetNbElem(), 3u);
    auto* cadre = dynamic_cast<Accessoire3D*>(base.GetElem(3));
    ASSERT_NE(cadre, nullptr);
    EXPECT_TRUE(cadre->IsHuisserie());
    cadre->CalculEncombrement();
    cadre->GetEncombrement(&min, &max);
    base.Unlock();
    const auto [dedans, dehors] = Encre(apercu, min, max, coin);
    EXPECT_GT(dedans, 100) << "the frame";
    EXPECT_EQ(dehors, 0) << "nothing else";
}

// Pick Parameters: the element under the cursor is drawn over the view.
TEST_F(ApercusALaSouris, PickParametersHighlightsTheElementUnderTheCursor) {
    const XPoint3 a = P(-60000, -40000), b = P(60000, 40000);
    h.post(1200);
    h.click(a);
    h.click(b);
    h.post(cmd::kOutilSelectionRepos);
    ASSERT_EQ(NbElem(), 1u);
    h.post(31054);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    h.moveTo(b);
    EXPECT_GT(Trait(a, b, b), 0.6) << "the segment under the cursor";
    // Away from every element nothing is drawn but the cross-hair.
    const XPoint3 loin = P(-90000, 60000);
    h.moveTo(loin);
    EXPECT_LT(Trait(a, b, loin), 0.1);
    Garder(*doc, "pick-parameters");
}

// Place 2D Accessory in a page layout: before the click, the box of the drawing the click would
// place (the title block of the starter symbols, 180 x 50 mm from the cursor); nothing added.
TEST_F(ApercusALaSouris, Place2DAccessoryPreviewsItsBoxBeforeTheClick) {
    h.post(cmd::kNouvelleMiseEnPage);
    TKorDoc* page = h.front();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsLayout());
    Echelle(*page, 100);
    Acc2Param* r = page->GetPreferences()->GetAcc2Param();
    ASSERT_EQ(uint32_t(r->fAccessoire), 1u);
    r->fDessin.Set(int16_t(3));
    r->fEchelle.Set(1.0);
    r->fAngle.Set(0.0);
    h.post(cmd::kPoserAcc2D);
    ASSERT_NE(page->Outils().FonctionActive(), nullptr);
    ASSERT_EQ(page->Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kPoserAcc2D));
    const XPoint3 c = P(-9000, -3000);
    h.moveTo(c, page);
    EXPECT_GT(Trait(P(-9000, 2000), P(9000, 2000), c, page), 0.6) << "top";
    EXPECT_GT(Trait(P(9000, -3000), P(9000, 2000), c, page), 0.6) << "right side";
    EXPECT_EQ(page->GetBase()->GetNbElem(), 0u);
    Garder(*page, "place-2d-accessory");
}

} // namespace
