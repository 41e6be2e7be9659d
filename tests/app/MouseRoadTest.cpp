// The mouse road of the drawing view: presses, drags and releases reaching the active tool as
// snapped points (the quick click, the mouse tracker, a drag inside the view), the redraw levels
// of the document's views, and a drag of the selection into another document.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorMessages.h"
#include "app/KorPrint.h"
#include "app/KorTrackers.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/TDessin.h"
#include "elements/drafting/Segment3.h"
#include "foundation/ELBDD.h"
#include "foundation/Messages.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/services/MessageLine.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/Fonction.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TTracker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <memory>
#include <new>
#include <vector>

namespace {

// What the test tool heard: each press and release at the tool's last point.
struct Heard {
    char phase; // 'D' press, 'U' release
    XPoint3 point;
};

// A tool that records its presses and releases; it wants releases while a click is under way.
class OutilEcoute : public FonctionT {
public:
    OutilEcoute(std::vector<Heard>& heard, uint32_t number) : fHeard(heard) {
        fNumero = number;
        fWantsMouseUp = 1;
    }
    int16_t DoMouseDown() override {
        fHeard.push_back({'D', LastPt()});
        fNbClick = 1;
        return 0;
    }
    int16_t DoMouseUp() override {
        fHeard.push_back({'U', LastPt()});
        fNbClick = 0;
        return 0;
    }
    // The tool's last point is the snapped point it was handed.
    XPoint3 LastPt() override { return fLastPt; }

private:
    std::vector<Heard>& fHeard;
};

class MouseRoadTest : public ::testing::Test {
protected:
    Harness h;
    std::vector<Heard> heard;

    TKorDoc& DocumentWithTool(uint32_t number = 1990) {
        TKorDoc& d = h.newDocument();
        Install(d, number);
        return d;
    }
    void Install(TKorDoc& d, uint32_t number) {
        auto tool = std::make_unique<OutilEcoute>(heard, number);
        tool->IFonction(&d, number);
        d.Outils().SetNewActiveFonction(std::move(tool));
    }
    // One pixel of the view in model units: the snapped point of a pixel lies within it of the
    // model point drawn in that pixel.
    static double Pixel(TKorDoc& d) {
        TDessin* dessin = d.Fenetres().GetKorView()->GetDessin();
        return double(dessin->denominateur) / double(dessin->numerateur);
    }
    static void ExpectNear(const XPoint3& got, const XPoint3& want, double tolerance) {
        EXPECT_NEAR(got.x, want.x, tolerance);
        EXPECT_NEAR(got.y, want.y, tolerance);
        EXPECT_NEAR(got.z, want.z, 1e-9);
    }
};

TEST_F(MouseRoadTest, AClickReachesTheToolAsPressAndReleaseAtTheSnappedPoint) {
    TKorDoc& d = DocumentWithTool();
    const XPoint3 p(100000, -50000, 0);
    h.click(p);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].phase, 'D');
    EXPECT_EQ(heard[1].phase, 'U');
    ExpectNear(heard[0].point, p, Pixel(d));
    // The release at the press's point does not move the clicks on again.
    EXPECT_EQ(heard[1].point.x, heard[0].point.x);
    EXPECT_EQ(heard[1].point.y, heard[0].point.y);
}

TEST_F(MouseRoadTest, TwoQuickClicksDeliverBothPhasesAtTheLastCrossHairPoint) {
    TKorDoc& d = DocumentWithTool();
    const XPoint3 a(0, 0, 0), b(200000, 100000, 0);
    h.quickClick(a);
    h.quickClick(b);
    ASSERT_EQ(heard.size(), 4u);
    const char phases[] = {'D', 'U', 'D', 'U'};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(heard[i].phase, phases[i]) << i;
    ExpectNear(heard[0].point, a, Pixel(d));
    ExpectNear(heard[1].point, a, Pixel(d));
    ExpectNear(heard[2].point, b, Pixel(d));
    ExpectNear(heard[3].point, b, Pixel(d));
    // The previous click is the first click's point.
    EXPECT_EQ(d.Outils().FonctionActive()->PreviousClickPt().x, heard[0].point.x);
}

// A press, a drag and a release: through the mouse tracker when the view does not drag, else
// through a drag session that starts and ends in the view; the tool hears the press at the
// first point and the release at the last, nothing for the moves.
TEST_F(MouseRoadTest, APressDragAndReleaseReachTheToolAtTheirSnappedPoints) {
    for (const bool dragging : {false, true}) {
        SCOPED_TRACE(dragging ? "drag session" : "tracker");
        heard.clear();
        TKorDoc& d = DocumentWithTool();
        d.Fenetres().GetKorView()->SetDragFlags(dragging, true);
        const XPoint3 a(-100000, 0, 0), b(150000, 80000, 0);
        h.drag(a, b);
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].phase, 'D');
        EXPECT_EQ(heard[1].phase, 'U');
        ExpectNear(heard[0].point, a, Pixel(d));
        ExpectNear(heard[1].point, b, Pixel(d));
        EXPECT_EQ(TTracker::Active(), nullptr);
        EXPECT_EQ(framework::DragSession::Current(), nullptr);
    }
}

