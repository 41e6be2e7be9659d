// What a new architect met modelling a small house in the running program, each fault as the
// user gave the input: through the menus, the document window's view and its dialogs.

#include "support/app/Harness.h"

#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Texte.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "platform/framework/Controls.h"
#include "platform/framework/ModalRunner.h"
#include "platform/framework/TWindow.h"
#include "tools/commun/Fonction.h"
#include "tools/contours/FoncCreaPiece.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <iterator>
#include <string>
#include <utility>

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

// The commands of the Zoom menu, chosen in a new document: those that change the view at once
// name themselves in the message line (Preferred Scale said "Click the point to zoom in 2 times
// about."), those that make a tool ask for its first click.
TEST(EssaiUtilisateur, EachZoomCommandNamesItselfOrAsksForTheClickItWants) {
    Harness h;
    TKorDoc& d = h.newDocument();
    const FamilleCommandes* famille = nullptr;
    ASSERT_NE(table_commandes::Trouve(cmd::kEchellePreferee, &famille), nullptr);
    for (const Commande& c : famille->commandes) {
        SCOPED_TRACE(std::to_string(c.numero) + " " + c.nom);
        h.post(cmd::kOutilSelectionRepos);
        const Fonction* avant = d.Outils().FonctionActive();
        h.post(c.numero);
        const Fonction* outil = d.Outils().FonctionActive();
        const std::string prefixe = "(" + std::to_string(c.numero) + ") ";
        if (outil == avant) {
            // Named, or refused with a message of its own (Whole Model Space when its scale
            // cannot be expressed); never a click asked for.
            const std::string ligne = d.GetMessageLigne();
            EXPECT_EQ(ligne.find("Click"), std::string::npos) << ligne;
            if (ligne.rfind(prefixe, 0) == 0) {
                EXPECT_EQ(ligne, prefixe + c.nom);
            }
        } else {
            ASSERT_NE(outil, nullptr);
            const std::string invite = Fonction::GetTexte(outil->GetNumero(), 0);
            EXPECT_NE(invite, "?");
            EXPECT_EQ(d.GetMessageLigne(), prefixe + invite);
        }
    }
}

// Corners of a chain of walls typed in the point entry (Control-click) one after the other,
// the mouse left where it was: each typed corner adds a wall (the second one ended the chain as
// a double click would); a real double click still ends it.
TEST(EssaiUtilisateur, TypedCornersOfAChainOfWallsAreNotADoubleClick) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(cmd::kChaineMurs);
    const XPoint3 souris = P(-200000, -200000);
    const Modifiers control{false, false, true, false};
    const std::pair<const char*, const char*> coins[] = {{"0", "0"}, {"300", "0"}, {"300", "200"}};
    for (uint32_t i = 0; i < std::size(coins); ++i) {
        const auto& [x, y] = coins[i];
        SCOPED_TRACE(std::string(x) + " " + y);
        auto& etape = h.modal.Expect(1028, FourChar("okok"));
        etape.fields = {{FourChar("rb3d"), "1"},
                        {FourChar("abso"), "1"},
                        {FourChar("xxxx"), x},
                        {FourChar("yyyy"), y}};
        h.click(souris, control);
        ASSERT_NE(d.Outils().FonctionActive(), nullptr);
        EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 1) << "the chain goes on";
        EXPECT_EQ(NombreDeMurs(*d.GetBase()), i) << "a wall for each corner after the first";
    }
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(NombreDeMurs(*d.GetBase()), 2u);

    h.doubleClick(P(0, 200000));
    EXPECT_EQ(NombreDeMurs(*d.GetBase()), 3u) << "the first click of the double click";
    EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 0) << "the double click ends the chain";
}

uint32_t NombreDePieces(BaseDD& base) {
    uint32_t n = 0;
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (ElemBase* e = base.GetElem(id); e->GetType() == ContourPiece::kType) ++n;
    base.Unlock();
    return n;
}

// A room between walls is looked for where no block stands: on the bare floor it is found; with
// a slab drawn under the floor the first click lies inside a block and no room is found, and the
// message line says why and what to click (it said "This action could not be done."), the tool
// starting again.
TEST(EssaiUtilisateur, ARoomBetweenWallsNotFoundSaysWhatToClick) {
    Harness h;
    TKorDoc& d = h.newDocument();
    // A closed chain of walls round a room of 5 m by 3 m.
    h.post(cmd::kChaineMurs);
    for (const XPoint3& p : {P(0, 0), P(500000, 0), P(500000, 300000), P(0, 300000), P(0, 0)})
        h.click(p);
    h.post(cmd::kOutilSelectionRepos);
    ASSERT_EQ(NombreDeMurs(*d.GetBase()), 4u);

    // On the bare floor the room is found, and its label placed.
    h.post(1618);
    h.click(P(250000, 150000));
    h.click(P(260000, 160000));
    EXPECT_EQ(NombreDePieces(*d.GetBase()), 1u);
    EXPECT_NE(d.GetMessageLigne(), GetKorMessage(FoncCreaPiece::kMessageAucunePiece));
    h.click(P(250000, 150000));
    h.post(cmd::kOutilSelectionRepos);

    // A slab under the whole floor, as an architect draws it.
    h.post(cmd::kDalle4Points);
    for (const XPoint3& p : {P(-20000, -20000), P(520000, -20000), P(520000, 320000),
                             P(-20000, 320000)})
        h.click(p);
    h.post(cmd::kOutilSelectionRepos);
    ASSERT_EQ(NombreDeMurs(*d.GetBase()), 5u);

    h.post(1618);
    h.click(P(250000, 150000));
    h.click(P(260000, 160000));
    EXPECT_EQ(d.GetMessageLigne(), GetKorMessage(FoncCreaPiece::kMessageAucunePiece));
    EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 0);
    EXPECT_EQ(NombreDePieces(*d.GetBase()), 1u);
}

// The text tool offers the text palette's text in its window: what the user types there
// replaces it (typing "Kitchen" gave "KitchenText").
TEST(EssaiUtilisateur, TheTextTypedReplacesTheTextOffered) {
    Harness h;
    TKorDoc& d = h.newDocument();
    h.post(1400);
    std::string offert, choisi;
    auto& etape = h.modal.Expect(1080, FourChar("okok"));
    etape.during = [&](TWindow& w) {
        auto* champ = dynamic_cast<TMLTEView*>(w.FindSubView(FourChar("text")));
        ASSERT_NE(champ, nullptr);
        auto* edit = qobject_cast<QPlainTextEdit*>(champ->GetPeer());
        ASSERT_NE(edit, nullptr);
        offert = champ->GetTextUtf8();
        choisi = edit->textCursor().selectedText().toStdString();
        for (const QChar c : QString("Kitchen")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &press);
        }
    };
    h.click(P(0, 0));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_FALSE(offert.empty());
    EXPECT_EQ(choisi, offert) << "the text offered is selected";
    std::string place;
    BaseDD& base = *d.GetBase();
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (auto* t = dynamic_cast<Texte*>(base.GetElem(id))) place = t->GetCharTexte();
    base.Unlock();
    EXPECT_EQ(place, "Kitchen");
}

} // namespace
