// A new user's first minutes in the program, through the document window as a user meets them:
// the tools kept working after File > Revert, the typed point entry refusing what is no number,
// walls drawn end to end joined at their corners, the take-off's heading over its columns, the
// axonometric views seen from above and every tool with its prompt.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/FichiersDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/ELBDD.h"
#include "foundation/Messages.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PreferenceDoc.h"
#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TWindow.h"
#include "support/TempFolder.h"
#include "tools/commun/Fonction.h"
#include "ui/LaunchUI.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

XPoint3 P(double x, double y, double z = 0) {
    return XPoint3(x, y, z);
}

uint32_t Selectionnes(BaseDD& base) {
    uint32_t n = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (base.GetElem(id)->Is(ElemBase::kSelection)) ++n;
    base.Unlock();
    return n;
}

// The plan extent of a wall's bottom corners: x min, x max, y min, y max.
struct Emprise {
    double x0, x1, y0, y1;
};
Emprise EmpriseMur(BaseDD& base, uint32_t id) {
    auto* mur = dynamic_cast<Bloc*>(base.GetElem(id));
    base.Unlock();
    EXPECT_NE(mur, nullptr) << id;
    if (!mur) return {};
    Emprise e{1e30, -1e30, 1e30, -1e30};
    for (int32_t i = 0; i < 4; ++i) {
        const XPoint3 c = mur->GetPtBas(i);
        e.x0 = std::min(e.x0, c.x);
        e.x1 = std::max(e.x1, c.x);
        e.y0 = std::min(e.y0, c.y);
        e.y1 = std::max(e.y1, c.y);
    }
    return e;
}

// The walls of the base in identifier order (the joins are elements of their own).
std::vector<uint32_t> Murs(BaseDD& base) {
    std::vector<uint32_t> ids;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (base.GetElem(id)->GetType() == Bloc::kType) ids.push_back(id);
    base.Unlock();
    return ids;
}
// A new document with two walls drawn by the tool, both selected, the selection tool active.
TKorDoc& DocumentAvecMurs(Harness& h) {
    TKorDoc& d = h.newDocument();
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(500000, 0));
    h.post(1000);
    h.click(P(0, 300000));
    h.click(P(500000, 300000));
    h.post(cmd::kToutSelectionner);
    return d;
}

// The picture buttons of a window, depth first.
void Boutons(TView* view, std::vector<TPictButton*>& found) {
    if (auto* b = dynamic_cast<TPictButton*>(view)) found.push_back(b);
    for (const auto& sub : view->GetSubViews())
        Boutons(sub.get(), found);
}

// The families whose commands make tools or act on the drawing (the file, print, export and
// application commands are driven by their own tests).
bool FamilleDuDessin(FamilleCommande f) {
    switch (f) {
    case FamilleCommande::kApplication:
    case FamilleCommande::kFichier:
    case FamilleCommande::kImpression:
    case FamilleCommande::kImpressionEtat:
    case FamilleCommande::kExport:
        return false;
    default:
        return true;
    }
}

// ---- The menus and palettes of a new document

