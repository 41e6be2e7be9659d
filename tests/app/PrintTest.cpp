// Printing: the scale from the printer's resolution, the page outlines, a plan printed at 1:100
// over 2 x 3 pages to PDF (read back with Poppler), the PostScript path (its brackets, pens,
// prologue and epilogue, read as text and run through Ghostscript when it is there), and the
// print-frame tool driven click by click.

#include "support/TempFolder.h"
#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"
#include "support/app/ImpressionPdf.h"

#include "app/FenetresDocument.h"
#include "app/ImpressionDocument.h"
#include "app/KorPrint.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "drawing/TDessinPrinter.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Segment3.h"
#include "foundation/Commandes.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"
#include "tools/commun/Fonction.h"
#include "tools/vues/FoncCadrerPrint.h"

#include "platform/events/KeyMap.h"
#include "platform/files/Folders.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TStdPrintHandler.h"
#include "platform/framework/TViewServer.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QColor>
#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Texte(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

size_t Compte(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Records the picture comments of the printer device.
class Enregistreur : public platform::print::PostScriptSink {
public:
    void PicComment(int16_t kind, std::string_view data) override {
        if (kind == 190) texte += "<";
        if (kind == 191) texte += ">";
        if (kind == 192) texte += std::string(data);
    }
    std::string texte;
};

TEST(Impression, TheScaleComesFromThePrintScaleAndTheResolution) {
    // g = 100 x 2540 / 300 = 846.67 units per dot; g = 1 x 2540 / 600 = 4.2333.
    EXPECT_EQ(EchelleImpression(100, 300), (ScaleRatio{1000, 846666}));
    EXPECT_EQ(EchelleImpression(1, 600), (ScaleRatio{100000, 423333}));
    EXPECT_EQ(EchelleImpression(10, 2540), (ScaleRatio{10000, 100000}));
}

TEST(Impression, PageOutlinesDrawEveryEdgeOnce) {
    // One page of 100 x 200 dots at 2 and 3 units per dot around (10, 20): a rectangle of
    // 200 x 600 units.
    auto e = ContoursPages(XPoint2(10, 20), 100, 200, 1, 1, 2, 3);
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].first, XPoint2(-90, -280));
    EXPECT_EQ(e[0].second, XPoint2(110, -280));
    EXPECT_EQ(e[1].second, XPoint2(110, 320));
    EXPECT_EQ(e[2].first, XPoint2(110, 320));
    EXPECT_EQ(e[2].second, XPoint2(-90, 320));
    EXPECT_EQ(e[3].second, XPoint2(-90, -280));
    // 3 x 2 pages: the block's two edges and two per page; the pages tile the block.
    e = ContoursPages(XPoint2(0, 0), 100, 200, 3, 2, 1, 1);
    ASSERT_EQ(e.size(), 2u + 2 * 6);
    EXPECT_EQ(e[0].first, XPoint2(-150, -200));
    EXPECT_EQ(e[1].second, XPoint2(150, 200));
    // Page (1, 1): centre (-100, -100); its top edge from (-50, 0) to (-150, 0).
    EXPECT_EQ(e[2].first, XPoint2(-50, 0));
    EXPECT_EQ(e[2].second, XPoint2(-150, 0));
    EXPECT_EQ(e[3].second, XPoint2(-150, -200));
}

TEST(Impression, ThePostScriptPensDashesArcsAndPolylines) {
    ResetPostScriptOptions(nullptr);
    std::string pen;
    TemporaireResetPen(pen, 0, 1);
    EXPECT_EQ(pen, "\r 0.00 setlinewidth [40 20] 0 setdash \r ");
    pen.clear();
    // Width index 3, line type 3: unit 4; a width index beyond the pens takes the last.
    TemporaireResetPen(pen, 3, 3);
    EXPECT_EQ(pen, "\r 9.00 setlinewidth [12 24 200 24] 0 setdash \r ");
    pen.clear();
    TemporaireResetPen(pen, 40, 0);
    EXPECT_EQ(pen, "\r 12.00 setlinewidth [] 0 setdash \r ");

    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 1;
    Enregistreur sortie;
    TDessinPrinter printer;
    printer.SetSortiePostScript(&sortie);
    const DevPointReel pts[3] = {{1, 2}, {3.25, 4}, {5, 6}};
    printer.DrawPLineRc(pts, 3);
    EXPECT_EQ(sortie.texte, "<\r 0.00 setlinewidth [] 0 setdash \r \r1.0 2.0 moveto \r"
                            "3.2 4.0 lineto \r5.0 6.0 lineto \r stroke \r>");
    sortie.texte.clear();
    // A full circle, then an arc from 90 to 180 degrees (sent as arcn from -90 to -180).
    const DevRectReel rect{0, 0, 20, 20};
    const double plein[2] = {0, 0};
    printer.DrawArcRc(rect, pts[0], pts[0], plein);
    EXPECT_NE(sortie.texte.find("10.0 10.0 10.0 0 360 arc stroke "), std::string::npos);
    sortie.texte.clear();
    const double quart[2] = {M_PI / 2, M_PI};
    printer.DrawArcRc(rect, pts[0], pts[1], quart);
    EXPECT_NE(sortie.texte.find("10.0 10.0 10.0 -90.0 -180.0 arcn stroke "), std::string::npos);
    sortie.texte.clear();
    // Texts go on the PostScript path too.
    const std::u16string texte = u"A(b)";
    printer.DrawTextRc({10, 20}, {30, 20}, {10, 10}, 12, 1, 0, 0, 0, texte, 0, 4);
    EXPECT_NE(sortie.texte.find("(A\\(b\\)) show"), std::string::npos) << sortie.texte;
    EXPECT_EQ(printer.GetEtatPostScript(), TDessinPrinter::kPostScriptFerme);
    // A justified line is spread to its width in the printer: over its word gaps (the trailing
    // space left out), or between the letters of a single word.
    printer.largeurJustifiee = 100;
    sortie.texte.clear();
    printer.DrawTextRc({10, 20}, {110, 20}, {10, 10}, 12, 2, 0, 0, 0, u"A B ", 0, 4);
    EXPECT_NE(sortie.texte.find("50.00 (A B) stringwidth pop sub dup 0 lt {pop 0} if 1 div 0 32 "
                                "(A B) widthshow"),
              std::string::npos)
        << sortie.texte;
    sortie.texte.clear();
    printer.DrawTextRc({10, 20}, {110, 20}, {10, 10}, 12, 1, 0, 0, 0, u"AB", 0, 2);
    EXPECT_NE(sortie.texte.find("100.00 (AB) stringwidth pop sub dup 0 lt {pop 0} if 1 div 0 "
                                "(AB) ashow"),
              std::string::npos)
        << sortie.texte;
    printer.largeurJustifiee = 0;
    PS_USE_POSTSCRIPT = avant;
}

