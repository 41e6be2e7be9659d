// The pop-up grid choosers driven by the mouse: the grid opens at the control's right, the item
// under the mouse is tried out, a release outside brings back the choice of the press, "Auto"
// keeps the value; the brush grid's geometry; the tried item's frame inverted under the pressed
// look; the colour grid framing the nearest table colour, the system picker and the screen
// pixel under Option; the insertion-point picture and its hot spots.

#include "UiTestSupport.h"

#include "ui/controles/BColor.h"
#include "ui/controles/BInsertPt.h"
#include "ui/controles/BPopItem.h"
#include "ui/controles/DessinControle.h"
#include "ui/controles/LiaisonControles.h"

#include "foundation/ClutColors.h"
#include "foundation/EValue.h"
#include "model/settings/PreferenceApp.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/ColorPicker.h"
#include "platform/framework/TTracker.h"
#include "platform/resources/Resources.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

using framework::FourChar;

class GridChooserTest : public UiTest {
protected:
    void TearDown() override {
        platform::events::SetKeyDown(platform::events::kKeyOption, false);
        framework::InstallColorPicker(nullptr);
        framework::InstallScreenPixel(nullptr);
        UiTest::TearDown();
    }
    // A press at the middle of the control, through its widget.
    static void Presse(BPopItem* c) {
        QTest::mousePress(c->GetPeer(), Qt::LeftButton, {},
                          QPoint(c->Width() / 2, c->Height() / 2));
    }
    // The mouse at the point (v, h) of the pop-up grid, and the release there.
    static void Vers(BPopItem* c, int32_t v, int32_t h) { TTracker::Move({v, h + c->Width()}); }
    static void Relache(BPopItem* c, int32_t v, int32_t h) {
        TTracker::Release({v, h + c->Width()});
    }
    // The control's picture.
    static QImage Image(TView* v) { return v->GetPeer()->grab().toImage(); }
};

TEST_F(GridChooserTest, AThicknessChooserWithAutoTriesItemsAndKeepsTheValueForAuto) {
    TWindow& w = Fenetre();
    auto* c = Vue<BSelEp>(w, "epai");
    EShort epaisseur(int16_t(2));
    unsigned char automatique = 1;
    Appels::Zero();
    ASSERT_EQ(ISelEp(&w, FourChar("epai"), &epaisseur, Appels::Compte, &automatique), 0);

    Presse(c);
    ASSERT_NE(c->GetPopupView(), nullptr);
    // Five rows of 16 pixels and the strip: 128 x 96, at the control's right.
    EXPECT_EQ(c->GetPopupView()->Height(), 96);
    EXPECT_EQ(c->GetPopupView()->Width(), 128);
    const LongRect global = c->LocalToGlobal({0, 0, c->Height(), c->Width()});
    EXPECT_EQ(c->GetPopupWindow()->GetFrame().left, global.right);
    EXPECT_EQ(c->GetPopupWindow()->GetFrame().top, global.top);
    EXPECT_TRUE(c->IsHilited());

    Vers(c, 3 * 16 + 8, 60); // row 3 tried out at once
    EXPECT_EQ(int16_t(epaisseur), 3);
    Vers(c, 5 * 16 + 8, 60); // the "Auto" strip
    EXPECT_EQ(automatique, 0);
    EXPECT_EQ(int16_t(epaisseur), 3);
    Relache(c, 5 * 16 + 8, 60);
    EXPECT_EQ(c->GetPopupView(), nullptr);
    EXPECT_FALSE(c->IsHilited());
    EXPECT_EQ(automatique, 0);
    EXPECT_EQ(int16_t(epaisseur), 3) << "Auto keeps the thickness";
    EXPECT_EQ(uint32_t(c->GetCurrentItem()), c->GetAutoItem()) << "the control shows Auto";
    EXPECT_EQ(Appels::n, 1);

    // A cell chosen: the flag back to 1.
    Presse(c);
    Vers(c, 8, 60);
    Relache(c, 8, 60);
    EXPECT_EQ(automatique, 1);
    EXPECT_EQ(int16_t(epaisseur), 0);
    EXPECT_EQ(Appels::n, 2);
}