// Every command of the menus and of the tool palette, run as a user runs it in a new document
// holding two walls, both selected: an enabled one runs without being refused as not available
// here; a tool it makes has a prompt for each of its click steps, and the message line shows
// the first one (never "(n) ?").
TEST(PremieresMinutes, EveryCommandOfTheMenusAndTheToolPaletteRunsWithItsPrompt) {
    Harness h;
    std::set<CommandNumber> commandes;
    {
        TKorDoc& d = DocumentAvecMurs(h);
        framework::SetupMenus();
        for (const Menu& menu : gMenuBar->Menus()) {
            if (menu.number == TMenuBar::kWindowMenu) continue;
            for (const MenuItem& item : menu.items)
                if (item.text != "-" && !item.submenu) commandes.insert(item.command);
        }
        std::vector<TPictButton*> boutons;
        if (TWindow* palette = d.Fenetres().GetPal(FenetresDocument::kPalOutils)) Boutons(palette, boutons);
        EXPECT_FALSE(boutons.empty());
        for (TPictButton* b : boutons)
            if (b->GetCommand() != 0) commandes.insert(b->GetCommand());
        d.DocumentModified(0);
        h.post(doc_commands::kClose);
    }
    std::map<uint32_t, std::string> sansInvite;
    size_t outils = 0;
    for (CommandNumber n : commandes) {
        const FamilleCommandes* famille = nullptr;
        const Commande* c = table_commandes::Trouve(n, &famille);
        ASSERT_NE(c, nullptr) << n;
        if (!FamilleDuDessin(famille->famille)) continue;
        SCOPED_TRACE(std::to_string(n) + " " + c->nom);
        TKorDoc& d = DocumentAvecMurs(h);
        framework::SetupMenus();
        const bool peut = !c->peut || c->peut(&d);
        if (gMenuBar->FindCommand(n)) EXPECT_EQ(gMenuBar->IsEnabled(n), peut);
        if (peut) {
            const Fonction* avant = d.Outils().FonctionActive();
            h.post(n);
            const std::string ligne = d.GetMessageLigne();
            EXPECT_EQ(ligne.find("not available"), std::string::npos) << ligne;
            Fonction* outil = d.Outils().FonctionActive();
            if (outil && (outil != avant || outil->GetNumero() == uint32_t(n))) {
                ++outils;
                for (int32_t etape = 0; etape < std::max(outil->GetNbClickMax(), 1); ++etape)
                    if (Fonction::GetTexte(outil->GetNumero(), etape) == "?")
                        sansInvite[outil->GetNumero()] += " " + std::to_string(etape);
                EXPECT_EQ(ligne.find(") ?"), std::string::npos) << ligne;
            }
        }
        h.post(cmd::kOutilSelectionRepos);
        // The document, and those the command opened.
        while (TKorDoc* ouvert = h.front()) {
            const size_t avant = h.documentCount();
            ouvert->DocumentModified(0);
            h.post(doc_commands::kClose);
            ASSERT_LT(h.documentCount(), avant) << "the document closed";
        }
    }
    EXPECT_GT(outils, 50u);
    for (const auto& [numero, etapes] : sansInvite)
        ADD_FAILURE() << "tool " << numero << " has no prompt at step(s)" << etapes;
}

// ---- Keys

void Touche(QWidget* cible, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier,
            const QString& texte = {}) {
    ASSERT_NE(cible, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, texte);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, texte);
    QCoreApplication::sendEvent(cible, &press);
    QCoreApplication::sendEvent(cible, &release);
}

// The document window gives the keyboard to its drawing view: a key typed in the window reaches
// the document's single keys. Escape ends a chain of walls in progress.
TEST(PremieresMinutes, KeysTypedInTheDocumentWindowReachTheDrawingView) {
    Harness h;
    TKorDoc& d = h.newDocument();
    QWidget* vue = d.Fenetres().GetKorView()->GetPeer();
    QWidget* fenetre = vue->window();
    fenetre->show();
    fenetre->activateWindow();
    h.drain();
    EXPECT_EQ(fenetre->focusWidget(), vue);
    h.post(1001);
    h.click(P(0, 0));
    ASSERT_EQ(d.Outils().FonctionActive()->GetNbClick(), 1);
    Touche(fenetre->focusWidget(), Qt::Key_Escape);
    h.drain();
    EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 0) << "Escape ends the chain";
}

// Ctrl+A typed in a field of the Point window selects the field's text: it neither selects the
// drawing nor drops the tool.
TEST(PremieresMinutes, CtrlAInThePointWindowSelectsTheFieldsText) {
    Harness h;
    TKorDoc& d = DocumentAvecMurs(h);
    h.post(cmd::kDeselectionner);
    h.post(1000);
    h.click(P(0, 600000));
    std::string choisi;
    std::string texte;
    auto& etape = h.modal.Expect(1028, framework::FourChar("cncl"));
    etape.during = [&](TWindow& w) {
        TView* champ = w.FindSubView(framework::FourChar("xxxx"));
        ASSERT_NE(champ, nullptr);
        auto* ligne = qobject_cast<QLineEdit*>(champ->GetPeer());
        if (!ligne && champ->GetPeer()) ligne = champ->GetPeer()->findChild<QLineEdit*>();
        // The window keeps the mode it was last left in, which may disable that field: the
        // first field that takes input then.
        if (ligne && !ligne->isEnabled())
            for (QLineEdit* autre : ligne->window()->findChildren<QLineEdit*>())
                if (autre->isEnabled()) {
                    ligne = autre;
                    break;
                }
        ASSERT_NE(ligne, nullptr);
        ASSERT_TRUE(ligne->isEnabled());
        ligne->setFocus();
        ligne->deselect();
        texte = ligne->text().toStdString();
        Touche(ligne, Qt::Key_A, Qt::ControlModifier, "a");
        choisi = ligne->selectedText().toStdString();
    };
    h.click(P(300000, 600000), Modifiers{false, false, true, false});
    EXPECT_EQ(h.modal.posed, std::vector<int32_t>{1028});
    EXPECT_FALSE(texte.empty());
    EXPECT_EQ(choisi, texte);
    EXPECT_EQ(Selectionnes(*d.GetBase()), 0u) << "the drawing is not selected";
    ASSERT_NE(d.Outils().FonctionActive(), nullptr);
    EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), 1000u) << "the wall tool stays";
}

