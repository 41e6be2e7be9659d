// The disclosure triangle folding and unfolding its panel, the repeating small icons and their
// Control variants, and the page view of the shortcut sheet generated from the key table.

#include "UiTestSupport.h"
#include "app/VuesDocument.h"

#include "ui/controles/BSmallIcon.h"
#include "ui/controles/TKorDisclosureTriangle.h"
#include "ui/raccourcis/TPdfView.h"

#include "drawing/TDessin.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/TTracker.h"

#include <poppler-qt6.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// Works three kinds of control through their visible effects: the frames a disclosure triangle
// moves, the redraws a held small icon causes, and the pixels and text of the shortcut sheet. The
// icon tests send mouse events to the widget and step the tracker by hand, comparing the
// document's redraw count before and after. The sheet tests draw into an image and measure the
// painted page. The state of the Control key and a replaced sheet outlast a test, so both are put
// back when it ends.
class TriangleIconPdfTest : public UiTest {
protected:
    // Runs even when an assertion cut the test short, so a Control key left down does not reach
    // the next one. Passing nullopt ends a replacement, unlike an empty string, which itself
    // replaces the sheet. The base class comes last and closes the windows.
    void TearDown() override {
        platform::events::SetKeyDown(platform::events::kKeyControl, false);
        ui::RemplacerRaccourciPdf(std::nullopt);
        UiTest::TearDown();
    }
};

// The frames of the window and of every view in it.
std::vector<LongRect> Cadres(TWindow& w) {
    // The window comes first, then each view before its own subviews. The order depends on the
    // tree alone, so two lists can be compared item by item while no view is added or removed.
    std::vector<LongRect> cadres{w.GetFrame()};
    // A named std::function, because the walk has to call itself.
    std::function<void(TView*)> parcours = [&](TView* v) {
        for (const auto& sub : v->GetSubViews()) {
            cadres.push_back(sub->GetFrame());
            parcours(sub.get());
        }
    };
    parcours(&w);
    return cadres;
}

TEST_F(TriangleIconPdfTest, FoldingAndUnfoldingAPanelRestoresTheWindow) {
    TWindow& w = Fenetre();
    auto* triangle = Vue<TKorDisclosureTriangle>(w, "DISB");
    TView* panneau = Vue<TView>(w, "DISC");
    TView* dessous = Vue<TView>(w, "belo");
    TView* stable = Vue<TView>(w, "stab");
    ASSERT_TRUE(triangle->IsDisclosed());
    const std::vector<LongRect> avant = Cadres(w);
    const LongRect fenetre = w.GetFrame(), sous = dessous->GetFrame(), ctrl = stable->GetFrame();

    triangle->Toggle();
    EXPECT_FALSE(triangle->IsDisclosed());
    // The panel is 40 high: folding takes that height from the window, brings the panel to 0 and
    // lifts the view below by the same 40.
    EXPECT_EQ(w.GetFrame().bottom - w.GetFrame().top, fenetre.bottom - fenetre.top - 40);
    EXPECT_EQ(panneau->Height(), 0);
    EXPECT_EQ(dessous->GetFrame().top, sous.top - 40);
    EXPECT_FALSE(stable->IsShown());
    // The control inside the folded panel is hidden and also moved 1000 to the right, so unfolding
    // has to undo both.
    EXPECT_EQ(stable->GetFrame().left, ctrl.left + 1000);

    triangle->Toggle();
    EXPECT_TRUE(stable->IsShown());
    // Comparing every frame catches a view that did not come back exactly, even one not looked at
    // above.
    EXPECT_EQ(Cadres(w), avant);
}

