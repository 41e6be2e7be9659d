// What an architect met modelling a small house from scratch in the running program, each fault
// as the user gave the input: through the commands and clicks in the document window's view.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Texte.h"
#include "foundation/Commandes.h"
#include "foundation/Helpers.h"
#include "model/database/BaseDD.h"
#include "model/settings/TexteParam.h"
#include "platform/framework/Controls.h"
#include "platform/framework/ModalRunner.h"
#include "platform/framework/TTracker.h"
#include "platform/framework/TWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using framework::FourChar;

namespace {

XPoint3 P(double x, double y) {
    return XPoint3(x, y, 0);
}

// The corners of the house: 10 m by 8 m (model units of 0.01 mm).
const std::array<XPoint3, 4> kCoins = {P(0, 0), P(1000000, 0), P(1000000, 800000), P(0, 800000)};

class EssaiMaison : public ::testing::Test {
protected:
    EssaiMaison() : doc(&h.newDocument()) {
        // The whole house in the view: a pixel is 4000 model units about its middle.
        const XPoint2 centre(500000, 400000);
        EXPECT_EQ(doc->Fenetres().GetKorView()->GetDessin()->SetScale(&centre, 1, 4000, 0), 0);
    }

    BaseDD& Base() { return *doc->GetBase(); }

    // The tool, then the mouse clicked at each point in turn, far enough apart in time that no
    // two clicks make a double click.
    void Trace(CommandNumber outil, const std::vector<XPoint3>& points) {
        h.post(outil);
        for (const XPoint3& p : points) {
            h.clock.Advance(framework::ClickCounter::Interval() + 1);
            h.click(p);
        }
        h.post(cmd::kOutilSelectionRepos);
    }

    // Four walls round the house, then the floor slab on the same corners drawn with the
    // settings a new document has (the block palette's base and height).
    void MursEtDalle() {
        Trace(cmd::kChaineMurs, {kCoins[0], kCoins[1], kCoins[2], kCoins[3], kCoins[0]});
        Trace(cmd::kDalle4Points, {kCoins[0], kCoins[1], kCoins[2], kCoins[3]});
        ASSERT_EQ(Base().GetNbElem(), 5u);
    }

    Harness h;
    TKorDoc* doc = nullptr;
};

} // namespace

// A floor slab drawn on the corners of the walls with the block settings of a new document is as
// high as the walls: a click on a wall lies in both alike, and the later block, the slab, was
// taken. The door clicked on the front wall was cut through the slab, and the inner wall drawn
// from the front wall to the back one joined the slab in T, running on through half of both
// walls. Now the wall is the one clicked: the door goes into the front wall, and the inner wall
// ends on the inner faces of the front and back walls; the slab is left as it was.
TEST_F(EssaiMaison, AWallClickedWhereAsHighASlabLiesIsTheWallNotTheSlab) {
    MursEtDalle();
    const uint32_t avant = 1, arriere = 3, dalle = 5;
    std::array<XPoint3, 8> coinsDalle;
    {
        auto* d = static_cast<Bloc*>(Base().GetElem(dalle));
        for (int32_t i = 0; i < 4; ++i) {
            coinsDalle[size_t(i)] = d->GetPtBas(i);
            coinsDalle[size_t(i) + 4] = d->GetPtHaut(i);
        }
        Base().Unlock();
    }

    Trace(cmd::kCrOuverture, {P(250000, 0)});
    ASSERT_EQ(Base().GetNbElem(), 6u);
    ElemBase* porte = Base().GetElem(6);
    EXPECT_EQ(porte->GetType(), Ouv::kType);
    EXPECT_EQ(porte->GetIDPere(), avant) << "the door is in the front wall, not in the slab";
    Base().Unlock();

    Trace(cmd::kMur, {P(500000, 0), P(500000, 800000)});
    ASSERT_EQ(Base().GetNbElem(), 7u);
    // The inner wall's ends on the inner face of the front wall (its highest y) and of the back
    // wall (its lowest y).
    auto yExtremes = [&](uint32_t id) {
        auto* b = static_cast<Bloc*>(Base().GetElem(id));
        double bas = b->GetPtBas(0).y, haut = bas;
        for (int32_t i = 0; i < 4; ++i) {
            bas = std::min(bas, b->GetPtBas(i).y);
            haut = std::max(haut, b->GetPtBas(i).y);
        }
        Base().Unlock();
        return std::array<double, 2>{bas, haut};
    };
    const auto interieur = yExtremes(7);
    EXPECT_NEAR(interieur[0], yExtremes(avant)[1], 1) << "on the front wall's inner face";
    EXPECT_NEAR(interieur[1], yExtremes(arriere)[0], 1) << "on the back wall's inner face";

    auto* d = static_cast<Bloc*>(Base().GetElem(dalle));
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(d->GetPtBas(i).EstProcheDe(coinsDalle[size_t(i)])) << i;
        EXPECT_TRUE(d->GetPtHaut(i).EstProcheDe(coinsDalle[size_t(i) + 4])) << i;
    }
    Base().Unlock();
}

// A label typed on two lines in the text tool's window, Return between them: the text kept
// ended its line with the editor's line feed, where the program's texts end their lines with a
// carriage return, so that it counted one line and its drawn box held the first line only. Now
// the text has two lines; offered again in the editor they show as two lines.
TEST_F(EssaiMaison, ALabelTypedOnTwoLinesIsATextOfTwoLines) {
    // The text typed becomes the text palette's text, which the next tests of the program find
    // offered: it is put back as it was.
    struct TexteOffertGarde {
        std::string texte;
        TexteOffertGarde() { gInputTexte.Get(texte); }
        ~TexteOffertGarde() { gInputTexte.SetStr(texte); }
    } garde;
    h.post(cmd::kTexte);
    std::string montre;
    auto& etape = h.modal.Expect(1080, FourChar("okok"));
    etape.during = [&](TWindow& w) {
        auto* champ = dynamic_cast<TMLTEView*>(w.FindSubView(FourChar("text")));
        ASSERT_NE(champ, nullptr);
        auto* edit = qobject_cast<QPlainTextEdit*>(champ->GetPeer());
        ASSERT_NE(edit, nullptr);
        auto tape = [&](int touche, const QString& texte) {
            QKeyEvent press(QEvent::KeyPress, touche, Qt::NoModifier, texte);
            QCoreApplication::sendEvent(edit, &press);
        };
        for (const QChar c : QString("Living"))
            tape(0, QString(c));
        tape(Qt::Key_Return, "\r");
        for (const QChar c : QString("room"))
            tape(0, QString(c));
        EXPECT_EQ(champ->GetTextUtf8(), "Living\rroom");
        // The program's text set again shows in the editor as the two lines typed.
        champ->SetTextUtf8("Living\rroom", true);
        montre = edit->toPlainText().toStdString();
    };
    h.click(P(250000, 400000));
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    EXPECT_EQ(montre, "Living\nroom");
    ASSERT_EQ(Base().GetNbElem(), 1u);
    auto* t = dynamic_cast<Texte*>(Base().GetElem(1));
    ASSERT_NE(t, nullptr);
    const std::string texte = t->GetCharTexte();
    Base().Unlock();
    EXPECT_EQ(texte, "Living\rroom");
    EXPECT_EQ(GetNbLigne(texte.c_str()), 2);
}