// The menus' keys typed while a dialog is up stay with the dialog: Ctrl+W and Ctrl+Q neither
// close the document's window under it nor quit.
TEST(PremieresMinutes, MenuKeysTypedInADialogLeaveTheDocumentAlone) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(1000);
    h.click(P(0, 600000));
    const size_t fenetres = TWindow::AllWindows().size();
    size_t pendant = 0;
    auto& etape = h.modal.Expect(1028, framework::FourChar("cncl"));
    etape.during = [&](TWindow& w) {
        QWidget* cible = w.TopLevel();
        ASSERT_NE(cible, nullptr);
        Touche(cible, Qt::Key_W, Qt::ControlModifier, "w");
        Touche(cible, Qt::Key_Q, Qt::ControlModifier, "q");
        h.drain();
        pendant = TWindow::AllWindows().size();
    };
    h.click(P(300000, 600000), Modifiers{false, false, true, false});
    ASSERT_EQ(h.modal.posed, std::vector<int32_t>{1028});
    EXPECT_EQ(pendant, fenetres + 1) << "the dialog and every window under it";
    EXPECT_EQ(TWindow::AllWindows().size(), fenetres);
    ASSERT_NE(d.Outils().FonctionActive(), nullptr);
    EXPECT_EQ(d.Outils().FonctionActive()->GetNumero(), 1000u);
}

// A Control left down by a dialog that kept its release (a print dialog cancelled) does not
// stick: the next click in the view, made without Control, is a plain click, not the typed
// point entry.
TEST(PremieresMinutes, AControlKeyLeftDownByADialogDoesNotStick) {
    Harness h;
    TKorDoc& d = h.newDocument();
    // The key and mouse watch of the running program.
    gDispatcher->StartLoopServices();
    h.post(1000);
    platform::events::SetKeyDown(platform::events::kKeyControl, true);
    QWidget* vue = d.Fenetres().GetKorView()->GetPeer();
    const auto [x, y] = Harness::pixelOf(d, P(0, 0));
    const QPointF local(std::floor(x) + 0.5, std::floor(y) + 0.5);
    const QPointF global = vue->mapToGlobal(local);
    for (auto [type, boutons] :
         {std::pair{QEvent::MouseMove, Qt::MouseButtons(Qt::NoButton)},
          std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
          std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
        QMouseEvent e(type, local, global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(vue, &e);
    }
    h.drain();
    EXPECT_TRUE(h.modal.posed.empty()) << "no Point window";
    EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 1);
}

// ---- The Point window

// What is not a number is refused with a message and the Point window stays up for a correction;
// a number is then taken.
TEST(PremieresMinutes, ThePointWindowRefusesWhatIsNotANumber) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(1000);
    h.click(P(0, 0));
    for (const char* texte : {"abc", "zz", "1e999"}) {
        SCOPED_TRACE(texte);
        h.clearShown();
        bool resteOuverte = false;
        auto& etape = h.modal.Expect(1028, framework::FourChar("cncl"));
        etape.fields = {{framework::FourChar("rb3d"), "1"}};
        etape.during = [&](TWindow& w) {
            auto* champ = dynamic_cast<TControl*>(w.FindSubView(framework::FourChar("xxxx")));
            ASSERT_NE(champ, nullptr);
            champ->SetText(texte, true);
            auto* ok = dynamic_cast<TButton*>(w.FindSubView(framework::FourChar("okok")));
            ASSERT_NE(ok, nullptr);
            ok->Press();
            resteOuverte = !w.GetDismisser();
        };
        h.click(P(300000, 0), Modifiers{false, false, true, false});
        EXPECT_TRUE(resteOuverte);
        EXPECT_TRUE(h.alertShows(1100));
        // Cancelled, the click stands where it was made: no wall ends at the garbage's 0.
        for (uint32_t id : Murs(*d.GetBase()))
            EXPECT_GT(EmpriseMur(*d.GetBase(), id).x1, 250000) << id;
        h.post(1000);
        h.click(P(0, 0));
    }
}

