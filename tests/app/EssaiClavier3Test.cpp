// What a new user met with the keyboard after using a palette: a click on a palette's button brings
// the palette to the front (the window system gives it the keyboard), and the keys typed next
// must still reach the front document's drawing view.

#include "support/app/BoutonsPalette.h"
#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/FichiersDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "elements/building/Bloc.h"
#include "files/BddListeKor.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"
#include "platform/files/Chooser.h"
#include "platform/framework/Controls.h"
#include "platform/framework/Platform.h"
#include "platform/framework/TApplication.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Alerts.h"
#include "tools/commun/Fonction.h"
#include "ui/LaunchUI.h"
#include "ui/palettes/TCmdOpenPalette.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using framework::FourChar;

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

uint32_t NombreDeMurs(BaseDD& base) {
    uint32_t n = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (dynamic_cast<Bloc*>(base.GetElem(id))) ++n;
    base.Unlock();
    return n;
}

uint32_t Selectionnes(BaseDD& base) {
    uint32_t n = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (base.GetElem(id)->Is(ElemBase::kOperable)) ++n;
    base.Unlock();
    return n;
}

// Two walls drawn with the mouse in a document whose window is shown and has the keyboard.
TKorDoc& DocumentAvecMurs(Harness& h) {
    TKorDoc& d = h.newDocument();
    QWidget* fenetre = d.Fenetres().GetKorView()->GetPeer()->window();
    fenetre->show();
    fenetre->activateWindow();
    QCoreApplication::processEvents();
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(500000, 0));
    h.post(1000);
    h.click(P(0, 300000));
    h.click(P(500000, 300000));
    h.drain();
    EXPECT_EQ(NombreDeMurs(*d.GetBase()), 2u);
    return d;
}

// A click on the palette's button as the window system gives it: the palette comes to the front
// with the keyboard, then the button is pressed.
void ClicSurBouton(Harness& h, TWindow* palette, TPictButton* bouton) {
    ASSERT_NE(palette, nullptr);
    ASSERT_NE(bouton, nullptr);
    palette->TopLevel()->activateWindow();
    QCoreApplication::processEvents();
    h.drain();
    ASSERT_EQ(QApplication::activeWindow(), palette->TopLevel());
    boutons_palette::Presser(bouton);
    h.drain();
}

// A key typed on the keyboard: to the widget of the active window that has the keyboard.
void Taper(Harness& h, int qtKey, const QString& texte = {}) {
    QWidget* cible = QApplication::focusWidget();
    if (!cible) cible = QApplication::activeWindow();
    ASSERT_NE(cible, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, texte);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, texte);
    QCoreApplication::sendEvent(cible, &press);
    h.drain();
    QCoreApplication::sendEvent(cible, &release);
    QCoreApplication::processEvents();
    h.drain();
}

// Counts the keys pressed that reach a widget.
class CompteTouches : public QObject {
public:
    int n = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        n += event->type() == QEvent::KeyPress;
        return false;
    }
};

} // namespace

