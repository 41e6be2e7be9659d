// What a new user met in their first minutes with the program, through the real windows and
// dialogs: a document saved under a name typed without its suffix, the scale shown after a
// wheel step, the file name the print dialog proposes, the memory a document selected in the
// Open dialog has made ready for its reading.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "files/FichierKor.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"
#include "platform/files/Chooser.h"
#include "platform/files/TFile.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TDocument.h"
#include "platform/framework/TStdPrintHandler.h"
#include "platform/framework/TWindow.h"
#include "platform/memory/Memory.h"
#include "platform/print/Print.h"
#include "platform/system/Alerts.h"
#include "tools/commun/Fonction.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

using framework::FourChar;

namespace {

// Types the name into the file dialog that comes up and accepts it; what the dialog proposed
// first is noted.
struct RemplitDialogue {
    std::string nomTape;
    std::string propose;
    bool vu = false;
    QTimer minuterie;

    explicit RemplitDialogue(std::string nom) : nomTape(std::move(nom)) {
        minuterie.setInterval(50);
        QObject::connect(&minuterie, &QTimer::timeout, [this] {
            auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialogue || !dialogue->isVisible()) return;
            minuterie.stop();
            vu = true;
            auto* champ = dialogue->findChild<QLineEdit*>("fileNameEdit");
            if (!champ) {
                dialogue->reject();
                return;
            }
            propose = champ->text().toStdString();
            champ->setText(QString::fromStdString(nomTape));
            // The dialog's own accept (reached through QDialog, where it is public).
            static_cast<QDialog*>(dialogue)->accept();
        });
        minuterie.start();
    }
};

// Drives the Open dialog as a person does: types the folder into the name field and presses
// Return (the dialog goes there), clicks the file once its entry shows, notes the memory then
// made ready, and opens the file with Return or cancels with Escape.
struct ChoisitDansOuvrir {
    std::string dossier;
    QString fichier;
    bool ouvrir;
    int etape = 0;
    int attente = 0;
    uint64_t pret = 0;
    QTimer minuterie;

    ChoisitDansOuvrir(const std::filesystem::path& d, const std::string& f, bool o)
        : dossier(d.string()), fichier(QString::fromStdString(f)), ouvrir(o) {
        minuterie.setInterval(50);
        QObject::connect(&minuterie, &QTimer::timeout, [this] { Pas(); });
        minuterie.start();
    }
    void Pas() {
        auto* dialogue = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialogue || !dialogue->isVisible()) return;
        auto* champ = dialogue->findChild<QLineEdit*>("fileNameEdit");
        auto* liste = dialogue->findChild<QListView*>("listView");
        if (!champ || !liste) {
            minuterie.stop();
            dialogue->reject();
            return;
        }
        if (etape == 0) {
            // The folder's path put in the field whole (typed key by key, the field's completer
            // takes the keys), then Return.
            champ->setFocus();
            champ->setText(QString::fromStdString(dossier));
            QTest::keyClick(champ, Qt::Key_Return);
            etape = 1;
        } else if (etape == 1) {
            // The folder's entries come in from the file system model's thread; a minute at
            // most.
            if (++attente > 1200) {
                minuterie.stop();
                dialogue->reject();
                return;
            }
            QAbstractItemModel* modele = liste->model();
            for (int i = 0; modele && i < modele->rowCount(liste->rootIndex()); ++i) {
                const QModelIndex index = modele->index(i, 0, liste->rootIndex());
                const QRect rect = liste->visualRect(index);
                if (index.data().toString() != fichier || rect.isEmpty()) continue;
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, rect.center());
                etape = 2;
                return;
            }
        } else {
            minuterie.stop();
            pret = platform::memory::WarmUpBytes();
            QTest::keyClick(champ, ouvrir ? Qt::Key_Return : Qt::Key_Escape);
        }
    }
};

} // namespace

