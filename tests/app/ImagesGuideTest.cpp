// The pictures of the README and the user's guide: a small house drawn through the program's
// own tools and clicks, its plan in the document window, then its hidden-line perspective.
// The test checks that each picture shows the house; with KOR_IMAGES_GUIDE set to a folder it
// also writes them there as plan.png and perspective.png (scripts/pictures does that for
// docs/images).

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "drawing/Photo.h"
#include "drawing/TDessin.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

// 1 m is 100,000 model units. The house: 10 m by 7 m outside, an inner wall at 6 m.
constexpr double kM = 100000;

class ImagesGuide : public ::testing::Test {
protected:
    void Trace(CommandNumber outil, const std::vector<XPoint3>& points) {
        h.post(outil);
        for (const XPoint3& p : points) {
            h.clock.Advance(framework::ClickCounter::Interval() + 1);
            h.click(p);
        }
        h.post(cmd::kOutilSelectionRepos);
    }

    // The share of the view's pixels that are not the background's white.
    static double PartDessinee(const QImage& image) {
        const QImage img = image.convertToFormat(QImage::Format_RGB32);
        long dessines = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++dessines;
        return double(dessines) / double(img.width() * img.height());
    }

    // Writes the picture where KOR_IMAGES_GUIDE says, when it says so.
    static void Garde(const QImage& image, const char* nom) {
        const char* dossier = std::getenv("KOR_IMAGES_GUIDE");
        if (!dossier || !*dossier) return;
        std::filesystem::create_directories(dossier);
        const std::filesystem::path chemin = std::filesystem::path(dossier) / nom;
        EXPECT_TRUE(image.save(QString::fromStdString(chemin.string()), "PNG")) << chemin;
    }

    Harness h;
};

} // namespace

TEST_F(ImagesGuide, ASmallHouseInPlanThenInHiddenLinePerspective) {
    TKorDoc& d = h.newDocument();
    TKorWin* fenetre = d.Fenetres().GetKorWin();
    auto* principale = qobject_cast<QMainWindow*>(fenetre->TopLevel());
    ASSERT_NE(principale, nullptr);
    TKorView* vue = fenetre->GetKorView();
    ASSERT_NE(vue, nullptr);
    // The house in the middle of the view, a pixel for 2.2 cm.
    const XPoint2 centre(5 * kM, 3.2 * kM);
    ASSERT_EQ(vue->GetDessin()->SetScale(&centre, 1, 2200, 0), 0);

    // Four walls closed on the first corner, an inner wall between the long walls, a door in
    // the front wall and one in the inner wall, three windows, and the automatic dimension of
    // what a line across the house meets.
    struct Etape {
        CommandNumber outil;
        std::vector<XPoint3> points;
        uint32_t ajoutes;
    };
    const Etape etapes[] = {
        {cmd::kChaineMurs, {P(0, 0), P(10 * kM, 0), P(10 * kM, 7 * kM), P(0, 7 * kM), P(0, 0)}, 4},
        {cmd::kMur, {P(6 * kM, 0), P(6 * kM, 7 * kM)}, 1},
        {cmd::kCrOuverture, {P(2.5 * kM, 0)}, 1},
        {cmd::kCrOuverture, {P(6 * kM, 4.5 * kM)}, 1},
        {cmd::kCrOuverture, {P(3 * kM, 7 * kM)}, 1},
        {cmd::kCrOuverture, {P(8 * kM, 7 * kM)}, 1},
        {cmd::kCrOuverture, {P(0, 3 * kM)}, 1},
        {cmd::kCotationAuto, {P(-0.5 * kM, 1 * kM), P(10.5 * kM, 1 * kM), P(5 * kM, -1.3 * kM)}, 1},
    };
    for (const Etape& e : etapes) {
        const uint32_t avant = d.GetBase()->GetNbElem();
        Trace(e.outil, e.points);
        EXPECT_EQ(d.GetBase()->GetNbElem(), avant + e.ajoutes)
            << e.outil << " " << d.GetMessageLigne();
    }
    const uint32_t elements = d.GetBase()->GetNbElem();
    EXPECT_EQ(elements, 11u) << "five walls, five openings, a dimension";
    EXPECT_TRUE(h.alertTexts().empty());

    h.post(cmd::kRedessiner);
    vue->KillOverlayWindow();
    const QImage plan = principale->grab().toImage();
    const QImage dessinPlan = vue->GetPeer()->grab().toImage();
    // The walls' outlines, the openings and the dimension: thin lines, under half the view.
    EXPECT_GT(PartDessinee(dessinPlan), 0.004);
    EXPECT_LT(PartDessinee(dessinPlan), 0.5);
    Garde(plan, "plan.png");

    // A conical view from the front left corner, above the walls, at the house's middle.
    TDessin* dessin = d.GetDessin();
    Photo camera;
    dessin->GetPhoto(2, &camera);
    camera.SetCible(XPoint3(5 * kM, 3.5 * kM, 1 * kM));
    camera.SetObs(XPoint3(-5 * kM, -8 * kM, 8 * kM));
    dessin->SetPhoto(2, camera);
    dessin->SelectPhoto(2);
    h.post(cmd::kPerspectiveCachee);
    ASSERT_EQ(d.Perspective().GetCodePers(), 0);
    ASSERT_NE(d.Perspective().GetMemoirePers(), nullptr);
    vue->KillOverlayWindow();
    const QImage perspective = principale->grab().toImage();
    const QImage dessinPers = vue->GetPeer()->grab().toImage();
    EXPECT_GT(PartDessinee(dessinPers), 0.004);
    EXPECT_LT(PartDessinee(dessinPers), 0.5);
    EXPECT_NE(dessinPers, dessinPlan);
    Garde(perspective, "perspective.png");
}