TEST_F(TriangleIconPdfTest, ASmallIconRepeatsItsCommandWhileHeld) {
    TKorDoc& d = Document();
    TWindow& p = Palette();
    auto* icone = Vue<BSmallIcon>(p, "turn");
    EXPECT_EQ(icone->GetEventNumber(), 32211);
    EXPECT_EQ(icone->GetHelpNumber(), 32211);
    // The counter is not reset for the test, so only the difference from this reading has a
    // meaning.
    const uint32_t redessins = d.Vues().GetNbRedessins();
    QTest::mousePress(icone->GetPeer(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(icone->IsHilited());
    // Stepping the tracker directly replaces the passing of time, which makes the number of
    // repeats exact: one for the press and three here, 4 in all.
    for (int i = 0; i < 3; ++i)
        TTracker::Continue();
    QTest::mouseRelease(icone->GetPeer(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(icone->IsHilited());
    // The press and each of the three steps turned the view once.
    EXPECT_EQ(d.Vues().GetNbRedessins(), redessins + 4);
    TTracker::Continue();
    EXPECT_EQ(d.Vues().GetNbRedessins(), redessins + 4) << "nothing after the release";
}

TEST_F(TriangleIconPdfTest, ControlTurnsTheDirectionArrowsIntoPanArrows) {
    Document();
    TWindow& p = Palette();
    auto* tourne = Vue<BSmallIcon>(p, "turn");
    auto* avance = Vue<BSmallIcon>(p, "obsv");
    platform::events::SetKeyDown(platform::events::kKeyControl, true);
    // The key change takes effect through pending events, so they are handled before the icons are
    // read. The icon goes from 2003 to 2009 and its command from 32211 to 32231, and back after
    // the release.
    h.drain();
    EXPECT_EQ(tourne->GetSmallIcon(), 2009);
    EXPECT_EQ(tourne->GetEventNumber(), 32231);
    EXPECT_EQ(avance->GetSmallIcon(), 2005);
    platform::events::SetKeyDown(platform::events::kKeyControl, false);
    h.drain();
    EXPECT_EQ(tourne->GetSmallIcon(), 2003);
    EXPECT_EQ(tourne->GetEventNumber(), 32211);
    EXPECT_EQ(avance->GetEventNumber(), 32215);
}

TEST_F(TriangleIconPdfTest, ASmallIconOfAWindowWithoutDocumentSendsNothing) {
    TKorDoc& d = Document();
    // This window is opened with no document although one exists. The existing document is there
    // to reveal a command sent to it by mistake.
    TWindow& w = Fenetre();
    const uint32_t redessins = d.Vues().GetNbRedessins();
    auto* icone = Vue<BSmallIcon>(w, "turn");
    QTest::mousePress(icone->GetPeer(), Qt::LeftButton, {}, QPoint(5, 5));
    TTracker::Continue();
    QTest::mouseRelease(icone->GetPeer(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(d.Vues().GetNbRedessins(), redessins);
}

TEST_F(TriangleIconPdfTest, TheShortcutSheetListsTheKeysOfTheKeyTable) {
    ASSERT_GT(TPdfView::GetPageCount(), 0);
    Poppler::Document* pdf = TPdfView::GetPDFDocument();
    QString texte;
    // The text of the pages is joined, so the expected words may stand on any page. A null
    // rectangle asks for the text of the whole page.
    for (int i = 0; i < pdf->numPages(); ++i)
        texte += pdf->page(i)->text(QRectF());
    for (const char* attendu :
         {"Keyboard shortcuts", "Left arrow", "Turn Left", "Snap to Elements", "Backspace", "Clear",
          "Work environment 1", "Alt+Shift+F", "Menu keys", "Ctrl+S"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(attendu))) << attendu << "\n"
                                                                << texte.toStdString();
    // Every command a key runs has its name.
    EXPECT_FALSE(texte.contains(QStringLiteral("Command "))) << texte.toStdString();
}

// The white page painted on grey: its extent.
QRect Page(TPdfView& vue, int32_t echelle) {
    vue.GetScale().Set(echelle);
    // Large enough for the page at the greatest scale, 20 tenths: 1190 by 1684 points fit in 1400
    // by 1900.
    QImage image(1400, 1900, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        vue.Draw(painter, {0, 0, 1900, 1400});
    }
    QRect page;
    // Grows the rectangle to hold every pixel that is no longer the background grey. If nothing
    // was painted it stays empty, which the test without a sheet relies on.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(128, 128, 128)) page |= QRect(x, y, 1, 1);
    return page;
}

TEST_F(TriangleIconPdfTest, ThePageIsDrawnAtTheScaleInTenths) {
    TWindow& w = Fenetre();
    auto* vue = Vue<TPdfView>(w, "pdff");
    const auto taille = TPdfView::GetPageSize(1);
    ASSERT_TRUE(taille);
    // An A4 sheet: 595 x 842 points.
    EXPECT_NEAR(taille->first, 595, 1);
    EXPECT_NEAR(taille->second, 842, 1);
    // Ten tenths is one pixel per point. 5 gives about 297.5 by 421 and 20 gives 1190 by 1684; the
    // tolerance absorbs rounding to whole pixels.
    for (int32_t echelle : {5, 10, 20}) {
        const QRect page = Page(*vue, echelle);
        EXPECT_EQ(page.topLeft(), QPoint(0, 0));
        EXPECT_NEAR(page.width(), 595.0 * echelle / 10, 1.5) << echelle;
        EXPECT_NEAR(page.height(), 842.0 * echelle / 10, 1.5) << echelle;
    }
    // Out of its limits the scale is cut.
    vue->GetScale().Set(30);
    EXPECT_EQ(int32_t(vue->GetScale()), 20);
    vue->GetScale().Set(1);
    EXPECT_EQ(int32_t(vue->GetScale()), 5);
}

TEST_F(TriangleIconPdfTest, WithoutTheSheetTheViewStaysEmpty) {
    TWindow& w = Fenetre();
    auto* vue = Vue<TPdfView>(w, "pdff");
    ui::RemplacerRaccourciPdf(std::string());
    EXPECT_EQ(TPdfView::GetPDFDocument(), nullptr);
    EXPECT_TRUE(Page(*vue, 10).isEmpty());
    // This text begins like a PDF but holds no document, so data that is present yet unreadable
    // must also leave the view unpainted.
    ui::RemplacerRaccourciPdf(std::string("%PDF-1.4 damaged"));
    EXPECT_TRUE(Page(*vue, 10).isEmpty());
}

} // namespace