// A document of 12,000 lines saved at `chemin` through a harness of its own (its elements'
// chunk takes 1.6 MB), and the memory made ready for its reading: its elements' chunk and 128
// bytes a record, and a sixteenth of the chunk; twice the chunk at most.
static uint64_t DocumentDeLignes(const std::filesystem::path& chemin) {
    {
        Harness h;
        TKorDoc& d = h.newDocument();
        Attribut attribut;
        ElemParam param;
        for (int i = 0; i < 12000; ++i) {
            const XPoint3 a(1000.0 * i, 0, 0), b(1000.0 * i, 5000, 0);
            AjouteSeg(*d.GetBase(), &a, &b, attribut, &param);
        }
        EXPECT_EQ(d.GetBase()->GetNbElem(), 12000u);
        h.save(doc_commands::kSaveAs, chemin);
    }
    int32_t longueur = 0;
    uint32_t nombre = 0;
    EXPECT_TRUE(fichier_kor::EnteteElements(chemin, &longueur, &nombre));
    EXPECT_GT(longueur, 1 << 20);
    EXPECT_EQ(nombre, 12000u);
    const uint64_t l = uint64_t(longueur);
    return (std::min(l + l / 16 + 128 * uint64_t(nombre), 2 * l) + 4095) / 4096 * 4096;
}

// Open: a large document clicked in the dialog has the memory of its records made ready while
// the user decides; opened, its reading takes that memory and the document reads whole;
// cancelled, the memory is given back.
TEST(EssaiNouveau, AFileSelectedInTheOpenDialogHasItsReadingsMemoryMadeReady) {
    TempFolder dossier;
    const uint64_t attendu = DocumentDeLignes(dossier.Path() / "grand.kor");
    Harness h;
    const size_t documents = h.documentCount();
    for (const bool ouvrir : {false, true}) {
        SCOPED_TRACE(ouvrir ? "opened" : "cancelled");
        platform::InstallRealServices(true);
        ChoisitDansOuvrir choisit(dossier.Path(), "grand.kor", ouvrir);
        h.post(doc_commands::kOpen);
        choisit.minuterie.stop();
        platform::InstallRealServices(false);
        platform::system::InstallAlerts(&h.alerts);
        platform::files::InstallChooser(&h.files);
        ASSERT_EQ(choisit.etape, 2) << "the dialog did not show the file";
        EXPECT_EQ(choisit.pret, attendu);
        EXPECT_EQ(platform::memory::WarmUpBytes(), 0u);
        EXPECT_EQ(h.documentCount(), documents + (ouvrir ? 1 : 0));
        if (ouvrir) {
            ASSERT_NE(h.front(), nullptr);
            EXPECT_EQ(h.front()->GetBase()->GetNbElem(), 12000u);
        }
    }
}

// A document named on the command line has the memory of its records made ready from the
// launch on (the launch installs what makes it ready), and its opening takes it.
TEST(EssaiNouveau, AFileNamedAtStartUpHasItsReadingsMemoryMadeReadyDuringTheLaunch) {
    TempFolder dossier;
    const std::filesystem::path chemin = dossier.Path() / "grand.kor";
    const uint64_t attendu = DocumentDeLignes(chemin);
    Harness::Options options;
    options.start = false;
    Harness h(options);
    h.app().SetStartFiles({chemin});
    EXPECT_EQ(platform::memory::WarmUpBytes(), 0u) << "nothing before the launch";
    h.start();
    EXPECT_EQ(platform::memory::WarmUpBytes(), attendu);
    h.app().OpenStartDocuments();
    h.drain();
    EXPECT_EQ(platform::memory::WarmUpBytes(), 0u) << "the reading took it";
    ASSERT_NE(h.front(), nullptr);
    EXPECT_EQ(h.front()->GetBase()->GetNbElem(), 12000u);
}

// Save As: the dialog proposes "Untitled.kor"; the user types "house" over it. The document is
// written "house.kor" (the Open dialog lists only .kor and .kly files: a file written "house"
// could not be found there), and a name typed with a suffix of its own keeps it.
TEST(EssaiNouveau, ANameTypedWithoutItsSuffixInSaveAsGetsTheDocumentsSuffix) {
    namespace fs = std::filesystem;
    struct Cas {
        const char* tape;
        const char* ecrit;
    };
    for (const Cas cas :
         {Cas{"house", "house.kor"}, Cas{"plan.kor", "plan.kor"}, Cas{"v2.old", "v2.old"}}) {
        SCOPED_TRACE(cas.tape);
        TempFolder dossier;
        Harness h;
        TKorDoc& d = h.newDocument();
        platform::InstallRealServices(true);
        RemplitDialogue remplit((dossier.Path() / cas.tape).string());
        h.post(doc_commands::kSaveAs);
        platform::InstallRealServices(false);
        platform::system::InstallAlerts(&h.alerts);
        platform::files::InstallChooser(&h.files);
        ASSERT_TRUE(remplit.vu) << "no file dialog came up";
        EXPECT_EQ(remplit.propose, "Untitled.kor");
        EXPECT_TRUE(fs::exists(dossier.Path() / cas.ecrit));
        if (std::string(cas.tape) != cas.ecrit) {
            EXPECT_FALSE(fs::exists(dossier.Path() / cas.tape));
        }
        ASSERT_NE(d.GetFile(), nullptr);
        EXPECT_EQ(d.GetFile()->GetPath().filename().string(), cas.ecrit);
    }
}