// Fills on the PostScript path, rendered by Ghostscript at the page's own resolution (one
// Ghostscript pixel per printer dot, y down from the top left, as the device's pixels): a solid
// red rectangle, a blue checker (pattern 2: rows AA 55 ..., its clear dots in the background),
// an erased square, and a stroke after them still black.
TEST(Impression, FillsOnThePostScriptPathArePaintedInTheirColourAndPattern) {
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Ghostscript";
    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 1;
    ResetPostScriptOptions(nullptr);
    TempFolder dossier;
    const fs::path ps = dossier.Path() / "fills.ps";
    const fs::path ppm = dossier.Path() / "fills.ppm";
    {
        platform::print::PageInfo page;
        page.width = 600;
        page.height = 600;
        platform::print::PostScriptWriter writer(ps, page, 1);
        writer.BeginPage(1);
        TDessinPrinter printer;
        uint32_t fond = 0xFFFFFF;
        printer.couleurFond = &fond;
        printer.SetSortiePostScript(&writer);
        printer.SelectBrush(0, 0xFF0000);
        const double rouge[8] = {100, 100, 300, 100, 300, 200, 100, 200};
        printer.FillAreaRc(4, rouge);
        printer.SelectBrush(2, 0x0000FF);
        const double damier[8] = {400, 300, 560, 300, 560, 460, 400, 460};
        printer.FillAreaRc(4, damier);
        // Erasing paints the background over the checker's top left corner.
        printer.SetWrMode(2);
        const double efface[8] = {400, 300, 440, 300, 440, 340, 400, 340};
        printer.FillAreaRc(4, efface);
        printer.SetWrMode(1);
        EXPECT_EQ(printer.GetEtatPostScript(), TDessinPrinter::kPostScriptFerme);
        printer.SelectPen(0, 4, 0x00FF00);
        printer.DrawStyledLine({50, 550}, {550, 550});
        writer.EndPage();
        ASSERT_EQ(writer.Finish(), 0);
    }
    PS_USE_POSTSCRIPT = avant;
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=ppmraw -r300 -g600x600 "
                                "-sOutputFile='" + ppm.string() + "' '" + ps.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    QImage img(QString::fromStdString(ppm.string()));
    ASSERT_EQ(img.size(), QSize(600, 600));
    const auto at = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; };
    struct Cas {
        int x, y;
        uint32_t rgb;
    };
    const Cas cas[] = {
        // The red rectangle covers dots 100-299 across, 100-199 down.
        {100, 100, 0xFF0000}, {200, 150, 0xFF0000}, {299, 199, 0xFF0000},
        {99, 99, 0xFFFFFF}, {300, 150, 0xFFFFFF}, {200, 200, 0xFFFFFF},
        // The checker: dot (x, y) is blue when bit 7 - x % 8 of row y % 8 is set (AA on even
        // rows, 55 on odd ones).
        {448, 344, 0x0000FF}, {449, 344, 0xFFFFFF}, {449, 345, 0x0000FF}, {448, 345, 0xFFFFFF},
        {559, 459, 0x0000FF}, {560, 460, 0xFFFFFF}, {399, 400, 0xFFFFFF},
        // The erased corner (400-439, 300-339) and the checker just beside it.
        {400, 300, 0xFFFFFF}, {439, 339, 0xFFFFFF}, {440, 340, 0x0000FF},
        // The stroke takes its own pen (the fill colours do not leak): a line on row 550, black
        // as every stroke of the PostScript path.
        {300, 550, 0x000000},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(at(c.x, c.y), c.rgb) << c.x << ", " << c.y;
}

// The PostScript path to a printer: the whole job, header to trailer, is handed to the printing
// system with the printer's name and the job's title, and the spool file goes afterwards, whether
// the printing system took it or not.
TEST(Impression, ThePostScriptPathToAPrinterHandsTheWholeJobOver) {
    struct Remis {
        std::string printer, title, texte;
        fs::path file;
    } remis;
    int16_t reponse = 0;
    platform::print::InstallPostScriptSubmit(
        [&](const std::string& printer, const fs::path& file, const std::string& title) {
            remis = {printer, title, Texte(file), file};
            return reponse;
        });
    platform::print::PageInfo page;
    page.width = 600;
    page.height = 600;
    for (const int16_t attendu : {int16_t(0), int16_t(-36)}) {
        reponse = attendu;
        std::unique_ptr<platform::print::Job> job =
            platform::print::StartPostScriptToPrinter("Bureau", page, 1, "plan");
        ASSERT_NE(job, nullptr);
        ASSERT_NE(job->GetPostScript(), nullptr);
        ASSERT_TRUE(job->BeginPage(1));
        job->GetPostScript()->PicComment(192, "1 2 moveto 3 4 lineto stroke ");
        job->EndPage();
        EXPECT_EQ(job->Finish(), attendu);
        EXPECT_EQ(remis.printer, "Bureau");
        EXPECT_EQ(remis.title, "plan");
        EXPECT_EQ(remis.texte.rfind("%!PS-Adobe-3.0\n", 0), 0u);
        EXPECT_NE(remis.texte.find("%%Page: 1 1\n"), std::string::npos);
        EXPECT_NE(remis.texte.find("1 2 moveto 3 4 lineto stroke "), std::string::npos);
        EXPECT_NE(remis.texte.find("showpage\n%%EOF\n"), std::string::npos);
        EXPECT_FALSE(fs::exists(remis.file));
    }
    platform::print::InstallPostScriptSubmit({});
}