TEST_F(MouseRoadTest, APressOutsideTheViewReachesNoTool) {
    TKorDoc& d = DocumentWithTool();
    d.Fenetres().GetKorView()->SetDragFlags(false, true);
    TKorView* view = d.Fenetres().GetKorView();
    // The tracker hands nothing for a phase outside the drawable region.
    TTracker::Start(std::make_unique<TTrackerKor>(&d, view, ViewPoint{-5, -5}));
    TTracker::Release(ViewPoint{-5, -5});
    EXPECT_TRUE(heard.empty());
}

TEST_F(MouseRoadTest, TheClickCounterCountsADoubleClickWithinTheTimeAndDistance) {
    TKorDoc& d = DocumentWithTool();
    h.doubleClick(XPoint3(0, 0, 0));
    EXPECT_EQ(framework::Clicks().Count(), 2);
    // Later than the double-click time: a single click again.
    h.clock.Advance(framework::ClickCounter::Interval() + 1);
    h.click(XPoint3(0, 0, 0));
    EXPECT_EQ(framework::Clicks().Count(), 1);
    (void)d;
}

// The redraw levels over four views: the current one and three others, one plain, one showing a
// hidden-line perspective and one a hidden-line section.
class RedrawLevelTest : public MouseRoadTest,
                        public ::testing::WithParamInterface<std::tuple<long, bool>> {};

TEST_P(RedrawLevelTest, EachLevelRedrawsTheViewsOfItsRow) {
    const auto [level, currentPers] = GetParam();
    TKorDoc& d = h.newDocument();
    std::vector<TKorView*> views{d.Fenetres().GetKorView()};
    for (int i = 0; i < 3; ++i) {
        TWindow* w = d.Fenetres().MakeKorWin();
        w->Open();
        views.push_back(static_cast<TKorWin*>(w)->GetKorView());
    }
    // The current view is the one made last.
    TKorView* current = views[3];
    ASSERT_EQ(d.Fenetres().GetKorView(), current);
    TKorView* plain = views[0];
    TKorView* pers = views[1];
    TKorView* section = views[2];
    for (TKorView* v : views)
        v->Draw();
    pers->GetDessin()->SetPers(1);
    section->GetDessin()->SetPers(1);
    section->GetDessin()->InitPrmPers();
    ASSERT_NE(section->GetDessin()->GetPrmPers(), nullptr);
    section->GetDessin()->GetPrmPers()->GetCoupe()->SetMode(2);
    d.GetPreferences()->GetPersParam()->fEnvironnement.Set(0);
    if (currentPers) current->GetDessin()->SetPers(1);
    std::vector<int32_t> before;
    for (TKorView* v : views)
        before.push_back(v->GetDrawCount());

    d.Vues().Tracer(level);

    const auto drawn = [&](int i) { return views[i]->GetDrawCount() != before[i]; };
    // Current, other plain, other perspective, other section following the work plane.
    bool want[4] = {};
    switch (level) {
    case 0:
    case 1: want[0] = want[1] = want[2] = want[3] = true; break;
    case 2: want[0] = want[1] = true; break;
    case 3: want[0] = true; break;
    case 4: want[0] = !currentPers; want[3] = true; break;
    default: break;
    }
    EXPECT_EQ(drawn(3), want[0]) << "current";
    EXPECT_EQ(drawn(0), want[1]) << "other plain";
    EXPECT_EQ(drawn(1), want[2]) << "other perspective";
    EXPECT_EQ(drawn(2), want[3]) << "other section";
    (void)plain;
    (void)pers;
    (void)section;
}

INSTANTIATE_TEST_SUITE_P(Levels, RedrawLevelTest,
                         ::testing::Combine(::testing::Values(0L, 1L, 2L, 3L, 4L, 5L, 9L),
                                            ::testing::Bool()));

TEST_F(MouseRoadTest, LevelFourLeavesASectionAloneWhenASavedWorkEnvironmentIsChosen) {
    TKorDoc& d = h.newDocument();
    TWindow* w = d.Fenetres().MakeKorWin();
    w->Open();
    TKorView* other = nullptr;
    for (TKorView* v : d.Fenetres().GetKorViews())
        if (v != d.Fenetres().GetKorView()) other = v;
    ASSERT_NE(other, nullptr);
    other->Draw();
    other->GetDessin()->SetPers(1);
    other->GetDessin()->InitPrmPers();
    other->GetDessin()->GetPrmPers()->GetCoupe()->SetMode(2);
    d.GetPreferences()->GetPersParam()->fEnvironnement.Set(2);
    const int32_t before = other->GetDrawCount();
    d.Vues().Tracer(4L);
    EXPECT_EQ(other->GetDrawCount(), before);
    // Retracer redraws the current view alone.
    const int32_t current = d.Fenetres().GetKorView()->GetDrawCount();
    d.Vues().Retracer();
    EXPECT_EQ(d.Fenetres().GetKorView()->GetDrawCount(), current + 1);
    EXPECT_EQ(other->GetDrawCount(), before);
}