TEST_F(GridChooserTest, OutsideTheGridTheChoiceOfThePressComesBack) {
    TWindow& w = Fenetre();
    auto* c = Vue<BSelTx>(w, "txtr");
    EShort trait(int16_t(7));
    Appels::Zero();
    ISelTx(&w, FourChar("txtr"), &trait, Appels::Compte, nullptr);
    Presse(c);
    Vers(c, 2 * 16 + 4, 20);
    EXPECT_EQ(int16_t(trait), 2);
    Vers(c, 40, -200); // over the control and beyond, outside the grid
    EXPECT_EQ(int16_t(trait), 7);
    Vers(c, 11 * 16 + 4, 20);
    EXPECT_EQ(int16_t(trait), 11);
    Vers(c, 400, 20);
    Relache(c, 400, 20);
    EXPECT_EQ(int16_t(trait), 7);
    EXPECT_EQ(Appels::n, 0) << "a release outside calls nothing";
}

TEST_F(GridChooserTest, TheBrushGridIs256PixelsSquare) {
    TWindow& w = Fenetre();
    auto* c = Vue<BSelBr>(w, "bros");
    EULong brosse(uint32_t(0));
    ISelBr(&w, FourChar("bros"), &brosse, nullptr, nullptr);
    EXPECT_EQ(c->GetPopupSize(), (ViewPoint{256, 256}));
    EXPECT_EQ(c->GetItemRect(17), (LongRect{16, 16, 32, 32}));
    EXPECT_EQ(c->GetItem({20, 20}), 17);
    EXPECT_EQ(c->GetItem({255, 255}), 255);
}

TEST_F(GridChooserTest, TheTriedCellIsInvertedUnderThePressedLookOnly) {
    TWindow& w = Fenetre();
    auto* c = Vue<BSelTx>(w, "txtr");
    EShort trait(int16_t(4));
    ISelTx(&w, FourChar("txtr"), &trait, nullptr, nullptr);
    const LongRect cell = c->GetItemRect(4);
    const uint8_t avant = gPref->fBoutonsCouleur;
    for (uint8_t inverse : {0, 1}) {
        gPref->fBoutonsCouleur = inverse;
        ui::DessinControle dessin(c->GetPopupSize().h, c->GetPopupSize().v, 0xFFFFFF);
        c->DrawPopupView(dessin);
        // Inside the frame, away from the line through the cell's middle.
        const uint32_t pixel = dessin.Image().Pixel(cell.left + 3, cell.top + 3) & 0xFFFFFF;
        EXPECT_EQ(pixel, inverse ? 0x000000u : 0xFFFFFFu) << "pressed look " << int(inverse);
        // The frame: light grey on the cell's edge.
        EXPECT_EQ(dessin.Image().Pixel(cell.left + 1, cell.top) & 0xFFFFFF,
                  inverse ? 0x212121u : 0xDEDEDEu);
    }
    gPref->fBoutonsCouleur = avant;
}

// The colour number of the table colour nearest to a colour, worked out here by the distance of
// the 16-bit channels over table 8.
uint32_t NumeroLePlusProche(uint32_t rgb) {
    const auto* table = platform::resources::ColorTable(8);
    const RGBColor c{uint16_t(((rgb >> 16) & 0xFF) * 257), uint16_t(((rgb >> 8) & 0xFF) * 257),
                     uint16_t((rgb & 0xFF) * 257)};
    double best = std::numeric_limits<double>::max();
    size_t index = 0;
    for (size_t i = 0; i < table->size(); ++i) {
        const double dr = double((*table)[i].red) - c.red, dg = double((*table)[i].green) - c.green,
                     db = double((*table)[i].blue) - c.blue;
        const double d = dr * dr + dg * dg + db * db;
        if (d < best) {
            best = d;
            index = i;
        }
    }
    for (uint32_t n = 0; n < 256; ++n)
        if (gToClut[n] == index) return n;
    return 0;
}

