// Printing to a file as an architect meets it: the pens are on paper the print settings'
// millimetres at every resolution (measured on the PDF rendered by Poppler, and on the PostScript
// through Ghostscript); a disk that fills up during the job leaves the earlier file as it was and
// says the print failed; a file named ".ps" is PostScript; the print dialog proposes the
// document's folder.

#include "support/TempFolder.h"
#include "support/WriteBudget.h"
#include "support/app/Harness.h"
#include "support/app/ImpressionPdf.h"

#include "app/KorPrint.h"
#include "app/TKorDoc.h"
#include "drawing/TDessinPrinter.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"

#include "platform/framework/TStdPrintHandler.h"
#include "platform/print/Print.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Octets(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool AvecGhostscript() {
    return std::system("gs --version > /dev/null 2>&1") == 0;
}

// The PostScript file as a PDF made by Ghostscript on A4 paper.
fs::path EnPdf(const fs::path& ps) {
    const fs::path pdf = fs::path(ps).replace_extension(".gs.pdf");
    const std::string commande = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite "
                                 "-sPAPERSIZE=a4 -dFIXEDMEDIA -sOutputFile='" +
                                 pdf.string() + "' '" + ps.string() + "' > /dev/null 2>&1";
    return std::system(commande.c_str()) == 0 ? pdf : fs::path();
}

// The square of 2 x demi pixels around the middle of the first page, rendered by Poppler at dpi
// dots per inch with smoothed lines.
QImage MilieuDePage(const fs::path& pdf, double dpi, int demi) {
    std::unique_ptr<Poppler::Document> doc =
        Poppler::Document::load(QString::fromStdString(pdf.string()));
    if (!doc || doc->numPages() < 1) return {};
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const QSizeF points = page->pageSizeF();
    const int x = int(points.width() / 72 * dpi / 2) - demi;
    const int y = int(points.height() / 72 * dpi / 2) - demi;
    return page->renderToImage(dpi, dpi, x, y, 2 * demi, 2 * demi);
}

// The thickness in pixels of a horizontal line crossing the image: the darkness of each column
// summed (a line w pixels thick, smoothed, darkens w pixels' worth), averaged over the middle
// columns.
double EpaisseurHorizontale(const QImage& img) {
    double total = 0;
    int colonnes = 0;
    for (int x = img.width() / 4; x < 3 * img.width() / 4; ++x, ++colonnes)
        for (int y = 0; y < img.height(); ++y)
            total += (255 - qGray(img.pixel(x, y))) / 255.0;
    return colonnes ? total / colonnes : 0;
}

class ImpressionFichier : public ImpressionPdf {
protected:
    // Every pen of the print settings that wide (mm).
    void Plumes(double mm) {
        PrintingParam* p = doc->GetPreferences()->GetPrintingParam();
        for (int i = 0; i < PrintingParam::kNbPlumes; ++i)
            p->fLargeurPlume[i].Set(mm);
    }
    // The document printed to the file through a printer of that resolution.
    void Imprimer(const fs::path& fichier, int32_t dpi = 300) {
        platform::print::PdfBackend imprimante(fichier, dpi);
        platform::print::InstallBackend(&imprimante);
        h.post(TKorPrintHandler::kPrint);
        platform::print::InstallBackend(h.printer.get());
    }
};

// A segment 2 m long through the print origin, printed at 1:100 with every pen 0.13 mm (the
// first pen's own width) and then 0.5 mm, to a PDF at 300, 600 and 1200 dots per inch and to
// PostScript at 1200: on paper the line is as thick as its pen, 12.3 and 47.2 pixels at 2400
// dpi, whatever the printer's resolution (before, the width was taken in points but drawn in dots:
// at 1200 dpi a 0.13 mm pen gave 0.008 mm).
TEST_F(ImpressionFichier, PenWidthsOnPaperAreTheSettingsMillimetresAtEveryResolution) {
    Segment(XPoint3(-100000, 0, 0), XPoint3(100000, 0, 0));
    base->GetEchelle().Set(100);
    const bool gs = AvecGhostscript();
    for (const double mm : {0.13, 0.5}) {
        Plumes(mm);
        const double attendu = mm / 25.4 * 2400;
        struct Cas {
            int32_t dpi;
            const char* suffixe;
        };
        for (const Cas& c :
             {Cas{300, ".pdf"}, Cas{600, ".pdf"}, Cas{1200, ".pdf"}, Cas{1200, ".ps"}}) {
            SCOPED_TRACE(testing::Message() << mm << " mm at " << c.dpi << " dpi, " << c.suffixe);
            const fs::path fichier = h.state() / ("plan" + std::to_string(c.dpi) + c.suffixe);
            Imprimer(fichier, c.dpi);
            ASSERT_TRUE(fs::exists(fichier));
            fs::path pdf = fichier;
            if (std::string(c.suffixe) == ".ps") {
                if (!gs) continue;
                pdf = EnPdf(fichier);
                ASSERT_FALSE(pdf.empty()) << "Ghostscript could not read the PostScript";
            }
            // Rendered fine enough that the rasteriser's rounding of a stroke to whole pixels
            // stays within a tenth of the width.
            const QImage milieu = MilieuDePage(pdf, 2400, 150);
            ASSERT_FALSE(milieu.isNull());
            EXPECT_NEAR(EpaisseurHorizontale(milieu), attendu, 0.1 * attendu);
        }
    }
}