// ---- Drag and drop between documents

class DropTest : public MouseRoadTest {
protected:
    // A segment from a to b in the document's base, selected.
    static void AddSegment(TKorDoc& d, const XPoint3& a, const XPoint3& b) {
        BaseDD& base = *d.GetBase();
        const uint32_t size = uint32_t(sizeof(Segment3));
        void* place = base.GetNouveau(size);
        ASSERT_NE(place, nullptr);
        auto* s = ::new (place) Segment3;
        s->SetTaille(size);
        s->SetTailleMax(size);
        s->ISegment3(&a, &b, &base, nullptr);
        ASSERT_EQ(base.AjouterElement(s, 1, 0), 0);
        base.Unlock();
        base.SelectAll(&d);
    }
    static std::vector<Segment3*> Segments(TKorDoc& d) {
        std::vector<Segment3*> out;
        BaseDD& base = *d.GetBase();
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
            if (auto* s = dynamic_cast<Segment3*>(base.GetElem(id));
                s && !s->Is(ElemBase::kMort))
                out.push_back(s);
        base.Unlock();
        return out;
    }
};

TEST_F(DropTest, DraggingTheSelectionIntoAnotherDocumentCopiesItOffsetToTheDropPoint) {
    TKorDoc& a = h.newDocument();
    AddSegment(a, XPoint3(0, 0, 0), XPoint3(100000, 0, 0));
    Install(a, TKorView::kSelectionTool);
    TKorDoc& b = h.newDocument();
    ASSERT_NE(&a, &b);
    const size_t clipboard = gPressePapier ? gPressePapier->GetNbElem() : 0;
    const XPoint3 p(50000, 0, 0), q(-200000, 100000, 0);

    h.dragElements(a, p, b, q, false);

    ASSERT_EQ(Segments(a).size(), 1u);
    const auto copies = Segments(b);
    ASSERT_EQ(copies.size(), 1u);
    // The point under the cursor at the start lands on the point under it at the drop.
    const double tolerance = 2 * (Pixel(a) + Pixel(b));
    const XVecteur3 v = q - p;
    ExpectNear(copies[0]->GetPt1(), XPoint3(0 + v.x, 0 + v.y, 0), tolerance);
    ExpectNear(copies[0]->GetPt2(), XPoint3(100000 + v.x, 0 + v.y, 0), tolerance);
    // The user's copy buffer is as it was.
    EXPECT_EQ(gPressePapier ? gPressePapier->GetNbElem() : 0, clipboard);
    // Undo in the target takes the copy away.
    ASSERT_TRUE(b.GetBase()->IsUndoable());
    b.GetBase()->Undo(&b);
    EXPECT_TRUE(Segments(b).empty());
}

TEST_F(DropTest, WithOptionTheSelectionMovesAndUndoInTheSourceBringsItBack) {
    TKorDoc& a = h.newDocument();
    AddSegment(a, XPoint3(0, 0, 0), XPoint3(100000, 0, 0));
    Install(a, TKorView::kSelectionTool);
    TKorDoc& b = h.newDocument();
    h.dragElements(a, XPoint3(0, 0, 0), b, XPoint3(0, 0, 0), true);
    EXPECT_TRUE(Segments(a).empty());
    EXPECT_EQ(Segments(b).size(), 1u);
    ASSERT_TRUE(a.GetBase()->IsUndoable());
    a.GetBase()->Undo(&a);
    EXPECT_EQ(Segments(a).size(), 1u);
}

// The toolkit's drag loop keeps the key events to itself: Option pressed or released during the
// drag never reaches the key map, and the drop's own modifiers say whether the selection moves.
TEST_F(DropTest, TheToolkitDropMovesWhenItsModifiersHoldOption) {
    struct Case {
        bool optionAtDrop, keyMapOption, moves;
    };
    for (const Case c : {Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(c.optionAtDrop ? "Option pressed during the drag" : "Option released");
        TKorDoc& a = h.newDocument();
        AddSegment(a, XPoint3(0, 0, 0), XPoint3(100000, 0, 0));
        Install(a, TKorView::kSelectionTool);
        TKorDoc& b = h.newDocument();
        h.dropElements(a, XPoint3(0, 0, 0), b, XPoint3(0, 0, 0), c.optionAtDrop, c.keyMapOption);
        EXPECT_EQ(Segments(b).size(), 1u);
        EXPECT_EQ(Segments(a).size(), c.moves ? 0u : 1u);
    }
}

TEST_F(DropTest, NothingIsDroppedWhileAnotherToolIsActiveInTheSource) {
    TKorDoc& a = h.newDocument();
    AddSegment(a, XPoint3(0, 0, 0), XPoint3(100000, 0, 0));
    Install(a, 1990);
    TKorDoc& b = h.newDocument();
    h.dragElements(a, XPoint3(0, 0, 0), b, XPoint3(0, 0, 0), false);
    EXPECT_TRUE(Segments(b).empty());
    EXPECT_EQ(Segments(a).size(), 1u);
}

TEST_F(DropTest, ADrawingViewAcceptsOneItemOfOurFlavourOnly) {
    TKorDoc& a = h.newDocument();
    TKorView* view = a.Fenetres().GetKorView();
    DragItems ours;
    view->DoAddDragContent(ours);
    EXPECT_TRUE(view->WillAcceptDrop(ours));
    DragItems two = ours;
    two.items.push_back(ours.items.front());
    EXPECT_FALSE(view->WillAcceptDrop(two));
    DragItems other;
    other.items.push_back({"text/plain"});
    EXPECT_FALSE(view->WillAcceptDrop(other));
    // The cursors follow the active tool.
    Install(a, TKorView::kSelectionTool);
    EXPECT_EQ(view->GetIsDraggingCursorID(), 1002);
    Install(a, TKorView::kSelectionToolVariant);
    EXPECT_EQ(view->GetIsDraggingCursorID(), 1004);
    Install(a, 1990);
    EXPECT_EQ(view->GetIsDraggingCursorID(), 1000);
}

} // namespace

