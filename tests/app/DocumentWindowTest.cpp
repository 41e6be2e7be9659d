// The document window: made with a new document from its template, laid out again when it is
// resized, closing its document with the save question, showing the status line, and its drawing
// view's wheel zoom and scroll bars.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorMessages.h"
#include "app/KorScrollBar.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/VuesDocument.h"

#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/settings/ElemParam.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TMenuBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using framework::FourChar;

namespace {

struct Placed {
    const char* id;
    LongRect frame;
};

// Template 1000's subviews, in the content view's coordinates.
const std::vector<Placed> kTemplate = {
    {"mess", {0, 0, 16, 500}},      {"VKOR", {16, 0, 273, 485}},    {"vsrl", {16, 485, 273, 500}},
    {"hsrl", {273, 0, 288, 485}},   {"coor", {288, 0, 304, 500}},   {"HIST", {304, 0, 320, 20}},
    {"SNAP", {304, 20, 320, 40}},   {"GRID", {304, 40, 320, 60}},   {"DRWG", {304, 60, 320, 80}},
    {"PERS", {304, 80, 320, 100}},  {"GRDO", {304, 100, 320, 120}}, {"LAYR", {304, 120, 320, 140}},
    {"PIPE", {304, 140, 320, 160}},
};

TView* Find(const TWindow& window, const char* id) {
    const char code[5] = {id[0], id[1], id[2], id[3], 0};
    return window.FindSubView(FourChar(code));
}

// The frame of a subview as its widget has it (the widget's place in the window's content).
LongRect PeerFrame(const TView* view) {
    const QRect r = view->GetPeer()->geometry();
    return {r.y(), r.x(), r.y() + r.height(), r.x() + r.width()};
}

void UserCloses(TWindow& window) {
    QCloseEvent close;
    QApplication::sendEvent(window.TopLevel(), &close);
}

// The screen the templates are drawn for, so that windows keep their template size.
class DocumentWindow : public testing::Test {
protected:
    DocumentWindow() { framework::OverrideScreenRect(LongRect{0, 0, 342, 512}); }
    ~DocumentWindow() override { framework::OverrideScreenRect(std::nullopt); }
    Harness h;
};
using DrawingView = DocumentWindow;

} // namespace

