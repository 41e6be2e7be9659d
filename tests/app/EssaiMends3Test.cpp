// Faults a new user met in the first minutes: the zoom and redo keys a CAD user tries first, the
// tool palette showing the active tool whichever way it was chosen, the first place of the
// element dialogs.

#include "support/app/AvecUI.h"
#include "support/app/BoutonsPalette.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/Commandes.h"
#include "model/database/BaseDD.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TWindow.h"
#include "tools/commun/Fonction.h"
#include "ui/controles/TPictButtons.h"
#include "ui/dialogues/DialoguesElements.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <cstdint>
#include <vector>

using framework::FourChar;

namespace {

// A key pressed and released over the front document's drawing view with the toolkit's own
// modifiers (Ctrl, the keypad), as the window system gives it; then the loop drains.
void Touche(Harness& h, TKorDoc& d, int qtKey, Qt::KeyboardModifiers mods, const char* texte) {
    TKorView* vue = d.Fenetres().GetKorView();
    ASSERT_NE(vue, nullptr);
    QWidget* peer = vue->GetPeer();
    ASSERT_NE(peer, nullptr);
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, QString::fromLatin1(texte));
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, QString::fromLatin1(texte));
    QCoreApplication::sendEvent(peer, &press);
    h.drain();
    QCoreApplication::sendEvent(peer, &release);
    h.drain();
}

void Echelle(TKorDoc& d, int32_t n, int32_t den) {
    const XPoint2 c(0, 0);
    ASSERT_EQ(d.GetDessin()->SetScale(&c, n, den, 0), 0);
}

uint32_t MursVivants(TKorDoc& d) {
    BaseDD& base = *d.GetBase();
    uint32_t n = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        if (e->GetType() == Bloc::kType && !e->Is(ElemBase::kMort)) ++n;
    }
    base.Unlock();
    return n;
}

// '+' and '-' (either keyboard's) and Ctrl with '+', '=' or '-' zoom as '>' and '<' do in a
// document with no saved work environment: at 1/5000, in to 1/2500, out to 1/10000.
TEST(EssaiMends3, PlusAndMinusZoomLikeGreaterAndLess) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.moveTo(XPoint3(0, 0, 0));
    struct Cas {
        const char* nom;
        int qtKey;
        Qt::KeyboardModifiers mods;
        const char* texte;
        int32_t denominateur;
    };
    const Cas cas[] = {
        {">", Qt::Key_Greater, Qt::ShiftModifier, ">", 2500},
        {"<", Qt::Key_Less, Qt::ShiftModifier, "<", 10000},
        {"+", Qt::Key_Plus, Qt::ShiftModifier, "+", 2500},
        {"-", Qt::Key_Minus, Qt::NoModifier, "-", 10000},
        {"keypad +", Qt::Key_Plus, Qt::KeypadModifier, "+", 2500},
        {"keypad -", Qt::Key_Minus, Qt::KeypadModifier, "-", 10000},
        {"Ctrl++", Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "+", 2500},
        {"Ctrl+keypad +", Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, "+", 2500},
        {"Ctrl+=", Qt::Key_Equal, Qt::ControlModifier, "=", 2500},
        {"Ctrl+-", Qt::Key_Minus, Qt::ControlModifier, "-", 10000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Echelle(d, 1, 5000);
        Touche(h, d, c.qtKey, c.mods, c.texte);
        EXPECT_EQ(d.GetDessin()->numerateur, 1);
        EXPECT_EQ(d.GetDessin()->denominateur, c.denominateur);
    }
}

// With saved work environments '-' still restores the second one (its scale, 1/5000), and '+'
// without a third zooms in.
TEST(EssaiMends3, MinusKeepsItsSavedWorkEnvironment) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.moveTo(XPoint3(0, 0, 0));
    Echelle(d, 1, 5000);
    EnvListe* liste = d.GetBase()->GetListeEnvTrv();
    ASSERT_NE(liste, nullptr);
    for (const char* nom : {"A", "B"}) {
        EnvironnementTrv env;
        env.IEnvironnementTrv(d.GetDessin(), nom);
        ASSERT_NE(liste->Placer(env), 0u);
    }
    liste->Unlock();
    Echelle(d, 1, 200);
    Touche(h, d, Qt::Key_Minus, Qt::NoModifier, "-");
    EXPECT_EQ(d.GetDessin()->denominateur, 5000) << "the environment, not a zoom to 1/400";
    Touche(h, d, Qt::Key_Plus, Qt::ShiftModifier, "+");
    EXPECT_EQ(d.GetDessin()->denominateur, 2500);
}

