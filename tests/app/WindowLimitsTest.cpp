// The document window's limits and what its drawing view composes: the grid and the display box
// in the view's picture, the timing line of each redraw, the staggering of new windows, the
// move bounds, the zoomed frame, activation, and the display-box tool reached from its command.

#include "support/app/Harness.h"

#include "app/FenetresDocument.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "drawing/TDessin2D.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/settings/BaseParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/Trame.h"
#include "tools/vues/FoncDefBoite.h"

#include "platform/framework/Controls.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TMenuBar.h"
#include "platform/framework/TViewServer.h"
#include "platform/graphics/Image.h"
#include "platform/system/Alerts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// Lets the window system's events through until a window's place has had the time to settle
// (the move bounds apply then) and the condition holds, or for 30 s at most: on a busy machine
// the moves come later.
template <class Condition> void SettleUntil(Condition holds) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 30000 && (t.elapsed() < framework::kMoveSettleMs + 150 || !holds())) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QApplication::processEvents();
}
void Settle() {
    SettleUntil([] { return true; });
}

// The screen the templates are drawn for, so that windows keep their template size.
class WindowLimits : public testing::Test {
protected:
    WindowLimits() { framework::OverrideScreenRect(LongRect{0, 0, 342, 512}); }
    ~WindowLimits() override { framework::OverrideScreenRect(std::nullopt); }
    Harness h;
};

// The rectangle of the pixels that differ from the corner's (the background); left -1 when
// none does.
struct Drawn {
    int left = -1, top = -1, right = -1, bottom = -1;
};
Drawn DrawnPixels(const platform::graphics::Image& image) {
    const uint32_t fond = image.Pixel(0, 0) & 0xFFFFFF;
    Drawn d{image.Width(), image.Height(), -1, -1};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if ((image.Pixel(x, y) & 0xFFFFFF) != fond) {
                d.left = std::min(d.left, x);
                d.right = std::max(d.right, x);
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
            }
    if (d.right < 0) d.left = -1;
    return d;
}

// Two colours within a few steps in each channel.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 4 && std::abs(qGreen(a) - qGreen(b)) <= 4 &&
           std::abs(qBlue(a) - qBlue(b)) <= 4;
}

} // namespace

// At 1 / 5000 one metre is 20 pixels. A rectangular grid of 1 m steps with one node on each side
// of the origin spans 40 pixels each way about the middle of the view; a display box from
// (-2.5 m, -1.5 m) to (2.5 m, 1.5 m) spans 100 by 60 pixels.
TEST_F(WindowLimits, TheViewsPictureHoldsTheGridAndTheDisplayBoxWhenShown) {
    TKorDoc& d = h.newDocument();
    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    ASSERT_NE(view, nullptr);
    const platform::graphics::Image* image = view->GetDessin()->GetHorsEcran();
    ASSERT_NE(image, nullptr);
    const double midH = image->Width() / 2.0, midV = image->Height() / 2.0;
    Trame* grid = d.GetPreferences()->GetTrame();
    grid->fType = Trame::kRectangulaire;
    grid->fNombre = EULong(1);
    grid->fPasX.Set(100000);
    grid->fPasY.Set(100000);

    grid->fAffiche = 0;
    view->Draw();
    EXPECT_EQ(DrawnPixels(*image).left, -1) << "a hidden grid draws nothing";

    grid->fAffiche = 1;
    view->Draw();
    Drawn g = DrawnPixels(*image);
    ASSERT_GE(g.left, 0) << "the grid is not drawn";
    EXPECT_NEAR((g.left + g.right) / 2.0, midH, 2);
    EXPECT_NEAR((g.top + g.bottom) / 2.0, midV, 2);
    EXPECT_NEAR(g.right - g.left, 40, 4);
    EXPECT_NEAR(g.bottom - g.top, 40, 4);

    grid->fAffiche = 0;
    d.GetBase()->SetPointsReference(XPoint3(-250000, -150000, 0), XPoint3(250000, 150000, 0));
    view->Draw();
    EXPECT_EQ(DrawnPixels(*image).left, -1) << "the box's switch is off";
    d.GetBase()->SetClipBoite(1);
    view->Draw();
    const Drawn b = DrawnPixels(*image);
    ASSERT_GE(b.left, 0) << "the box is not drawn";
    EXPECT_NEAR((b.left + b.right) / 2.0, midH, 2);
    EXPECT_NEAR((b.top + b.bottom) / 2.0, midV, 2);
    EXPECT_NEAR(b.right - b.left, 100, 8);
    EXPECT_NEAR(b.bottom - b.top, 60, 8);
}