TEST_F(DocumentWindow, ANewDocumentShowsItsWindowWithTheTemplatesSubviews) {
    TKorDoc& d = h.newDocument();
    TKorWin* window = d.Fenetres().GetKorWin();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(window->TopLevel()->isVisible());
    EXPECT_EQ(window->GetDocument(), &d);
    EXPECT_EQ(d.Fenetres().GetNbKorWin(), 1u);
    for (const Placed& p : kTemplate) {
        TView* view = Find(*window, p.id);
        ASSERT_NE(view, nullptr) << p.id;
        EXPECT_EQ(view->GetFrame(), p.frame) << p.id;
        EXPECT_EQ(PeerFrame(view), p.frame) << p.id;
    }
    EXPECT_NE(dynamic_cast<TKorScrollBar*>(Find(*window, "hsrl")), nullptr);
    EXPECT_NE(dynamic_cast<TKorScrollBar*>(Find(*window, "vsrl")), nullptr);
    // The drawing view's device is the document's, sized to the view at 1 / 5000 about the
    // origin.
    TKorView* view = window->GetKorView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(d.Vues().GetDessinDevice(), view->GetDessin());
    EXPECT_EQ(view->GetDessin()->numerateur, 1);
    EXPECT_EQ(view->GetDessin()->denominateur, 5000);
    EXPECT_EQ(view->GetDessin()->centre.x, 0);
    EXPECT_EQ(view->GetDessin()->centre.y, 0);
    ASSERT_NE(view->GetDessin()->GetHorsEcran(), nullptr);
    EXPECT_EQ(view->GetDessin()->GetHorsEcran()->Width(), 485);
    EXPECT_EQ(view->GetDessin()->GetHorsEcran()->Height(), 257);

    // The file commands reach the menu bar enabled through the document; an untitled document
    // has nothing to revert to.
    framework::SetupMenus();
    ASSERT_NE(gMenuBar, nullptr);
    for (CommandNumber command : {10, 20, 30, 31, 32, 33})
        EXPECT_TRUE(gMenuBar->IsEnabled(command)) << command;
    EXPECT_FALSE(gMenuBar->IsEnabled(34));

    // The status line of the document's window shows the formatted text.
    PrintMessage("%ld elements", 12);
    auto* line = dynamic_cast<TStaticText*>(Find(*window, "mess"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetText(), "12 elements");
    // Its colours: warning, then normal again.
    for (bool warning : {true, false}) {
        window->SetCouleurMessage(warning);
        const QImage shot = line->GetPeer()->grab().toImage();
        EXPECT_EQ(shot.pixel(490, 8) & 0xFFFFFF, warning ? 0xFFBBBBu : 0xFFFFAAu);
    }
}

// On a 1024 x 768 screen the window grows by 512 across and 426 down, within the room below
// its top-left corner.
TEST_F(DocumentWindow, TheWindowGrowsWithTheScreenWithinItsRoom) {
    framework::OverrideScreenRect(LongRect{0, 0, 768, 1024});
    TKorWin* window = h.newDocument().Fenetres().GetKorWin();
    EXPECT_EQ(window->Width(), 500 + 512);
    EXPECT_EQ(window->Height(), 768 - 40) << "320 + 426 would pass the screen's bottom";
    EXPECT_EQ(Find(*window, "PIPE")->GetFrame(), (LongRect{712, 140, 728, 160}));
    EXPECT_EQ(Find(*window, "VKOR")->GetFrame(), (LongRect{16, 0, 681, 997}));
}

TEST_F(DocumentWindow, ClosingTheWindowClosesTheDocumentAskingToSaveAChangedOne) {
    // An unchanged document closes without a question.
    TKorDoc& plain = h.newDocument();
    UserCloses(*plain.Fenetres().GetKorWin());
    EXPECT_EQ(h.documentCount(), 0u);
    EXPECT_TRUE(h.alerts.shown.empty());
    h.drain();

    TKorDoc& d = h.newDocument();
    TKorWin* window = d.Fenetres().GetKorWin();
    d.DocumentModified(1);
    h.alerts.answers = {3}; // cancel: the document and its window stay
    UserCloses(*window);
    ASSERT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.alerts.shown.back().id, 1001);
    EXPECT_EQ(h.documentCount(), 1u);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(window->TopLevel()->isVisible());

    h.alerts.answers = {2}; // don't save: the document closes with its window
    UserCloses(*window);
    EXPECT_EQ(h.alerts.shown.size(), 2u);
    EXPECT_EQ(h.documentCount(), 0u);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(window->TopLevel()->isVisible());
    h.drain(); // the document and its window are freed at the idle pass
}

// With two windows the close box closes only its own window; the last one closes the document.
TEST_F(DocumentWindow, ClosingOneOfTwoWindowsClosesOnlyThatWindow) {
    TKorDoc& d = h.newDocument();
    TKorWin* first = d.Fenetres().GetKorWin();
    TWindow* second = d.Fenetres().MakeKorWin();
    second->Open();
    ASSERT_EQ(d.Fenetres().GetNbKorWin(), 2u);
    EXPECT_EQ(d.Fenetres().GetKorWin(), second);
    EXPECT_EQ(d.Vues().GetDessinDevice(), d.Fenetres().GetKorWin()->GetKorView()->GetDessin());
    d.DocumentModified(1);
    UserCloses(*second);
    EXPECT_TRUE(h.alerts.shown.empty());
    EXPECT_EQ(h.documentCount(), 1u);
    EXPECT_FALSE(second->IsOpen());
    EXPECT_EQ(d.Fenetres().GetNbKorWin(), 1u);
    // The remaining window is the document's again, and so is its drawing device.
    EXPECT_EQ(d.Fenetres().GetKorWin(), first);
    EXPECT_EQ(d.Vues().GetDessinDevice(), first->GetKorView()->GetDessin());
    h.drain();
    PrintMessage("still here");
    EXPECT_EQ(dynamic_cast<TStaticText*>(Find(*first, "mess"))->GetText(), "still here");

    h.alerts.answers = {2};
    UserCloses(*first);
    EXPECT_EQ(h.alerts.shown.size(), 1u);
    EXPECT_EQ(h.documentCount(), 0u);
    h.drain();
}