// ---- Titles

// The window shows the document's name after Save As and after opening; the close question of
// a document never saved names it "Untitled".
TEST(PremieresMinutes, TheWindowTitleFollowsTheDocumentsName) {
    Harness h;
    TKorDoc& d = h.newDocument();
    EXPECT_EQ(d.Fenetres().GetKorWin()->GetTitle(), "Untitled");
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(500000, 0));
    h.alerts.answers.push_back(3); // Cancel
    h.post(doc_commands::kClose);
    ASSERT_FALSE(h.alerts.shown.empty());
    EXPECT_EQ(h.alerts.shown.back().texts[0], "Untitled");
    ASSERT_EQ(h.documentCount(), 1u);
    TempFolder dossier;
    h.save(32, dossier.Path() / "salle.kor");
    ASSERT_FALSE(h.files.requests.empty());
    EXPECT_EQ(h.files.requests.back().proposedName, "Untitled.kor") << "the native suffix";
    EXPECT_EQ(d.Fenetres().GetKorWin()->GetTitle(), "salle.kor");
    h.post(doc_commands::kClose);
    TKorDoc* relu = h.open(dossier.Path() / "salle.kor");
    ASSERT_NE(relu, nullptr);
    EXPECT_EQ(relu->Fenetres().GetKorWin()->GetTitle(), "salle.kor");
}

// Two new documents are told apart: the second is "Untitled 2" in its window, the window menu
// and its Save As proposal; a number is free again once its document has a file.
TEST(PremieresMinutes, NewDocumentsAreNumberedUntitledWhileTheyHaveNoName) {
    Harness h;
    TKorDoc& premier = h.newDocument();
    TKorDoc& second = h.newDocument();
    EXPECT_EQ(premier.Fenetres().GetKorWin()->GetTitle(), "Untitled");
    EXPECT_EQ(second.Fenetres().GetKorWin()->GetTitle(), "Untitled 2");
    TempFolder dossier;
    h.save(32, dossier.Path() / "salle.kor");
    ASSERT_FALSE(h.files.requests.empty());
    EXPECT_EQ(h.files.requests.back().proposedName, "Untitled 2.kor");
    EXPECT_EQ(second.Fenetres().GetKorWin()->GetTitle(), "salle.kor");
    TKorDoc& troisieme = h.newDocument();
    EXPECT_EQ(troisieme.Fenetres().GetKorWin()->GetTitle(), "Untitled 2");
    EXPECT_EQ(premier.Fenetres().GetKorWin()->GetTitle(), "Untitled");
}

// ---- The saved view

// A document saved in the axonometric view from -x +y (an isometric camera looking at 1 m above
// the origin from 1000 units up and 1000 * sqrt(2) across) reopens in that view with that camera
// and scale, and with its work plane.
TEST(PremieresMinutes, ADocumentReopensInTheViewItWasSavedIn) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(500000, 0));
    h.post(32337);
    TDessin* dessin = d.Fenetres().GetKorView()->GetDessin();
    ASSERT_EQ(dessin->GetIndexPhoto(), 1u);
    dessin->SetPlanTravail(XPoint3(0, 0, 30000), XVecteur3(0, 0, 1));
    const int32_t numerateur = dessin->numerateur;
    const int32_t denominateur = dessin->denominateur;
    TempFolder dossier;
    h.save(32, dossier.Path() / "vue.kor");
    h.post(doc_commands::kClose);
    TKorDoc* relu = h.open(dossier.Path() / "vue.kor");
    ASSERT_NE(relu, nullptr);
    TDessin* vue = relu->Fenetres().GetKorView()->GetDessin();
    EXPECT_EQ(vue->GetIndexPhoto(), 1u);
    Photo camera;
    vue->GetCurrentPhoto(&camera);
    EXPECT_NEAR(camera.GetCible().z, 100000, 1e-6);
    EXPECT_NEAR(camera.GetObs().x, -1000, 1e-6);
    EXPECT_NEAR(camera.GetObs().y, 1000, 1e-6);
    EXPECT_NEAR(camera.GetObs().z, 101000, 1e-6);
    EXPECT_EQ(vue->numerateur, numerateur);
    EXPECT_EQ(vue->denominateur, denominateur);
    XPoint3 origine;
    XVecteur3 normale;
    vue->GetPlanTravail(origine, normale);
    EXPECT_NEAR(origine.z, 30000, 1e-6);
}