// The spool file of a job to a printer is made under a name nobody can foresee, in a folder of the
// user's own: links planted in the temporary folder under the names a job could take (the
// process's number and a count) are not followed, and nothing is written through them.
TEST(Impression, TheSpoolFileOfAPrinterJobIsPrivateAndFollowsNoLink) {
    TempFolder dossier;
    const fs::path victime = dossier.Path() / "victime.txt";
    std::ofstream(victime) << "precious";
    const fs::path tmp = fs::temp_directory_path();
    std::vector<fs::path> pieges;
    for (int i = 1; i <= 20; ++i) {
        const fs::path lien =
            tmp / ("kor-print-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                   std::to_string(i) + ".ps");
        std::error_code ec;
        fs::remove(lien, ec);
        fs::create_symlink(victime, lien, ec);
        if (!ec) pieges.push_back(lien);
    }
    fs::path fichier;
    fs::perms droitsFichier{}, droitsDossier{};
    platform::print::InstallPostScriptSubmit(
        [&](const std::string&, const fs::path& file, const std::string&) {
            fichier = file;
            droitsFichier = fs::symlink_status(file).permissions();
            droitsDossier = fs::status(file.parent_path()).permissions();
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
            return int16_t(0);
        });
    platform::print::PageInfo page;
    page.width = 600;
    page.height = 600;
    for (int n = 0; n < 3; ++n) {
        auto job = platform::print::StartPostScriptToPrinter("Bureau", page, 1, "plan");
        ASSERT_NE(job, nullptr);
        ASSERT_TRUE(job->BeginPage(1));
        job->GetPostScript()->PicComment(192, "1 2 moveto 3 4 lineto stroke ");
        job->EndPage();
        EXPECT_EQ(job->Finish(), 0);
        EXPECT_EQ(droitsFichier & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
        EXPECT_EQ(droitsDossier & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
        EXPECT_NE(fichier.parent_path(), tmp);
        EXPECT_FALSE(fs::exists(fichier.parent_path())) << "the private folder goes with the job";
    }
    platform::print::InstallPostScriptSubmit({});
    EXPECT_EQ(Texte(victime), "precious");
    for (const fs::path& lien : pieges)
        fs::remove(lien);
}

// A job abandoned part-way (an exception unwinds the print) leaves the earlier file as it was and
// no temporary file beside it, on the PostScript path as on the PDF one.
TEST(Impression, AnAbandonedJobToAFileLeavesTheEarlierFile) {
    platform::InitHeadless(); // the toolkit's printer needs the application object
    TempFolder dossier;
    const fs::path cible = dossier.Path() / "plan.out";
    platform::print::PdfBackend backend(cible);
    for (const bool postscript : {true, false}) {
        SCOPED_TRACE(postscript ? "PostScript" : "PDF");
        std::ofstream(cible) << "earlier print";
        {
            auto job = backend.StartJob(postscript, 2);
            ASSERT_NE(job, nullptr);
            ASSERT_TRUE(job->BeginPage(1));
            if (job->GetPostScript()) job->GetPostScript()->PicComment(192, "0 0 moveto ");
            job->EndPage();
        }
        EXPECT_EQ(Texte(cible), "earlier print");
        EXPECT_EQ(std::distance(fs::directory_iterator(dossier.Path()), fs::directory_iterator()),
                  1);
    }
    // The writer alone, destroyed unfinished.
    {
        platform::print::PageInfo page;
        page.width = 600;
        page.height = 600;
        platform::print::PostScriptWriter writer(cible, page, 1);
        writer.BeginPage(1);
        writer.PicComment(192, "0 0 moveto ");
    }
    EXPECT_EQ(Texte(cible), "earlier print");
}

class Impression2 : public ::testing::Test {
protected:
    void SetUp() override {
        doc = &h.newDocument();
        base = doc->GetBase();
        base->GetEchelle().Set(100);
        base->GetCadreX().Set(0);
        base->GetCadreY().Set(0);
        // The origin is the user's: the pages are not placed over what the view shows.
        base->SetCadrePlace(true);
        PrintingParam* p = doc->GetPreferences()->GetPrintingParam();
        p->fPagesH.Set(2);
        p->fPagesV.Set(3);
    }
    void Segment(const XPoint3& a, const XPoint3& b, int16_t type = 0) {
        void* place = base->GetNouveau(uint32_t(sizeof(Segment3)));
        ASSERT_NE(place, nullptr);
        auto* s = ::new (place) Segment3;
        s->SetTaille(uint32_t(sizeof(Segment3)));
        s->SetTailleMax(uint32_t(sizeof(Segment3)));
        s->ISegment3(&a, &b, base, doc->GetPreferences()->GetElemParam());
        s->SetTexture(type);
        ASSERT_EQ(base->AjouterElement(s, 1, 0), 0);
        base->Unlock();
    }
    // The plan: a horizontal segment 20 m long through the origin, a vertical one 40 m long
    // at x = -5 m.
    void Plan() {
        Segment(XPoint3(-1000000, 0, 0), XPoint3(1000000, 0, 0));
        Segment(XPoint3(-500000, -2000000, 0), XPoint3(-500000, 2000000, 0), 1);
    }
    Harness h;
    TKorDoc* doc = nullptr;
    BaseDD* base = nullptr;
};

int PixelsSombres(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200) ++n;
    return n;
}

TEST_F(Impression2, APlanAt1To100OverTwoByThreePagesIsCutAtThePageEdges) {
    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 0;
    Plan();
    h.post(TKorPrintHandler::kPrint);
    PS_USE_POSTSCRIPT = avant;
    ASSERT_TRUE(fs::exists(h.printed()));
    std::unique_ptr<Poppler::Document> pdf =
        Poppler::Document::load(QString::fromStdString(h.printed().string()));
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->numPages(), 6);
    std::vector<QImage> pages;
    for (int i = 0; i < 6; ++i) {
        std::unique_ptr<Poppler::Page> page = pdf->page(i);
        ASSERT_TRUE(page);
        // A4 portrait.
        EXPECT_NEAR(page->pageSizeF().width(), 595.3, 1);
        EXPECT_NEAR(page->pageSizeF().height(), 841.9, 1);
        pages.push_back(page->renderToImage(100, 100));
        ASSERT_EQ(pages.back().width(), 826);
        if (std::getenv("KOR_DUMP_PAGES"))
            pages.back().save(QString("/tmp/h39/page%1.png").arg(i + 1));
    }
    // At 1:100 and 300 dpi a dot is 846.666 units; a page is 2480 x 3508 dots. The block is
    // centred on the origin: columns split at x = 0, the middle row's centre is y = 0.
    // At 100 dpi: the horizontal segment lies on row 584.7 of pages 3 and 4; it starts at
    // x = -10 m, 59 dots right of page 3's centre (pixel 433) and ends 59 dots left of page
    // 4's centre (pixel 393); it runs to the shared edge.
    const QImage& p3 = pages[2];
    const QImage& p4 = pages[3];
    EXPECT_TRUE(Sombre(p3, 500, 585));
    EXPECT_TRUE(Sombre(p3, 825, 585));
    EXPECT_FALSE(Sombre(p3, 380, 585));
    EXPECT_TRUE(Sombre(p4, 1, 585));
    EXPECT_TRUE(Sombre(p4, 330, 585));
    EXPECT_FALSE(Sombre(p4, 450, 585));
    // The vertical segment at x = -5 m: pixel 630 of the left column; it crosses page 3 whole,
    // and ends 20 m from the origin, on page 1 at pixel 966.6 and on page 5 at pixel 202.7.
    EXPECT_TRUE(Sombre(p3, 630, 100));
    EXPECT_TRUE(Sombre(p3, 630, 1100));
    EXPECT_TRUE(Sombre(pages[0], 630, 1160));
    EXPECT_TRUE(Sombre(pages[0], 630, 1000));
    EXPECT_FALSE(Sombre(pages[0], 630, 930));
    EXPECT_TRUE(Sombre(pages[4], 630, 5));
    EXPECT_TRUE(Sombre(pages[4], 630, 170));
    EXPECT_FALSE(Sombre(pages[4], 630, 240));
    // The right column's top and bottom pages show nothing.
    EXPECT_EQ(PixelsSombres(pages[1]), 0);
    EXPECT_EQ(PixelsSombres(pages[5]), 0);
}

// The standard output of a command (empty when it could not run).
std::string Sortie(const std::string& commande) {
    std::string texte;
    if (std::FILE* f = ::popen(commande.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            texte.append(buffer, n);
        ::pclose(f);
    }
    return texte;
}

// A small plan printed to PDF and read with poppler's command-line tools, a reader of its own:
// the document's name is the PDF's title; the selected elements and the wall cut by the work
// plane print in their own colour (black), not in the screen's selection or work-plane colour;
// the plan is whole, centred on the page. At 1:100
// on A4 read at 100 dpi (827 x 1170 pixels, centre 413.4, 584.6), the 10 m cross spans
// 393.7 pixels: from 216.5 to 610.3 across and from 387.7 to 781.4 down.
TEST_F(Impression2, TheReadPdfHasTheDocumentsTitleThePlansColoursAndTheWholePlan) {
    if (std::system("pdfinfo -v > /dev/null 2>&1") != 0 ||
        std::system("pdftoppm -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "no poppler-utils (pdfinfo, pdftoppm)";
    PrintingParam* p = doc->GetPreferences()->GetPrintingParam();
    p->fPagesH.Set(1);
    p->fPagesV.Set(1);
    doc->SetTitle("Plan du rez-de-chaussée");
    Segment(XPoint3(-500000, 0, 0), XPoint3(500000, 0, 0));
    Segment(XPoint3(0, -500000, 0), XPoint3(0, 500000, 0));
    // A wall along the first segment, 40 cm thick: cut by the work plane (drawn on screen in the
    // work plane's colour).
    auto* mur = ::new (base->GetNouveau(sizeof(Bloc)))
        Bloc(XPoint3(-500000, -20000, 0), XPoint3(500000, 20000, 250000));
    mur->IBloc(base, nullptr);
    ASSERT_EQ(base->AjouterElement(mur, 1, 0), 0);
    base->Unlock();
    // All selected, as after a Select All; the selection colour is no grey.
    int selectionnes = 0;
    base->DoToAll(
        [](ElemListe* e, void* n) {
            if (auto* elem = dynamic_cast<ElemBase*>(e)) {
                elem->FlagON(ElemBase::kSelection);
                ++*static_cast<int*>(n);
            }
        },
        &selectionnes);
    ASSERT_EQ(selectionnes, 3);
    const uint32_t sel = ElemBase::CouleurSelection();
    const int sr = int(sel >> 16) & 0xFF, sg = int(sel >> 8) & 0xFF, sb = int(sel) & 0xFF;
    ASSERT_GT(std::max({sr, sg, sb}) - std::min({sr, sg, sb}), 60);

    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 0;
    h.post(TKorPrintHandler::kPrint);
    PS_USE_POSTSCRIPT = avant;
    ASSERT_TRUE(fs::exists(h.printed()));
    // The selection is the screen's again.
    base->DoToAll(
        [](ElemListe* e, void* n) {
            if (auto* elem = dynamic_cast<ElemBase*>(e); elem && elem->Is(ElemBase::kSelection))
                --*static_cast<int*>(n);
        },
        &selectionnes);
    EXPECT_EQ(selectionnes, 0);

    const std::string chemin = h.printed().string();
    const std::string info = Sortie("pdfinfo '" + chemin + "' 2>&1");
    EXPECT_TRUE(std::regex_search(info, std::regex("(^|\n)Title: +Plan du rez-de-chaussée\n")))
        << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +1\n"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPage size: +595 x 842 pts \\(A4\\)")))
        << info;

    TempFolder dossier;
    const std::string png = (dossier.Path() / "page").string();
    ASSERT_EQ(std::system(("pdftoppm -r 100 -png -singlefile '" + chemin + "' '" + png + "'")
                              .c_str()),
              0);
    QImage page(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.width(), 827);
    ASSERT_EQ(page.height(), 1170);
    int gauche = page.width(), droite = -1, haut = page.height(), bas = -1, couleurs = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (qGray(c.rgb()) > 200) continue;
            gauche = std::min(gauche, x);
            droite = std::max(droite, x);
            haut = std::min(haut, y);
            bas = std::max(bas, y);
            const int plus = std::max({c.red(), c.green(), c.blue()});
            const int moins = std::min({c.red(), c.green(), c.blue()});
            if (plus - moins > 40) ++couleurs;
        }
    EXPECT_EQ(couleurs, 0) << "pixels in a colour (the selection's)";
    EXPECT_NEAR(gauche, 216.5, 3);
    EXPECT_NEAR(droite, 610.3, 3);
    EXPECT_NEAR(haut, 387.7, 3);
    EXPECT_NEAR(bas, 781.4, 3);
}

