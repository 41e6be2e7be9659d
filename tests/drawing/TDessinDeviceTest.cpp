// The drawing device: the system's set-up, the dash table, the pen request and apply cache,
// and fixture scenes of dashes, widths, dash words, colours, fills, arcs and texts.

#include "DessinFixture.h"

#include "foundation/TMemo.h"
#include "model/lists/StyleTexte.h"

#include "platform/text/TextLayout.h"

#include <cmath>
#include <numbers>

namespace {

using platform::graphics::Image;

constexpr uint32_t kBlanc = 0xFFFFFF;
constexpr uint32_t kNoir = 0x000000;
constexpr double kPi = std::numbers::pi;

class TDessinDeviceTest : public DessinTest {};

// ---- The system

TEST_F(TDessinDeviceTest, SystemMakesTheFillBuffersAndKeepsThemWhileLargeEnough) {
    EXPECT_EQ(GetNBPointsMaxContour(), 4000);
    uint32_t taille = 0;
    ASSERT_NE(gBuffer0ForArea, nullptr);
    gBuffer0ForArea->GetSize(&taille);
    EXPECT_EQ(taille, 32000u);
    TMemo* avant = gBuffer0ForArea;
    EXPECT_EQ(AllouerBuffersFillArea(1999), 0); // 31984 < 32000: kept
    EXPECT_EQ(gBuffer0ForArea, avant);
    EXPECT_EQ(AllouerBuffersFillArea(3000), 0); // made anew
    EXPECT_EQ(GetNBPointsMaxContour(), 6000);
    // A request that cannot be had leaves no buffer at all, and fills then do nothing.
    EXPECT_EQ(AllouerBuffersFillArea(200000000), 512);
    EXPECT_EQ(gBuffer0ForArea, nullptr);
    EXPECT_EQ(gBuffer2ForArea, nullptr);
    EXPECT_EQ(GetNBPointsMaxContour(), 0);
    TDessinDevice::ReleaseDessinSystem();
    TDessinDevice::InitDessinSystem();
    EXPECT_EQ(GetNBPointsMaxContour(), 4000);
}

TEST_F(TDessinDeviceTest, DashTableHoldsTheWordOfEveryLineType) {
    TDessinDevice device;
    EXPECT_EQ(device.GetPatternLine(1), 0u); // before the table is made
    ASSERT_EQ(device.ITDessinDevice(nullptr, 0, 0), 0);
    const uint32_t attendu[17] = {0xFFFFFFFF, 0x00FF00FF, 0x0F0F0F0F, 0x8C7F8C7F, 0xCCCFCCCF,
                                  0x0000FFFF, 0xFFFFFFCC, 0xFFFFFCCC, 0xFFFFCCCC, 0xFFF9FFCC,
                                  0xFFCFFCCC, 0xFF3FCCCC, 0xFFFFFCFC, 0xFFFCFCFC, 0xF0000000,
                                  0x0FFFFFFF, 0x00000000};
    for (int t = 0; t <= 16; ++t)
        EXPECT_EQ(device.GetPatternLine(t), attendu[t]) << "line type " << t;
    EXPECT_EQ(device.GetPatternLine(17), 0u);
    EXPECT_EQ(device.GetPatternLine(-1), 0u);
    EXPECT_EQ(device.xPixelsParUnite, 1.0);
}

TEST_F(TDessinDeviceTest, DashLengthsOfTheFifteenTables) {
    EXPECT_EQ(LongueursTiret(1), (std::vector<double>{10, 10}));
    EXPECT_EQ(LongueursTiret(11), (std::vector<double>{75, 5, 75, 5, 3, 5, 3, 5, 3, 5}));
    EXPECT_EQ(LongueursTiret(14), (std::vector<double>{5, 75}));
    EXPECT_TRUE(LongueursTiret(0).empty());
    EXPECT_TRUE(LongueursTiret(16).empty());
}

// ---- Pen requests and their application

TEST_F(TDessinDeviceTest, PenIsAppliedOnlyWhereItChanged) {
    Planche p(20, 20);
    p.AvecContexte();
    p.device.SelectPen(2, 3, 0x123456);
    EXPECT_EQ(p.device.motif, 0u);
    EXPECT_EQ(p.device.typeTraitCourant, TDessinDevice::kRienApplique); // nothing yet
    p.device.ResetPen();
    EXPECT_EQ(p.device.typeTraitCourant, 2);
    EXPECT_EQ(p.device.epaisseurCourante, 3);
    EXPECT_EQ(p.device.couleurCourante, 0x123456u);
    EXPECT_EQ(p.port->GetLineWidth(), 4.0);
    // The port's width changed behind the device's back stays: the cache says it is applied.
    p.port->SetLineWidth(9);
    p.device.ResetPen();
    EXPECT_EQ(p.port->GetLineWidth(), 9.0);
    // A new context forgets what was applied, so everything is applied again.
    p.device.SetCurrentCGContext(p.port.get());
    EXPECT_EQ(p.device.epaisseurCourante, TDessinDevice::kRienApplique);
    EXPECT_EQ(p.device.couleurCourante, 0xFFFFFFFFu);
    p.device.ResetPen();
    EXPECT_EQ(p.port->GetLineWidth(), 4.0);
}

TEST_F(TDessinDeviceTest, PixelPathLeavesTheLineTypeUnappliedAndSizesThePen) {
    Planche p(20, 20);
    p.device.SelectPen(3, 2, 0x00FF00);
    p.device.ResetPen();
    EXPECT_EQ(p.device.typeTraitCourant, TDessinDevice::kRienApplique);
    EXPECT_EQ(p.port->GetPenSize(), (platform::graphics::PixelPoint{3, 3}));
    EXPECT_EQ(p.port->GetForeColor(), 0x00FF00u);
}

TEST_F(TDessinDeviceTest, WriteModes) {
    Planche p(20, 4);
    p.image.Fill(0xFF102030);
    p.port->SetBackColor(0xFFFFFF);
    // 2 erases: the pen takes the background colour.
    EXPECT_EQ(p.device.SetWrMode(2), 1);
    p.device.SelectPen(0, 0, 0xFF0000);
    p.Ligne(0, 0, 9, 0);
    EXPECT_EQ(Rgb(p.image, 5, 0), kBlanc);
    // 0 and 3 invert what they draw over, whatever the colour; twice restores it.
    EXPECT_EQ(p.device.SetWrMode(0), 2);
    p.Ligne(0, 1, 9, 1);
    EXPECT_EQ(Rgb(p.image, 5, 1), 0xEFDFCFu);
    p.Ligne(0, 1, 9, 1);
    EXPECT_EQ(Rgb(p.image, 5, 1), 0x102030u);
    p.AvecContexte();
    p.device.SetWrMode(3);
    p.Ligne(0, 2, 10, 2);
    EXPECT_EQ(Rgb(p.image, 5, 2), 0xEFDFCFu);
    p.device.SetWrMode(1);
    p.device.SelectPen(0, 0, 0x00FF00);
    p.Ligne(0, 3, 10, 3);
    EXPECT_EQ(Rgb(p.image, 5, 3), 0x00FF00u);
}

TEST_F(TDessinDeviceTest, ColoursArePaintedExactlyOnBothPaths) {
    // Colour numbers through the system table, and free colours as they are.
    const uint32_t couleurs[] = {ColorFromClut(0), ColorFromClut(4), ColorFromClut(12), 0x336699,
                                 0xFEDCBA};
    for (bool contexte : {false, true}) {
        Planche p(10, 10);
        if (contexte) p.AvecContexte();
        int y = 0;
        for (uint32_t c : couleurs) {
            p.device.SelectPen(0, 0, c);
            p.Ligne(0, y, 5, y);
            EXPECT_EQ(Rgb(p.image, 2, y), c) << "contexte " << contexte << " y " << y;
            EXPECT_EQ(p.image.Pixel(2, y) >> 24, 0xFFu);
            ++y;
        }
    }
    EXPECT_EQ(ColorFromClut(12), 0xFF0000u);
}

// ---- Dashes and widths (pixels fixed by the tables)

TEST_F(TDessinDeviceTest, FifteenDashTablesWithAContext) {
    Planche p(200, 32);
    p.AvecContexte();
    for (int t = 1; t <= 15; ++t) {
        p.device.SelectPen(t, 0, kNoir);
        p.Ligne(0, 2 * t, 200, 2 * t);
    }
    EXPECT_TRUE(ImageConforme(p.image, ChargeImageReference("dash-tables.txt")));
}

TEST_F(TDessinDeviceTest, WidthsWithAContext) {
    Planche p(130, 60);
    p.AvecContexte();
    for (int w = 0; w <= 4; ++w) {
        p.device.SelectPen(0, w, kNoir);
        p.Ligne(10, 5 + 10 * w, 60, 5 + 10 * w);
        p.Ligne(80 + 10 * w, 5, 80 + 10 * w, 45);
    }
    p.device.SelectPen(1, 2, kNoir);
    p.Ligne(0, 55, 100, 55);
    EXPECT_TRUE(ImageConforme(p.image, ChargeImageReference("widths.txt")));
}

TEST_F(TDessinDeviceTest, DashWordsWalkedByThePixelPath) {
    Planche p(110, 40);
    const struct {
        int type, largeur;
        double y;
    } lignes[] = {{1, 0, 2},   {2, 0, 4},   {3, 0, 6},  {5, 0, 8},  {14, 0, 10},
                  {15, 0, 12}, {16, 0, 14}, {1, 1, 16}, {2, 2, 20}, {0, 3, 25}};
    for (const auto& l : lignes) {
        p.device.SelectPen(l.type, l.largeur, kNoir);
        p.device.phaseTrait = 0;
        p.Ligne(0, l.y, 99, l.y);
    }
    p.device.SelectPen(2, 0, kNoir);
    p.device.phaseTrait = 0;
    p.Ligne(106, 0, 106, 39);
    EXPECT_TRUE(ImageConforme(p.image, ChargeImageReference("dash-words.txt")));
}

TEST_F(TDessinDeviceTest, DashPhaseRunsOnFromOneLineToTheNext) {
    Planche p(40, 4);
    p.device.SelectPen(1, 0, kNoir); // 8 on, 8 off
    p.device.phaseTrait = 0;
    p.Ligne(0, 1, 3, 1); // bits 0-3
    EXPECT_EQ(p.device.phaseTrait, 4);
    p.Ligne(10, 1, 29, 1); // bits 4-23: 4 on, 8 off, 8 on
    for (int x = 10; x <= 29; ++x) {
        const bool encre = x < 14 || x >= 22;
        EXPECT_EQ(Rgb(p.image, x, 1), encre ? kNoir : kBlanc) << x;
    }
    EXPECT_EQ(p.device.phaseTrait, 24);
    // The walk starts at the first point: the same line drawn back places its dashes anew.
    Planche q(40, 4);
    q.device.SelectPen(1, 0, kNoir);
    q.device.phaseTrait = 0;
    q.Ligne(19, 1, 10, 1);
    for (int x = 10; x <= 19; ++x)
        EXPECT_EQ(Rgb(q.image, x, 1), x >= 12 ? kNoir : kBlanc) << x;
}

TEST_F(TDessinDeviceTest, LineType16DrawsNothingOnThePixelPathAndContinuousWithAContext) {
    Planche p(30, 4);
    p.device.SelectPen(16, 0, kNoir);
    p.Ligne(0, 1, 20, 1);
    EXPECT_EQ(PixelsEncre(p.image, kBlanc).size(), 0u);
    p.AvecContexte();
    p.Ligne(0, 2, 20, 2);
    EXPECT_EQ(PixelsEncre(p.image, kBlanc).size(), 20u);
}

// ---- Points and segments

TEST_F(TDessinDeviceTest, PointsOnTheBorderOfTheDrawableAreNotDrawn) {
    for (bool contexte : {false, true}) {
        Planche p(10, 10);
        if (contexte) p.AvecContexte();
        p.device.SelectPen(0, 0, kNoir);
        p.device.StartPath();
        p.device.DrawPoint(0, 5);
        p.device.DrawPoint(5, 10);
        p.device.DrawPoint(10, 5);
        p.device.DrawPoint(5, 0);
        p.device.DrawPoint(4, 6);
        p.device.EndPath();
        const auto encre = PixelsEncre(p.image, kBlanc);
        ASSERT_EQ(encre.size(), 1u) << "contexte " << contexte;
        EXPECT_EQ(encre[0], std::make_pair(4, 6));
    }
}

TEST_F(TDessinDeviceTest, UniqueSegmentsAreDrawnOnce) {
    // In exclusive-or a segment drawn twice vanishes: with `unique` the repeats are skipped.
    const DevPointReel debuts[] = {{1, 1}, {8, 1}, {4, 4}, {1, 6}};
    const DevPointReel fins[] = {{8, 1}, {1, 1}, {4, 4}, {8, 6}};
    for (uint8_t unique : {0, 1}) {
        Planche p(10, 8);
        p.device.SelectPen(0, 0, kNoir);
        p.device.SetWrMode(3);
        EXPECT_EQ(p.device.DrawSegRc(debuts, fins, 4, unique), 4);
        EXPECT_EQ(Rgb(p.image, 4, 1), unique ? kNoir : kBlanc);
        EXPECT_EQ(Rgb(p.image, 4, 6), kNoir);
    }
}

// ---- Fills

TEST_F(TDessinDeviceTest, PolygonFillWithThePenPatternAndItsFrame) {
    Planche p(32, 32);
    p.device.SelectPen(0, 0, kNoir);
    p.device.SelectBrush(2, kNoir);
    const double carre[] = {10, 10, 26, 10, 26, 26, 10, 26};
    p.device.FillAreaRc(4, carre);
    EXPECT_TRUE(ImageConforme(p.image, ChargeImageReference("fill-pixels.txt")));
    EXPECT_EQ(p.device.motifRemplissage[0], 0xAA);
    EXPECT_EQ(p.device.motifRemplissage[1], 0x55);
}

TEST_F(TDessinDeviceTest, PolygonFillWithAContextTakesThePenColour) {
    Planche p(32, 32);
    p.AvecContexte();
    p.device.SelectPen(0, 0, 0x0000FF);
    p.device.SelectBrush(2, 0x0000FF); // no pattern with a context
    const double carre[] = {10, 10, 26, 10, 26, 26, 10, 26};
    p.device.FillAreaRc(4, carre);
    EXPECT_TRUE(ImageConforme(p.image, ChargeImageReference("fill-chemin.txt")));
}

TEST_F(TDessinDeviceTest, FillCorrections) {
    // The square (2, 2)-(6, 6) paints columns and rows 2-5 (16 pixels) with a 1 x 1 pen; each
    // correction adds its part, seen at a pixel only it paints.
    const double carre[] = {2, 2, 6, 2, 6, 6, 2, 6};
    const struct {
        int16_t correction;
        int encre;
        int sondeX, sondeY;
    } cas[] = {
        {0, 16, -1, -1}, // the fill alone
        {4, 25, 6, 6},   // framed: the outline of columns and rows 2-6
        {1, 27, 7, 7},   // framed moved by (1, 1): the outline of 3-7
        {2, 25, 1, 1},   // framed with the origin at (1, 1): the outline of 1-5
        {3, 23, 1, 1},   // filled again with the origin at (1, 1): 1-4
    };
    for (const auto& c : cas) {
        gCORRIGE_FILL = c.correction;
        Planche p(10, 10);
        p.device.SelectPen(0, 0, kNoir);
        p.device.FillAreaRc(4, carre);
        EXPECT_EQ(int(PixelsEncre(p.image, kBlanc).size()), c.encre) << c.correction;
        if (c.sondeX >= 0) {
            EXPECT_EQ(Rgb(p.image, c.sondeX, c.sondeY), kNoir) << c.correction;
        }
    }
    // The frame of correction 4 is drawn with a 1 x 1 pen, and the pen's size comes back.
    gCORRIGE_FILL = 4;
    Planche p(10, 10);
    p.device.SelectPen(0, 2, kNoir);
    p.device.FillAreaRc(4, carre);
    EXPECT_EQ(int(PixelsEncre(p.image, kBlanc).size()), 25);
    EXPECT_EQ(p.port->GetPenSize().x, 3);
}

TEST_F(TDessinDeviceTest, RectanglesFillAndErase) {
    Planche p(20, 20);
    p.image.Fill(0xFF000000);
    p.device.SelectPen(0, 0, 0xFF0000);
    p.device.FillRectRc({2, 2, 5.4, 5.6}); // pixel path: corners rounded, [2, 5) x [2, 6)
    EXPECT_EQ(Rgb(p.image, 4, 5), 0xFF0000u);
    EXPECT_EQ(Rgb(p.image, 5, 5), 0u);
    p.device.EraseRectRc({10, 10, 12, 12}); // right and bottom one more
    EXPECT_EQ(Rgb(p.image, 12, 12), kBlanc);
    EXPECT_EQ(Rgb(p.image, 13, 12), 0u);
    p.AvecContexte();
    p.device.SetWrMode(0); // erasing is not exclusive-or
    p.device.EraseRectRc({0, 15, 20, 17});
    EXPECT_EQ(Rgb(p.image, 3, 16), kBlanc);
    EXPECT_EQ(Rgb(p.image, 3, 17), 0u);
}

// ---- Arcs (within a stated tolerance)

// Every ink pixel lies within `tolerance` of the arc of centre (cx, cy) and radius r between the
// angles (counterclockwise on the screen), and every point of the arc has ink within that
// tolerance. A pixel (x, y) stands for the point (x + 0.5, y + 0.5).
testing::AssertionResult SuitArc(const Image& image, double cx, double cy, double r, double a0,
                                 double a1, double tolerance) {
    const auto encre = PixelsEncre(image, kBlanc);
    if (encre.empty()) return testing::AssertionFailure() << "nothing drawn";
    const auto distance = [&](double px, double py) {
        double a = std::atan2(-(py - cy), px - cx);
        while (a < a0 - 1e-9)
            a += 2 * kPi;
        if (a <= a1) return std::fabs(std::hypot(px - cx, py - cy) - r);
        const auto bout = [&](double t) {
            return std::hypot(px - (cx + r * std::cos(t)), py - (cy - r * std::sin(t)));
        };
        return std::min(bout(a0), bout(a1));
    };
    for (auto [x, y] : encre)
        if (distance(x + 0.5, y + 0.5) > tolerance)
            return testing::AssertionFailure() << "stray pixel (" << x << ", " << y << ")";
    for (int i = 0; i <= 90; ++i) {
        const double t = a0 + (a1 - a0) * i / 90;
        const double px = cx + r * std::cos(t), py = cy - r * std::sin(t);
        bool trouve = false;
        for (auto [x, y] : encre)
            trouve = trouve || std::hypot(x + 0.5 - px, y + 0.5 - py) <= tolerance;
        if (!trouve) return testing::AssertionFailure() << "gap at angle " << t;
    }
    return testing::AssertionSuccess();
}

TEST_F(TDessinDeviceTest, ArcOfAContextRunsCounterclockwise) {
    Planche p(100, 100);
    p.AvecContexte();
    p.device.SelectPen(0, 0, kNoir);
    p.device.StartPath();
    p.device.DrawArcRc(DevPointReel{50, 50}, 30, 0, kPi / 2);
    p.device.EndPath();
    EXPECT_TRUE(SuitArc(p.image, 50, 50, 30, 0, kPi / 2, 1.5));
    // From 3/2 pi to pi/2 the arc goes on counterclockwise through 0.
    Planche q(100, 100);
    q.AvecContexte();
    q.device.SelectPen(0, 0, kNoir);
    q.device.StartPath();
    q.device.DrawArcRc(DevPointReel{50, 50}, 30, 3 * kPi / 2, kPi / 2);
    q.device.EndPath();
    EXPECT_TRUE(SuitArc(q.image, 50, 50, 30, -kPi / 2, kPi / 2, 1.5));
    // The rectangle form is the pixel path's: -1 with a context, nothing drawn.
    const double angles[] = {0, kPi};
    Planche r(20, 20);
    r.AvecContexte();
    EXPECT_EQ(r.device.DrawArcRc(DevRectReel{2, 2, 18, 18}, {}, {}, angles), -1);
    EXPECT_TRUE(PixelsEncre(r.image, kBlanc).empty());
}

TEST_F(TDessinDeviceTest, ArcOfThePixelPathFramesTheOval) {
    Planche p(100, 100);
    p.device.SelectPen(0, 0, kNoir);
    const double angles[] = {kPi / 2, kPi};
    // The oval (20, 20)-(80, 80) grows by the width index 0 and one pixel right and bottom; the
    // pen runs inside it: the circle of centre (50.5, 50.5) and radius 30.
    EXPECT_EQ(p.device.DrawArcRc(DevRectReel{20, 20, 80, 80}, {}, {}, angles), 0);
    EXPECT_TRUE(SuitArc(p.image, 50.5, 50.5, 30, kPi / 2, kPi, 1.5));
    // Nothing drawn with a context on the centre form's pixel path counterpart.
    Planche q(20, 20);
    q.device.DrawArcRc(DevPointReel{10, 10}, 5, 0, kPi);
    EXPECT_TRUE(PixelsEncre(q.image, kBlanc).empty());
}

// ---- Texts (within a stated tolerance: glyph shapes belong to the font)

class TexteTest : public TDessinDeviceTest {
protected:
    // A device with the text style of the test and its canvas.
    struct Texte2D {
        explicit Texte2D(int16_t cadre) : image(160, 100) {
            image.Fill(0xFFFFFFFF);
            port = std::make_unique<platform::graphics::Port>(image);
            device.ITDessinDevice(nullptr, 0, 0);
            device.GetDrawPort(port.get(), 0);
            device.zoneDevice = {0, 0, 160, 100};
            StyleTexte style;
            style.IStyleTexte("T", 20, 20, 1, 0, 0, cadre, "DejaVu Sans", "DejaVu Sans");
            device.SetStyleTexte(style);
            device.SelectPen(0, 0, kNoir);
        }
        Image image;
        std::unique_ptr<platform::graphics::Port> port;
        TDessin2D device;
    };