// ---- The damaged file's message

// The message that refuses a damaged file wraps within its window: every line of it shows.
TEST(PremieresMinutes, TheDamagedFileMessageShowsWhole) {
    Harness h;
    TempFolder dossier;
    {
        std::ofstream out(dossier.Path() / "abime.kor", std::ios::binary);
        out << "not a drawing";
    }
    bool tient = false;
    std::string texte;
    auto& etape = h.modal.Expect(1056, framework::FourChar("okok"));
    etape.during = [&](TWindow& w) {
        TView* stat = w.FindSubView(framework::FourChar("stat"));
        ASSERT_NE(stat, nullptr);
        auto* label = qobject_cast<QLabel*>(stat->GetPeer());
        ASSERT_NE(label, nullptr);
        texte = label->text().toStdString();
        const LongRect cadre = stat->GetFrame();
        tient = label->wordWrap() &&
                label->heightForWidth(cadre.right - cadre.left) <= cadre.bottom - cadre.top;
    };
    EXPECT_EQ(h.open(dossier.Path() / "abime.kor"), nullptr);
    EXPECT_FALSE(texte.empty());
    EXPECT_TRUE(tient) << texte;
}

// ---- Revert

// Revert reads the file into a new database and frees the old one: the selection tool, active
// through it, picks and selects in the new one (it kept a pointer to the freed one).
TEST(PremieresMinutes, TheToolsWorkOnTheDatabaseThatRevertReads) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(500000, 0));
    ASSERT_EQ(d.GetBase()->GetNbElem(), 1u);
    // Saved with the selection tool active: Revert brings it back with the file.
    h.post(9997);
    TempFolder dossier;
    h.save(32, dossier.Path() / "a.kor");
    h.click(P(250000, 0));
    EXPECT_EQ(Selectionnes(*d.GetBase()), 1u);
    h.post(1200);
    h.click(P(0, 300000));
    h.click(P(500000, 300000));
    ASSERT_EQ(d.GetBase()->GetNbElem(), 2u);
    h.post(9997);
    const uint32_t redessins = d.Vues().GetNbRedessins();
    h.post(34);
    ASSERT_EQ(d.GetBase()->GetNbElem(), 1u);
    EXPECT_GT(d.Vues().GetNbRedessins(), redessins) << "the views show what was read again";
    ASSERT_NE(d.Outils().FonctionActive(), nullptr);
    EXPECT_EQ(d.Outils().FonctionActive()->GetBase(), d.GetBase());
    h.click(P(250000, 0));
    EXPECT_EQ(Selectionnes(*d.GetBase()), 1u);
    h.click(P(250000, 900000));
    EXPECT_EQ(Selectionnes(*d.GetBase()), 0u);
    // A drawing tool too.
    h.post(1200);
    h.click(P(0, 300000));
    h.click(P(500000, 300000));
    EXPECT_EQ(d.GetBase()->GetNbElem(), 2u);
}

// ---- Walls that join

// Within half a pixel of the view (5000 units at the new document's 1/5000): the first click of
// a free point lands on a pixel's centre; the joins move corners by 20000 and more.
#define EXPECT_EMPRISE(base, id, a, b, c, d)                                                       \
    do {                                                                                           \
        const Emprise e_ = EmpriseMur(base, id);                                                   \
        EXPECT_NEAR(e_.x0, a, 2501) << "wall " << id;                                              \
        EXPECT_NEAR(e_.x1, b, 2501) << "wall " << id;                                              \
        EXPECT_NEAR(e_.y0, c, 2501) << "wall " << id;                                              \
        EXPECT_NEAR(e_.y1, d, 2501) << "wall " << id;                                              \
    } while (0)

