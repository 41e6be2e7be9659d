// Exports as a user meets them: the HP-GL/2 plot of a small drawing (edges of one point, views
// turned so that the model's axes run backwards), read again by hp2xx; the pictures and the plot
// of a window that shows a hidden-line result; the times of the hidden-line report.

#include "support/app/Harness.h"
#include "support/app/ImpressionPdf.h"
#include "support/Commande.h"
#include "support/PictVectoriel.h"

#include "app/FichiersDocument.h"
#include "app/KorPrint.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/ClutColors.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemRelation.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"
#include "platform/framework/TTracker.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Octets(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool Installe(const char* programme) {
    return Lance(std::string("command -v ") + programme + " >/dev/null 2>&1").first == 0;
}

// The lines of a text.
std::vector<std::string> Lignes(const std::string& texte) {
    std::vector<std::string> l;
    std::istringstream in(texte);
    for (std::string x; std::getline(in, x);)
        l.push_back(x);
    return l;
}

// A drawn stroke of a plot, in plotter units.
struct Trait {
    long x0, y0, x1, y1;
};

// The strokes of a plot as this program writes them: "PUx,yPDx,y" (a move, then a stroke) and
// "PDx,y" (a stroke from where the pen is), with the window of the last "IW" with four numbers.
struct LecturePlot {
    std::vector<Trait> traits;
    long fenetre[4] = {0, 0, -1, -1};
};
LecturePlot LitPlot(const std::string& plot) {
    LecturePlot r;
    long x = 0, y = 0;
    for (const std::string& l : Lignes(plot)) {
        long a, b, c, d;
        if (std::sscanf(l.c_str(), "IW%ld,%ld,%ld,%ld", &a, &b, &c, &d) == 4) {
            r.fenetre[0] = a, r.fenetre[1] = b, r.fenetre[2] = c, r.fenetre[3] = d;
        } else if (std::sscanf(l.c_str(), "PU%ld,%ldPD%ld,%ld", &a, &b, &c, &d) == 4) {
            r.traits.push_back({a, b, c, d});
            x = c, y = d;
        } else if (std::sscanf(l.c_str(), "PD%ld,%ld", &c, &d) == 2) {
            r.traits.push_back({x, y, c, d});
            x = c, y = d;
        } else if (std::sscanf(l.c_str(), "PU%ld,%ld", &a, &b) == 2) {
            x = a, y = b;
        }
    }
    return r;
}

// hp2xx's own reading of a plot, written back as HP-GL: its pen-down strokes ("PD" commands),
// and its count of ignored commands (-1 when hp2xx did not run).
struct LectureHp2xx {
    int status = -1;
    std::string messages;
    int traits = 0;
};
LectureHp2xx LitAvecHp2xx(const fs::path& plot) {
    LectureHp2xx r;
    const fs::path sortie = fs::path(plot).replace_extension(".hp2xx");
    const auto [status, messages] = Lance("hp2xx -m hpgl -f " + sortie.string() + " " +
                                          plot.string() + " 2>&1 </dev/null");
    r.status = status;
    r.messages = messages;
    const std::string relu = Octets(sortie);
    for (size_t at = relu.find("PD"); at != std::string::npos; at = relu.find("PD", at + 2))
        ++r.traits;
    return r;
}

class EssaiExports : public ImpressionPdf {
protected:
    // The plot of the document through File > Export, as written.
    std::string Plot(const fs::path& fichier) {
        h.files.Answer(fichier);
        h.post(FichiersDocument::kCommandExport + 8);
        return Octets(fichier);
    }
};

// ---- HP-GL/2