// After a click on a button of the tool palette, the keys typed act on the document: Delete and
// Backspace clear the selection, Escape deselects, 'g' switches the grid snap, and Return reaches
// the drawing view (the document does nothing with it, as when the view has the keyboard).
TEST(EssaiClavier3, AfterAClickOnAToolPaletteButtonTheKeysActOnTheDocument) {
    struct Cas {
        const char* nom;
        int touche;
        QString texte;
        std::function<void(TKorDoc&)> attendu;
    };
    const Cas cas[] = {
        {"Delete", Qt::Key_Delete, QString(QChar(127)),
         [](TKorDoc& d) { EXPECT_EQ(NombreDeMurs(*d.GetBase()), 0u) << "deleted"; }},
        {"Backspace", Qt::Key_Backspace, QStringLiteral("\b"),
         [](TKorDoc& d) { EXPECT_EQ(NombreDeMurs(*d.GetBase()), 0u) << "deleted"; }},
        {"Escape", Qt::Key_Escape, QString(QChar(27)),
         [](TKorDoc& d) {
             EXPECT_EQ(NombreDeMurs(*d.GetBase()), 2u);
             EXPECT_EQ(Selectionnes(*d.GetBase()), 0u) << "deselected";
         }},
        {"g", Qt::Key_G, QStringLiteral("g"),
         [](TKorDoc& d) {
             EXPECT_EQ(NombreDeMurs(*d.GetBase()), 2u);
             EXPECT_EQ(d.GetPreferences()->GetTrame()->fCalage, 1) << "grid snap on";
         }},
        {"Return", Qt::Key_Return, QStringLiteral("\r"),
         [](TKorDoc& d) { EXPECT_EQ(NombreDeMurs(*d.GetBase()), 2u); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Harness h{AvecUI()};
        TKorDoc& d = DocumentAvecMurs(h);
        ASSERT_EQ(d.GetPreferences()->GetTrame()->fCalage, 0);
        TWindow* outils = d.Fenetres().GetPal(FenetresDocument::kPalOutils);
        ClicSurBouton(h, outils, boutons_palette::Bouton(outils, cmd::kOutilSelectionRepos));
        ASSERT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(cmd::kOutilSelectionRepos));
        h.post(cmd::kToutSelectionner);
        ASSERT_EQ(Selectionnes(*d.GetBase()), 2u);
        // Long after any Escape before: a single Escape, not a double one.
        h.clock.Advance(600);
        CompteTouches compte;
        d.Fenetres().GetKorView()->GetPeer()->installEventFilter(&compte);
        Taper(h, c.touche, c.texte);
        d.Fenetres().GetKorView()->GetPeer()->removeEventFilter(&compte);
        EXPECT_EQ(compte.n, 1) << "the key reached the drawing view once";
        c.attendu(d);
    }
}

// A width typed in the Walls and Blocks palette and committed with Return gives the keyboard back
// to the drawing view; a later click on a button of that palette brings it to the front without
// giving its first field the keyboard: Backspace then clears the selection and leaves the field's
// text as it was. Clicked, the field takes the keys again.
TEST(EssaiClavier3, AfterAPalettesFieldWasUsedAClickOnItsButtonLeavesTheKeysToTheDocument) {
    Harness h{AvecUI()};
    TKorDoc& d = DocumentAvecMurs(h);
    PosterOuverturePalette(&d, TCmdOpenPalette::kOuvrir, 1003, {60, 200}, TCmdOpenPalette::kDeplie);
    h.drain();
    TWindow* murs = d.Fenetres().GetPal(1003);
    ASSERT_NE(murs, nullptr);
    TView* largeur = murs->FindSubView(FourChar("larg"));
    ASSERT_NE(largeur, nullptr);
    auto* ligne = qobject_cast<QLineEdit*>(largeur->GetPeer());
    if (!ligne) ligne = largeur->GetPeer()->findChild<QLineEdit*>();
    ASSERT_NE(ligne, nullptr);

    // The field clicked, a width typed, Return.
    murs->TopLevel()->activateWindow();
    QCoreApplication::processEvents();
    h.drain();
    ligne->setFocus(Qt::MouseFocusReason);
    h.drain();
    ligne->selectAll();
    Taper(h, Qt::Key_4, QStringLiteral("4"));
    Taper(h, Qt::Key_0, QStringLiteral("0"));
    Taper(h, Qt::Key_Return, QStringLiteral("\r"));
    const QString texte = ligne->text();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("40"))) << texte.toStdString();

    // A button of the palette clicked, everything selected, Delete.
    ClicSurBouton(h, murs, boutons_palette::Bouton(murs, 1000));
    ASSERT_EQ(d.Outils().FonctionActive()->GetNumero(), 1000u);
    h.post(cmd::kToutSelectionner);
    ASSERT_EQ(Selectionnes(*d.GetBase()), 2u);
    EXPECT_NE(QApplication::focusWidget(), ligne);
    Taper(h, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(NombreDeMurs(*d.GetBase()), 0u) << "deleted";
    EXPECT_EQ(ligne->text(), texte) << "the field kept its text";

    // The field clicked again takes the keys.
    ligne->setFocus(Qt::MouseFocusReason);
    h.drain();
    ligne->end(false);
    Taper(h, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(ligne->text(), texte.left(texte.size() - 1));
}

// ---- The folders the file choosers start in

// Open, Save As, an export and a library's chooser start in the folder of the front document's
// file; for a document without a file, in the folder of the last file chosen, else in the home
// folder; never in the folder the program was started from.
TEST(EssaiClavier3, TheFileChoosersStartInTheDocumentsFolder) {
    namespace fs = std::filesystem;
    TempFolder dossiers;
    const fs::path a = dossiers.Path() / "a", b = dossiers.Path() / "b";
    fs::create_directories(a);
    fs::create_directories(b);
    const fs::path maison = QDir::homePath().toStdString();
    ASSERT_NE(maison, fs::current_path());
    Harness h;
    // Each request answered as told: the folder it started in.
    const auto demande = [&h](CommandNumber commande, const fs::path& reponse = {}) {
        if (reponse.empty())
            h.files.Cancel();
        else
            h.files.Answer(reponse);
        const size_t avant = h.files.requests.size();
        h.post(commande);
        EXPECT_EQ(h.files.requests.size(), avant + 1) << commande;
        return h.files.requests.size() > avant ? h.files.requests.back().location : fs::path();
    };
    const CommandNumber exportVrml = FichiersDocument::kCommandExport + 11;
    TKorDoc& un = h.newDocument();
    EXPECT_EQ(demande(20), maison) << "Open, nothing chosen yet";
    EXPECT_EQ(demande(32), maison) << "Save As of a new document";
    EXPECT_EQ(demande(32, a / "un.kor"), maison);
    ASSERT_TRUE(fs::exists(a / "un.kor"));
    EXPECT_EQ(demande(20), a) << "Open";
    EXPECT_EQ(demande(32), a) << "Save As";
    EXPECT_EQ(demande(exportVrml), a) << "Export";
    {
        auto* bibliotheque = dynamic_cast<BddListeKor*>(un.GetBase()->GetAcc3Liste());
        ASSERT_NE(bibliotheque, nullptr);
        h.files.Cancel();
        const size_t avant = h.files.requests.size();
        EXPECT_EQ(bibliotheque->Choisir(un.GetCheminDocument()), 0u);
        ASSERT_EQ(h.files.requests.size(), avant + 1);
        EXPECT_EQ(h.files.requests.back().location, a) << "a library's chooser";
    }
    // A new document: the folder of the last file chosen.
    TKorDoc& deux = h.newDocument();
    EXPECT_EQ(demande(20), a);
    EXPECT_EQ(demande(32, b / "deux.kor"), a);
    EXPECT_EQ(demande(exportVrml), b);
    // The first document in front again: its own folder, not that of the last file chosen.
    un.Fenetres().GetKorWin()->Select();
    h.drain();
    ASSERT_EQ(h.front(), &un);
    EXPECT_EQ(demande(exportVrml), a);
    (void)deux;
}

// ---- A close request of the system while the save question of the user's Quit is up

namespace {

// The text of the question the real alerts show, empty when none is up.
std::string QuestionAffichee() {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return boite && boite->isVisible() ? boite->text().toStdString() : std::string();
}

std::string Contenu(const std::filesystem::path& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// The user chooses Quit with a changed document and the save question comes up; a close request
// of the system (SIGTERM) then counts the question as a dialog: it goes as by Cancel (nothing is
// saved, no Save As chooser comes up), and the quit the system asked for asks again. A second
// request while that question is up ends the program at once. Neither a new document nor a
// saved one is written without the user's answer.
TEST(EssaiClavier3, ACloseRequestDuringTheQuestionOfTheUsersQuitCancelsItAndAsksAgain) {
    namespace fs = std::filesystem;
    for (const bool enregistre : {false, true}) {
        SCOPED_TRACE(enregistre ? "a saved document" : "a new document");
        TempFolder dossier;
        const fs::path fichier = dossier.Path() / "plan.kor";
        Harness h;
        TKorDoc& d = h.newDocument();
        if (enregistre) h.save(30, fichier);
        const std::string avant = Contenu(fichier);
        d.DocumentModified(1);
        // The real questions, the scripted file chooser.
        platform::InstallRealServices(true);
        platform::files::InstallChooser(&h.files);
        std::vector<std::string> questions;
        bool fini = false;
        // Each 300 ms: the question on the screen noted, then a close request; at most four.
        QTimer demandes;
        demandes.setInterval(300);
        int n = 0;
        QObject::connect(&demandes, &QTimer::timeout, [&] {
            // Ended (the program's loop would be left here: the harness runs none), or a guard.
            if (h.app().IsQuitting() || ++n > 4) {
                demandes.stop();
                if (QWidget* w = QApplication::activeModalWidget()) w->hide();
                return;
            }
            questions.push_back(QuestionAffichee());
            platform::RequestSystemClose();
        });
        demandes.start();
        h.post(TApplication::kQuitCommand);
        fini = h.app().IsQuitting();
        demandes.stop();
        platform::InstallRealServices(false);
        platform::system::InstallAlerts(&h.alerts);
        platform::files::InstallChooser(&h.files);
        ASSERT_GE(questions.size(), 2u);
        EXPECT_NE(questions[0].find("Save the changes"), std::string::npos) << questions[0];
        EXPECT_NE(questions[1].find("Save the changes"), std::string::npos)
            << "asked again after the first request: " << questions[1];
        EXPECT_TRUE(fini) << "the second request ends the program";
        EXPECT_EQ(h.app().ExitStatus(), 0);
        EXPECT_EQ(questions.size(), 2u);
        EXPECT_TRUE(h.files.requests.size() == (enregistre ? 1u : 0u)) << "no Save As chooser";
        EXPECT_EQ(Contenu(fichier), avant) << "nothing written without the user's answer";
    }
}