// A room of 5 m by 4 m drawn with the default wall settings (40 cm wide, centred on the clicked
// line): four single walls clicked end to end on each other's ends corner in L, each reaching the
// outer corner 20 cm beyond the clicked corner; an inner wall from the middle of the south wall
// to the middle of the north wall meets both in T, stopping at their inner faces (y = 20 cm and
// y = 3,80 m).
TEST(PremieresMinutes, WallsClickedEndToEndJoinInLAndAnInnerWallInT) {
    Harness h;
    TKorDoc& d = h.newDocument();
    const XPoint3 coins[5] = {P(0, 0), P(500000, 0), P(500000, 400000), P(0, 400000), P(0, 0)};
    for (int i = 0; i < 4; ++i) {
        h.post(1000);
        h.click(coins[i]);
        h.click(coins[i + 1]);
    }
    BaseDD& base = *d.GetBase();
    std::vector<uint32_t> murs = Murs(base);
    ASSERT_EQ(murs.size(), 4u);
    EXPECT_EMPRISE(base, murs[0], -20000, 520000, -20000, 20000);
    EXPECT_EMPRISE(base, murs[1], 480000, 520000, -20000, 420000);
    EXPECT_EMPRISE(base, murs[2], -20000, 520000, 380000, 420000);
    EXPECT_EMPRISE(base, murs[3], -20000, 20000, -20000, 420000);
    h.post(1000);
    h.click(P(250000, 0));
    h.click(P(250000, 400000));
    murs = Murs(base);
    ASSERT_EQ(murs.size(), 5u);
    EXPECT_EMPRISE(base, murs[4], 230000, 270000, 20000, 380000);
    // The south and north walls keep their extent.
    EXPECT_EMPRISE(base, murs[0], -20000, 520000, -20000, 20000);
    EXPECT_EMPRISE(base, murs[2], -20000, 520000, 380000, 420000);
}

// A chain of walls closed on its first point joins its last corner too, and ends there.
TEST(PremieresMinutes, AChainClosedOnItsFirstPointJoinsItsLastCorner) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(1001);
    for (const XPoint3& p : {P(0, 0), P(500000, 0), P(500000, 400000), P(0, 400000), P(0, 0)})
        h.click(p);
    BaseDD& base = *d.GetBase();
    const std::vector<uint32_t> murs = Murs(base);
    ASSERT_EQ(murs.size(), 4u);
    EXPECT_EMPRISE(base, murs[0], -20000, 520000, -20000, 20000);
    EXPECT_EMPRISE(base, murs[1], 480000, 520000, -20000, 420000);
    EXPECT_EMPRISE(base, murs[2], -20000, 520000, 380000, 420000);
    EXPECT_EMPRISE(base, murs[3], -20000, 20000, -20000, 420000);
    EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 0) << "the chain ended";
}

// ---- Picking a wall

// A click just beside the long side of a wall's outline, two pixels off, picks the wall as a
// click beside a segment picks the segment; five times the snap radius off picks nothing.
TEST(PremieresMinutes, AClickBesideTheLongSideOfAWallSelectsIt) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(500000, 0));
    h.post(9997);
    TDessin* dessin = d.Fenetres().GetKorView()->GetDessin();
    const double pixel = double(dessin->denominateur) / double(dessin->numerateur);
    h.click(P(250000, 20000 + 2 * pixel));
    EXPECT_EQ(Selectionnes(*d.GetBase()), 1u);
    h.click(P(250000, 20000 + 60 * pixel));
    EXPECT_EQ(Selectionnes(*d.GetBase()), 0u);
    h.click(P(250000, -20000 - 2 * pixel));
    EXPECT_EQ(Selectionnes(*d.GetBase()), 1u);
}

// Clicks in a new document before any tool is chosen ask nothing of the idle tool: the line keeps
// its invitation to choose a tool and says nothing failed, click after click.
TEST(PremieresMinutes, ClicksBeforeAToolIsChosenSayNothingFailed) {
    Harness h;
    TKorDoc& d = h.newDocument();
    const std::string invitation = d.GetMessageLigne();
    const std::string echec = GetKorMessage(5);
    ASSERT_NE(invitation, echec);
    for (const XPoint3& p : {P(0, 0), P(300000, 0), P(300000, 200000), P(0, 200000)}) {
        h.click(p);
        EXPECT_EQ(d.GetMessageLigne(), invitation);
    }
    EXPECT_EQ(d.GetBase()->GetNbElem(), 0u);
}

// ---- The quantity take-off

std::vector<std::string> Champs(const std::string& ligne) {
    std::vector<std::string> champs;
    std::string champ;
    std::istringstream in(ligne);
    while (std::getline(in, champ, '\t'))
        champs.push_back(champ);
    return champs;
}