namespace {

TEST_F(MouseRoadTest, PalettesHideWhenAnotherDocumentComesToTheFrontAndComeBack) {
    // The tool and coordinates palettes open with the document's window.
    TKorDoc& a = h.newDocument();
    ASSERT_NE(a.Fenetres().GetPal(1001), nullptr);
    TWindow& palette = *a.Fenetres().GetPal(1001);
    ASSERT_NE(a.Fenetres().GetPal(1002), nullptr);
    TWindow& coordinates = *a.Fenetres().GetPal(1002);
    EXPECT_EQ(a.Fenetres().GetPal(1006), nullptr);
    EXPECT_TRUE(palette.IsShown());
    EXPECT_TRUE(coordinates.IsShown());

    TKorDoc& b = h.newDocument();
    EXPECT_FALSE(palette.IsShown());
    EXPECT_FALSE(palette.TopLevel()->isVisible());
    EXPECT_FALSE(coordinates.IsShown());
    ASSERT_NE(b.Fenetres().GetPal(1001), nullptr);
    EXPECT_NE(b.Fenetres().GetPal(1001), &palette);
    EXPECT_TRUE(b.Fenetres().GetPal(1001)->IsShown());

    // The system activates a's window (the user clicked it).
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(a.Fenetres().GetKorWin()->TopLevel(), &activate);
    EXPECT_TRUE(palette.IsShown());
    EXPECT_TRUE(palette.TopLevel()->isVisible());
    EXPECT_TRUE(coordinates.IsShown());
    EXPECT_FALSE(b.Fenetres().GetPal(1001)->IsShown());
    EXPECT_EQ(TWindow::FrontWindow(), a.Fenetres().GetKorWin());
    // Another window of the same document in front leaves the palettes shown.
    TWindow* second = a.Fenetres().MakeKorWin();
    second->Open();
    EXPECT_TRUE(palette.IsShown());
    EXPECT_EQ(a.Fenetres().GetKorWin(), second);
}

// Deactivating a document window gives the commands back to the application and sets the
// menus up again; closing the front document activates the window behind it (its document takes
// the commands, its palettes come back, its menus are enabled).
TEST_F(MouseRoadTest, ADeactivatedWindowGivesTheCommandsBackAndClosingItActivatesTheNext) {
    TKorDoc& a = h.newDocument();
    TKorDoc& b = h.newDocument();
    ASSERT_EQ(gDispatcher->GetTarget(), &b);
    ASSERT_TRUE(gMenuBar->IsEnabled(TKorPrintHandler::kPrint));
    ASSERT_NE(a.Fenetres().GetPal(1001), nullptr);
    EXPECT_FALSE(a.Fenetres().GetPal(1001)->IsShown());

    b.Fenetres().GetKorWin()->Activate(false);
    EXPECT_EQ(gDispatcher->GetTarget(), &h.app());
    EXPECT_FALSE(gMenuBar->IsEnabled(TKorPrintHandler::kPrint));
    b.Fenetres().GetKorWin()->Activate(true);
    EXPECT_EQ(gDispatcher->GetTarget(), &b);
    EXPECT_TRUE(gMenuBar->IsEnabled(TKorPrintHandler::kPrint));

    // Close (31) of the front document: a's window is the front one and active.
    h.post(31);
    ASSERT_EQ(h.documentCount(), 1u);
    EXPECT_EQ(TWindow::FrontWindow(), a.Fenetres().GetKorWin());
    EXPECT_EQ(gDispatcher->GetTarget(), &a);
    EXPECT_TRUE(a.Fenetres().GetPal(1001)->IsShown());
    EXPECT_TRUE(gMenuBar->IsEnabled(TKorPrintHandler::kPrint));

    // Its last window closed, nothing is in front: the application has the commands.
    h.post(31);
    EXPECT_EQ(h.documentCount(), 0u);
    EXPECT_EQ(gDispatcher->GetTarget(), &h.app());
    EXPECT_FALSE(gMenuBar->IsEnabled(TKorPrintHandler::kPrint));
}

// A key down or a modifier key pressed or released anywhere in the application moves the front
// document's cross-hair again (a synthetic move), so that the snap follows the keys; a plain key
// released does not.
TEST_F(MouseRoadTest, KeysAndModifierChangesMoveTheCrossHairAgain) {
    TKorDoc& a = h.newDocument();
    TKorView* view = a.Fenetres().GetKorView();
    ASSERT_NE(view, nullptr);
    h.drain();
    const auto deplacements = [&] {
        int n = 0;
        for (const auto& [number, context] : gDispatcher->Pending())
            if (number == 0 && context == view) ++n;
        return n;
    };
    gDispatcher->StartLoopServices();
    struct Cas {
        QEvent::Type type;
        int key;
        int moves;
    };
    const Cas cas[] = {
        {QEvent::KeyPress, Qt::Key_Shift, 1},
        {QEvent::KeyRelease, Qt::Key_Shift, 1},
        {QEvent::KeyPress, Qt::Key_Alt, 1},
        {QEvent::KeyRelease, Qt::Key_Alt, 1},
        {QEvent::KeyPress, Qt::Key_F5, 1},
        {QEvent::KeyRelease, Qt::Key_F5, 0},
    };
    for (const Cas& c : cas) {
        QKeyEvent event(c.type, c.key, Qt::NoModifier);
        // To a palette: the front document's view follows all the same.
        QCoreApplication::sendEvent(a.Fenetres().GetPal(1001)->TopLevel(), &event);
        EXPECT_EQ(deplacements(), c.moves) << c.key;
        h.drain();
    }
    gDispatcher->StopLoopServices();
}

TEST_F(MouseRoadTest, MessagesGoToTheWindowActivatedLastWithTheirColours) {
    TKorDoc& a = h.newDocument();
    TWindow* second = a.Fenetres().MakeKorWin();
    second->Open();
    auto* first = static_cast<TKorWin*>(a.Fenetres().GetKorViews().front()->GetWindow());
    first->Select();
    a.AfficheMessage("bonjour");
    const auto text = [](TWindow* w) {
        return static_cast<TStaticText*>(w->FindSubView(framework::FourChar("mess")))->GetText();
    };
    EXPECT_EQ(text(first), "bonjour");
    EXPECT_NE(text(second), "bonjour");
    a.Fenetres().SetCouleurMessage(true);
    QWidget* line = first->FindSubView(framework::FourChar("mess"))->GetPeer();
    EXPECT_EQ(line->palette().color(QPalette::Window).rgb() & 0xFFFFFF, TKorWin::kMessageWarning);
    a.Fenetres().SetCouleurMessage(false);
    EXPECT_EQ(line->palette().color(QPalette::Window).rgb() & 0xFFFFFF, TKorWin::kMessageNormal);
    // The libraries' notices reach the front document's message line.
    AfficheMessageLigne("notice");
    EXPECT_EQ(a.GetMessageLigne(), "notice");
}

} // namespace