// A plan at 1:50 (0.008 plotter units per model unit of 0.01 mm: 1 m is 800 units): a segment
// of 1 m from the origin, a segment of one point at (2 m, 0.5 m) and a segment from that point
// up to (2 m, 1 m). The edge of one point draws nothing and does not move the plotter's pen: the
// next segment starts with a pen-up move to its first end (a pen-down move there would draw a
// line from (800, 0) to (1600, 800)). The window covers the drawing, 1600 by 800 units, and the
// plot ends with the pen lifted.
TEST_F(EssaiExports, AnEdgeOfOnePointLeavesThePlotterPenWhereItWas) {
    Segment(XPoint3(0, 0, 0), XPoint3(100000, 0, 0));
    Segment(XPoint3(200000, 50000, 0), XPoint3(200000, 50000, 0));
    Segment(XPoint3(200000, 50000, 0), XPoint3(200000, 100000, 0));
    base->GetEchelle().Set(50);
    PrintingParam* impression = doc->GetPreferences()->GetPrintingParam();
    for (int i = 0; i < 5; ++i)
        impression->fLargeurPlume[i].Set(0.35);
    h.post(cmd::kVuePlan);
    const fs::path fichier = h.state() / "plan.hpgl2";
    const std::string plot = Plot(fichier);

    // The prologue, the 256 pens of the colour table (white first, black last), the pen of the
    // segments (black, 0.35 mm, solid), the two strokes, the pen lifted, the end.
    const std::vector<std::string> l = Lignes(plot);
    ASSERT_EQ(l.size(), 5u + 256u + 3u + 2u + 2u) << plot;
    const std::string tete = "BP\nIN\nIW0,0,1600,800\nPU0,0\nNP256\n";
    EXPECT_EQ(plot.substr(0, tete.size()), tete);
    EXPECT_EQ(l[5], "PC0,255,255,255");
    EXPECT_EQ(l[5 + 43], "PC43,204,204,204");
    EXPECT_EQ(l[5 + 215], "PC215,238,0,0");
    EXPECT_EQ(l[5 + 255], "PC255,0,0,0");
    const std::string suite = "SP255\nPW0.35\nLT\n"
                              "PU0,0PD800,0\n"
                              "PU1600,400PD1600,800\n"
                              "PU\n;\n";
    ASSERT_GT(plot.size(), suite.size());
    EXPECT_EQ(plot.substr(plot.size() - suite.size()), suite);

    if (!Installe("hp2xx")) GTEST_SKIP() << "hp2xx is not installed";
    const LectureHp2xx relu = LitAvecHp2xx(fichier);
    EXPECT_EQ(relu.status, 0) << relu.messages;
    EXPECT_NE(relu.messages.find("HPGL command(s) ignored: 0"), std::string::npos)
        << relu.messages;
    EXPECT_EQ(relu.traits, 2) << relu.messages;
}

// A box 5 m by 3 m and 2.5 m high seen in views whose axes run against the model's (elevations
// from +x and +y, where the model's x or y grows leftwards, and axonometric views): every stroke
// of the plot lies within its window, which is as large as the drawing, and hp2xx, which drops
// what lies outside the window, keeps every stroke.
TEST_F(EssaiExports, ThePlotsWindowCoversTheDrawingInEveryView) {
    Boite(XPoint3(0, 0, 0), XPoint3(500000, 300000, 250000));
    base->GetEchelle().Set(100);
    // At 1:100, 0.004 units per model unit: 5 m is 2000 units, 3 m 1200, 2.5 m 1000.
    struct Vue {
        int32_t commande;
        long largeur, hauteur; // the window, when worked out by hand (0: not)
    };
    for (const Vue& v : {Vue{cmd::kVuePlan, 2000, 1200}, Vue{cmd::kElevationPlusY, 2000, 1000},
                         Vue{cmd::kElevationPlusX, 1200, 1000}, Vue{cmd::kElevationMoinsY, 2000, 1000},
                         Vue{cmd::kAxoPlusXPlusY, 0, 0}, Vue{cmd::kAxoMoinsXMoinsY, 0, 0}}) {
        SCOPED_TRACE(v.commande);
        h.post(v.commande);
        const fs::path fichier = h.state() / ("vue" + std::to_string(v.commande) + ".hpgl2");
        const LecturePlot lu = LitPlot(Plot(fichier));
        ASSERT_FALSE(lu.traits.empty());
        EXPECT_EQ(lu.fenetre[0], 0);
        EXPECT_EQ(lu.fenetre[1], 0);
        if (v.largeur) {
            EXPECT_EQ(lu.fenetre[2], v.largeur);
            EXPECT_EQ(lu.fenetre[3], v.hauteur);
        }
        long xmin = 1L << 40, ymin = 1L << 40, xmax = -(1L << 40), ymax = -(1L << 40);
        for (const Trait& t : lu.traits) {
            xmin = std::min({xmin, t.x0, t.x1});
            xmax = std::max({xmax, t.x0, t.x1});
            ymin = std::min({ymin, t.y0, t.y1});
            ymax = std::max({ymax, t.y0, t.y1});
        }
        // The drawing touches every side of its window.
        EXPECT_EQ(xmin, 0);
        EXPECT_EQ(ymin, 0);
        EXPECT_EQ(xmax, lu.fenetre[2]);
        EXPECT_EQ(ymax, lu.fenetre[3]);
        if (Installe("hp2xx")) {
            const LectureHp2xx relu = LitAvecHp2xx(fichier);
            EXPECT_EQ(relu.status, 0) << relu.messages;
            EXPECT_EQ(relu.traits, int(lu.traits.size())) << relu.messages;
        }
    }
}