// The user makes the window 100 pixels higher and 50 wider: the drawing view grows by both, the
// message line widens, the bars and the strip follow the edges, the bottom-bar buttons move down.
TEST_F(DocumentWindow, EachSubviewFollowsAResizeAsItsTemplatePlaceSays) {
    TKorDoc& d = h.newDocument();
    TKorWin* window = d.Fenetres().GetKorWin();
    QMainWindow* main = qobject_cast<QMainWindow*>(window->TopLevel());
    ASSERT_NE(main, nullptr);
    main->resize(main->width() + 50, main->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(window->Height(), 420);
    EXPECT_EQ(window->Width(), 550);

    std::vector<Placed> expected = {
        {"mess", {0, 0, 16, 550}},      {"VKOR", {16, 0, 373, 535}},
        {"vsrl", {16, 535, 373, 550}},  {"hsrl", {373, 0, 388, 535}},
        {"coor", {388, 0, 404, 550}},   {"HIST", {404, 0, 420, 20}},
        {"PIPE", {404, 140, 420, 160}}, {"GRDO", {404, 100, 420, 120}},
    };
    for (const Placed& p : expected) {
        TView* view = Find(*window, p.id);
        ASSERT_NE(view, nullptr) << p.id;
        EXPECT_EQ(view->GetFrame(), p.frame) << p.id;
        EXPECT_EQ(PeerFrame(view), p.frame) << p.id;
    }
    // The drawing follows the view's size and keeps its scale.
    TKorView* view = window->GetKorView();
    ASSERT_NE(view->GetDessin()->GetHorsEcran(), nullptr);
    EXPECT_EQ(view->GetDessin()->GetHorsEcran()->Width(), 535);
    EXPECT_EQ(view->GetDessin()->GetHorsEcran()->Height(), 357);
    EXPECT_EQ(view->GetDessin()->denominateur, 5000);

    // The grab of the content: the message line's yellow reaches the new right edge, the
    // drawing's white fills the grown view up to its new corner.
    const QImage shot = main->centralWidget()->grab().toImage();
    ASSERT_EQ(shot.width(), 550);
    EXPECT_EQ(shot.pixel(545, 8) & 0xFFFFFF, 0xFFFFAAu);
    EXPECT_EQ(shot.pixel(530, 368) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shot.pixel(10, 200) & 0xFFFFFF, 0xFFFFFFu);
    // A bottom-bar button shows where it now is, its picture or a raised button without one.
    const QImage button = shot.copy(0, 404, 20, 16);
    bool drawn = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x)
            drawn = drawn || button.pixel(x, y) != button.pixel(10, 8);
    EXPECT_TRUE(drawn);

    // A frame set by the program lays the subviews out the same way.
    const LongRect frame = window->GetFrame();
    window->SetFrame({frame.top, frame.left, frame.top + 320, frame.left + 500}, true);
    for (const Placed& p : kTemplate)
        EXPECT_EQ(Find(*window, p.id)->GetFrame(), p.frame) << p.id;
}

// ---- Wheel zoom and scroll bars

TEST(WheelZoom, StepsGiveTheScaleRatiosAndMoveTheCentreATenth) {
    struct Row {
        double scale;
        ScaleRatio ratio;
    };
    // Worked by hand: above 10 whole pixels per unit, above 1 tenths, above 0.1 ten over the
    // quotient, else one over it; truncated.
    const Row rows[] = {{0.05, {1, 20}}, {0.5, {10, 20}},      {5.5, {55, 10}},
                        {20.7, {20, 1}}, {0.00022, {1, 4545}}, {0.00018, {1, 5555}}};
    for (const Row& r : rows)
        EXPECT_EQ(RatioFromScale(r.scale), r.ratio) << r.scale;

    // From 1 / 5000 about (0, 0) with the mouse at (1000, -500): up zooms in toward it, down
    // (and only a negative delta) zooms out away from it.
    const XPoint2 centre(0, 0), mouse(1000, -500);
    const WheelZoom up = WheelZoomStep(centre, 1, 5000, mouse, 120);
    EXPECT_EQ(up.ratio, (ScaleRatio{1, 4545}));
    EXPECT_DOUBLE_EQ(up.centre.x, 100);
    EXPECT_DOUBLE_EQ(up.centre.y, -50);
    const WheelZoom zero = WheelZoomStep(centre, 1, 5000, mouse, 0);
    EXPECT_EQ(zero.ratio, (ScaleRatio{1, 4545}));
    const WheelZoom down = WheelZoomStep(centre, 1, 5000, mouse, -120);
    EXPECT_EQ(down.ratio, (ScaleRatio{1, 5555}));
    EXPECT_DOUBLE_EQ(down.centre.x, -100);
    EXPECT_DOUBLE_EQ(down.centre.y, 50);
}