namespace {

// A palette of the document holding picture buttons of these commands (user value: the option
// palette a group button opens).
struct Palette {
    std::unique_ptr<TWindow> window;
    std::vector<TPictButton*> buttons;
};

Palette MakePalette(TKorDoc& d, int32_t id, std::vector<std::pair<CommandNumber, int32_t>> buttons,
                    bool inBase) {
    Palette p;
    p.window = std::make_unique<TWindow>(WindowKind::kFloating);
    p.window->SetIdentifier(id);
    p.window->SetDocument(&d);
    TView* parent = p.window.get();
    if (inBase) {
        auto base = std::make_unique<TView>();
        base->SetIdentifier(framework::FourChar("base"));
        parent = p.window->AddSubView(std::move(base));
    }
    for (const auto& [command, user] : buttons) {
        auto button = std::make_unique<TPictButton>();
        button->SetPictureRsrcID(command, false);
        button->SetUserValue(user);
        button->SetOptionPalette(int16_t(user));
        p.buttons.push_back(static_cast<TPictButton*>(parent->AddSubView(std::move(button))));
    }
    p.window->Open();
    return p;
}

TEST_F(MouseRoadTest, TheToolsButtonsArePressedAndTheGroupButtonShowsTheToolChosen) {
    TKorDoc& d = h.newDocument();
    Palette tools =
        MakePalette(d, FenetresDocument::kPalOutils, {{1000, 1003}, {1200, 1012}}, true);
    Palette blocks = MakePalette(d, 1003, {{1000, 0}, {1002, 0}}, false);
    blocks.buttons[0]->SetEnfonce(true);
    Install(d, 1002);
    d.Fenetres().MAJPictButton();
    EXPECT_TRUE(blocks.buttons[1]->IsEnfonce());
    EXPECT_FALSE(blocks.buttons[0]->IsEnfonce());
    // The block group button of the tool palette takes the tool's picture and command.
    EXPECT_EQ(tools.buttons[0]->GetPictureRsrcID(), 1002);
    EXPECT_EQ(tools.buttons[0]->GetCommand(), 1002);
    EXPECT_TRUE(tools.buttons[0]->IsEnfonce());
    EXPECT_EQ(tools.buttons[1]->GetCommand(), 1200);
    EXPECT_FALSE(tools.buttons[1]->IsEnfonce());
}

TEST_F(MouseRoadTest, OptionSwapsThePicturesAtTheNextIdleAndTheToolsButtonStaysPressed) {
    TKorDoc& d = h.newDocument();
    Palette blocks = MakePalette(d, 1003, {{1000, 0}, {1002, 0}}, false);
    blocks.buttons[0]->SetOptionPicture(1100);
    Install(d, 1002);
    d.Fenetres().MAJPictButton();
    // No change of the keys: the buttons are left alone.
    EXPECT_FALSE(d.DoIdle(IdlePhase::kStart));
    EXPECT_EQ(blocks.buttons[0]->GetPictureRsrcID(), 1000);
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    d.DoIdle(IdlePhase::kStart);
    EXPECT_EQ(blocks.buttons[0]->GetPictureRsrcID(), 1100);
    EXPECT_EQ(blocks.buttons[1]->GetPictureRsrcID(), 1002);
    EXPECT_TRUE(blocks.buttons[1]->IsEnfonce());
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    d.DoIdle(IdlePhase::kStart);
    EXPECT_EQ(blocks.buttons[0]->GetPictureRsrcID(), 1000);
    EXPECT_TRUE(blocks.buttons[1]->IsEnfonce());
}

TEST_F(MouseRoadTest, TheBottomBarButtonsHaveTheirPictures) {
    TKorDoc& d = h.newDocument();
    using framework::FourChar;
    for (framework::ViewId id : {FourChar("HIST"), FourChar("SNAP"), FourChar("GRID"),
                                 FourChar("DRWG"), FourChar("PERS"), FourChar("GRDO"),
                                 FourChar("LAYR"), FourChar("PIPE")}) {
        auto* button = dynamic_cast<TPicture*>(d.Fenetres().GetKorWin()->FindSubView(id));
        ASSERT_NE(button, nullptr) << id;
        EXPECT_TRUE(button->HasPicture()) << id;
    }
}

} // namespace