// A wall 5 m long drawn with the mouse, 0,4 m wide (the default) and 3 m high: 5 x 0,4 x 3 = 6 m3,
// under the heading "Volume (m3)", which heads as many columns as the rows have.
TEST(PremieresMinutes, TheTakeOffHeadingNamesEveryColumnOfTheWallRows) {
    Harness h;
    TKorDoc& d = h.newDocument();
    d.GetPreferences()->GetBlocParam()->fHauteur.Set(300000);
    h.post(1000);
    h.click(P(0, 0));
    h.click(P(500000, 0));
    ASSERT_EQ(d.GetBase()->GetNbElem(), 1u);
    TempFolder dossier;
    h.files.Answer(dossier.Path() / "metre.txt");
    h.post(FichiersDocument::kCommandExport + 7);
    std::ifstream in(dossier.Path() / "metre.txt", std::ios::binary);
    const std::string texte{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lignes;
    std::string ligne;
    std::istringstream lu(texte);
    while (std::getline(lu, ligne, '\r'))
        lignes.push_back(ligne);
    ASSERT_GE(lignes.size(), 2u);
    const std::vector<std::string> titres = Champs(lignes[lignes.size() - 2]);
    const std::vector<std::string> mur = Champs(lignes.back());
    ASSERT_EQ(titres.size(), 6u) << lignes[lignes.size() - 2];
    ASSERT_EQ(mur.size(), 6u) << lignes.back();
    size_t volume = 0;
    while (volume < titres.size() && titres[volume] != "Volume (m3)")
        ++volume;
    ASSERT_LT(volume, mur.size());
    EXPECT_EQ(mur[volume], "6,000000");
    EXPECT_EQ(mur[0], "1") << "the wall's identifier";
}

} // namespace

// ---- The prompt of each click step

// After each click the message line shows the prompt of the step the tool is now at: the second
// point of a wall or a segment after the first click, the first point again once the element is
// made; a chain of walls stays at its next corner.
TEST(PremieresMinutes, EachClickShowsThePromptOfTheStepItLeadsTo) {
    struct Cas {
        CommandNumber outil;
        std::vector<int32_t> etapesApres; // the step after each click
    };
    const Cas cas[] = {{1000, {1, 0}}, {1200, {1, 0}}, {1001, {1, 1, 1}}};
    Harness h;
    TKorDoc& d = h.newDocument();
    double y = -100000;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.outil);
        // Each tool's clicks on a row of their own, 1 m from what the others made.
        y += 100000;
        const XPoint3 clics[] = {P(0, y), P(200000, y), P(200000, y + 300000)};
        h.post(c.outil);
        EXPECT_EQ(d.GetMessageLigne(), "(" + std::to_string(c.outil) + ") " +
                                           Fonction::GetTexte(uint32_t(c.outil), 0));
        for (size_t i = 0; i < c.etapesApres.size(); ++i) {
            h.click(clics[i]);
            const int32_t etape = c.etapesApres[i];
            ASSERT_EQ(d.Outils().FonctionActive()->GetNbClick(), etape) << "click " << i + 1;
            EXPECT_NE(Fonction::GetTexte(uint32_t(c.outil), etape), "?");
            EXPECT_EQ(d.GetMessageLigne(), "(" + std::to_string(c.outil) + ") " +
                                               Fonction::GetTexte(uint32_t(c.outil), etape))
                << "click " << i + 1;
        }
        h.post(cmd::kOutilSelectionRepos);
    }
}

// ---- A damaged file named at the start

// The only file named on the command line is damaged: its refusal is told, then the user works
// in an empty new document (the program is never left without a window).
TEST(PremieresMinutes, ADamagedFileNamedAtTheStartIsToldThenAnEmptyDocumentOpens) {
    Harness h;
    TempFolder dossier;
    {
        std::ofstream out(dossier.Path() / "abime.kor", std::ios::binary);
        out << "not a drawing";
    }
    h.modal.Expect(1056, framework::FourChar("okok"));
    ASSERT_EQ(h.documentCount(), 0u);
    gApplication->SetStartFiles({dossier.Path() / "abime.kor"});
    gApplication->OpenStartDocuments();
    h.drain();
    EXPECT_EQ(h.modal.posed, std::vector<int32_t>{1056}) << "the damaged file's message";
    ASSERT_EQ(h.documentCount(), 1u);
    TKorDoc* d = h.front();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetBase()->GetNbElem(), 0u);
    EXPECT_FALSE(d->HasDiskFile()) << "a new document, not the damaged file";
}

// ---- Palettes and units (the controls' library launched, as in the program)

