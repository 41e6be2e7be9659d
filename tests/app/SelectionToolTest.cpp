// The selection tool through the command road, its clicks delivered as the mouse road does: a
// table of clicks, Shift-clicks and lassos in both drag directions over a fixture drawing; the
// drag that moves the selection, the Option-drag that copies it, the turning tool's 5-degree
// steps; the view-point hold while the button is down.

#include "OutilsTestSupport.h"

#include "app/FenetresDocument.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/VuesDocument.h"
#include "model/services/DialogueServices.h"
#include "model/settings/SelectParam.h"
#include "model/settings/Trame.h"
#include "platform/framework/TTracker.h"
#include "tools/selection/FoncSelect.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

using namespace outils_tests;

namespace {

constexpr double kPi = 3.141592653589793;

// The fixture drawing: three segments and a wall.
//   A (0, 0)-(1000, 0)   B (2000, 0)-(3000, 0)   C (0, 2000)-(1000, 2000)
//   W the wall from (5000, 0) to (9000, 200), 3000 high
class OutilSelection : public DocumentOutils {
protected:
    OutilSelection() {
        A = Segment(XPoint3(0, 0, 0), XPoint3(1000, 0, 0));
        B = Segment(XPoint3(2000, 0, 0), XPoint3(3000, 0, 0));
        C = Segment(XPoint3(0, 2000, 0), XPoint3(1000, 2000, 0));
        W = MurBoite(5000, 0, 9000, 200);
        Selectionne({});
        h.post(9997);
    }
    uint32_t A = 0, B = 0, C = 0, W = 0;
};

TEST_F(OutilSelection, ClicksShiftClicksAndLassosSelectAsTheyShould) {
    enum Geste { kClic, kLasso };
    struct Cas {
        const char* quoi;
        std::set<uint32_t> avant;
        Geste geste;
        XPoint3 a, b;   // press and release (the same for a click)
        uint32_t cible; // the element under the press (0: none)
        bool shift;
        std::set<uint32_t> apres;
    };
    const XPoint3 vide(4000, 5000, 0);
    const std::vector<Cas> cas = {
        {"click on an element selects it alone", {A, B}, kClic, {500, 2000, 0}, {}, C, false, {C}},
        {"click on empty space clears", {A, B}, kClic, vide, {}, 0, false, {}},
        // Without a snapped element the nearest one within the snap radius (100) is picked.
        {"click near an element picks it", {B}, kClic, {500, 60, 0}, {}, 0, false, {A}},
        {"click beyond the radius clears", {B}, kClic, {500, 160, 0}, {}, 0, false, {}},
        {"click on a selected element changes nothing",
         {A, B},
         kClic,
         {500, 0, 0},
         {},
         A,
         false,
         {A, B}},
        {"Shift-click on empty space changes nothing", {A}, kClic, vide, {}, 0, true, {A}},
        {"Shift-click adds", {A}, kClic, {2500, 0, 0}, {}, B, true, {A, B}},
        {"Shift-click removes", {A, B}, kClic, {500, 0, 0}, {}, A, true, {B}},
        {"lasso left to right replaces",
         {C},
         kLasso,
         {-100, -100, 0},
         {3100, 100, 0},
         0,
         false,
         {A, B}},
        {"lasso right to left replaces",
         {C},
         kLasso,
         {3100, 100, 0},
         {-100, -100, 0},
         0,
         false,
         {A, B}},
        {"empty lasso clears", {A}, kLasso, {-100, 500, 0}, {3100, 1500, 0}, 0, false, {}},
        {"Shift lasso adds", {C}, kLasso, {-100, -100, 0}, {1100, 100, 0}, 0, true, {A, C}},
        {"Shift lasso over selected elements removes them",
         {A, B, C},
         kLasso,
         {-100, -100, 0},
         {3100, 100, 0},
         0,
         true,
         {C}},
        {"lasso of one element selects it",
         {A},
         kLasso,
         {-100, -100, 0},
         {1100, 100, 0},
         0,
         false,
         {A}},
        {"Shift lasso of one element toggles it",
         {A},
         kLasso,
         {-100, -100, 0},
         {1100, 100, 0},
         0,
         true,
         {}},
        // Half the wall inside: four of its eight corners. Left to right the wall's own test
        // takes it; right to left its box corners decide, and one is outside.
        {"half a wall, left to right", {}, kLasso, {4000, -100, 0}, {7100, 400, 0}, 0, false, {W}},
        {"half a wall, right to left", {}, kLasso, {7100, 400, 0}, {4000, -100, 0}, 0, false, {}},
        {"a whole wall, right to left", {}, kLasso, {9100, 400, 0}, {4000, -100, 0}, 0, false, {W}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Selectionne({});
        for (uint32_t id : c.avant) {
            base().GetElem(id)->FlagON(ElemBase::kSelection);
            base().Unlock();
        }
        {
            std::unique_ptr<Touche> shift;
            if (c.shift) shift = std::make_unique<Touche>(platform::events::kKeyShift);
            if (c.geste == kClic)
                Clic(c.a, c.cible);
            else
                Glisse(c.a, c.b, c.cible);
        }
        EXPECT_EQ(Selection(), c.apres);
        EXPECT_EQ(doc->Outils().FonctionActive()->GetNbClick(), 0);
    }
}

TEST_F(OutilSelection, DraggingASelectedElementMovesTheSelectionOptionCopiesIt) {
    Selectionne({A, C});
    Glisse(XPoint3(500, 0, 0), XPoint3(500, 1000, 0), A);
    EXPECT_POINT(S(A)->GetPt1(), XPoint3(0, 1000, 0));
    EXPECT_POINT(S(A)->GetPt2(), XPoint3(1000, 1000, 0));
    EXPECT_POINT(S(C)->GetPt1(), XPoint3(0, 3000, 0));
    EXPECT_EQ(base().GetNbElem(), 4u);
    EXPECT_EQ(Selection(), (std::set<uint32_t>{A, C}));

    // With Option: one copy of the selection moved, the originals in place and deselected.
    {
        Touche option(platform::events::kKeyOption);
        Glisse(XPoint3(500, 1000, 0), XPoint3(500, 1500, 0), A);
    }
    ASSERT_EQ(base().GetNbElem(), 6u);
    EXPECT_POINT(S(A)->GetPt1(), XPoint3(0, 1000, 0));
    EXPECT_POINT(S(5)->GetPt1(), XPoint3(0, 1500, 0));
    EXPECT_POINT(S(6)->GetPt1(), XPoint3(0, 3500, 0));
    EXPECT_EQ(Selection(), (std::set<uint32_t>{5, 6}));
    // One undo step each.
    h.post(10101);
    EXPECT_EQ(base().GetNbElem(), 4u);
}

TEST_F(OutilSelection, ADragThatStartsOffTheSelectionIsALasso) {
    Selectionne({C});
    // The press is on A, which is not selected: the drag selects by lasso instead of moving.
    Glisse(XPoint3(-100, -100, 0), XPoint3(3100, 100, 0), A);
    EXPECT_EQ(Selection(), (std::set<uint32_t>{A, B}));
    EXPECT_POINT(S(A)->GetPt1(), XPoint3(0, 0, 0));
}

TEST_F(OutilSelection, TheTurningToolTurnsBy5DegreeStepsUnlessTheGridSnaps) {
    h.post(9996);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), FoncSelect::kSelectTournant);
    struct Cas {
        bool calage;
        double tire;   // degrees dragged about the selection's centre
        double tourne; // degrees turned
    };
    for (const Cas& c : {Cas{false, 33, 35}, Cas{false, 12, 10}, Cas{true, 33, 33}}) {
        SCOPED_TRACE(c.tire);
        doc->GetPreferences()->GetTrame()->fCalage = c.calage ? 1 : 0;
        // A fresh A from (0, 0) to (1000, 0): its box centre is (500, 0).
        XPoint3 p0(0, 0, 0), p1(1000, 0, 0);
        S(A)->SetPt1(&p0);
        S(A)->SetPt2(&p1);
        E(A)->Modified();
        Selectionne({A});
        const double t = c.tire * kPi / 180;
        Glisse(XPoint3(1000, 0, 0), XPoint3(500 + 500 * std::cos(t), 500 * std::sin(t), 0), A);
        const double r = c.tourne * kPi / 180;
        EXPECT_POINT(S(A)->GetPt1(), XPoint3(500 - 500 * std::cos(r), -500 * std::sin(r), 0));
        EXPECT_POINT(S(A)->GetPt2(), XPoint3(500 + 500 * std::cos(r), 500 * std::sin(r), 0));
    }
}

