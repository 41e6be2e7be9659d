// Faults a new user met with the palettes and windows: the colour, line-type and thickness
// choosers opened by a plain click stay open until an item is chosen or the choice is left, and
// their grids open whole on the screen.

#include "support/app/AvecUI.h"
#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/TKorDoc.h"
#include "foundation/ClutColors.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SegParam.h"
#include "platform/framework/TWindow.h"
#include "ui/controles/BPopItem.h"
#include "ui/palettes/TCmdOpenPalette.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <string>

using framework::FourChar;

namespace {

// A mouse event on a widget at a point of it, as the window system gives it.
void Souris(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    ASSERT_NE(w, nullptr);
    const QPointF global = w->mapToGlobal(QPointF(local));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

QPoint Milieu(TView* v) {
    return {v->Width() / 2, v->Height() / 2};
}

// A press and a release at a point of a widget.
void Clic(QWidget* w, QPoint local) {
    Souris(w, QEvent::MouseButtonPress, local, Qt::LeftButton);
    Souris(w, QEvent::MouseButtonRelease, local, Qt::NoButton);
}

// The middle of an item of the chooser's grid, in the grid's widget.
QPoint Case(BPopItem* c, uint32_t item) {
    const LongRect r = c->GetItemRect(item);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The same point in the control's widget (where the press's moves arrive while it is held).
QPoint CaseVueDuControle(BPopItem* c, uint32_t item) {
    QWidget* grille = c->GetPopupView()->GetPeer();
    return c->GetPeer()->mapFromGlobal(grille->mapToGlobal(Case(c, item)));
}

struct Choix {
    const char* nom;
    uint32_t id;
    uint32_t item; // the item chosen, not the one shown at first
};

// The segment palette's colour, line-type and thickness choosers.
const Choix kChoix[] = {
    {"coul", FourChar("coul"), 37}, {"txtr", FourChar("txtr"), 3}, {"epai", FourChar("epai"), 2}};

class EssaiChoix : public ::testing::Test {
protected:
    // The segment palette, opened expanded as a double click on its button opens it.
    EssaiChoix() : h(AvecUI()), d(h.newDocument()) {
        PosterOuverturePalette(&d, TCmdOpenPalette::kOuvrir, 1012, {60, 200},
                               TCmdOpenPalette::kDeplie);
        h.drain();
        palette = d.Fenetres().GetPal(1012);
    }
    BPopItem* Choisisseur(uint32_t id) {
        auto* c = palette ? dynamic_cast<BPopItem*>(palette->FindSubView(id)) : nullptr;
        EXPECT_NE(c, nullptr) << id;
        return c;
    }
    static bool Ouverte(BPopItem* c) {
        return c->GetPopupWindow() && c->GetPopupWindow()->TopLevel() &&
               c->GetPopupWindow()->TopLevel()->isVisible();
    }

    Harness h;
    TKorDoc& d;
    TWindow* palette = nullptr;
};

TEST_F(EssaiChoix, AClickOpensTheChooserAndAClickOnAnItemChoosesIt) {
    ASSERT_NE(palette, nullptr);
    for (const Choix& choix : kChoix) {
        SCOPED_TRACE(choix.nom);
        BPopItem* c = Choisisseur(choix.id);
        ASSERT_NE(c, nullptr);
        const int32_t avant = c->GetCurrentItem();
        ASSERT_NE(uint32_t(avant), choix.item);

        Clic(c->GetPeer(), Milieu(c));
        h.drain();
        ASSERT_TRUE(Ouverte(c)) << "the grid stays open after the click";
        EXPECT_TRUE(c->IsOpenAfterClick());
        EXPECT_TRUE(c->IsHilited());
        EXPECT_EQ(c->GetCurrentItem(), avant);
        // Whole on the screen: beside the control, on its left where the screen ends first.
        const LongRect g = c->GetPopupWindow()->GetFrame();
        const LongRect ecran = framework::ScreenRectFor(g);
        EXPECT_TRUE(g.left >= ecran.left && g.right <= ecran.right && g.top >= ecran.top &&
                    g.bottom <= ecran.bottom)
            << g.left << "," << g.top << " " << g.right << "," << g.bottom;

        // The mouse over an item frames it and tries it out.
        QWidget* grille = c->GetPopupView()->GetPeer();
        Souris(grille, QEvent::MouseMove, Case(c, choix.item), Qt::NoButton);
        EXPECT_EQ(c->GetOutlinedItem(), int32_t(choix.item));
        EXPECT_EQ(uint32_t(c->GetTrackedItem()), choix.item);

        Clic(grille, Case(c, choix.item));
        h.drain();
        EXPECT_EQ(c->GetPopupWindow(), nullptr);
        EXPECT_FALSE(c->IsOpenAfterClick());
        EXPECT_FALSE(c->IsHilited());
        EXPECT_EQ(uint32_t(c->GetCurrentItem()), choix.item);
    }
    // The chosen values are the segment tool's.
    SegParam* s = d.GetPreferences()->GetSegParam();
    EXPECT_EQ(uint32_t(s->fCouleur), ColorFromClut(37));
    EXPECT_EQ(int16_t(s->fTexture), 3);
    EXPECT_EQ(int16_t(s->fEpaisseur), 2);
}

// With the palette at the screen's right edge, a grid that would end beyond the screen opens on
// the control's left, and its items are tried and chosen there as elsewhere.
TEST_F(EssaiChoix, AtTheScreensRightEdgeTheGridOpensOnTheLeftOfTheControl) {
    ASSERT_NE(palette, nullptr);
    const LongRect ecran = framework::ScreenRectFor(palette->GetFrame());
    palette->Locate(palette->GetFrame().top, ecran.right - palette->Width(), false);
    int gauche = 0;
    for (const Choix& choix : kChoix) {
        SCOPED_TRACE(choix.nom);
        BPopItem* c = Choisisseur(choix.id);
        ASSERT_NE(c, nullptr);
        Clic(c->GetPeer(), Milieu(c));
        ASSERT_TRUE(Ouverte(c));
        const LongRect g = c->GetPopupWindow()->GetFrame();
        const LongRect controle = c->LocalToGlobal({0, 0, c->Height(), c->Width()});
        EXPECT_TRUE(g.left == controle.right || g.right == controle.left);
        gauche += g.right == controle.left;
        EXPECT_TRUE(g.left >= ecran.left && g.right <= ecran.right && g.top >= ecran.top &&
                    g.bottom <= ecran.bottom)
            << g.left << "," << g.top << " " << g.right << "," << g.bottom;
        // Tried and chosen there, by a click as by a press-drag-release.
        QWidget* grille = c->GetPopupView()->GetPeer();
        Souris(grille, QEvent::MouseMove, Case(c, choix.item), Qt::NoButton);
        EXPECT_EQ(uint32_t(c->GetTrackedItem()), choix.item);
        Clic(grille, Case(c, choix.item));
        EXPECT_EQ(c->GetPopupWindow(), nullptr);
        EXPECT_EQ(uint32_t(c->GetCurrentItem()), choix.item);
        Souris(c->GetPeer(), QEvent::MouseButtonPress, Milieu(c), Qt::LeftButton);
        const QPoint sur = CaseVueDuControle(c, 1);
        Souris(c->GetPeer(), QEvent::MouseMove, sur, Qt::LeftButton);
        Souris(c->GetPeer(), QEvent::MouseButtonRelease, sur, Qt::NoButton);
        EXPECT_EQ(c->GetPopupWindow(), nullptr);
        EXPECT_EQ(c->GetCurrentItem(), 1);
    }
    EXPECT_GE(gauche, 1) << "the pen's grid, at least, would end beyond the screen";
}

TEST_F(EssaiChoix, EscapeAClickElsewhereOrTheWindowHidingLeavesTheChoiceAsItWas) {
    ASSERT_NE(palette, nullptr);
    BPopItem* c = Choisisseur(FourChar("txtr"));
    ASSERT_NE(c, nullptr);
    const int32_t avant = c->GetCurrentItem();
    SegParam* s = d.GetPreferences()->GetSegParam();
    const int16_t trait = int16_t(s->fTexture);

    enum Fin { kEchap, kAilleurs, kControle, kCachee };
    for (const Fin fin : {kEchap, kAilleurs, kControle, kCachee}) {
        SCOPED_TRACE(int(fin));
        Clic(c->GetPeer(), Milieu(c));
        ASSERT_TRUE(Ouverte(c));
        Souris(c->GetPopupView()->GetPeer(), QEvent::MouseMove, Case(c, 9), Qt::NoButton);
        EXPECT_EQ(int16_t(s->fTexture), 9) << "tried out";
        switch (fin) {
        case kEchap:
            h.key(Qt::Key_Escape, "\x1b");
            break;
        case kAilleurs:
            // A click in the drawing: it closes the grid and goes no further.
            Clic(d.Fenetres().GetKorView()->GetPeer(), QPoint(300, 200));
            break;
        case kControle:
            Clic(c->GetPeer(), Milieu(c));
            break;
        case kCachee:
            TWindow::Suspend(true);
            TWindow::Suspend(false);
            break;
        }
        h.drain();
        EXPECT_EQ(c->GetPopupWindow(), nullptr);
        EXPECT_FALSE(c->IsOpenAfterClick());
        EXPECT_FALSE(c->IsHilited());
        EXPECT_EQ(c->GetCurrentItem(), avant);
        EXPECT_EQ(int16_t(s->fTexture), trait);
    }
}

TEST_F(EssaiChoix, PressDragReleaseStillChoosesOrLeaves) {
    ASSERT_NE(palette, nullptr);
    for (const Choix& choix : kChoix) {
        SCOPED_TRACE(choix.nom);
        BPopItem* c = Choisisseur(choix.id);
        ASSERT_NE(c, nullptr);
        const int32_t avant = c->GetCurrentItem();
        QWidget* peer = c->GetPeer();

        // Out of the grid at the release: nothing chosen.
        Souris(peer, QEvent::MouseButtonPress, Milieu(c), Qt::LeftButton);
        ASSERT_TRUE(Ouverte(c));
        Souris(peer, QEvent::MouseMove, CaseVueDuControle(c, choix.item), Qt::LeftButton);
        EXPECT_EQ(uint32_t(c->GetTrackedItem()), choix.item);
        Souris(peer, QEvent::MouseMove, QPoint(-200, -200), Qt::LeftButton);
        Souris(peer, QEvent::MouseButtonRelease, QPoint(-200, -200), Qt::NoButton);
        EXPECT_EQ(c->GetPopupWindow(), nullptr);
        EXPECT_FALSE(c->IsOpenAfterClick());
        EXPECT_EQ(c->GetCurrentItem(), avant);

        // Released over an item: chosen, the grid closed.
        Souris(peer, QEvent::MouseButtonPress, Milieu(c), Qt::LeftButton);
        const QPoint sur = CaseVueDuControle(c, choix.item);
        Souris(peer, QEvent::MouseMove, sur, Qt::LeftButton);
        Souris(peer, QEvent::MouseButtonRelease, sur, Qt::NoButton);
        h.drain();
        EXPECT_EQ(c->GetPopupWindow(), nullptr);
        EXPECT_FALSE(c->IsOpenAfterClick());
        EXPECT_EQ(uint32_t(c->GetCurrentItem()), choix.item);
    }
}

} // namespace