TEST_F(Impression2, ThePostScriptPathWritesThePrologueOneBracketPerPrimitiveAndTheEpilogue) {
    const fs::path etat = platform::files::StateFolder();
    fs::create_directories(etat);
    // Only the marker line "FIN" ends the copy: "/FINAL" and "FINI" are PostScript of the user's.
    std::ofstream(etat / "PS_BEGIN.KOR")
        << "%% prologue\n/kor-debut 1 def\n/FINAL 2 def % FINI\n FIN \n/jamais 1 def\n";
    std::ofstream(etat / "PS_END.KOR") << "%% epilogue\n";
    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 1;
    Plan();
    h.post(TKorPrintHandler::kPrint);
    PS_USE_POSTSCRIPT = avant;
    const std::string ps = Texte(h.printed());
    ASSERT_EQ(ps.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    EXPECT_EQ(Compte(ps, "%%Page: "), 6u);
    EXPECT_EQ(Compte(ps, "showpage"), 6u);
    // Each page: the prologue up to the line holding "FIN", the drawing, the epilogue.
    EXPECT_EQ(Compte(ps, "/kor-debut 1 def\r"), 6u);
    EXPECT_EQ(Compte(ps, "/FINAL 2 def % FINI\r"), 6u);
    EXPECT_EQ(Compte(ps, "/jamais"), 0u);
    EXPECT_EQ(Compte(ps, "%% epilogue\r"), 6u);
    // The segments: the horizontal one on pages 3 and 4, the vertical one (line type 1, width
    // 0: dashes [40 20]) on pages 1, 3 and 5.
    EXPECT_EQ(Compte(ps, " lineto stroke "), 5u);
    EXPECT_EQ(Compte(ps, "[40 20] 0 setdash"), 3u);
    // No comma as a decimal point, whatever the locale.
    EXPECT_EQ(ps.find(" 0,"), std::string::npos);

    // Ghostscript runs it without an error, when it is there.
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Ghostscript";
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" +
                                h.printed().string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// Walls print on the PostScript path as on the pixel one: a wall 20 m long and 40 cm thick along
// the x axis from x = -10 m (its faces at y = 0 and y = 40 cm), printed at 1:100 and rendered by
// Ghostscript at 100 dpi. Page 3 (left column, middle row) has the origin at its right edge,
// 584.7 pixels down: the wall's long edges lie on rows 584.7 and 584.7 - 40000 / 846.666 / 3 =
// 568.9, from x = -10 m (pixel 433) to the page's right edge, and its end at x = -10 m joins them.
TEST_F(Impression2, WallsPrintOnThePostScriptPath) {
    if (std::system("gs --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no Ghostscript";
    auto* mur = ::new (base->GetNouveau(sizeof(Bloc)))
        Bloc(XPoint3(-1000000, 0, 0), XPoint3(1000000, 40000, 250000));
    mur->IBloc(base, nullptr);
    ASSERT_EQ(base->AjouterElement(mur, 1, 0), 0);
    base->Unlock();
    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 1;
    h.post(TKorPrintHandler::kPrint);
    PS_USE_POSTSCRIPT = avant;
    ASSERT_EQ(Texte(h.printed()).rfind("%!PS", 0), 0u);
    const fs::path png = h.state() / "page3.png";
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pnggray -r100 "
                                "-dFirstPage=3 -dLastPage=3 -sOutputFile='" +
                                png.string() + "' '" + h.printed().string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    QImage p3(QString::fromStdString(png.string()));
    ASSERT_EQ(p3.width(), 826);
    for (const int x : {450, 600, 820}) {
        EXPECT_TRUE(Sombre(p3, x, 585)) << x;
        EXPECT_TRUE(Sombre(p3, x, 569)) << x;
        EXPECT_FALSE(Sombre(p3, x, 577)) << x;
    }
    EXPECT_TRUE(Sombre(p3, 433, 577));
    EXPECT_FALSE(Sombre(p3, 400, 577));
}

TEST_F(Impression2, ThePrintFrameToolMovesThePageBlockByAClick) {
    PrintingParam* reglages = doc->GetPreferences()->GetPrintingParam();
    reglages->fCadre = 0;
    h.post(32305);
    Fonction* tool = doc->Outils().FonctionActive();
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetNumero(), uint32_t(FoncCadrerPrint::kNumero));
    EXPECT_EQ(reglages->fCadre, 1);
    EXPECT_EQ(clic_outil::Cliquer(*doc, XPoint3(123456, -654321, 0)), 0);
    EXPECT_DOUBLE_EQ(double(base->GetCadreX()), 123456);
    EXPECT_DOUBLE_EQ(double(base->GetCadreY()), -654321);
    // One click and it is done: a temporary tool, the main one takes over again.
    EXPECT_TRUE(tool->EstFini());
    EXPECT_FALSE(tool->EstRepetitive());

    // Printed afterwards, the block is centred on the new origin: a segment through it crosses
    // the middle row's two pages at their centre height.
    Segment(XPoint3(123456 - 100000, -654321, 0), XPoint3(123456 + 100000, -654321, 0));
    const uint8_t ps = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 0;
    h.post(TKorPrintHandler::kPrint);
    PS_USE_POSTSCRIPT = ps;
    std::unique_ptr<Poppler::Document> pdf =
        Poppler::Document::load(QString::fromStdString(h.printed().string()));
    ASSERT_TRUE(pdf);
    const QImage p3 = pdf->page(2)->renderToImage(100, 100);
    const QImage p4 = pdf->page(3)->renderToImage(100, 100);
    EXPECT_TRUE(Sombre(p3, 820, 585));
    EXPECT_TRUE(Sombre(p4, 5, 585));
    EXPECT_FALSE(Sombre(p3, 700, 585));
}

TEST_F(Impression2, ThePageOutlinesShowOverTheModelWhenAsked) {
    // At 1:10 a dot is 84.67 units: one page around the origin has its left edge 1240 dots,
    // 104987 units, left of it. The column of that edge in the view is read from the drawing.
    base->GetEchelle().Set(10);
    PrintingParam* reglages = doc->GetPreferences()->GetPrintingParam();
    reglages->fPagesH.Set(1);
    reglages->fPagesV.Set(1);
    TDessin* dessin = doc->GetDessin();
    ASSERT_NE(dessin, nullptr);
    const auto colonne = [&](double xModele) {
        double x = 0, y = 0;
        dessin->UserToDeviceCoord(xModele, 0, &x, &y);
        const platform::graphics::Image* image = doc->Vues().GetDessinDevice()->GetHorsEcran();
        int n = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int py = int(y) - 20; py <= int(y) + 20; ++py)
                if (image->Pixel(int(x) + dx, py) != image->Pixel(2, 2)) ++n;
        return n;
    };
    const double gauche = -std::trunc(2480 / 2.0) * 10 * 2540 / 300.0;
    reglages->fCadre = 0;
    doc->RedessinerVue(0);
    EXPECT_EQ(colonne(gauche), 0);
    reglages->fCadre = 1;
    doc->RedessinerVue(0);
    EXPECT_GE(colonne(gauche), 35);
    EXPECT_EQ(colonne(gauche / 2), 0);
}

TEST_F(Impression2, WhileThePrintFrameToolIsActiveTheOutlinesFollowTheCursor) {
    base->GetEchelle().Set(10);
    PrintingParam* reglages = doc->GetPreferences()->GetPrintingParam();
    reglages->fPagesH.Set(1);
    reglages->fPagesV.Set(1);
    h.post(32305);
    TKorView* view = doc->Fenetres().GetKorWin()->GetKorView();
    TDessin* dessin = doc->GetDessin();
    // The cursor at the middle of the view; the page's left edge lies 1240 dots of 84.67 units
    // left of it.
    const double hc = view->Width() / 2.0, vc = view->Height() / 2.0;
    view->DoReticule(hc, vc);
    ASSERT_NE(view->GetOverlay(), nullptr);
    const platform::graphics::Image& overlay = view->GetOverlay()->Image();
    const XPoint2 c = view->ViewToUserCoord(hc, vc);
    double x = 0, y = 0;
    dessin->UserToDeviceCoord(c.x - std::trunc(2480 / 2.0) * 10 * 2540 / 300.0, c.y, &x, &y);
    int n = 0;
    for (int dx = -1; dx <= 1; ++dx)
        for (int py = int(vc) - 20; py <= int(vc) + 20; ++py)
            if (py != int(vc) && overlay.Pixel(int(x) + dx, py) != 0) ++n;
    EXPECT_GE(n, 35);
}

TEST_F(Impression2, AJobThatCannotBeWrittenIsToldAndLeavesNoFile) {
    const fs::path ailleurs = h.state() / "absent" / "printed.pdf";
    platform::print::PdfBackend backend(ailleurs);
    platform::print::InstallBackend(&backend);
    Plan();
    h.post(TKorPrintHandler::kPrint);
    platform::print::InstallBackend(h.printer.get());
    EXPECT_FALSE(fs::exists(ailleurs));
    // The alert and the message line say which file, where, and why.
    const auto textes = h.alertTexts();
    ASSERT_FALSE(textes.empty());
    const std::string attendu = "Printing failed: the file \xD2printed.pdf\xD3 in " +
                                ailleurs.parent_path().string() +
                                " could not be written (the folder does not exist, error -43).";
    EXPECT_EQ(textes.back().rfind(attendu, 0), 0u) << textes.back();
    EXPECT_EQ(doc->GetMessageLigne().rfind(attendu, 0), 0u) << doc->GetMessageLigne();
}

// A print scale that gives no drawing scale (0, negative, not a number, too small to draw) is
// refused before the job: no file is written and the message line says what the scale field
// wants. The same plan then prints once the scale is a real one.
TEST_F(Impression2, APrintScaleThatCannotBeDrawnPrintsNothingAndSaysSo) {
    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 0;
    Plan();
    for (const double echelle : {0.0, -50.0, std::nan(""), 1e-9}) {
        SCOPED_TRACE(echelle);
        std::error_code ignore;
        fs::remove(h.printed(), ignore);
        base->GetEchelle().Set(echelle);
        h.post(TKorPrintHandler::kPrint);
        EXPECT_FALSE(fs::exists(h.printed()));
        EXPECT_EQ(doc->GetMessageLigne(),
                  GetKorMessage(TKorPrintHandler::kMessageEchelleInvalide));
    }
    base->GetEchelle().Set(50);
    h.post(TKorPrintHandler::kPrint);
    PS_USE_POSTSCRIPT = avant;
    EXPECT_TRUE(fs::exists(h.printed()));
    EXPECT_EQ(doc->GetMessageLigne().rfind("Printed 6 pages", 0), 0u) << doc->GetMessageLigne();
}

// A printer whose second page cannot start: the job is reported as failed, never as printed, and
// the file it printed to before is left as it was.
class PageRefusee : public platform::print::PdfBackend {
public:
    using PdfBackend::PdfBackend;
    std::unique_ptr<platform::print::Job> StartJob(bool postscript, int32_t pages) override {
        class Job : public platform::print::Job {
        public:
            explicit Job(std::unique_ptr<platform::print::Job> j) : fJob(std::move(j)) {}
            bool BeginPage(int32_t n) override { return ++fPages < 2 && fJob->BeginPage(n); }
            void EndPage() override { fJob->EndPage(); }
            platform::graphics::Port* GetPort() override { return fJob->GetPort(); }
            platform::print::PostScriptSink* GetPostScript() override {
                return fJob->GetPostScript();
            }
            int16_t Finish() override { return fJob->Finish(); }

        private:
            std::unique_ptr<platform::print::Job> fJob;
            int fPages = 0;
        };
        auto job = PdfBackend::StartJob(postscript, pages);
        return job ? std::make_unique<Job>(std::move(job)) : nullptr;
    }
};

TEST_F(Impression2, AJobWhosePageCannotStartIsToldAsFailed) {
    const uint8_t avant = PS_USE_POSTSCRIPT;
    for (const uint8_t postscript : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(postscript));
        PS_USE_POSTSCRIPT = postscript;
        const fs::path cible = h.state() / "refused.out";
        std::ofstream(cible) << "earlier print";
        PageRefusee backend(cible);
        platform::print::InstallBackend(&backend);
        h.clearShown();
        Plan();
        h.post(TKorPrintHandler::kPrint);
        platform::print::InstallBackend(h.printer.get());
        EXPECT_EQ(Texte(cible), "earlier print");
        const auto textes = h.alertTexts();
        ASSERT_FALSE(textes.empty());
        EXPECT_EQ(textes.back().rfind("Printing failed: the file \xD2refused.out\xD3", 0), 0u)
            << textes.back();
        EXPECT_NE(textes.back().find("(the file could not be written out, error -36)"),
                  std::string::npos)
            << textes.back();
    }
    PS_USE_POSTSCRIPT = avant;
}

// A machine with neither a printer nor a file to print to.
class SansImprimante : public platform::print::PdfBackend {
public:
    SansImprimante() : PdfBackend("") {}
    bool HasPrinter() override { return false; }
};

TEST(Impression, WithoutAPrinterTheDocumentSaysSoAndTheFrameToolStillSetsTheOrigin) {
    Harness h;
    SansImprimante aucune;
    platform::print::InstallBackend(&aucune);
    static std::vector<std::string> questions;
    questions.clear();
    gQuestionWindow1 = [](const std::string& text) { questions.push_back(text); };
    TKorDoc& doc = h.newDocument();
    EXPECT_EQ(questions, std::vector<std::string>{
                             FormatQuestion(TKorPrintHandler::kMessageSansImprimante, "")});
    EXPECT_EQ(doc.DoMenuChoice(32306), 0);
    EXPECT_EQ(questions.back(), FormatQuestion(ImpressionDocument::kMessageSansImpression, ""));
    ResetQuestionWindows();
    h.post(32305);
    ASSERT_NE(doc.Outils().FonctionActive(), nullptr);
    EXPECT_EQ(clic_outil::Cliquer(doc, XPoint3(10, 20, 0)), 0);
    EXPECT_DOUBLE_EQ(double(doc.GetBase()->GetCadreX()), 10);
    EXPECT_DOUBLE_EQ(double(doc.GetBase()->GetCadreY()), 20);
    platform::print::InstallBackend(h.printer.get());
}

TEST_F(Impression2, OptionHeldAtPrintLeavesThePostScriptPathForThatJobOnly) {
    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 1;
    Plan();
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    h.post(TKorPrintHandler::kPrint);
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    EXPECT_EQ(Texte(h.printed()).rfind("%PDF", 0), 0u);
    EXPECT_EQ(PS_USE_POSTSCRIPT, 1);
    h.post(TKorPrintHandler::kPrint);
    EXPECT_EQ(Texte(h.printed()).rfind("%!PS", 0), 0u);
    PS_USE_POSTSCRIPT = avant;
}

// The printing system of a test: a PDF file, with its dialogs recorded (the pages offered,
// whether queued commands would run meanwhile) and a command posted from inside the job dialog.
class Enregistre : public platform::print::PdfBackend {
public:
    explicit Enregistre(fs::path path) : PdfBackend(std::move(path)) {}
    bool PageSetupDialog() override {
        ++miseEnPage;
        return true;
    }
    bool JobDialog(int32_t& first, int32_t& last) override {
        offertes = {first, last};
        modal = gDispatcher && gDispatcher->InModalState();
        if (pendant) pendant();
        if (poste) gDispatcher->PostCommand(poste.release());
        if (choix.first > 0) {
            first = choix.first;
            last = choix.second;
        }
        return true;
    }
    int miseEnPage = 0;
    std::pair<int32_t, int32_t> offertes{0, 0};
    std::pair<int32_t, int32_t> choix{0, 0};
    bool modal = false;
    std::unique_ptr<TCommand> poste;
    // What the user does while the dialog is up.
    std::function<void()> pendant;
};

// A command that notes when it ran.
class Note : public TCommand {
public:
    explicit Note(bool* ran) : TCommand(1, nullptr, false, false, nullptr), fRan(ran) {}
    void DoIt() override { *fRan = true; }

private:
    bool* fRan;
};

TEST_F(Impression2, TheJobDialogOffersEveryPageOfTheBlockWhileTheApplicationWaits) {
    Enregistre backend(h.printed());
    platform::print::InstallBackend(&backend);
    bool ran = false;
    backend.poste = std::make_unique<Note>(&ran);
    // Only pages 2 to 3 are asked for.
    backend.choix = {2, 3};
    const uint8_t avant = PS_USE_POSTSCRIPT;
    PS_USE_POSTSCRIPT = 0;
    Plan();
    TKorPrintHandler* handler = doc->Impression().GetPrintHandler();
    ASSERT_NE(handler, nullptr);
    EXPECT_TRUE(handler->DoPrintCommand(TKorPrintHandler::kPrint));
    // 2 across and 3 down: pages 1 to 6, the print view 2 pages wide and 3 high (A4 at 300 dpi).
    EXPECT_EQ(backend.offertes, std::make_pair(1, 6));
    EXPECT_EQ(handler->GetView()->Width(), 2 * 2480);
    EXPECT_EQ(handler->GetView()->Height(), 3 * 3508);
    // The application had lost control: the command posted from the dialog waited for the end
    // of the job, and runs once the loop goes on.
    EXPECT_TRUE(backend.modal);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(gDispatcher->HasLostControl());
    h.drain();
    EXPECT_TRUE(ran);
    std::unique_ptr<Poppler::Document> pdf =
        Poppler::Document::load(QString::fromStdString(h.printed().string()));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->numPages(), 2);
    // Page setup: the dialog, and the page information read again.
    EXPECT_TRUE(handler->DoPrintCommand(TKorPrintHandler::kPageSetup));
    EXPECT_EQ(backend.miseEnPage, 1);
    EXPECT_EQ(gDispatcher->GetTarget(), doc);
    PS_USE_POSTSCRIPT = avant;
    platform::print::InstallBackend(h.printer.get());
}