// The edit dialogs, as the dialogs will install them: each call noted, each confirmed.
class DialoguesNotes : public DialogueServices {
public:
    uint8_t Edit(ElemBase& e, TKorDoc*) override {
        edits.push_back(e.GetID());
        return 1;
    }
    uint8_t EditAll(BaseDD&, TKorDoc*) override {
        ++editAll;
        return 1;
    }
    std::vector<uint32_t> edits;
    int editAll = 0;
};

TEST_F(OutilSelection, ADoubleClickOnASelectedElementOpensItsDialogOrTheMultipleOne) {
    DialoguesNotes dialogues;
    gDialogueServices.Install(&dialogues);
    // The clicks go through the drawing view: its drawing at one model unit per pixel around A.
    TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(500, 0);
    ASSERT_EQ(vue->SetScale(&centre, 1, 1, 0), 0);
    doc->Vues().SetDessin(vue);
    Selectionne({A});
    // A single click on it: nothing.
    Clic(XPoint3(500, 0, 0), A);
    EXPECT_TRUE(dialogues.edits.empty());
    // The double click: its dialog, which takes the undo snapshot itself when it changes
    // something (this one takes none: the click takes none either).
    const int32_t undo = base().GetNbUndo();
    h.doubleClick(XPoint3(500, 0, 0));
    EXPECT_EQ(dialogues.edits, std::vector<uint32_t>{A});
    EXPECT_EQ(base().GetNbUndo(), undo);
    // Two selected: the dialog of all the selected elements.
    Selectionne({A, B});
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.doubleClick(XPoint3(500, 0, 0));
    EXPECT_EQ(dialogues.editAll, 1);
    EXPECT_EQ(dialogues.edits.size(), 1u);
    EXPECT_EQ(Selection(), (std::set<uint32_t>{A, B}));
    gDialogueServices.Reset();
}