    static double Largeur(const std::u16string& texte, double size) {
        platform::text::TextFace face;
        face.family = "DejaVu Sans";
        return platform::text::LayoutText(texte, face, size, 0)[0].width;
    }
};

TEST_F(TexteTest, UprightTurnedAndSlantedTextsWithAContext) {
    const std::u16string texte = u"HHHH";
    const double largeur = Largeur(texte, 20);
    {
        // Upright: ink from the origin along the baseline, at most the size above it.
        Texte2D t(1);
        t.device.SetCurrentCGContext(t.port.get());
        t.device.DrawTextRc({20, 60}, {20 + largeur, 60}, {20, 40}, 20, 1, 0, 0, 0, texte, 0, 4);
        Boite b;
        ASSERT_TRUE(Encre(t.image, kBlanc, b));
        EXPECT_NEAR(b.left, 21, 2);
        EXPECT_NEAR(b.right - b.left + 1, largeur - 3, 3);
        EXPECT_NEAR(b.bottom, 59, 1);
        EXPECT_NEAR(60 - b.top, 20 * 0.73, 2); // the capital height of DejaVu Sans
    }
    {
        // Turned a quarter counterclockwise: the baseline goes up from the origin.
        Texte2D t(1);
        t.device.SetCurrentCGContext(t.port.get());
        t.device.DrawTextRc({60, 90}, {60, 90 - largeur}, {40, 90}, 20, 1, kPi / 2, 0, 0, texte, 0,
                            4);
        Boite b;
        ASSERT_TRUE(Encre(t.image, kBlanc, b));
        EXPECT_NEAR(b.right, 59, 1);
        EXPECT_NEAR(b.bottom, 89, 2);
        EXPECT_NEAR(b.bottom - b.top + 1, largeur - 3, 3);
        EXPECT_NEAR(b.right - b.left + 1, 20 * 0.73, 2);
    }
    {
        // Slanted: the up direction 45 degrees from the baseline shifts the tops right by
        // their height.
        Texte2D t(1);
        t.device.SetCurrentCGContext(t.port.get());
        t.device.DrawTextRc({20, 60}, {20 + largeur, 60}, {40, 40}, 20, 1, 0, 0, 0, u"H", 0, 1);
        Boite b;
        ASSERT_TRUE(Encre(t.image, kBlanc, b));
        int gaucheHaut = 1000, gaucheBas = 1000;
        for (int x = 0; x < 160; ++x) {
            if (Rgb(t.image, x, b.top) != kBlanc) gaucheHaut = std::min(gaucheHaut, x);
            if (Rgb(t.image, x, b.bottom) != kBlanc) gaucheBas = std::min(gaucheBas, x);
        }
        EXPECT_NEAR(gaucheHaut - gaucheBas, b.bottom - b.top, 2);
    }
}

TEST_F(TexteTest, PixelPathDrawsTheTextAndFramesItsBox) {
    Texte2D t(0); // frame type 0: framed
    t.device.DrawTextRc({20, 60}, {80, 60}, {20, 40}, 20, 1, 0, 0, 0, u"HHHH", 0, 4);
    // The frame: from (P.x, P.y - size) to the pen after the text, 5 pixels out on every side.
    for (int y = 35; y <= 64; ++y)
        EXPECT_EQ(Rgb(t.image, 15, y), kNoir) << y;
    for (int x = 15; x <= 60; ++x)
        EXPECT_EQ(Rgb(t.image, x, 35), kNoir) << x;
    EXPECT_EQ(Rgb(t.image, 14, 50), kBlanc);
    EXPECT_EQ(Rgb(t.image, 20, 34), kBlanc);
    Boite b;
    ASSERT_TRUE(Encre(t.image, kBlanc, b));
    EXPECT_EQ(b.left, 15);
    EXPECT_EQ(b.top, 35);
    EXPECT_EQ(b.bottom, 64);
    // The glyphs lie inside, from the origin.
    bool glyphe = false;
    for (int x = 20; x <= 27; ++x)
        glyphe = glyphe || Rgb(t.image, x, 50) == kNoir;
    EXPECT_TRUE(glyphe);
    EXPECT_GT(t.device.tailleTexteAjustee, 20.0); // size times (ascent + descent) / ascent
}

TEST_F(TexteTest, SmallFlatOrTurnedTextsOfThePixelPathAreTheirSkeleton) {
    const struct { double size, scaleH, rotation; } cas[] = {{4, 1, 0}, {20, 0, 0}, {20, 1, 0.5}};
    for (const auto& c : cas) {
        Texte2D t(1);
        t.device.DrawTextRc({10, 40}, {30, 40}, {10, 20}, c.size, c.scaleH, c.rotation, 0, 0, u"HH",
                            0, 2);
        // A line from A to P and a line from P to B: 21 + 20 pixels.
        EXPECT_EQ(PixelsEncre(t.image, kBlanc).size(), 41u) << c.size << " " << c.scaleH;
        EXPECT_EQ(Rgb(t.image, 30, 40), kNoir);
        EXPECT_EQ(Rgb(t.image, 10, 20), kNoir);
    }
}

TEST_F(TexteTest, TheStylesFontStaysForEveryText) {
    // Two texts in a row in the same style take the style's font both times.
    Texte2D t(1);
    t.device.SetCurrentCGContext(t.port.get());
    t.device.DrawTextRc({20, 40}, {80, 40}, {20, 20}, 20, 1, 0, 0, 0, u"Wi", 0, 2);
    const std::string premiere = t.device.nomPolice;
    t.device.DrawTextRc({20, 80}, {80, 80}, {20, 60}, 20, 1, 0, 0, 0, u"Wi", 0, 2);
    EXPECT_EQ(premiere, "DejaVu Sans");
    EXPECT_EQ(t.device.nomPolice, "DejaVu Sans");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(t.image.Pixel(x, y), t.image.Pixel(x, y + 40)) << x << " " << y;
}

} // namespace