TEST_F(DrawingView, TheWheelOverTheViewZoomsAboutTheMouse) {
    TKorWin* window = h.newDocument().Fenetres().GetKorWin();
    TKorView* view = window->GetKorView();
    // 100 pixels right of the middle of the 485 x 257 view: model x = 100 x 5000.
    const QPointF at(242.5 + 100, 128.5);
    QWheelEvent wheel(at, view->GetPeer()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->GetPeer(), &wheel);
    EXPECT_EQ(view->GetDessin()->numerateur, 1);
    EXPECT_EQ(view->GetDessin()->denominateur, 4545);
    EXPECT_NEAR(view->GetDessin()->centre.x, 50000, 1e-6);
    EXPECT_NEAR(view->GetDessin()->centre.y, 0, 1e-6);
    // The horizontal bar follows: 50000 / 4545 pixels.
    auto* bar = dynamic_cast<TKorScrollBar*>(Find(*window, "hsrl"));
    EXPECT_EQ(bar->GetValue(), 11);
}

TEST_F(DrawingView, ScrollBarsStandForTheCentreAndStepByTheirPage) {
    TKorWin* window = h.newDocument().Fenetres().GetKorWin();
    // A drawing view of 1000 x 1000 pixels at 10 model units per pixel, centred on (5000, 5000).
    const LongRect frame = window->GetFrame();
    window->SetFrame({frame.top, frame.left, frame.top + 1063, frame.left + 1015}, true);
    TKorView* view = window->GetKorView();
    ASSERT_EQ(view->Height(), 1000);
    ASSERT_EQ(view->Width(), 1000);
    const XPoint2 centre(5000, 5000);
    ASSERT_EQ(view->GetDessin()->SetScale(&centre, 1, 10, 0), 0);
    view->UpdateScrolls();
    auto* vertical = dynamic_cast<TKorScrollBar*>(Find(*window, "vsrl"));
    auto* horizontal = dynamic_cast<TKorScrollBar*>(Find(*window, "hsrl"));
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(vertical->GetValue(), -500);
    EXPECT_EQ(horizontal->GetValue(), 500);
    EXPECT_EQ(vertical->GetPageStep(), 900);
    EXPECT_EQ(vertical->GetMinimum(), -32767);
    EXPECT_EQ(vertical->GetMaximum(), 32767);

    // From value 0, the down arrow moves by 900 / 8 = 112: the centre goes down to y = -1120.
    vertical->SetValues(0, -32767, 32767);
    vertical->TrackScrollBar(TKorScrollBar::kDownArrow);
    EXPECT_EQ(vertical->GetValue(), 112);
    EXPECT_EQ(view->GetDessin()->centre.y, -1120);
    EXPECT_EQ(view->GetDessin()->centre.x, 5000);
    EXPECT_TRUE(view->NeedsRedraw());

    // The widget's own actions take the same steps: table of (action, value after).
    struct Step {
        QAbstractSlider::SliderAction action;
        int16_t value;
    };
    const Step steps[] = {{QAbstractSlider::SliderPageStepAdd, 1012},
                          {QAbstractSlider::SliderSingleStepSub, 900},
                          {QAbstractSlider::SliderPageStepSub, 0},
                          {QAbstractSlider::SliderSingleStepSub, -112}};
    auto* widget = qobject_cast<QScrollBar*>(vertical->GetPeer());
    ASSERT_NE(widget, nullptr);
    for (const Step& s : steps) {
        widget->triggerAction(s.action);
        EXPECT_EQ(vertical->GetValue(), s.value) << s.action;
        EXPECT_EQ(widget->value(), s.value) << s.action;
        EXPECT_EQ(view->GetDessin()->centre.y, -s.value * 10) << s.action;
    }

    // At the maximum a page click changes nothing; the horizontal bar moves x, not negated.
    vertical->SetValues(32767, -32767, 32767);
    vertical->TrackScrollBar(TKorScrollBar::kPageDown);
    EXPECT_EQ(vertical->GetValue(), 32767);
    horizontal->SetValues(0, -32767, 32767);
    horizontal->TrackScrollBar(TKorScrollBar::kPageUp);
    EXPECT_EQ(horizontal->GetValue(), -900);
    EXPECT_EQ(view->GetDessin()->centre.x, -9000);
}