// Through the drawing view and the mouse road: a lasso dragged right to left, then a drag of a
// selected element that moves the selection.
TEST_F(OutilSelection, ThroughTheDrawingViewALassoSelectsAndADragMoves) {
    TDessin* vue = doc->Fenetres().GetKorView()->GetDessin();
    const XPoint2 centre(1500, 500);
    ASSERT_EQ(vue->SetScale(&centre, 1, 10, 0), 0);
    doc->Vues().SetDessin(vue);
    // Ten pixels at 1:10: the snap radius is 100 model units.
    doc->GetPreferences()->GetSelectParam()->fRayonCalage.Set(10);
    h.drag(XPoint3(3100, 100, 0), XPoint3(-100, -100, 0));
    EXPECT_EQ(Selection(), (std::set<uint32_t>{A, B}));
    h.drag(XPoint3(500, 0, 0), XPoint3(500, 1000, 0));
    EXPECT_NEAR(S(A)->GetPt1().y, 1000, 10);
    EXPECT_NEAR(S(B)->GetPt2().y, 1000, 10);
    EXPECT_NEAR(S(B)->GetPt2().x, 3000, 10);
    EXPECT_EQ(S(C)->GetPt1().y, 2000);
    EXPECT_EQ(Selection(), (std::set<uint32_t>{A, B}));
}

TEST_F(OutilSelection, TheLassoVolumeFollowsTheGridDirectionFromBelowToAboveTheWorkPlane) {
    struct Cas {
        double grille; // the grid's angle, degrees
        XPoint3 r[4];  // the rectangle in the work plane
    };
    const Cas cas[] = {
        {0, {{0, 0, 0}, {0, 500, 0}, {1000, 500, 0}, {1000, 0, 0}}},
        // Sides along 45 degrees: b projected onto the line through a across that direction.
        {45, {{0, 0, 0}, {250, -250, 0}, {1000, 500, 0}, {750, 750, 0}}},
    };
    Fonction* outil = doc->Outils().FonctionActive();
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.grille);
        doc->GetPreferences()->GetTrame()->fAngle.SetAngleDegres(c.grille);
        XPoint3 bas[4], haut[4];
        outil->InitLasso(XPoint3(0, 0, 0), XPoint3(1000, 500, 0), bas, haut);
        // From 1 m below the work plane to 3 m above it (base -100000, height 400000).
        for (int i = 0; i < 4; ++i) {
            EXPECT_POINT(bas[i], XPoint3(c.r[i].x, c.r[i].y, -100000));
            EXPECT_POINT(haut[i], XPoint3(c.r[i].x, c.r[i].y, 300000));
        }
    }
}