// ---- Joins kept

// Two walls 20 cm thick drawn as a chain from (0, 0) to (4 m, 0) and up to (4 m, 3 m) with the
// joins kept (the history switch on): their L join mitres both ends and keeps them as face
// meshes, which hold only the mitre's vertical lines. In the plan the screen and the printed page
// draw the mitre, from the inner corner (3.9 m, 0.1 m) to the outer one (4.1 m, -0.1 m), through
// the walls' cut by the working plane; the plot (at 1:50, 0.2 m is 160 plotter units) and the
// vector picture draw it too: the one stroke that is neither across nor along, as wide as it is
// high. Before, both left the corner open. The printed page, rendered by Poppler, has it.
TEST_F(EssaiExports, TheMitreOfAKeptLJoinIsInThePlotAndTheVectorPictureAsOnPaper) {
    PreferenceDoc* prefs = doc->GetPreferences();
    prefs->GetPrefSnap()->fSwitch[PrefSnap::kHist] = 1;
    BlocParam* murs = prefs->GetBlocParam();
    murs->fLargeur.Set(20000);
    murs->fHauteur.Set(250000);
    murs->fBase.Set(-100000);
    murs->fAlignement = BlocParam::kCentre;
    base->GetEchelle().Set(50);
    h.post(cmd::kVuePlan);
    const XPoint2 centre(200000, 150000);
    ASSERT_EQ(doc->GetDessin()->SetScale(&centre, 1, 2000, 0), 0);
    h.post(cmd::kChaineMurs);
    for (const XPoint3& p : {XPoint3(0, 0, 0), XPoint3(400000, 0, 0), XPoint3(400000, 300000, 0),
                             XPoint3(400000, 300000, 0)}) {
        h.clock.Advance(framework::ClickCounter::Interval() + 1);
        h.click(p);
    }
    h.post(cmd::kOutilSelectionRepos);
    int joints = 0;
    for (uint32_t id = 1; id <= base->GetNbElem(); ++id)
        if (base->GetElem(id)->GetType() == ElemRelation::kTypeRaccordL) ++joints;
    base->Unlock();
    ASSERT_EQ(joints, 1);

    const LecturePlot plot = LitPlot(Plot(h.state() / "joint.hpgl2"));
    int mitres = 0;
    for (const Trait& t : plot.traits) {
        const long dx = std::labs(t.x1 - t.x0), dy = std::labs(t.y1 - t.y0);
        if (dx != 0 && dy != 0) {
            ++mitres;
            EXPECT_NEAR(dx, 160, 1);
            EXPECT_NEAR(dy, 160, 1);
        }
    }
    EXPECT_EQ(mitres, 1) << "the plot's mitre";

    const fs::path image = h.state() / "joint.pict";
    h.files.Answer(image);
    h.post(FichiersDocument::kCommandExport + 6);
    const pict_lecture::PictLue lu = pict_lecture::LitPictVectoriel(Octets(image));
    ASSERT_TRUE(lu.ok) << lu.erreur;
    mitres = 0;
    for (const auto& l : lu.lignes) {
        const int dx = std::abs(l.x1 - l.x0), dy = std::abs(l.y1 - l.y0);
        if (dx != 0 && dy != 0) {
            ++mitres;
            // 20000 model units at 2000 a pixel.
            EXPECT_NEAR(dx, 10, 1);
            EXPECT_NEAR(dy, 10, 1);
        }
    }
    EXPECT_EQ(mitres, 1) << "the vector picture's mitre";

    // On paper: at 1:50 and 100 dpi a metre is 78.7 pixels; the page is centred on what the
    // window shows. The mitre's middle, the corner (4 m, 0), is dark, and so are points along
    // it, a quarter of the way from either end.
    h.post(TKorPrintHandler::kPrint);
    const QImage page = Page();
    ASSERT_FALSE(page.isNull());
    const Cadre c = CadreSombre(page);
    // The drawing's right edge is the outer face x = 4.1 m, its lowest the outer face y = -0.1 m.
    const double parMetre = 100 / 2.54 * 2;
    const double x41 = c.droite, yMoins01 = c.bas;
    for (const double t : {0.25, 0.5, 0.75}) {
        const double x = x41 - 0.2 * parMetre * t, y = yMoins01 - 0.2 * parMetre * t;
        EXPECT_TRUE(Sombre(page, int(std::lround(x)), int(std::lround(y)))) << t;
    }
}