bool SeCouvrent(const LongRect& a, const LongRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// On a screen of 1600 x 1000 the palettes a new document opens (tools, coordinates, work plane)
// and those of the Windows menu (OpenGL, selection by criteria) each have a place of their own,
// whole on the screen: none covers another.
TEST(PremieresMinutes, ThePalettesOpenAtPlacesWhereNoneCoversAnother) {
    const LongRect ecran{0, 0, 1000, 1600};
    framework::OverrideScreenRect(ecran);
    {
        Harness h{AvecUI()};
        TKorDoc& d = h.newDocument();
        h.post(cmd::kPalettePlanTravail);
        h.post(cmd::kPaletteOpenGL);
        h.post(cmd::kSelectionCriteres);
        const int16_t ids[] = {FenetresDocument::kPalOutils, FenetresDocument::kPalCoord, 1015, 1068,
                               1065};
        std::vector<std::pair<int16_t, LongRect>> cadres;
        for (int16_t id : ids) {
            TWindow* p = d.Fenetres().GetPal(id);
            ASSERT_NE(p, nullptr) << id;
            EXPECT_TRUE(p->IsShown()) << id;
            const LongRect f = p->GetFrame();
            EXPECT_TRUE(f.left >= ecran.left && f.right <= ecran.right && f.top >= ecran.top &&
                        f.bottom <= ecran.bottom)
                << id << " at " << f.left << "," << f.top << " to " << f.right << "," << f.bottom;
            cadres.emplace_back(id, f);
        }
        // Apart by more than a window frame's title bar: a palette's title shows above its top.
        constexpr int32_t kTitre = 24;
        for (size_t i = 0; i < cadres.size(); ++i)
            for (size_t j = i + 1; j < cadres.size(); ++j) {
                LongRect a = cadres[i].second, b = cadres[j].second;
                a.top -= kTitre;
                b.top -= kTitre;
                EXPECT_FALSE(SeCouvrent(a, b)) << cadres[i].first << " and " << cadres[j].first;
            }
    }
    framework::OverrideScreenRect(std::nullopt);
}

// The coordinates palette and the Point window say in which unit their lengths are: centimetres
// in a new document, millimetres once the document's unit is the millimetre.
TEST(PremieresMinutes, TheCoordinatesPaletteAndThePointWindowNameTheUnit) {
    Harness h{AvecUI()};
    TKorDoc& d = h.newDocument();
    TWindow* coordonnees = d.Fenetres().GetPal(FenetresDocument::kPalCoord);
    ASSERT_NE(coordonnees, nullptr);
    auto* unite = dynamic_cast<TControl*>(coordonnees->FindSubView(framework::FourChar("unit")));
    ASSERT_NE(unite, nullptr);
    auto* x = dynamic_cast<TControl*>(coordonnees->FindSubView(framework::FourChar("3xxx")));
    ASSERT_NE(x, nullptr);
    std::string dansPoint;
    auto lirePoint = [&](TWindow& w) {
        auto* texte = dynamic_cast<TControl*>(w.FindSubView(framework::FourChar("unit")));
        ASSERT_NE(texte, nullptr);
        dansPoint = texte->GetText();
    };
    struct Cas {
        void (Unite::*preset)();
        const char* attendu;
    };
    std::string xEnCm;
    for (const Cas& c : {Cas{&Unite::Initcm, "Lengths in cm"}, Cas{&Unite::Initmm, "Lengths in mm"}}) {
        SCOPED_TRACE(c.attendu);
        Unite* u = d.GetBase()->GetUniteLongeur();
        ASSERT_NE(u, nullptr);
        (u->*c.preset)();
        ELBDD::SetUnit(u);
        h.post(1000);
        h.moveTo(P(100000, 0));
        EXPECT_EQ(unite->GetText(), c.attendu);
        // The same point's x written in that unit: "97,5" cm is "975" mm.
        if (xEnCm.empty()) {
            xEnCm = x->GetText();
            EXPECT_NE(xEnCm.find(','), std::string::npos) << xEnCm;
        } else {
            std::string attendu = xEnCm;
            attendu.erase(std::remove(attendu.begin(), attendu.end(), ','), attendu.end());
            EXPECT_EQ(x->GetText(), attendu);
        }
        h.modal.Expect(1028, framework::FourChar("cncl")).during = lirePoint;
        h.click(P(100000, 0), Modifiers{false, false, true, false});
        EXPECT_EQ(dansPoint, c.attendu);
        h.post(cmd::kOutilSelectionRepos);
    }
    ELBDD::ResetUnit();
}