// The disk fills up while the PDF is written (a file may not grow beyond 2 KB): the print says it
// failed and why, and the file printed there before is left byte for byte, with no temporary
// file beside it (before, the message said "Printed 1 page" over a file cut short). The
// PostScript file of the same job keeps its earlier file in the same way.
TEST_F(ImpressionFichier, ADiskThatFillsUpDuringThePrintLeavesTheEarlierFile) {
    for (int i = 0; i < 200; ++i)
        Segment(XPoint3(-100000 + 1000 * i, -50000 + 500 * i, 0),
                XPoint3(100000 - 700 * i, 60000 - 300 * i, 0));
    TempFolder dossier;
    for (const char* nom : {"plan.pdf", "plan.ps"}) {
        SCOPED_TRACE(nom);
        const fs::path fichier = dossier.Path() / nom;
        const std::string avant = "%PDF- the earlier print, which must survive\n";
        std::ofstream(fichier, std::ios::binary) << avant;
        h.clearShown();
        {
            ScopedWriteBudget plein(2048);
            Imprimer(fichier);
        }
        EXPECT_EQ(Octets(fichier), avant);
        EXPECT_EQ(std::distance(fs::directory_iterator(dossier.Path()), fs::directory_iterator()),
                  1);
        const std::string attendu = std::string("Printing failed: the file \xD2") + nom +
                                    "\xD3 in " + dossier.Path().string() +
                                    " could not be written (the disk is full, error -34).";
        EXPECT_EQ(doc->GetMessageLigne().rfind(attendu, 0), 0u) << doc->GetMessageLigne();
        ASSERT_FALSE(h.alertTexts().empty());
        EXPECT_EQ(h.alertTexts().back().rfind(attendu, 0), 0u) << h.alertTexts().back();
        fs::remove(fichier);
    }
    // With room again the print goes through.
    Imprimer(dossier.Path() / "plan.pdf");
    EXPECT_EQ(Octets(dossier.Path() / "plan.pdf").rfind("%PDF-", 0), 0u);
}

// The print dialog as the user meets it, its file destination chosen: for "house.kor" saved in a
// folder of its own, it proposes "house.pdf" in that folder (before: in the home folder). The
// user types "house.ps" there: the file is PostScript, written by the program's own PostScript
// path (before: a PDF file under that name), which Ghostscript reads.
class DialogueImpression : public ::testing::Test {
protected:
    // Runs File > Print through the toolkit's print dialog; reponse sees the dialog up and
    // accepts or rejects it. False when no dialog came up.
    template <class F> bool Imprimer(F reponse) {
        platform::print::Backend* avant = &platform::print::GetBackend();
        platform::print::InstallBackend(nullptr);
        bool vu = false;
        QTimer minuterie;
        minuterie.setInterval(50);
        QObject::connect(&minuterie, &QTimer::timeout, [&] {
            auto* dialogue = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialogue || !dialogue->isVisible()) return;
            minuterie.stop();
            vu = true;
            reponse(*dialogue);
        });
        minuterie.start();
        h.post(TStdPrintHandler::kPrint);
        minuterie.stop();
        platform::print::InstallBackend(avant);
        return vu;
    }

    TempFolder dossier;
    Harness h;
};

TEST_F(DialogueImpression, ThePrintDialogProposesAFileInTheDocumentsFolder) {
    h.newDocument();
    h.save(doc_commands::kSaveAs, dossier.Path() / "house.kor");
    std::string propose = "<no file field>";
    ASSERT_TRUE(Imprimer([&](QPrintDialog& dialogue) {
        if (auto* champ = dialogue.findChild<QLineEdit*>(QStringLiteral("filename")))
            propose = champ->text().toStdString();
        dialogue.reject();
    })) << "no print dialog came up";
    EXPECT_EQ(propose, (dossier.Path() / "house.pdf").string());
}

TEST_F(DialogueImpression, AFileNamedPsIsPostScriptWrittenByTheProgramsPostScriptPath) {
    TKorDoc& d = h.newDocument();
    h.save(doc_commands::kSaveAs, dossier.Path() / "house.kor");
    // A line to print, on the path the program takes by default.
    ASSERT_EQ(PS_USE_POSTSCRIPT, 0);
    const fs::path ps = dossier.Path() / "house.ps";
    bool choisi = false;
    ASSERT_TRUE(Imprimer([&](QPrintDialog& dialogue) {
        auto* champ = dialogue.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* imprimantes = dialogue.findChild<QComboBox*>(QStringLiteral("printers"));
        if (!champ || !imprimantes) {
            dialogue.reject();
            return;
        }
        // The file destination is the list's last entry.
        imprimantes->setCurrentIndex(imprimantes->count() - 1);
        champ->setText(QString::fromStdString(ps.string()));
        choisi = true;
        dialogue.accept();
    })) << "no print dialog came up";
    ASSERT_TRUE(choisi) << "the dialog has no file destination";
    const std::string texte = Octets(ps);
    EXPECT_EQ(texte.rfind("%!PS-Adobe-3.0\n", 0), 0u) << texte.substr(0, 40);
    EXPECT_NE(texte.find("%%EOF"), std::string::npos);
    EXPECT_EQ(d.GetMessageLigne().rfind("Printed 1 page to the file \xD2house.ps\xD3", 0), 0u)
        << d.GetMessageLigne();
    if (!AvecGhostscript()) GTEST_SKIP() << "no Ghostscript";
    const std::string commande =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=nullpage '" + ps.string() + "' 2>&1";
    EXPECT_EQ(std::system(commande.c_str()), 0);
}

} // namespace