// ---- Pictures of a hidden-line result

// Two walls seen from the front (elevation from -y): a front one 2 m wide and 2 m high, and
// behind it a lower one 1 m wide and 1 m high, wholly hidden by it. In the window's picture the
// wireframe shows the back wall's sides a quarter of the front wall's width in from its sides,
// in its lower half; the JPEG, bitmap PICT and vector PICT exports of the window once it shows
// the hidden-line result show the front wall alone, even when the result was released since.
TEST_F(EssaiExports, APictureOfAWindowShowingAHiddenLineResultIsThatResult) {
    Boite(XPoint3(-100000, 0, 0), XPoint3(100000, 20000, 200000));
    Boite(XPoint3(-50000, 300000, 0), XPoint3(50000, 320000, 100000));
    h.post(cmd::kElevationMoinsY);
    h.post(cmd::kZoomAjuster);
    const bool djpeg = Installe("djpeg");
    if (!djpeg) GTEST_SKIP() << "djpeg is not installed";
    // The JPEG export, decoded by djpeg.
    const auto jpeg = [&](const char* nom) {
        const fs::path fichier = h.state() / nom;
        h.files.Answer(fichier);
        h.post(FichiersDocument::kCommandExport + 5);
        const fs::path ppm = fs::path(fichier).replace_extension(".ppm");
        EXPECT_EQ(Lance("djpeg -pnm -outfile " + ppm.string() + " " + fichier.string()).first, 0);
        return QImage(QString::fromStdString(ppm.string()));
    };
    // Dark pixels of the back wall's left side, in the front wall's lower half (away from its
    // top and bottom edges).
    const auto coteArriere = [](const QImage& img) {
        const Cadre c = CadreSombre(img);
        const int largeur = c.droite - c.gauche, hauteur = c.bas - c.haut;
        const int x = c.gauche + largeur / 4;
        int n = 0;
        for (int y = c.bas - hauteur * 2 / 5; y <= c.bas - hauteur / 10; ++y)
            if (Sombre(img, x, y)) ++n;
        return std::pair{n, hauteur * 3 / 10};
    };

    // The vector PICT export, read by the test's own reader of the format: its lines's frame,
    // and the lines near the column of the back wall's left side, from top to bottom, that lie
    // along it.
    struct Vecteurs {
        Cadre cadre;
        int cote = 0;
    };
    const auto vecteurs = [&](const char* nom, const Cadre& image) {
        const fs::path fichier = h.state() / nom;
        h.files.Answer(fichier);
        h.post(FichiersDocument::kCommandExport + 6);
        const pict_lecture::PictLue lu = pict_lecture::LitPictVectoriel(Octets(fichier));
        EXPECT_TRUE(lu.ok) << lu.erreur;
        Vecteurs v;
        const int x = image.gauche + (image.droite - image.gauche) / 4;
        for (const auto& l : lu.lignes) {
            v.cadre.gauche = std::min({v.cadre.gauche, int(l.x0), int(l.x1)});
            v.cadre.droite = std::max({v.cadre.droite, int(l.x0), int(l.x1)});
            v.cadre.haut = std::min({v.cadre.haut, int(l.y0), int(l.y1)});
            v.cadre.bas = std::max({v.cadre.bas, int(l.y0), int(l.y1)});
            if (std::abs(l.x0 - x) <= 2 && std::abs(l.x1 - x) <= 2 && l.y0 != l.y1) ++v.cote;
        }
        return v;
    };

    const QImage fil = jpeg("fil.jpg");
    ASSERT_FALSE(fil.isNull());
    const auto [nFil, longueur] = coteArriere(fil);
    ASSERT_GT(longueur, 20);
    EXPECT_GE(nFil, longueur) << "the wireframe shows the back wall";
    const Cadre cadreFil = CadreSombre(fil);
    EXPECT_GE(vecteurs("fil.pict", cadreFil).cote, 1) << "the wireframe's vectors";

    h.post(cmd::kPerspectiveCachee);
    ASSERT_EQ(doc->Perspective().GetCodePers(), 0);
    ASSERT_TRUE(doc->GetDessin()->IsPers());
    const QImage cache = jpeg("cache.jpg");
    ASSERT_FALSE(cache.isNull());
    EXPECT_EQ(cache.size(), fil.size());
    const Cadre c = CadreSombre(cache);
    EXPECT_NEAR(c.droite - c.gauche, CadreSombre(fil).droite - CadreSombre(fil).gauche, 2);
    EXPECT_EQ(coteArriere(cache).first, 0) << "the result hides the back wall";
    EXPECT_TRUE(doc->GetDessin()->IsPers()) << "the window still shows the result";
    // The vectors of the result: the front wall where the picture has it, no back wall.
    const Vecteurs v = vecteurs("cache.pict", cadreFil);
    EXPECT_NEAR(v.cadre.gauche, c.gauche, 2);
    EXPECT_NEAR(v.cadre.droite, c.droite, 2);
    EXPECT_NEAR(v.cadre.haut, c.haut, 2);
    EXPECT_NEAR(v.cadre.bas, c.bas, 2);
    EXPECT_EQ(v.cote, 0) << "the result's vectors hide the back wall";

    // The result released by a later command, the window still showing it: made again.
    doc->Perspective().LibereMemoirePers();
    const QImage refait = jpeg("refait.jpg");
    ASSERT_FALSE(refait.isNull());
    EXPECT_EQ(coteArriere(refait).first, 0);

    // The bitmap PICT export holds the same picture, read back by ImageMagick.
    if (Installe("convert-im6.q16")) {
        const fs::path pict = h.state() / "cache.pict";
        h.files.Answer(pict);
        h.post(FichiersDocument::kCommandExport + 4);
        const fs::path png = h.state() / "cache-pict.png";
        const auto [status, messages] =
            Lance("convert-im6.q16 PICT:" + pict.string() + " PNG:" + png.string() + " 2>&1");
        ASSERT_EQ(status, 0) << messages;
        const QImage image(QString::fromStdString(png.string()));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), fil.size());
        EXPECT_EQ(coteArriere(image).first, 0) << "the picture hides the back wall";
    }

    // Redrawn as the model (a zoom), the window shows the wireframe again, and so do its
    // pictures.
    h.post(cmd::kZoomAjuster);
    ASSERT_FALSE(doc->GetDessin()->IsPers());
    EXPECT_GE(coteArriere(jpeg("fil2.jpg")).first, longueur) << "a redraw shows the model again";
}