namespace {

TEST_F(MouseRoadTest, APaletteOpensAtItsSavedFrameOnceAndOnlyComesToTheFrontAfterwards) {
    framework::OverrideScreenRect(LongRect{0, 0, 768, 1024});
    TKorDoc& d = h.newDocument();
    // A frame with a zero coordinate is ignored: the template's frame.
    const LongRect zero{100, 0, 300, 200};
    TWindow* p = d.Fenetres().CreatePalWin(1006, &zero, false);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetFrame(), (LongRect{60, 430, 180, 494}));
    EXPECT_EQ(d.Fenetres().GetPal(1006), p);
    EXPECT_TRUE(p->IsOpen());
    EXPECT_EQ(p->GetDocument(), &d);
    // Asked again: the same palette, its frame unchanged.
    const LongRect saved{200, 300, 400, 500};
    EXPECT_EQ(d.Fenetres().CreatePalWin(1006, &saved, false), p);
    EXPECT_EQ(p->GetFrame(), (LongRect{60, 430, 180, 494}));
    // The document closes its palettes with it.
    QPointer<QWidget> top = p->TopLevel();
    d.Close(false);
    h.drain();
    EXPECT_TRUE(top.isNull() || !top->isVisible());
    framework::OverrideScreenRect(std::nullopt);
}

TEST_F(MouseRoadTest, ASavedFrameGivesThePlaceAndWithKeepSizeOnlyThePlace) {
    framework::OverrideScreenRect(LongRect{0, 0, 768, 1024});
    TKorDoc& a = h.newDocument();
    const LongRect saved{200, 300, 400, 500};
    TWindow* p = a.Fenetres().CreatePalWin(1006, &saved, false);
    EXPECT_EQ(p->GetFrame(), saved);
    TKorDoc& b = h.newDocument();
    TWindow* q = b.Fenetres().CreatePalWin(1006, &saved, true);
    EXPECT_EQ(q->GetFrame(), (LongRect{200, 300, 320, 364}));
    // A frame off the screen comes back onto it.
    TKorDoc& c = h.newDocument();
    const LongRect off{900, 1500, 1020, 1564};
    TWindow* r = c.Fenetres().CreatePalWin(1006, &off, false);
    EXPECT_EQ(r->GetFrame(), (LongRect{648, 960, 768, 1024}));
    // A template that does not exist: out of memory, as the framework says it.
    try {
        c.Fenetres().CreatePalWin(1999, nullptr, false);
        ADD_FAILURE() << "no exception";
    } catch (const FrameworkError& e) {
        EXPECT_EQ(e.code, -108);
    }
    framework::OverrideScreenRect(std::nullopt);
}

} // namespace