// The print dialog comes up over the axonometric view with the mouse over it (the system takes
// the mouse from the view) and a modifier is let go meanwhile; the user then leaves the mouse
// elsewhere. Once the job is done, the cross-hair is drawn where the mouse is, or not at all
// when it is off the view, never again at the point where it was before the dialog.
TEST_F(Impression2, AfterThePrintDialogTheCrossHairIsWhereTheMouseIs) {
    Enregistre backend(h.printed());
    platform::print::InstallBackend(&backend);
    h.post(cmd::kVueAxonometrique);
    TKorView* view = doc->Fenetres().GetKorWin()->GetKorView();
    ASSERT_NE(view, nullptr);
    QWidget* peer = view->GetPeer();
    ASSERT_NE(peer, nullptr);
    TKorPrintHandler* handler = doc->Impression().GetPrintHandler();
    ASSERT_NE(handler, nullptr);
    const ViewPoint avant{200, 300};
    // The program's own watch of the keys (a modifier let go asks for a mouse move).
    gDispatcher->StartLoopServices();
    struct Cas {
        const char* nom;
        bool surLaVue;
        ViewPoint apres;
    };
    for (const Cas& c :
         {Cas{"over the view", true, {400, 700}}, Cas{"off the view", false, {-30, -30}}}) {
        SCOPED_TRACE(c.nom);
        h.movePx(avant.v, avant.h);
        ASSERT_NE(view->GetOverlay(), nullptr);
        ASSERT_TRUE(view->GetOverlay()->isVisible());
        backend.pendant = [&] {
            QEvent sortie(QEvent::Leave);
            QCoreApplication::sendEvent(peer, &sortie);
            QKeyEvent lache(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
            QCoreApplication::sendEvent(peer, &lache);
            QCursor::setPos(peer->mapToGlobal(QPoint(c.apres.h, c.apres.v)));
        };
        EXPECT_TRUE(handler->DoPrintCommand(TKorPrintHandler::kPrint));
        h.drain();
        if (c.surLaVue) {
            EXPECT_TRUE(view->GetOverlay()->isVisible());
            EXPECT_EQ(view->GetLastViewPoint(), c.apres);
        } else {
            EXPECT_FALSE(view->GetOverlay()->isVisible());
        }
    }
    gDispatcher->StopLoopServices();
    platform::print::InstallBackend(h.printer.get());
}

TEST_F(Impression2, ThePrintViewDrawsThroughThePrinterDrawing) {
    TKorPrintHandler* handler = doc->Impression().GetPrintHandler();
    ASSERT_NE(handler, nullptr);
    auto* vue = dynamic_cast<TKorViewPrint*>(handler->GetView());
    ASSERT_NE(vue, nullptr);
    EXPECT_EQ(vue->GetClassSignature(), framework::FourChar("bvpr"));
    EXPECT_EQ(vue->GetWindow(), nullptr);
    ASSERT_NE(vue->GetDessinPrinter(), nullptr);
    EXPECT_EQ(vue->GetDessinPrinter()->pourImpression, 1);
    EXPECT_EQ(handler->GetDessin(), vue->GetDessinPrinter());
    // The class registry makes it by name too.
    framework::TemplateView fields;
    fields.className = "TKorViewPrint";
    std::unique_ptr<TView> made = TClassRegistry::Make(fields);
    ASSERT_NE(dynamic_cast<TKorViewPrint*>(made.get()), nullptr);
    // Pages of the printer's dots, no margins.
    EXPECT_TRUE(handler->IsMaxResolution());
    EXPECT_EQ(handler->GetViewPerPageH(), 2480);
    EXPECT_EQ(handler->GetViewPerPageV(), 3508);
}

// The framework's page breaks over a view: pages of the printable paper less the margins, in the
// printer's dots or at 72 per inch, across then down.
TEST(Impression, PageBreaksFollowTheViewTheMarginsAndTheResolution) {
    Harness h;
    TView vue;
    vue.Resize(7000, 5000, false);
    TStdPrintHandler handler(nullptr, &vue, false, false);
    handler.SetMaxResolution(true);
    handler.InstallMargins(LongRect{100, 50, 100, 50}, true);
    // 2480 - 100 by 3508 - 200 dots: 3 pages across 5000, 3 down 7000.
    EXPECT_EQ(handler.GetViewPerPageH(), 2380);
    EXPECT_EQ(handler.GetViewPerPageV(), 3308);
    EXPECT_EQ(handler.GetPagesAcross(), 3);
    EXPECT_EQ(handler.GetPagesDown(), 3);
    EXPECT_EQ(handler.GetPageRect(5), (LongRect{3308, 2380, 6616, 4760}));
    EXPECT_EQ(handler.GetPageRect(10), LongRect{});
    // At 72 per inch: A4 is 595 x 841 units.
    handler.SetMaxResolution(false);
    handler.InstallMargins(LongRect{}, true);
    EXPECT_EQ(handler.GetViewPerPageH(), 595);
    EXPECT_EQ(handler.GetViewPerPageV(), 841);
    EXPECT_EQ(handler.GetResolutionH(), 72);
    EXPECT_EQ(handler.GetPagesAcross(), 9);
    EXPECT_EQ(handler.GetPagesDown(), 9);
    // A view that grows needs its page breaks made again.
    vue.Resize(841, 596, false);
    handler.RedoPageBreaks();
    EXPECT_EQ(handler.GetPageCount(), 2);
}

TEST_F(Impression2, PageSetupWithOptionStartsThePrintFrameToolNumbered176) {
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    h.post(TKorPrintHandler::kPageSetup);
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    ASSERT_NE(doc->Outils().FonctionActive(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 176u);
}

} // namespace
