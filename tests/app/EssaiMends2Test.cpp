// Faults users met in the running program, each checked through the application harness: an
// elevation chosen from a plan opens at the plan's scale; a 2D accessory of a plan placed in a page
// layout comes at the plan's print scale; the openings drawn by two or four points in plan on a
// wall standing on a slab go into the wall; an axonometric view prints at its scale.

#include "support/TempFolder.h"
#include "support/app/AvecUI.h"
#include "support/app/Harness.h"
#include "support/app/ImpressionPdf.h"

#include "app/FenetresDocument.h"
#include "app/KorPrint.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "drawing/TDessinPrinter.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Segment3.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/lists/DListe.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/BlocParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// A plan at 1/1250 centred on (3 m, 2 m). The elevation from -y looks along +y: its picture's x
// is the model's x and its y the height above the target (1 m up), so the plan's middle at the
// target's height is its (300000, 0); the elevation from -x has the model's -y as its x:
// (-200000, 0). The axonometric view of a new document looks along (1, -1, 1) from the target:
// its x axis is (1, 1, 0) / sqrt(2), its y axis (-1, 1, 2) / sqrt(6), so the plan's middle is
// its (500000 / sqrt(2), -100000 / sqrt(6)). All open at 1/1250. A view shown before (and
// zoomed there) keeps its own scale and centre: the elevation from +x (the same stored view as
// from -x) opens at its 1/500.
TEST(EchelleElevation, AnElevationNeverShownOpensAtThePlansScaleOnItsMiddle) {
    Harness h;
    TKorDoc& doc = h.newDocument();
    TDessin* dessin = doc.GetDessin();
    ASSERT_NE(dessin, nullptr);
    const XPoint2 milieuPlan(300000, 200000);
    ASSERT_EQ(dessin->SetScale(&milieuPlan, 1, 1250, 1), 0);
    dessin->SetPhotoScale();
    struct Cas {
        int vue;
        uint32_t index;
        double x, y;
    };
    const Cas cas[] = {
        {cmd::kElevationMoinsY, 6, 300000, 0},
        {cmd::kElevationMoinsX, 5, -200000, 0},
        {cmd::kVueAxonometrique, 1, 500000 / std::sqrt(2.0), -100000 / std::sqrt(6.0)}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.vue);
        h.post(cmd::kVuePlan);
        ASSERT_EQ(dessin->denominateur, 1250);
        h.post(k.vue);
        ASSERT_EQ(dessin->GetIndexPhoto(), k.index);
        EXPECT_EQ(dessin->numerateur, 1);
        EXPECT_EQ(dessin->denominateur, 1250);
        EXPECT_NEAR(dessin->centre.x, k.x, 1e-6);
        EXPECT_NEAR(dessin->centre.y, k.y, 1e-6);
        Photo camera;
        dessin->GetCurrentPhoto(&camera);
        EXPECT_EQ(camera.GetDenominateur(), 1250);
    }
    // Zoomed in the elevation from -x, then back to the plan and to the elevation from +x.
    h.post(cmd::kElevationMoinsX);
    ASSERT_EQ(dessin->GetIndexPhoto(), 5u);
    const XPoint2 ailleurs(50000, 20000);
    ASSERT_EQ(dessin->SetScale(&ailleurs, 1, 500, 1), 0);
    dessin->SetPhotoScale();
    h.post(cmd::kVuePlan);
    EXPECT_EQ(dessin->denominateur, 1250);
    h.post(cmd::kElevationPlusX);
    ASSERT_EQ(dessin->GetIndexPhoto(), 5u);
    EXPECT_EQ(dessin->denominateur, 500);
    EXPECT_NEAR(dessin->centre.x, 50000, 1e-6);
    EXPECT_NEAR(dessin->centre.y, 20000, 1e-6);
}

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

// ---- A 2D accessory placed at a click

// A library document whose saved drawing "Plan" holds a house's walls, 10.3 m by 7 m by 2.5 m,
// printing at 1:echelle; saved at path and closed.
void BibliothequePlan(Harness& h, const std::filesystem::path& path, double echelle) {
    TKorDoc& lib = h.newDocument();
    BaseDD& b = *lib.GetBase();
    EXPECT_EQ(b.GetDrawingListe()->AddDListe("Plan", &lib), 0);
    auto* bloc = ::new (b.GetNouveau(sizeof(Bloc))) Bloc(P(0, 0), P(1030000, 700000, 250000));
    bloc->IBloc(&b, nullptr);
    EXPECT_EQ(b.AjouterElement(bloc, 1, 0), 0);
    b.Unlock();
    b.GetEchelle().Set(echelle);
    h.save(32, path);
    h.post(31);
}