// Each redraw writes its timing line: the ticks since the end of the previous timed redraw, the
// ticks it took, in seconds (with the decimal comma the lengths show), and the elements drawn out
// of those looked at.
TEST_F(WindowLimits, EachRedrawWritesItsTimingLine) {
    TKorDoc& d = h.newDocument();
    TKorView* view = d.Fenetres().GetKorWin()->GetKorView();
    Attribut attribut;
    ElemParam param;
    const XPoint3 a(-500000, 0, 0), b(500000, 0, 0);
    ASSERT_EQ(AjouteSeg(*d.GetBase(), &a, &b, attribut, &param), 1);
    d.GetBase()->Unlock();
    // Off by default: the prompt stays in the message line.
    EXPECT_FALSE(gAfficheDureeTracer);
    d.AfficheMessage("prompt");
    view->Draw();
    EXPECT_EQ(static_cast<TStaticText*>(d.Fenetres().GetKorWin()->FindSubView(framework::FourChar("mess")))
                  ->GetText(),
              "prompt");
    gAfficheDureeTracer = true;
    view->Draw();
    const std::regex line(R"( \(\s*(\d+)\) (\d+) ticks (\d+) ticks = (\d+,\d{3}) secs NbEntitesTracees=(\d+)/(\d+))");
    std::smatch m;
    const auto text = [&d] {
        return static_cast<TStaticText*>(
                   d.Fenetres().GetKorWin()->FindSubView(framework::FourChar("mess")))
            ->GetText();
    };
    std::string first = text();
    ASSERT_TRUE(std::regex_match(first, m, line)) << first;
    const int count = std::stoi(m[1]);
    EXPECT_EQ(m[5], "1");
    EXPECT_EQ(m[6], "1");

    h.clock.Advance(90);
    view->Draw();
    const std::string second = text();
    char expected[128];
    std::snprintf(expected, sizeof expected,
                  " (%3d) 90 ticks 0 ticks = 0,000 secs NbEntitesTracees=1/1", count + 1);
    EXPECT_EQ(second, expected);

    gAfficheDureeTracer = false;
    d.AfficheMessage("quiet");
    view->Draw();
    EXPECT_EQ(text(), "quiet");
}

// A new window opens 20 pixels down and right of the one open, shrunk to fit the screen.
TEST_F(WindowLimits, ANewWindowIsStaggeredAndFitsTheScreen) {
    TKorDoc& a = h.newDocument();
    const LongRect first = a.Fenetres().GetKorWin()->GetFrame();
    EXPECT_EQ(first, (LongRect{40, 6, 360, 506}));
    TKorDoc& b = h.newDocument();
    // top 60, left 26: height min(320, 342 - 60), width min(500, 512 - 26).
    EXPECT_EQ(b.Fenetres().GetKorWin()->GetFrame(), (LongRect{60, 26, 342, 512}));
    // The subviews followed: the drawing view lost 38 rows and 14 columns.
    EXPECT_EQ(b.Fenetres().GetKorWin()->GetKorView()->GetFrame(), (LongRect{16, 0, 235, 471}));
}