namespace {

// Coordinates far beyond any surface, or not numbers at all, give defined results on both paths:
// every conversion to whole pixels saturates and nothing is drawn out of place.
TEST_F(TDessinDeviceTest, HugeAndNotANumberCoordinatesStayDefined) {
    const double grand = 1e300, nan = std::nan("");
    for (bool contexte : {false, true}) {
        Planche p(20, 20);
        if (contexte) p.AvecContexte();
        for (int largeur : {0, 3})
            for (int type : {0, 1}) {
                p.device.SelectPen(type, largeur, kNoir);
                p.Ligne(nan, 5, 10, 5);
                p.Ligne(-grand, grand, grand, -grand);
                p.Ligne(5, 5, 5, grand);
            }
        const double xy[] = {nan, 0, grand, grand, -grand, 3};
        p.device.FillAreaRc(3, xy);
        p.device.FillRectRc({-grand, nan, grand, grand});
        p.device.EraseRectRc({nan, nan, grand, grand});
        const double angles[] = {nan, grand};
        p.device.DrawArcRc(DevRectReel{-grand, 0, grand, nan}, {}, {}, angles);
        p.device.StartPath();
        p.device.DrawArcRc(DevPointReel{nan, 3}, grand, nan, grand);
        p.device.DrawPoint(nan, nan);
        p.device.EndPath();
        p.device.DrawTextRc({nan, 3}, {grand, 3}, {3, -grand}, 20, 1, 0, 0, 0, u"H", 0, 1);
        p.device.DrawTextRc({3, 3}, {4, 3}, {3, 2}, grand, 1, 0, 0, 0, u"H", 0, 1);
        EXPECT_EQ(p.device.GererPixMap({nan, 0, grand, grand}), 0);
    }
}

} // namespace