namespace {

TEST_F(MouseRoadTest, AMessageSoundsFirstUnlessThePreferencesSilenceIt) {
    TKorDoc& d = h.newDocument();
    h.sounds.kinds.clear();
    d.AfficheMessageSon(Fonction::kMessageEchec, Fonction::kSonEchec);
    EXPECT_EQ(h.sounds.kinds, std::vector<uint32_t>{Fonction::kSonEchec});
    EXPECT_EQ(d.GetMessageLigne(), GetKorMessage(Fonction::kMessageEchec).substr(0, 255));
    ASSERT_NE(gPref, nullptr);
    gPref->fSilence = 1;
    d.AfficheMessageSon(Fonction::kMessageEchec, Fonction::kSonEchec);
    EXPECT_EQ(h.sounds.kinds.size(), 1u);
    gPref->fSilence = 0;
}

TEST_F(MouseRoadTest, AStateButtonShowsItsSwitch) {
    TKorDoc& d = h.newDocument();
    auto* hist = dynamic_cast<TPictButton*>(
        d.Fenetres().GetKorWin()->FindSubView(framework::FourChar("HIST")));
    auto* grdo = dynamic_cast<TPictButton*>(
        d.Fenetres().GetKorWin()->FindSubView(framework::FourChar("GRDO")));
    ASSERT_NE(hist, nullptr);
    ASSERT_NE(grdo, nullptr);
    d.Fenetres().UpdatePictButtonState(framework::FourChar("HIST"), true);
    EXPECT_TRUE(hist->IsEnfonce());
    // Only state buttons follow a switch.
    d.Fenetres().UpdatePictButtonState(framework::FourChar("GRDO"), true);
    EXPECT_FALSE(grdo->IsEnfonce());
    d.Fenetres().UpdatePictButtonState(framework::FourChar("HIST"), false);
    EXPECT_FALSE(hist->IsEnfonce());
}

// A tool that takes positions within 3 pixels of each other for the same.
class OutilTolerant : public OutilEcoute {
public:
    using OutilEcoute::OutilEcoute;
    bool EqualViewPoint(const FonctionViewPoint& a, const FonctionViewPoint& b) override {
        return std::abs(a.h - b.h) <= 3 && std::abs(a.v - b.v) <= 3;
    }
};

TEST_F(MouseRoadTest, AfterAClickNearbyMovesStayPinnedToTheClickUntilTheMouseLeaves) {
    TKorDoc& d = h.newDocument();
    auto tool = std::make_unique<OutilTolerant>(heard, 1990);
    tool->IFonction(&d, 1990);
    d.Outils().SetNewActiveFonction(std::move(tool));
    TKorView* view = d.Fenetres().GetKorView();
    h.movePx(100, 120);
    h.quickClick(view->GetReticulePoint());
    const ViewPoint click = view->GetLastViewPoint();
    h.movePx(click.v + 2, click.h + 2);
    EXPECT_EQ(view->GetLastViewPoint(), click);
    h.movePx(click.v + 10, click.h);
    EXPECT_EQ(view->GetLastViewPoint(), (ViewPoint{click.v + 10, click.h}));
    // Once left, a return near the click is not pinned again.
    h.movePx(click.v + 1, click.h);
    EXPECT_EQ(view->GetLastViewPoint(), (ViewPoint{click.v + 1, click.h}));
}

} // namespace