// Dragged beyond the desktop, the window comes back so that a tenth of it stays on it, and its
// top never goes above the desktop's top.
TEST_F(WindowLimits, TheWindowIsKeptWithinItsMoveBounds) {
    TKorDoc& d = h.newDocument();
    TKorWin* window = d.Fenetres().GetKorWin();
    const LongRect s = window->GetStructureFrame();
    const int32_t width = s.right - s.left, height = s.bottom - s.top;
    const LongRect bounds = window->GetDynamicMoveBounds();
    EXPECT_EQ(bounds, (LongRect{0, -(9 * width / 10), 342 + 9 * height / 10, 512 + 9 * width / 10}));

    // (The test's platform may set the border once more after the window was put back, so the
    // places are checked within the border's width.)
    QWidget* top = window->TopLevel();
    const int border = window->GetFrame().left - s.left;
    // Each move waited on until the window is back within its bounds.
    const auto near = [border](int32_t a, int32_t b) { return std::abs(a - b) <= border; };
    top->move(-5000, -5000);
    SettleUntil([&] {
        const LongRect f = window->GetStructureFrame();
        return near(f.left, bounds.left) && near(f.top, 0);
    });
    LongRect after = window->GetStructureFrame();
    EXPECT_NEAR(after.left, bounds.left, border);
    EXPECT_NEAR(after.top, 0, border);
    // The frame follows the window's place.
    EXPECT_EQ(window->GetFrame().left, top->geometry().x());

    top->move(5000, 5000);
    SettleUntil([&] {
        const LongRect f = window->GetStructureFrame();
        return near(f.right, bounds.right) && near(f.bottom, bounds.bottom);
    });
    after = window->GetStructureFrame();
    EXPECT_NEAR(after.right, bounds.right, border);
    EXPECT_NEAR(after.bottom, bounds.bottom, border);

    // The window's own bounds win over the desktop's on the sides they set.
    window->SetMoveBounds({20, 0, 0, 0});
    top->move(10, 0);
    SettleUntil([&] { return near(window->GetStructureFrame().top, 20); });
    EXPECT_NEAR(window->GetStructureFrame().top, 20, border);
}

// A window manager taking the windows over (one that starts after the program, or restarts)
// reports passing places, the corner of the screen among them, before the window is back where
// it was: the palette stays at its place (it was once put at the corner, over the menu bar,
// when its move back within the bounds from the passing place came after the last report).
TEST_F(WindowLimits, APlacePassedThroughWhileTheWindowIsTakenOverIsNotKept) {
    TKorDoc& d = h.newDocument();
    std::vector<QWidget*> tops;
    for (int16_t id : {FenetresDocument::kPalOutils, FenetresDocument::kPalCoord})
        if (TWindow* palette = d.Fenetres().GetPal(id)) tops.push_back(palette->TopLevel());
    ASSERT_EQ(tops.size(), 2u);
    tops.push_back(d.Fenetres().GetKorWin()->TopLevel());
    for (QWidget* top : tops) {
        SCOPED_TRACE(top->windowTitle().toStdString());
        ASSERT_TRUE(top->isVisible());
        const QRect place = top->geometry();
        // A passing place above the screen, beyond the move bounds: not yet moved back (on a
        // screen with a window manager the move back would land after the window manager's
        // own last move).
        const QRect passing(QPoint(-100, -100), place.size());
        top->setGeometry(passing);
        QApplication::processEvents();
        // (The test's platform may set the border once more: within its width.)
        EXPECT_NEAR(top->geometry().y(), passing.y(), 2);
        top->setGeometry(place);
        Settle();
        EXPECT_NEAR(top->geometry().x(), place.x(), 2);
        EXPECT_NEAR(top->geometry().y(), place.y(), 2);
    }
}