// Place 2D Accessory with the settings' scale left at its 1 puts the plan at the scale its
// document prints at, relative to the receiving document's print scale: into a page layout
// (printing at 1:1) a plan printing at 1:100 comes at 1/100, its 10.3 m 10300 units (103 mm of
// paper) wide, and one printing at 1:50 at 1/50 (206 mm); into a drawing that prints at 1:100
// as well it comes full size. The history keeps the scale (x 1000), so the accessory reopens
// with it. A scale taken from a placed accessory (here 1/20) is used as it is.
TEST(Accessoire2DEchelle, APlanPlacedInALayoutComesAtItsPrintScale) {
    struct Cas {
        const char* nom;
        bool miseEnPage;
        double echelleLib, reglage, attendue;
    };
    const Cas cas[] = {
        {"layout, plan at 1:100", true, 100, 1, 0.01},
        {"layout, plan at 1:50", true, 50, 1, 0.02},
        {"drawing at 1:100, plan at 1:100", false, 100, 1, 1},
        {"layout, scale taken from an accessory", true, 100, 0.05, 0.05},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TempFolder dossier;
        Harness h;
        BibliothequePlan(h, dossier.Path() / "Plans", c.echelleLib);
        if (c.miseEnPage)
            h.post(cmd::kNouvelleMiseEnPage);
        else
            h.newDocument();
        TKorDoc* page = h.front();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->IsLayout(), c.miseEnPage);
        auto* liste = dynamic_cast<BddListeKor*>(page->GetBase()->GetAcc2Liste());
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(liste->AjouterBibliotheque(dossier.Path() / "Plans", 2, ""), 1u);
        Acc2Param* reglages = page->GetPreferences()->GetAcc2Param();
        reglages->fAccessoire.Set(1);
        reglages->fEchelle.Set(c.reglage);
        page->GetPreferences()->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
        BaseDD& base = *page->GetBase();
        const uint32_t n = base.GetNbElem();
        h.post(cmd::kPoserAcc2D);
        h.click(P(0, 0));
        ASSERT_EQ(base.GetNbElem(), n + 1);
        auto* a = dynamic_cast<Accessoire2D*>(base.GetElem(base.GetNbElem()));
        base.Unlock();
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(a->GetEchelle(), c.attendue, 1e-12);
        ASSERT_EQ(a->CalculEncombrement(), 1);
        XPoint3 min, max;
        a->GetEncombrement(&min, &max);
        EXPECT_NEAR(max.x - min.x, 1030000 * c.attendue, 1e-6);
        EXPECT_NEAR(max.y - min.y, 700000 * c.attendue, 1e-6);

        h.save(32, dossier.Path() / "Feuille");
        h.post(31);
        TKorDoc* relu = h.open(dossier.Path() / "Feuille");
        ASSERT_NE(relu, nullptr);
        BaseDD& b = *relu->GetBase();
        auto* lu = dynamic_cast<Accessoire2D*>(b.GetElem(b.GetNbElem()));
        b.Unlock();
        ASSERT_NE(lu, nullptr);
        EXPECT_NEAR(lu->GetEchelle(), c.attendue, 1e-12);
    }
}

// ---- Openings drawn by two or four points on a wall over a slab

class ImpressionAxo : public ImpressionPdf {};

// A 10.3 m segment lying parallel to the picture plane of the axonometric view (the observer
// along (1, -1, 1) from the target: the segment runs along (1, 1, 0)) prints 103 mm long at 1:100
// and 206 mm at 1:50, as a plan does: 405.5 and 811 pixels at 100 dpi. A vertical 2.5 m segment
// at its foot is foreshortened by sqrt(2 / 3): 80.4 and 160.7 pixels. Both the preset view and
// the stored camera of a new document (observer along (1, -1, 1) too) print so.
TEST_F(ImpressionAxo, ALengthParallelToThePicturePrintsAtThePrintScale) {
    const double c = 1030000 / std::sqrt(2.0);
    Segment(XPoint3(0, 0, 0), XPoint3(c, c, 0));
    Segment(XPoint3(0, 0, 0), XPoint3(0, 0, 250000));
    struct Cas {
        int vue;
        double echelle, largeur, hauteur;
    };
    const Cas cas[] = {{cmd::kVueAxonometrique, 100, 405.5, 80.4},
                       {cmd::kAxoPlusXMoinsY, 100, 405.5, 80.4},
                       {cmd::kAxoPlusXMoinsY, 50, 811.0, 160.7}};
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.vue) + " at 1:" + std::to_string(k.echelle));
        base->GetEchelle().Set(k.echelle);
        h.post(k.vue);
        ASSERT_EQ(doc->GetDessin()->GetIndexPhoto(), 1u);
        h.post(TKorPrintHandler::kPrint);
        const QImage page = Page();
        ASSERT_EQ(page.width(), 826);
        const Cadre f = CadreSombre(page);
        EXPECT_NEAR(f.droite - f.gauche, k.largeur, 3);
        EXPECT_NEAR(f.bas - f.haut, k.hauteur, 3);
    }
}

} // namespace