namespace {

TEST_F(MouseRoadTest, PalettesHideWhileTheApplicationIsInTheBackground) {
    TKorDoc& a = h.newDocument();
    TWindow palette(WindowKind::kFloating);
    palette.SetDocument(&a);
    palette.Open();
    TWindow::Suspend(true);
    EXPECT_FALSE(palette.TopLevel()->isVisible());
    TWindow::Suspend(false);
    EXPECT_TRUE(palette.TopLevel()->isVisible());
    // A palette its document hid stays hidden when the application comes back.
    TWindow::Suspend(true);
    a.Fenetres().DisactivateFloatWindow();
    TWindow::Suspend(false);
    EXPECT_FALSE(palette.TopLevel()->isVisible());
}

// The window system as the test sets it; counts the background checks that asked it.
class SystemeFenetres : public framework::WindowSystem {
public:
    bool active = true, bouton = false, clavier = true;
    int questions = 0;
    bool ApplicationActive() override { return active; }
    bool ButtonHeld() override {
        ++questions;
        return bouton;
    }
    bool KeyboardInProgram() override { return clavier; }
};

// Reported inactive, the application hides its palettes only once the window system holds no
// mouse button and has given the keyboard to another program's window. A window manager ending
// the drag of a palette gives the keyboard back to the program before a busy program has read
// it: the palettes hid then, and came back where the drag had begun.
TEST_F(MouseRoadTest, PalettesStayWhileTheKeyboardIsStillInTheProgram) {
    TKorDoc& a = h.newDocument();
    TWindow palette(WindowKind::kFloating);
    palette.SetDocument(&a);
    palette.Open();
    SystemeFenetres systeme;
    framework::InstallWindowSystem(&systeme);
    gDispatcher->StartLoopServices();
    // Lets the loop run until the condition holds (a minute at most).
    const auto jusqua = [](auto condition) {
        QElapsedTimer t;
        t.start();
        while (!condition() && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    };
    // Until the background check has asked the window system n more times.
    const auto verifie = [&](int n) {
        const int voulu = systeme.questions + n;
        return jusqua([&] { return systeme.questions >= voulu; });
    };
    // The document window active (the toolkit then tells of no other change of state).
    QWindow* document = a.Fenetres().GetKorWin()->TopLevel()->windowHandle();
    ASSERT_NE(document, nullptr);
    document->requestActivate();
    ASSERT_TRUE(jusqua([&] {
        return QGuiApplication::applicationState() == Qt::ApplicationActive &&
               QGuiApplication::focusWindow() == document;
    }));

    systeme.active = false;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    for (int fois = 0; fois < 2; ++fois) {
        ASSERT_TRUE(verifie(1));
        ASSERT_TRUE(palette.TopLevel()->isVisible()) << "the keyboard is still in the program";
    }

    // The keyboard gone elsewhere: hidden at the next check.
    systeme.clavier = false;
    ASSERT_TRUE(verifie(1));
    EXPECT_FALSE(palette.TopLevel()->isVisible());

    systeme.active = true;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(palette.TopLevel()->isVisible());
    gDispatcher->StopLoopServices();
    framework::InstallWindowSystem(nullptr);
}

} // namespace

namespace {

// A press with Control held opens the typed point entry on the snapped point: "ignore" drops the
// press (the tool hears nothing), OK hands the tool the typed point instead of the clicked one.
TEST_F(MouseRoadTest, AControlPressOpensTheTypedEntryWhichCanDropOrReplaceThePoint) {
    DocumentWithTool();
    const XPoint3 p(100000, -50000, 0);
    h.modal.Expect(1028, framework::FourChar("ignr"));
    Modifiers control;
    control.control = true;
    h.click(p, control);
    EXPECT_TRUE(heard.empty());

    // Typed absolutely: x 2 m, y 1 m in the model.
    auto& step = h.modal.Expect(1028, framework::FourChar("okok"));
    const auto longueur = [](double v) {
        std::string s;
        ELBDD(v).Get(s);
        return s;
    };
    step.fields = {{framework::FourChar("rb3d"), "1"},
                   {framework::FourChar("abso"), "1"},
                   {framework::FourChar("xxxx"), longueur(200000)},
                   {framework::FourChar("yyyy"), longueur(100000)},
                   {framework::FourChar("zzzz"), longueur(0)}};
    h.click(p, control);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].phase, 'D');
    EXPECT_NEAR(heard[0].point.x, 200000, 1e-6);
    EXPECT_NEAR(heard[0].point.y, 100000, 1e-6);
    EXPECT_NEAR(heard[0].point.z, 0, 1e-6);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
}

// The typed entry's buttons say what each does with the click that opened it, in full: the
// button that goes on with the clicked point (Escape too) does so, the point clicked reaches the
// tool; the one that ignores the click drops it.
TEST_F(MouseRoadTest, TheTypedEntrysButtonsSayWhatTheyDoWithTheClick) {
    TKorDoc& d = DocumentWithTool();
    const XPoint3 p(100000, -50000, 0);
    struct Bouton {
        const char* id;
        std::string titre;
        bool entier;
    };
    std::vector<Bouton> boutons;
    h.modal.Expect(1028, framework::FourChar("cncl")).during = [&](TWindow& w) {
        for (const char* id : {"cncl", "ignr", "okok"}) {
            uint32_t code = 0;
            for (int i = 0; i < 4; ++i)
                code = (code << 8) | uint8_t(id[i]);
            auto* b = dynamic_cast<TButton*>(w.FindSubView(int32_t(code)));
            ASSERT_NE(b, nullptr) << id;
            auto* peer = qobject_cast<QPushButton*>(b->GetPeer());
            ASSERT_NE(peer, nullptr) << id;
            // The title drawn whole inside the button.
            const int largeur = peer->fontMetrics().horizontalAdvance(peer->text());
            boutons.push_back(Bouton{id, b->GetText(), largeur + 8 <= peer->width()});
        }
    };
    Modifiers control;
    control.control = true;
    h.click(p, control);
    EXPECT_TRUE(h.modal.failures.empty()) << h.modal.failures.front();
    ASSERT_EQ(boutons.size(), 3u);
    EXPECT_EQ(boutons[0].titre, "Use Clicked Point");
    EXPECT_EQ(boutons[1].titre, "Ignore Click");
    EXPECT_EQ(boutons[2].titre, "OK");
    for (const Bouton& b : boutons)
        EXPECT_TRUE(b.entier) << b.id;
    // The clicked point went on to the tool.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].phase, 'D');
    ExpectNear(heard[0].point, p, Pixel(d));
}

} // namespace
