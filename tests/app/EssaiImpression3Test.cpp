// Printing and exporting as a new user meets them: a plan lying away from the model's origin
// printed at 1:50 without placing the pages lands whole in the middle of the page; a window that
// shows a hidden-line result prints that result, not the wireframe; after printing and after
// every export of the File menu the message line says where the file went (or why it did not).
// The PDFs are read back with Poppler and rendered at 100 dpi.

#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"
#include "support/app/ImpressionPdf.h"

#include "app/FichiersDocument.h"
#include "app/ImpressionDocument.h"
#include "app/KorPrint.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "drawing/TDessinPrinter.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// The curly quotes of the messages, in Mac Roman.
const std::string kOuvre = "\xD2";
const std::string kFerme = "\xD3";

std::string Octets(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class EssaiImpression3 : public ImpressionPdf {};

// A room 10 m by 7 m lying from x = -12 m to -2 m and y = 1 m to 8 m, shown whole in the window
// (Zoom to Fit), printed at 1:50 with the print origin left where a new document has it. At 1:50
// on A4 read at 100 dpi 10 m is 200 mm, 787.4 pixels, and 7 m 551.2 pixels: centred on the
// page (413.5, 585) the room spans columns 19.8 to 807.2 and rows 309.4 to 860.6. Left at the
// model's origin, the page's middle would be 2 m right of the room and half of it off the page.
// A print origin the user placed is kept.
TEST_F(EssaiImpression3, APlanAwayFromTheOriginPrintsWholeInTheMiddleOfThePage) {
    Segment(XPoint3(-1200000, 100000, 0), XPoint3(-200000, 100000, 0));
    Segment(XPoint3(-200000, 100000, 0), XPoint3(-200000, 800000, 0));
    Segment(XPoint3(-200000, 800000, 0), XPoint3(-1200000, 800000, 0));
    Segment(XPoint3(-1200000, 800000, 0), XPoint3(-1200000, 100000, 0));
    base->GetEchelle().Set(50);
    h.post(cmd::kZoomAjuster);
    h.post(TKorPrintHandler::kPrint);
    QImage page = Page();
    ASSERT_EQ(page.width(), 826);
    Cadre c = CadreSombre(page);
    EXPECT_NEAR(c.gauche, 19.8, 3);
    EXPECT_NEAR(c.droite, 807.2, 3);
    EXPECT_NEAR(c.haut, 309.4, 3);
    EXPECT_NEAR(c.bas, 860.6, 3);

    // Zoomed in on the room's left half (the window shows x from -12.5 m to -7 m): the page is
    // centred on the part of the room the window shows, x from -12 m to -7 m: the room's left
    // side lies 2.5 m left of the middle, 196.9 pixels.
    TDessin* dessin = doc->GetDessin();
    const XPoint2 a(-1250000, 0), b(-700000, 900000);
    dessin->SetScale(&a, &b, 1);
    dessin->SetPhotoScale();
    h.post(TKorPrintHandler::kPrint);
    page = Page();
    ASSERT_EQ(page.width(), 826);
    c = CadreSombre(page);
    const double vu = std::max(dessin->rectVisible.xMin, -1200000.0);
    const double milieu = (vu + std::min(dessin->rectVisible.xMax, -200000.0)) / 2;
    EXPECT_NEAR(c.gauche, 413.5 - (milieu + 1200000) / 100000 * 39.37 * 2, 3);

    // The print-frame tool's click is the user's: the page is centred there, even at (0, 0).
    h.post(32305);
    ASSERT_EQ(clic_outil::Cliquer(*doc, XPoint3(0, 0, 0)), 0);
    ASSERT_TRUE(base->IsCadrePlace());
    h.post(TKorPrintHandler::kPrint);
    page = Page();
    ASSERT_EQ(page.width(), 826);
    c = CadreSombre(page);
    // x = -2 m lies 157.5 pixels left of the middle; the room goes off the page's left edge.
    EXPECT_NEAR(c.droite, 413.5 - 157.5, 3);
    EXPECT_EQ(c.gauche, 0);
}

// Two walls seen from the front (elevation from -y): a front one 2 m wide and 2 m high, and
// behind it a lower one 1 m wide and 1 m high, wholly hidden by it. At 1:50 and 100 dpi 1 m is
// 78.7 pixels. The wireframe shows the back wall's sides at 39.4 pixels each side of the page's
// middle, in the lower half of the front wall; the hidden-line result the window shows after a
// run has only the front wall, and so does its print, even when the run's result was released
// since (it is made again).
TEST_F(EssaiImpression3, AWindowShowingAHiddenLineResultPrintsThatResult) {
    Boite(XPoint3(-100000, 0, 0), XPoint3(100000, 20000, 200000));
    Boite(XPoint3(-50000, 300000, 0), XPoint3(50000, 320000, 100000));
    base->GetEchelle().Set(50);
    h.post(cmd::kElevationMoinsY);
    h.post(cmd::kZoomAjuster);
    const auto coteArriere = [](const QImage& p) {
        // The back wall's left side, in the front wall's lower half.
        const Cadre c = CadreSombre(p);
        const int milieu = (c.gauche + c.droite) / 2;
        const int bas = c.bas;
        int n = 0;
        for (int y = bas - 60; y <= bas - 20; ++y)
            if (Sombre(p, int(milieu - 39.4), y)) ++n;
        return n;
    };

    h.post(TKorPrintHandler::kPrint);
    QImage page = Page();
    ASSERT_EQ(page.width(), 826);
    const Cadre fil = CadreSombre(page);
    EXPECT_NEAR(fil.droite - fil.gauche, 157.5, 3);
    EXPECT_NEAR(fil.bas - fil.haut, 157.5, 3);
    EXPECT_GE(coteArriere(page), 35) << "the wireframe shows the back wall";

    h.post(cmd::kPerspectiveCachee);
    ASSERT_EQ(doc->Perspective().GetCodePers(), 0);
    ASSERT_TRUE(doc->GetDessin()->IsPers());
    h.post(TKorPrintHandler::kPrint);
    EXPECT_TRUE(doc->Impression().GetPrintHandler()->AImprimeResultat());
    page = Page();
    ASSERT_EQ(page.width(), 826);
    Cadre cache = CadreSombre(page);
    EXPECT_NEAR(cache.droite - cache.gauche, 157.5, 3);
    EXPECT_NEAR(cache.bas - cache.haut, 157.5, 3);
    EXPECT_EQ(coteArriere(page), 0) << "the hidden-line print shows the hidden back wall";

    // The result released by a later command, the window still showing it: made again.
    doc->Perspective().LibereMemoirePers();
    h.post(TKorPrintHandler::kPrint);
    page = Page();
    ASSERT_EQ(page.width(), 826);
    cache = CadreSombre(page);
    EXPECT_NEAR(cache.droite - cache.gauche, 157.5, 3);
    EXPECT_EQ(coteArriere(page), 0);

    // Redrawn as the model (a zoom), the window shows the wireframe again, and so does the print.
    h.post(cmd::kZoomAjuster);
    ASSERT_FALSE(doc->GetDessin()->IsPers());
    h.post(TKorPrintHandler::kPrint);
    EXPECT_FALSE(doc->Impression().GetPrintHandler()->AImprimeResultat());
    page = Page();
    EXPECT_GE(coteArriere(page), 35);
}

// After printing to a file the message line names the file, its folder and the pages; after a
// cancelled job dialog it says nothing was printed.
TEST_F(EssaiImpression3, AfterPrintingTheMessageLineSaysWhereTheFileWent) {
    Segment(XPoint3(0, 0, 0), XPoint3(100000, 0, 0));
    h.post(TKorPrintHandler::kPrint);
    ASSERT_TRUE(fs::exists(h.printed()));
    EXPECT_EQ(doc->GetMessageLigne(), "Printed 1 page to the file " + kOuvre + "printed.pdf" +
                                          kFerme + " in " + h.printed().parent_path().string() +
                                          ".");
    PrintingParam* p = doc->GetPreferences()->GetPrintingParam();
    p->fPagesH.Set(2);
    p->fPagesV.Set(3);
    h.post(TKorPrintHandler::kPrint);
    EXPECT_EQ(doc->GetMessageLigne(), "Printed 6 pages to the file " + kOuvre + "printed.pdf" +
                                          kFerme + " in " + h.printed().parent_path().string() +
                                          ".");
}

// Every export of the File menu: the message line names the kind, the file and its folder, and
// the file is there with its kind's first bytes; an export into a folder that does not exist
// says so in the message line and in an alert that names the export's file, not the document.
TEST_F(EssaiImpression3, EveryExportOfTheFileMenuSaysWhereItsFileWent) {
    Boite(XPoint3(0, 0, 0), XPoint3(500000, 30000, 250000));
    const fs::path dossier = h.state() / "exports";
    fs::create_directories(dossier);
    struct Cas {
        CommandNumber commande;
        const char* fichier;
        const char* genre;
        std::string tete; // the file's first bytes (after the 512-byte header of a PICT)
    };
    const std::string pict("\x00\x11\x02\xFF", 4);
    for (const Cas& c :
         {Cas{FichiersDocument::kCommandExport + 4, "plan.pict", "bitmap picture (PICT)", pict},
          Cas{FichiersDocument::kCommandExport + 5, "plan.jpg", "JPEG picture", "\xFF\xD8\xFF"},
          Cas{FichiersDocument::kCommandExport + 6, "vecteurs.pict", "vector picture (PICT)", pict},
          Cas{FichiersDocument::kCommandExport + 7, "metre.txt", "quantity take-off", ""},
          Cas{FichiersDocument::kCommandExport + 8, "plan.hpgl2", "HP-GL/2 plot", "BP\n"},
          Cas{FichiersDocument::kCommandExport + 11, "scene.wrl", "VRML 2.0 scene",
              "#VRML V2.0 utf8"},
          Cas{cmd::kExportStylesTexte, "styles.txt", "text styles", ""}}) {
        SCOPED_TRACE(c.fichier);
        h.files.Answer(dossier / c.fichier);
        h.post(c.commande);
        const std::string octets = Octets(dossier / c.fichier);
        ASSERT_FALSE(octets.empty());
        if (c.tete == pict)
            EXPECT_EQ(octets.substr(512 + 10, 4), pict);
        else
            EXPECT_EQ(octets.substr(0, c.tete.size()), c.tete);
        EXPECT_EQ(doc->GetMessageLigne(), std::string("Exported the ") + c.genre + " to the file " +
                                              kOuvre + c.fichier + kFerme + " in " +
                                              dossier.string() + ".");
    }

    h.clearShown();
    const fs::path absent = h.state() / "absent" / "plan.jpg";
    h.files.Answer(absent);
    h.post(FichiersDocument::kCommandExport + 5);
    EXPECT_FALSE(fs::exists(absent));
    const std::string attendu = "The JPEG picture could not be exported to the file " + kOuvre +
                                "plan.jpg" + kFerme + " in " + absent.parent_path().string() +
                                " (the folder does not exist, error -43). An earlier file of "
                                "that name is unchanged.";
    EXPECT_EQ(doc->GetMessageLigne(), attendu.substr(0, 255));
    const auto alertes = h.alertTexts();
    ASSERT_EQ(alertes.size(), 1u);
    EXPECT_EQ(alertes.back(), attendu);
}

} // namespace