// The same two walls at 1:100 (0.004 plotter units per model unit: the front wall is 800 units
// wide and high, the back wall's sides stand at 200 and 600 and its top at 400). The plot of
// the wireframe draws the back wall's sides; the plot of the window once it shows the
// hidden-line result has the same window, and every stroke of it lies on the front wall's
// outline, even when the result was released since; hp2xx reads every stroke of it.
TEST_F(EssaiExports, ThePlotOfAWindowShowingAHiddenLineResultIsThatResult) {
    Boite(XPoint3(-100000, 0, 0), XPoint3(100000, 20000, 200000));
    Boite(XPoint3(-50000, 300000, 0), XPoint3(50000, 320000, 100000));
    base->GetEchelle().Set(100);
    h.post(cmd::kElevationMoinsY);
    h.post(cmd::kZoomAjuster);
    // The strokes of a plot that do not lie on the front wall's outline.
    const auto dedans = [](const LecturePlot& lu) {
        int n = 0;
        for (const Trait& t : lu.traits) {
            const bool bord = (t.x0 == t.x1 && (t.x0 == 0 || t.x0 == 800)) ||
                              (t.y0 == t.y1 && (t.y0 == 0 || t.y0 == 800));
            if (!bord) ++n;
        }
        return n;
    };
    const auto cotesArriere = [](const LecturePlot& lu) {
        int n = 0;
        for (const Trait& t : lu.traits)
            if (t.x0 == t.x1 && (t.x0 == 200 || t.x0 == 600) && t.y0 != t.y1) ++n;
        return n;
    };

    const LecturePlot fil = LitPlot(Plot(h.state() / "fil.hpgl2"));
    EXPECT_EQ(fil.fenetre[2], 800);
    EXPECT_EQ(fil.fenetre[3], 800);
    EXPECT_GE(cotesArriere(fil), 2) << "the wireframe's plot draws the back wall";

    h.post(cmd::kPerspectiveCachee);
    ASSERT_EQ(doc->Perspective().GetCodePers(), 0);
    ASSERT_TRUE(doc->GetDessin()->IsPers());
    for (const char* nom : {"cache.hpgl2", "refait.hpgl2"}) {
        SCOPED_TRACE(nom);
        const fs::path fichier = h.state() / nom;
        const std::string plot = Plot(fichier);
        const LecturePlot lu = LitPlot(plot);
        EXPECT_EQ(lu.fenetre[0], 0);
        EXPECT_EQ(lu.fenetre[1], 0);
        EXPECT_EQ(lu.fenetre[2], 800);
        EXPECT_EQ(lu.fenetre[3], 800);
        EXPECT_GE(lu.traits.size(), 4u) << plot;
        EXPECT_EQ(cotesArriere(lu), 0) << plot;
        EXPECT_EQ(dedans(lu), 0) << plot;
        EXPECT_TRUE(doc->GetDessin()->IsPers()) << "the window still shows the result";
        if (Installe("hp2xx")) {
            const LectureHp2xx relu = LitAvecHp2xx(fichier);
            EXPECT_EQ(relu.status, 0) << relu.messages;
            EXPECT_NE(relu.messages.find("HPGL command(s) ignored: 0"), std::string::npos)
                << relu.messages;
            EXPECT_EQ(relu.traits, int(lu.traits.size())) << relu.messages;
        }
        // A later command released the result: the next plot makes it again.
        doc->Perspective().LibereMemoirePers();
    }
}

// ---- The hidden-line report

// After a run the message line gives its five times as a user reads them: seconds to the
// tenth ("0.2 s"), not hundredths after two quotes.
TEST_F(EssaiExports, TheHiddenLineReportGivesReadableTimes) {
    Boite(XPoint3(0, 0, 0), XPoint3(100000, 20000, 200000));
    h.post(cmd::kAxoPlusXPlusY);
    h.post(cmd::kPerspectiveCachee);
    ASSERT_EQ(doc->Perspective().GetCodePers(), 0);
    const std::string ligne = doc->GetMessageLigne();
    const std::string temps = "(\\d+ h \\d+ min \\d+ s|(\\d+ min )?\\d+[.,]\\d s)";
    const std::regex rapport("Perspective of 1 elements \\(of 1\\): creation " + temps +
                             ", hidden lines " + temps + ", shadows " + temps + ", tracing " +
                             temps + ", total " + temps + "\\.");
    EXPECT_TRUE(std::regex_match(ligne, rapport)) << ligne;
    EXPECT_EQ(ligne.find("''"), std::string::npos) << ligne;
}

} // namespace