// Ctrl+Y redoes what Ctrl+Z undid, as the Redo item's other keys do.
TEST(EssaiMends3, CtrlYRedoes) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(cmd::kMur);
    h.click(XPoint3(0, 0, 0));
    h.click(XPoint3(500000, 0, 0));
    ASSERT_EQ(MursVivants(d), 1u);
    Touche(h, d, Qt::Key_Z, Qt::ControlModifier, "\x1a");
    ASSERT_EQ(MursVivants(d), 0u);
    Touche(h, d, Qt::Key_Y, Qt::ControlModifier, "\x19");
    EXPECT_EQ(MursVivants(d), 1u);
}

// A tool chosen from a menu shows pressed in the tool palette as one chosen there does: its
// family's button takes its picture and shows pressed, the button of the tool before is released.
TEST(EssaiMends3, TheToolPaletteShowsTheToolChosenFromAMenu) {
    Harness h(AvecUI());
    TKorDoc& d = h.newDocument();
    TWindow* outils = d.Fenetres().GetPal(FenetresDocument::kPalOutils);
    ASSERT_NE(outils, nullptr);
    ASSERT_EQ(d.Fenetres().GetPal(1003), nullptr) << "the Walls palette is not open";
    // The family button of the walls, by its palette.
    std::vector<TPictButton*> boutons;
    boutons_palette::Boutons(outils, boutons);
    TPictButton* murs = nullptr;
    for (TPictButton* b : boutons)
        if (b->GetOptionPalette() == 1003) murs = b;
    ASSERT_NE(murs, nullptr);
    TPictButton* selection = boutons_palette::Bouton(outils, cmd::kOutilSelectionRepos);
    ASSERT_NE(selection, nullptr);

    struct Cas {
        CommandNumber outil;
        TPictButton* enfonce;
        TPictButton* relache;
    };
    const Cas cas[] = {
        {cmd::kChaineMurs, murs, selection},
        {cmd::kOutilSelectionRepos, selection, murs},
        {cmd::kDalle4Points, murs, selection},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.outil);
        h.post(c.outil);
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        ASSERT_EQ(d.Outils().FonctionActive()->GetNumero(), uint32_t(c.outil));
        EXPECT_EQ(c.enfonce->GetCommand(), c.outil);
        EXPECT_TRUE(c.enfonce->IsEnfonce());
        EXPECT_FALSE(c.relache->IsEnfonce());
    }
}

// The wall dialog, not left anywhere yet, opens over the document's window (centred across, a
// third of the way down), not at the screen's top-left corner over the menu bar; moved, it opens
// again where it was left.
TEST(EssaiMends3, TheWallDialogFirstOpensOverTheDocumentWindow) {
    Harness h(AvecUI());
    TKorDoc& d = h.newDocument();
    gBlocEditLocation = {};
    h.post(cmd::kMur);
    h.click(XPoint3(0, 0, 0));
    h.click(XPoint3(500000, 0, 0));
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    BaseDD& base = *d.GetBase();
    ElemBase* mur = nullptr;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (base.GetElem(id)->GetType() == Bloc::kType) mur = base.GetElem(id);
    base.Unlock();
    ASSERT_NE(mur, nullptr);
    TWindow* fenetre = d.Fenetres().GetKorWin();
    ASSERT_NE(fenetre, nullptr);
    const LongRect document = fenetre->GetFrame();

    LongRect premier{}, laisse{}, second{};
    h.modal.Expect(1030, FourChar("cncl")).during = [&](TWindow& w) {
        premier = w.GetStructureFrame();
        w.Locate(w.GetFrame().top + 37, w.GetFrame().left + 23, false);
        laisse = w.GetFrame();
    };
    mur->Edit(&d);
    h.modal.Expect(1030, FourChar("cncl")).during = [&](TWindow& w) { second = w.GetFrame(); };
    mur->Edit(&d);
    ASSERT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    const int32_t largeur = premier.right - premier.left;
    const int32_t hauteur = premier.bottom - premier.top;
    ASSERT_GT(largeur, 0);
    EXPECT_NEAR(premier.left, document.left + (document.right - document.left - largeur) / 2, 1);
    EXPECT_NEAR(premier.top, document.top + (document.bottom - document.top - hauteur) / 3, 1);
    EXPECT_EQ(second.top, laisse.top);
    EXPECT_EQ(second.left, laisse.left);
    EXPECT_NE(second.top, premier.top);
}

} // namespace