// One wheel step over the plan zooms by 1.1 (1 / 5000 to 1 / 4545): the coordinates palette's
// scale says so at once, without another move of the mouse (a user reading "Scale 1 / 5000"
// after zooming thinks the wheel did nothing), and so do the point's coordinates under the
// mouse, which stands still while the model moves under it.
TEST(EssaiNouveau, TheCoordinatesPaletteFollowsAWheelStep) {
    Harness h;
    TKorDoc& d = h.newDocument();
    TWindow* coordonnees = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(coordonnees, nullptr);
    const auto champ = [&](const char(&id)[5]) {
        return static_cast<TControl*>(coordonnees->FindSubView(FourChar(id)))->GetText();
    };
    TKorView* vue = d.Fenetres().GetKorWin()->GetKorView();
    // The mouse about 100 pixels right of the middle of the view (about 5 m at 1 / 5000).
    const double h0 = vue->Width() / 2.0 + 100, v0 = vue->Height() / 2.0;
    h.movePx(v0, h0);
    h.drain();
    ASSERT_EQ(champ("zoom"), "1 / 5000");
    const std::string xAvant = champ("3xxx");
    const QPointF at(std::floor(h0) + 0.5, std::floor(v0) + 0.5);
    QWheelEvent roue(at, vue->GetPeer()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vue->GetPeer(), &roue);
    h.drain();
    ASSERT_EQ(vue->GetDessin()->denominateur, 4545);
    EXPECT_EQ(champ("zoom"), "1 / 4545");
    EXPECT_NE(champ("3xxx"), xAvant);
}

// File > Print on a document saved as "house.kor": while the print dialog is up, its printer
// already carries the document's name, from which the dialog's file destination proposes
// "house.pdf" (it proposed "print.pdf", a name that says nothing of the drawing). Cancel prints
// nothing.
TEST(EssaiNouveau, ThePrintDialogKnowsTheDocumentsNameBeforeItOpens) {
    TempFolder dossier;
    Harness h;
    TKorDoc& d = h.newDocument();
    h.save(doc_commands::kSaveAs, dossier.Path() / "house.kor");
    ASSERT_NE(d.GetFile(), nullptr);
    platform::print::Backend* avant = &platform::print::GetBackend();
    platform::print::InstallBackend(nullptr);
    std::string nom;
    bool vu = false;
    QTimer minuterie;
    minuterie.setInterval(50);
    QObject::connect(&minuterie, &QTimer::timeout, [&] {
        auto* dialogue = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialogue || !dialogue->isVisible()) return;
        minuterie.stop();
        vu = true;
        nom = dialogue->printer()->docName().toStdString();
        dialogue->reject();
    });
    minuterie.start();
    h.post(TStdPrintHandler::kPrint);
    minuterie.stop();
    platform::print::InstallBackend(avant);
    ASSERT_TRUE(vu) << "no print dialog came up";
    EXPECT_EQ(nom, "house.kor");
    EXPECT_FALSE(std::filesystem::exists(dossier.Path() / "house.pdf"));
}

// The tool palette's second button, a brown L beside the wall button, is the L join tool, not a
// chain of walls. A new user who took it for one clicked in the empty plan and read "This action
// could not be done.", which says neither why nor what to do. The message now says that the tool
// joins walls drawn already and which click it wants, and the tool waits for that click.
TEST(EssaiNouveau, AJoinToolClickedNearNoWallSaysWhatItWants) {
    for (const int32_t outil : {330, 331, 332}) {
        SCOPED_TRACE(outil);
        Harness h;
        TKorDoc& d = h.newDocument();
        h.post(outil);
        h.click(XPoint3(200000, 100000, 0));
        const std::string ligne = d.GetMessageLigne();
        EXPECT_EQ(ligne.rfind("No wall here.", 0), 0u) << ligne;
        EXPECT_NE(ligne.find("click a wall"), std::string::npos) << ligne;
        // Short enough to be read whole beside the work-plane palette over the message line.
        EXPECT_LE(ligne.size(), 100u);
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(outil));
    }
}