// The cross-hair follows the mouse in the overlay, over the drawing and without touching it, and
// goes when the mouse leaves the view.
TEST_F(DrawingView, TheCrossHairFollowsTheMouseInTheOverlay) {
    TKorWin* window = h.newDocument().Fenetres().GetKorWin();
    TKorView* view = window->GetKorView();
    QWidget* peer = view->GetPeer();
    const QPointF at(100, 50);
    QMouseEvent move(QEvent::MouseMove, at, peer->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(peer, &move);
    EXPECT_EQ(view->GetLastH(), 100);
    EXPECT_EQ(view->GetLastV(), 50);
    const KorOverlay* overlay = view->GetOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 485, 257));
    const platform::graphics::Image& image = overlay->Image();
    // On the lines through (100, 50), clear elsewhere; the drawing stays white under them.
    EXPECT_NE(image.Pixel(300, 50), 0u);
    EXPECT_NE(image.Pixel(100, 200), 0u);
    EXPECT_EQ(image.Pixel(300, 200), 0u);
    EXPECT_EQ(image.Pixel(20, 20), 0u);
    EXPECT_EQ(view->GetDessin()->GetHorsEcran()->Pixel(300, 50) & 0xFFFFFF, 0xFFFFFFu);

    // A second move clears the first cross-hair.
    const QPointF next(200, 100);
    QMouseEvent again(QEvent::MouseMove, next, peer->mapToGlobal(next), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(peer, &again);
    EXPECT_EQ(image.Pixel(300, 50), 0u);
    EXPECT_NE(image.Pixel(300, 100), 0u);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(peer, &leave);
    EXPECT_FALSE(overlay->isVisible());

    // While a modal dialog is up, moves and the wheel change nothing.
    QApplication::sendEvent(peer, &move);
    ASSERT_TRUE(overlay->isVisible());
    gModalDialogOpen = true;
    QApplication::sendEvent(peer, &again);
    QWheelEvent wheel(next, peer->mapToGlobal(next), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(peer, &wheel);
    gModalDialogOpen = false;
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(view->GetLastH(), 100);
    EXPECT_EQ(view->GetDessin()->denominateur, 5000);
}

// The drawing view shows the document's model: a segment from (-500000, 0, 0) to (500000, 0, 0)
// seen in plan at 1 / 5000 about the origin spans 1,000,000 / 5000 = 200 pixels on one row
// through the middle of the view.
TEST_F(DocumentWindow, TheDrawingViewShowsTheModel) {
    TKorDoc& d = h.newDocument();
    TKorWin* window = d.Fenetres().GetKorWin();
    ASSERT_NE(window, nullptr);
    TKorView* view = window->GetKorView();
    ASSERT_NE(view, nullptr);
    Attribut attribut;
    attribut.SetCouleur(0x000000);
    ElemParam param;
    const XPoint3 a(-500000, 0, 0), b(500000, 0, 0);
    ASSERT_EQ(AjouteSeg(*d.GetBase(), &a, &b, attribut, &param), 1);
    d.GetBase()->Unlock();
    view->Draw();
    const platform::graphics::Image* image = view->GetDessin()->GetHorsEcran();
    ASSERT_NE(image, nullptr);
    const uint32_t fond = image->Pixel(0, 0) & 0xFFFFFF;
    int left = image->Width(), right = -1, top = image->Height(), bottom = -1;
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x)
            if ((image->Pixel(x, y) & 0xFFFFFF) != fond) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "nothing drawn";
    EXPECT_NEAR(right - left, 200, 1);
    EXPECT_EQ(top, bottom);
    EXPECT_NEAR((left + right) / 2.0, image->Width() / 2.0, 2);
    EXPECT_NEAR(top, image->Height() / 2.0, 2);
}