// Zoomed, the window fills its screen but leaves the document's tool palette uncovered.
TEST_F(WindowLimits, TheZoomedWindowLeavesTheToolPaletteUncovered) {
    TKorDoc& d = h.newDocument();
    // The test gives the document a tool palette of a width of its own.
    ASSERT_NE(d.Fenetres().GetPal(FenetresDocument::kPalOutils), nullptr);
    d.Fenetres().GetPal(FenetresDocument::kPalOutils)->SetIdentifier(0);
    TKorWin* window = d.Fenetres().GetKorWin();
    const LongRect frame = window->GetFrame(), s = window->GetStructureFrame();
    const int32_t border = frame.left - s.left;
    const LongRect bare = window->GetStandardStateFrame();
    EXPECT_EQ(bare.left, border);
    EXPECT_EQ(bare.top, frame.top - s.top);
    EXPECT_EQ(bare.right, 512 - (s.right - frame.right));
    EXPECT_EQ(bare.bottom, 342 - (s.bottom - frame.bottom));

    TWindow palette(WindowKind::kFloating);
    palette.SetIdentifier(FenetresDocument::kPalOutils);
    palette.SetDocument(&d);
    palette.SetFrame({40, 0, 300, 46}, false);
    palette.Open();
    EXPECT_EQ(window->GetStandardStateFrame().left, bare.left + 46 + 2 * border);

    // The system's zoom (maximise) gives that frame.
    window->TopLevel()->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    EXPECT_EQ(window->GetFrame().left, bare.left + 46 + 2 * border);
    EXPECT_EQ(window->GetFrame().right, bare.right);
    EXPECT_FALSE(window->TopLevel()->windowState().testFlag(Qt::WindowMaximized));
}

// The document of the window the system activates takes the commands.
TEST_F(WindowLimits, ActivatingAWindowMakesItsDocumentTheTarget) {
    TKorDoc& a = h.newDocument();
    TKorDoc& b = h.newDocument();
    EXPECT_EQ(h.front(), &b);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(a.Fenetres().GetKorWin()->TopLevel(), &activate);
    EXPECT_EQ(h.front(), &a);
    QCoreApplication::sendEvent(b.Fenetres().GetKorWin()->TopLevel(), &activate);
    EXPECT_EQ(h.front(), &b);
}

// The eight corners of a box, from the smaller x face to the larger one.
TEST(FoncDefBoite, CornersRunFromTheSmallerFaceToTheLarger) {
    XPoint3 c[8];
    FoncDefBoite::Coins(XPoint3(3, -1, 5), XPoint3(1, 2, -4), c);
    const XPoint3 expected[8] = {{1, -1, -4}, {1, -1, 5}, {1, 2, 5}, {1, 2, -4},
                                 {3, -1, -4}, {3, -1, 5}, {3, 2, 5}, {3, 2, -4}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(c[i], expected[i]) << i;
}

// From its menu item the display-box tool becomes active and the box shows; two clicks give
// the box's corners; two clicks at one point give none.
TEST_F(WindowLimits, TheDisplayBoxToolTakesTheBoxFromTwoClicks) {
    TKorDoc& d = h.newDocument();
    framework::SetupMenus();
    EXPECT_TRUE(gMenuBar->IsEnabled(FoncDefBoite::kCommande));
    h.post(FoncDefBoite::kCommande);
    ASSERT_NE(dynamic_cast<FoncDefBoite*>(d.Outils().FonctionActive()), nullptr);
    EXPECT_TRUE(d.GetBase()->GetClipBoite());
    EXPECT_EQ(d.GetPreferences()->GetBaseParam()->fVisible, 1);

    const XPoint3 p(100000, -50000, 0), q(-200000, 150000, 0);
    h.click(p);
    h.click(q);
    XPoint3 lo, hi;
    d.GetBase()->GetPointsReference(&lo, &hi);
    EXPECT_NEAR(lo.x, -200000, 5000);
    EXPECT_NEAR(lo.y, -50000, 5000);
    EXPECT_NEAR(hi.x, 100000, 5000);
    EXPECT_NEAR(hi.y, 150000, 5000);
    const BaseParam* param = d.GetPreferences()->GetBaseParam();
    EXPECT_EQ(param->fXMin.Get(), lo.x);
    EXPECT_EQ(param->fYMax.Get(), hi.y);
    EXPECT_EQ(d.Outils().FonctionActive()->GetNbClick(), 0);

    // The same point twice: the box stays.
    h.click(q);
    h.click(q);
    XPoint3 lo2, hi2;
    d.GetBase()->GetPointsReference(&lo2, &hi2);
    EXPECT_EQ(lo2, lo);
    EXPECT_EQ(hi2, hi);
}

// The grab of the resized window shows each subview where its template puts it after the
// resize: the picture at that place in the window is the subview's own picture.
TEST_F(WindowLimits, AfterAResizeTheWindowsPictureShowsEachSubviewAtItsPlace) {
    TKorDoc& d = h.newDocument();
    TKorWin* window = d.Fenetres().GetKorWin();
    auto* main = qobject_cast<QMainWindow*>(window->TopLevel());
    ASSERT_NE(main, nullptr);
    main->resize(main->width() + 60, main->height() + 40);
    QApplication::processEvents();
    // Template 1000 grown by 40 rows and 60 columns.
    const struct {
        const char* id;
        QRect place; // x, y, width, height
    } kPlaces[] = {
        {"mess", {0, 0, 560, 16}},    {"VKOR", {0, 16, 545, 297}}, {"vsrl", {545, 16, 15, 297}},
        {"hsrl", {0, 313, 545, 15}},  {"coor", {0, 328, 560, 16}}, {"HIST", {0, 344, 20, 16}},
        {"SNAP", {20, 344, 20, 16}},  {"GRID", {40, 344, 20, 16}}, {"DRWG", {60, 344, 20, 16}},
        {"PERS", {80, 344, 20, 16}},  {"GRDO", {100, 344, 20, 16}}, {"LAYR", {120, 344, 20, 16}},
        {"PIPE", {140, 344, 20, 16}},
    };
    const QImage shot = main->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), QSize(560, 360));
    for (const auto& p : kPlaces) {
        const char code[5] = {p.id[0], p.id[1], p.id[2], p.id[3], 0};
        TView* view = window->FindSubView(framework::FourChar(code));
        ASSERT_NE(view, nullptr) << p.id;
        ASSERT_EQ(view->GetPeer()->geometry(), p.place) << p.id;
        const QImage own = view->GetPeer()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(own.size(), p.place.size()) << p.id;
        // (A scroll bar's shading may differ by a step between two grabs.)
        const QImage there = shot.copy(p.place);
        int differ = 0;
        for (int y = 0; y < own.height(); ++y)
            for (int x = 0; x < own.width(); ++x)
                differ += !Near(there.pixel(x, y), own.pixel(x, y));
        EXPECT_EQ(differ, 0) << p.id << " is not drawn at its place";
    }
}