TEST_F(OutilSelection, WhileTheButtonIsHeldViewPointsWithin10PixelsAreTheSame) {
    Fonction* outil = doc->Outils().FonctionActive();
    const FonctionViewPoint a{100, 100};
    EXPECT_FALSE(outil->EqualViewPoint(a, {101, 100}));
    Presse(XPoint3(100, 100, 0));
    EXPECT_TRUE(outil->EqualViewPoint(a, {110, 90}));
    EXPECT_FALSE(outil->EqualViewPoint(a, {111, 100}));
    EXPECT_FALSE(outil->EqualViewPoint(a, {100, 89}));
    Relache(XPoint3(100, 100, 0));
    EXPECT_FALSE(outil->EqualViewPoint(a, {101, 100}));
}

TEST_F(OutilSelection, TheDragPreviewKeepsTheFirstFiveSelectedElements) {
    std::vector<uint32_t> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(Segment(XPoint3(0, 5000 + 100 * i, 0), XPoint3(100, 5000 + 100 * i, 0)));
    Selectionne({A, B, C, W, ids[0], ids[1], ids[2]});
    auto* outil = dynamic_cast<FoncSelect*>(doc->Outils().FonctionActive());
    ASSERT_NE(outil, nullptr);
    Presse(XPoint3(500, 0, 0), A);
    Bouge(XPoint3(500, 700, 0));
    EXPECT_TRUE(outil->GetDeplacement());
    EXPECT_EQ(outil->GetIdsGardes(), (std::vector<uint32_t>{A, B, C, W, ids[0]}));
    XPoint3 min, max;
    outil->GetSelectVolume(&min, &max);
    EXPECT_POINT(min, XPoint3(0, 0, 0));
    EXPECT_POINT(max, XPoint3(9000, 5200, 3000));
    // The preview changed nothing in the model.
    EXPECT_POINT(S(A)->GetPt1(), XPoint3(0, 0, 0));
    Relache(XPoint3(500, 700, 0));
    EXPECT_POINT(S(A)->GetPt1(), XPoint3(0, 700, 0));
}

} // namespace

// Two clicks are counted by when they happened, not by when the program read them: a busy
// program reads two clicks a second apart one after the other, and they stay two clicks; two
// clicks a tenth of a second apart stay a double click however late they are read.
TEST_F(OutilSelection, ClicksAreCountedByTheTimeTheyHappenedNotByWhenTheyAreRead) {
    QWidget* peer = doc->Fenetres().GetKorView()->GetPeer();
    ASSERT_NE(peer, nullptr);
    const QPointF local(40.5, 40.5);
    const QPointF global = peer->mapToGlobal(local);
    auto envoie = [&](QEvent::Type type, uint64_t stamp) {
        const bool bas = type == QEvent::MouseButtonPress;
        QMouseEvent event(type, local, global, Qt::LeftButton, bas ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        event.setTimestamp(stamp);
        QCoreApplication::sendEvent(peer, &event);
    };
    struct Cas {
        uint64_t ecartMs;
        int32_t compte;
    };
    uint64_t t = 5'000'000;
    for (const Cas& c : {Cas{1000, 1}, Cas{100, 2}, Cas{2000, 1}}) {
        SCOPED_TRACE(testing::Message() << c.ecartMs << " ms apart");
        t += 10'000; // well past the double-click time of any earlier click
        envoie(QEvent::MouseButtonPress, t);
        envoie(QEvent::MouseButtonRelease, t + 50);
        EXPECT_EQ(framework::Clicks().Count(), 1);
        // The program's clock does not move between the two: it read both at once.
        envoie(QEvent::MouseButtonPress, t + 50 + c.ecartMs);
        EXPECT_EQ(framework::Clicks().Count(), c.compte);
        envoie(QEvent::MouseButtonRelease, t + 100 + c.ecartMs);
        t += c.ecartMs;
        h.drain();
    }
}