TEST_F(GridChooserTest, TheColourGridFramesTheNearestTableColour) {
    TWindow& w = Fenetre();
    auto* c = Vue<BColor>(w, "coul");
    EULong couleur(0x123456u);
    Appels::Zero();
    ASSERT_EQ(IColor(&w, FourChar("coul"), &couleur, Appels::Compte, nullptr), 0);
    // The control shows the exact colour.
    const QImage image = Image(c);
    EXPECT_EQ(image.pixel(c->Width() / 2, 3) & 0xFFFFFF, 0x123456u);
    // The grid opens with the nearest table colour framed.
    Presse(c);
    EXPECT_EQ(uint32_t(c->GetTrackedItem()), NumeroLePlusProche(0x123456));
    EXPECT_EQ(c->GetPopupView()->Width(), 160);
    EXPECT_EQ(c->GetPopupView()->Height(), 160);
    // Cell 37 tried and kept: colour number 37.
    Vers(c, 2 * 10 + 5, 5 * 10 + 5);
    Relache(c, 2 * 10 + 5, 5 * 10 + 5);
    EXPECT_EQ(uint32_t(couleur), ColorFromClut(37));
    EXPECT_EQ(Appels::n, 1);
}

TEST_F(GridChooserTest, OptionOpensTheSystemPickerOrPicksAScreenPixel) {
    TWindow& w = Fenetre();
    auto* c = Vue<BColor>(w, "coul");
    EULong couleur(0x336699u);
    unsigned char automatique = 0;
    Appels::Zero();
    IColor(&w, FourChar("coul"), &couleur, Appels::Compte, &automatique);
    framework::ScriptedColorPicker picker;
    framework::InstallColorPicker(&picker);
    platform::events::SetKeyDown(platform::events::kKeyOption, true);

    // Cancelled: nothing changes.
    picker.answers = {std::nullopt};
    Presse(c);
    EXPECT_EQ(c->GetPopupView(), nullptr) << "no grid with Option";
    Relache(c, 0, -10);
    ASSERT_EQ(picker.asked.size(), 1u);
    EXPECT_EQ(picker.asked[0], (RGBColor{0x3333, 0x6666, 0x9999}));
    EXPECT_EQ(uint32_t(couleur), 0x336699u);
    EXPECT_EQ(automatique, 0);
    EXPECT_EQ(Appels::n, 0);

    // Accepted: the colour picked, the automatic flag set.
    picker.answers = {RGBColor{0x8000, 0x4000, 0x2000}};
    Presse(c);
    Relache(c, 0, -10);
    EXPECT_EQ(uint32_t(couleur), 0x804020u);
    EXPECT_EQ(automatique, 1);
    EXPECT_EQ(Appels::n, 1);

    // A drag out of the grid with Option held tries the screen's pixel and keeps it.
    framework::FixedScreenPixel pixel;
    pixel.colour = 0xABCDEF;
    framework::InstallScreenPixel(&pixel);
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    Presse(c);
    ASSERT_NE(c->GetPopupView(), nullptr);
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    Vers(c, -300, -300);
    EXPECT_EQ(uint32_t(couleur), 0xABCDEFu);
    Relache(c, -300, -300);
    EXPECT_EQ(uint32_t(couleur), 0xABCDEFu);
    EXPECT_EQ(Appels::n, 2);
}

TEST_F(GridChooserTest, AutoKeepsTheColourAndACellSetsTheFlag) {
    TWindow& w = Fenetre();
    auto* c = Vue<BColor>(w, "coul");
    EULong couleur(0x00FF00u);
    unsigned char automatique = 1;
    IColor(&w, FourChar("coul"), &couleur, nullptr, &automatique);
    Presse(c);
    Vers(c, 165, 50); // the strip under the 160-pixel grid
    Relache(c, 165, 50);
    EXPECT_EQ(automatique, 0);
    EXPECT_EQ(uint32_t(couleur), 0x00FF00u);
    Presse(c);
    Vers(c, 5, 5);
    Relache(c, 5, 5);
    EXPECT_EQ(automatique, 1);
    EXPECT_EQ(uint32_t(couleur), ColorFromClut(0));
}