namespace {

// An alert during which another window comes to the front (as a system alert may).
class AlerteQuiPrendLeDevant : public platform::system::Alerts {
public:
    TWindow* autre = nullptr;
    int shown = 0;
    int16_t Show(int16_t, const platform::system::AlertTexts&) override {
        ++shown;
        if (autre) autre->Select();
        return 1;
    }
};

} // namespace

// After an alert the window that was in front is in front again, and its document takes the
// commands.
TEST_F(WindowLimits, AnAlertGivesTheFrontBackToTheWindowThatHadIt) {
    TKorDoc& a = h.newDocument();
    TKorDoc& b = h.newDocument();
    ASSERT_EQ(TWindow::FrontWindow(), b.Fenetres().GetKorWin());
    AlerteQuiPrendLeDevant alerte;
    alerte.autre = a.Fenetres().GetKorWin();
    platform::system::InstallAlerts(&alerte);
    AlerteStr("attention");
    platform::system::InstallAlerts(&h.alerts);
    EXPECT_EQ(alerte.shown, 1);
    EXPECT_EQ(TWindow::FrontWindow(), b.Fenetres().GetKorWin());
    EXPECT_EQ(h.front(), &b);
}

// Tab moves the keyboard focus to the next field of the front dialog, in the template's order.
TEST_F(WindowLimits, TabMovesToTheNextFieldOfTheDialog) {
    std::unique_ptr<TWindow> dialog = TViewServer::NewTemplateWindow(1028, nullptr);
    dialog->Open();
    QWidget* top = dialog->TopLevel();
    top->activateWindow();
    QApplication::processEvents();
    QWidget* x = dialog->FindSubView(framework::FourChar("xxxx"))->GetPeer();
    QWidget* y = dialog->FindSubView(framework::FourChar("yyyy"))->GetPeer();
    x->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() != x) GTEST_SKIP() << "the platform gives no keyboard focus";
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(x, &tab);
    EXPECT_EQ(QApplication::focusWidget(), y);
    dialog->Close();
}