TEST_F(GridChooserTest, ColourNumbersAreBlackOnLightColoursAndWhiteOnDarkOnes) {
    struct Cas {
        uint32_t couleur;
        QRgb texte;
    };
    for (const Cas c : {Cas{0xFFFF00, qRgb(0, 0, 0)}, Cas{0x440000, qRgb(255, 255, 255)}}) {
        ui::DessinControle dessin(48, 24, 0xFFFFFF);
        dessin.Debut();
        BColor::DrawItemColor(dessin,
                              RGBColor{uint16_t((c.couleur >> 16) * 257),
                                       uint16_t(((c.couleur >> 8) & 0xFF) * 257),
                                       uint16_t((c.couleur & 0xFF) * 257)},
                              48, 24);
        dessin.Fin();
        const QImage& image = dessin.Image().Q();
        // The pixels nearer the text's colour than the swatch's.
        int texte = 0;
        const int fond = qGray(QRgb(c.couleur));
        for (int y = 1; y < 23; ++y)
            for (int x = 1; x < 47; ++x) {
                const int g = qGray(image.pixel(x, y));
                if (std::abs(g - qGray(c.texte)) < std::abs(g - fond)) ++texte;
            }
        EXPECT_GT(texte, 5) << std::hex << c.couleur;
    }
    // A colour that is not in the table carries no number.
    ui::DessinControle dessin(48, 24, 0xFFFFFF);
    dessin.Debut();
    BColor::DrawItemColor(dessin, RGBColor{0x1212, 0x3434, 0x5656}, 48, 24);
    dessin.Fin();
    for (int y = 1; y < 23; ++y)
        for (int x = 1; x < 47; ++x)
            ASSERT_EQ(dessin.Image().Pixel(x, y) & 0xFFFFFF, 0x123456u);
}

TEST_F(GridChooserTest, TheInsertionPointPictureAndItsHotSpots) {
    TWindow& w = Fenetre();
    auto* c = Vue<BInsertPt>(w, "inpt");
    EShort point(int16_t(27));
    Appels::Zero();
    ASSERT_EQ(IInsertPt(&w, FourChar("inpt"), &point, Appels::Compte, nullptr), 0);
    Presse(c);
    // Always 120 x 100, whatever the control; the axes origin framed.
    EXPECT_EQ(c->GetPopupView()->Width(), 120);
    EXPECT_EQ(c->GetPopupView()->Height(), 100);
    EXPECT_EQ(c->GetTrackedItem(), 27);
    const auto& p = c->GetPoints();
    // A parallel view: face centres are the means of their corners, the centre the mean of the
    // two face centres, and the top corners lie straight above the bottom ones.
    for (int k : {0, 1}) {
        double bas = 0;
        for (int i = 0; i < 4; ++i)
            bas += p[size_t(i)][size_t(k)];
        EXPECT_NEAR(p[20][size_t(k)], bas / 4, 1e-9);
        EXPECT_NEAR(p[26][size_t(k)], (p[20][size_t(k)] + p[25][size_t(k)]) / 2, 1e-9);
    }
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[4 + i][0], p[i][0], 1e-9);
        EXPECT_LT(p[4 + i][1], p[i][1]);
    }
    for (const auto& q : p) {
        EXPECT_GE(q[0], 0);
        EXPECT_LT(q[0], 120);
        EXPECT_GE(q[1], 0);
        EXPECT_LT(q[1], 100);
    }
    // On hot spot 12, then between hot spots (the last one kept), then out of the picture.
    const auto sur = [&](size_t i) {
        return ViewPoint{int32_t(std::lround(p[i][1])), int32_t(std::lround(p[i][0]))};
    };
    Vers(c, sur(12).v, sur(12).h);
    EXPECT_EQ(int16_t(point), 12);
    Vers(c, 0, 0);
    EXPECT_EQ(int16_t(point), 12);
    Vers(c, 200, 300);
    EXPECT_EQ(int16_t(point), 27);
    Vers(c, sur(5).v, sur(5).h);
    Relache(c, sur(5).v, sur(5).h);
    EXPECT_EQ(int16_t(point), 5);
    EXPECT_EQ(Appels::n, 1);
}

} // namespace
