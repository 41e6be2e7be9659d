// The 2D drawing device: the scale rules and the model/device conversions as tables of cases
// worked out by hand, clipping, markers, polygons, the zoom animation, the arc step and the
// bracketing of a drawing pass.

#include "DessinFixture.h"

#include "drawing/ProcDessin.h"

#include <cmath>
#include <numbers>

namespace {

using platform::graphics::Image;

constexpr uint32_t kBlanc = 0xFFFFFF;
constexpr double kPi = std::numbers::pi;

class TDessin2DTest : public DessinTest {};

// A 2D device on a drawable of that size, scale 1/1 around the centre, drawing into its
// off-screen buffer (the view's window receives the flushes).
struct Vue2D {
    Vue2D(int16_t largeur, int16_t hauteur, XPoint2 c) : vue(largeur, hauteur) {
        EXPECT_EQ(device.ITDessinDevice(&vue, 0, 0), 0);
        device.SetDrawingMode(1);
        device.SetDrawArea(largeur, hauteur);
        EXPECT_EQ(device.SetScale(&c, 1, 1, 0), 0);
    }
    const Image& Tampon() const { return *device.GetHorsEcran(); }

    VueTest vue;
    TDessin2D device;
};

// ---- Scale and conversions

TEST_F(TDessin2DTest, SetScaleRules) {
    // Drawable 200 x 100; the visible rectangle is centre +- (100, 50) x den / num.
    const struct {
        const char* cas;
        XPoint2 centre;
        bool sansCentre;
        int32_t num, den;
        int16_t attendu;
        Rect2 visible; // when accepted
    } cas[] = {
        {"1/1 at the origin", {0, 0}, false, 1, 1, 0, {-100, -50, 100, 50}},
        {"1/10 off the origin", {1000, -500}, false, 1, 10, 0, {0, -1000, 2000, 0}},
        {"5/2", {10, 20}, false, 5, 2, 0, {-30, 0, 50, 40}},
        {"no centre", {0, 0}, true, 1, 1, 1, {}},
        {"centre beyond 1e20", {2e20, 0}, false, 1, 1, 1, {}},
        {"numerator 0", {0, 0}, false, 0, 1, 1, {}},
        {"denominator 0", {0, 0}, false, 1, 0, 1, {}},
        {"negative numerator", {0, 0}, false, -2, 1, 1, {}},
        // 1000 pixels per unit: 1000 x 0.2 does not exceed 200.
        {"1000/1", {0, 0}, false, 1000, 1, 1, {}},
        {"999/1", {0, 0}, false, 999, 1, 0, {-100.0 / 999, -50.0 / 999, 100.0 / 999, 50.0 / 999}},
        // x reaches 1e20 - 1e11 + 100 x 2e9 = 1e20 + 1e11: one axis out is accepted.
        {"x out only",
         {1e20 - 1e11, 0},
         false,
         1,
         2000000000,
         0,
         {1e20 - 1e11 - 2e11, -1e11, 1e20 + 1e11, 1e11}},
        {"both out", {1e20 - 1e10, 1e20 - 1e10}, false, 1, 2000000000, 1, {}},
    };
    for (const auto& c : cas) {
        Vue2D v(200, 100, {7, 7});
        const Rect2 avant = v.device.rectVisible;
        const int16_t r = v.device.SetScale(c.sansCentre ? nullptr : &c.centre, c.num, c.den, 0);
        EXPECT_EQ(r, c.attendu) << c.cas;
        const Rect2& vis = v.device.rectVisible;
        if (r == 0) {
            const auto proche = [](double a, double b) {
                return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
            };
            EXPECT_TRUE(proche(vis.xMin, c.visible.xMin)) << c.cas << " " << vis.xMin;
            EXPECT_TRUE(proche(vis.yMin, c.visible.yMin)) << c.cas << " " << vis.yMin;
            EXPECT_TRUE(proche(vis.xMax, c.visible.xMax)) << c.cas << " " << vis.xMax;
            EXPECT_TRUE(proche(vis.yMax, c.visible.yMax)) << c.cas << " " << vis.yMax;
            EXPECT_EQ(v.device.numerateur, c.num) << c.cas;
            EXPECT_EQ(v.device.denominateur, c.den) << c.cas;
            EXPECT_EQ(v.device.rectClip.xMax, vis.xMax) << c.cas;
        } else {
            EXPECT_EQ(vis.xMin, avant.xMin) << c.cas;
            EXPECT_EQ(v.device.centre, XPoint2(7, 7)) << c.cas;
            EXPECT_EQ(v.device.numerateur, 1) << c.cas;
        }
    }
}

TEST_F(TDessin2DTest, ZeroSizeDrawableTakesAnyScaleWithoutChange) {
    Vue2D v(0, 0, {0, 0});
    const XPoint2 c(500, 500);
    EXPECT_EQ(v.device.SetScale(&c, 1000, 1, 1), 0);
    EXPECT_EQ(v.device.numerateur, 1);
    EXPECT_EQ(v.device.centre, XPoint2(0, 0));
}

TEST_F(TDessin2DTest, PreviousScaleIsKeptAndExchanged) {
    Vue2D v(200, 100, {0, 0});
    const XPoint2 a(100, 100), b(-50, 0);
    ASSERT_EQ(v.device.SetScale(&a, 1, 5, 1), 0);
    EXPECT_EQ(v.device.ancienCentre, XPoint2(0, 0));
    EXPECT_EQ(v.device.ancienDenominateur, 1);
    ASSERT_EQ(v.device.SetScale(&b, 3, 1, 0), 0); // not kept
    EXPECT_EQ(v.device.ancienCentre, XPoint2(0, 0));
    EXPECT_EQ(v.device.SetOldScale(), 0);
    EXPECT_EQ(v.device.centre, XPoint2(0, 0));
    EXPECT_EQ(v.device.numerateur, 1);
    EXPECT_EQ(v.device.ancienCentre, b);
    EXPECT_EQ(v.device.ancienNumerateur, 3);
    // A previous scale that is refused is still exchanged.
    v.device.ancienNumerateur = 5000;
    v.device.ancienDenominateur = 1;
    EXPECT_EQ(v.device.SetOldScale(), 1);
    EXPECT_EQ(v.device.ancienNumerateur, 1);
    EXPECT_EQ(v.device.numerateur, 1);
}

TEST_F(TDessin2DTest, ScaleFromARatioAndFromTwoCorners) {
    Vue2D v(200, 100, {0, 0});
    const XPoint2 c(0, 0);
    const struct {
        double ratio;
        int16_t attendu;
        int32_t num, den;
    } ratios[] = {{2.6, 0, 3, 1}, {0.3, 0, 1, 3}, {1, 0, 1, 1}, {1e-10, 1, 1, 1}, {2e9, 1, 1, 1}};
    for (const auto& r : ratios) {
        EXPECT_EQ(v.device.SetScale(&c, r.ratio, 0), r.attendu) << r.ratio;
        EXPECT_EQ(v.device.numerateur, r.num) << r.ratio;
        EXPECT_EQ(v.device.denominateur, r.den) << r.ratio;
    }
    // Corners: the axis that needs the more room decides, whatever the corners' order.
    const struct {
        XPoint2 a, b;
        int16_t attendu;
        int32_t num, den;
        XPoint2 centre;
    } coins[] = {
        // visible 200 x 100 at 1/1: 400 wide needs 1/2 (x decides)
        {{0, 0}, {400, 100}, 0, 1, 2, {200, 50}},
        // visible 400 x 200 at 1/2: 400 tall needs 1/4 (y decides)
        {{0, 0}, {100, 400}, 0, 1, 4, {50, 200}},
        {{100, 400}, {0, 0}, 0, 1, 4, {50, 200}},
        {{10, 10}, {10, 10}, 1, 1, 4, {50, 200}},
        // a vertical line at 1/4 (visible 800 x 400): y decides, 100 / 50 = 2
        {{0, 0}, {0, 50}, 0, 2, 1, {0, 25}},
    };
    for (const auto& k : coins) {
        EXPECT_EQ(v.device.SetScale(&k.a, &k.b, 0), k.attendu);
        EXPECT_EQ(v.device.numerateur, k.num);
        EXPECT_EQ(v.device.denominateur, k.den);
        EXPECT_EQ(v.device.centre, k.centre);
    }
}

TEST_F(TDessin2DTest, ModelAndDeviceConversions) {
    Vue2D v(200, 100, {0, 0});
    const XPoint2 c(1000, -500);
    ASSERT_EQ(v.device.SetScale(&c, 1, 10, 0), 0);
    EXPECT_EQ(v.device.GetPixelTaille(), 10.0);
    const struct {
        XPoint2 modele;
        double x, y;
    } cas[] = {{{1000, -500}, 100, 50},
               {{0, 0}, 0, 0},
               {{2000, -1000}, 200, 100},
               {{1250, -400}, 125, 40},
               {{-162840, -500}, -16284, 50}};
    for (const auto& k : cas) {
        double x = 0, y = 0;
        EXPECT_EQ(v.device.UserToDeviceCoord(k.modele.x, k.modele.y, &x, &y), 0);
        EXPECT_NEAR(x, k.x, 1e-9);
        EXPECT_NEAR(y, k.y, 1e-9);
        double mx = 0, my = 0;
        v.device.DeviceToUserCoord(k.x, k.y, &mx, &my);
        EXPECT_NEAR(mx, k.modele.x, 1e-9);
        EXPECT_NEAR(my, k.modele.y, 1e-9);
    }
    // Beyond +-16384 pixels: 1 at the first point out; the earlier ones are converted.
    double x = 0, y = 0;
    EXPECT_EQ(v.device.UserToDeviceCoord(1000 + 163850, -500, &x, &y), 1);
    EXPECT_EQ(v.device.UserToDeviceCoord(1000, -500 - 163850, &x, &y), 1);
    EXPECT_EQ(v.device.UserToDeviceCoord(NAN, 0, &x, &y), 1);
    const XPoint2 points[3] = {{0, 0}, {1e9, 0}, {2000, -1000}};
    DevPointReel d[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
    EXPECT_EQ(v.device.UserToDeviceCoord(points, d, 3), 1);
    EXPECT_EQ(d[0], (DevPointReel{0, 0}));
    EXPECT_EQ(d[2], (DevPointReel{-1, -1}));
    // Device to model is clamped to +-1e20, and a value that is not a number gives 0.
    v.device.xPixelsParUnite = 1e-30;
    double mx = 0, my = 0;
    v.device.DeviceToUserCoord(16384, 50, &mx, &my);
    EXPECT_EQ(mx, 1e20);
    v.device.DeviceToUserCoord(NAN, 50, &mx, &my);
    EXPECT_EQ(mx, 0);
    int32_t w = 0, h = 0;
    v.device.GetGLWidthHeight(w, h);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 100);
}

TEST_F(TDessin2DTest, DrawAreaSetsTheVisibleRectangleAndTheBuffer) {
    Vue2D v(200, 100, {0, 0});
    const XPoint2 c(100, 100);
    ASSERT_EQ(v.device.SetScale(&c, 1, 2, 0), 0);
    v.device.SetDrawArea(100, 40);
    EXPECT_EQ(v.device.rectVisible.xMin, 0);
    EXPECT_EQ(v.device.rectVisible.xMax, 200);
    EXPECT_EQ(v.device.rectVisible.yMin, 60);
    EXPECT_EQ(v.device.rectVisible.yMax, 140);
    EXPECT_EQ(v.device.rectClip.yMax, 140);
    ASSERT_NE(v.device.GetHorsEcran(), nullptr);
    EXPECT_EQ(v.device.GetHorsEcran()->Width(), 100);
    EXPECT_EQ(v.device.GetHorsEcran()->Height(), 40);
}

// ---- Clipping

TEST_F(TDessin2DTest, ClipSegmentCases) {
    Vue2D v(100, 80, {50, 40});
    v.device.rectClip = Rect2{20, 20, 80, 60};
    const struct {
        XPoint2 a, b;
        int16_t attendu;
        XPoint2 ca, cb;
    } cas[] = {
        {{30, 30}, {70, 50}, 0, {30, 30}, {70, 50}},
        {{0, 0}, {10, 90}, 1, {}, {}},   // both left of min x
        {{0, 70}, {100, 90}, 1, {}, {}}, // both above max y
        {{0, 40}, {50, 40}, -1, {20, 40}, {50, 40}},
        {{50, 40}, {0, 40}, -1, {50, 40}, {20, 40}}, // the ends keep their order
        {{60, 30}, {100, 30}, -1, {60, 30}, {80, 30}},
        {{30, 0}, {30, 30}, -1, {30, 20}, {30, 30}},
        {{70, 50}, {70, 100}, -1, {70, 50}, {70, 60}},
        // Across two corners: y = 10 + 0.75 (x - 10) meets y 20 at x 23.33 and y 60 at 76.67.
        {{10, 10}, {90, 70}, -1, {20 + 10.0 / 3, 20}, {80 - 10.0 / 3, 60}},
        // Past a corner without entering: its codes share no bit, yet it stays outside.
        {{0, 50}, {40, 100}, 1, {}, {}},
    };
    for (const auto& c : cas) {
        const XPoint2 in[2] = {c.a, c.b};
        XPoint2 out[2];
        EXPECT_EQ(v.device.ClipSegment(in, out), c.attendu) << c.a.x << " " << c.a.y;
        if (c.attendu != 1) {
            EXPECT_NEAR(out[0].x, c.ca.x, 1e-9);
            EXPECT_NEAR(out[0].y, c.ca.y, 1e-9);
            EXPECT_NEAR(out[1].x, c.cb.x, 1e-9);
            EXPECT_NEAR(out[1].y, c.cb.y, 1e-9);
        }
    }
}

// The segments of the clip fixtures, each through one side of x 20-80, y 20-60.
void TraceSegmentsCoupes(TDessin2D& d) {
    const XPoint2 segments[][2] = {{{0, 40}, {50, 40}},  {{60, 30}, {100, 30}},
                                   {{30, 0}, {30, 30}},  {{70, 50}, {70, 100}},
                                   {{40, 45}, {60, 45}}, {{0, 0}, {10, 90}}};
    d.SelectPen(0, 0, 0x000000);
    d.StartPath();
    for (const auto& s : segments) {
        d.MoveTo2(s[0].x, s[0].y, 1);
        d.LineTo2(s[1].x, s[1].y);
        EXPECT_EQ(d.pointCourant2D, s[1]);
    }
    d.EndPath();
}

TEST_F(TDessin2DTest, ClippedSegmentsCrossingEverySide) {
    for (uint8_t quartz : {1, 0}) {
        gUseQuartz = quartz;
        Vue2D v(100, 80, {50, 40});
        v.device.BeginDrawing(1);
        v.device.rectClip = Rect2{20, 20, 80, 60};
        TraceSegmentsCoupes(v.device);
        v.device.EndDrawing(nullptr);
        EXPECT_TRUE(ImageConforme(
            v.Tampon(), ChargeImageReference(quartz ? "clip-chemin.txt" : "clip-pixels.txt")))
            << "quartz " << int(quartz);
        // The window received the pass's final copy.
        EXPECT_TRUE(ImageConforme(
            v.vue.fenetre, ChargeImageReference(quartz ? "clip-chemin.txt" : "clip-pixels.txt")));
    }
}

// ---- Markers

TEST_F(TDessin2DTest, MarkersOnBothPaths) {
    for (uint8_t quartz : {0, 1}) {
        gUseQuartz = quartz;
        Vue2D v(90, 16, {45, 8}); // device x = x, device y = 16 - y
        v.device.BeginDrawing(1);
        v.device.SelectPen(3, 4, 0x0000FF);
        for (int type = 1; type <= 7; ++type) {
            const XPoint2 p(8 + 12 * (type - 1), 6);
            v.device.DrawMarker(&p, type, 0xFF0000);
        }
        // Outside rectClip and of an unknown kind: nothing.
        const XPoint2 dehors(-1, 6), dedans(45, 2);
        v.device.DrawMarker(&dehors, 1, 0xFF0000);
        v.device.DrawMarker(&dedans, 8, 0xFF0000);
        // The pen asked before is asked again afterwards; the pattern stays 0.
        EXPECT_EQ(v.device.typeTrait, 3);
        EXPECT_EQ(v.device.epaisseur, 4);
        EXPECT_EQ(v.device.couleur, 0x0000FFu);
        v.device.EndDrawing(nullptr);
        EXPECT_TRUE(ImageConforme(
            v.Tampon(), ChargeImageReference(quartz ? "markers-chemin.txt" : "markers-pixels.txt")))
            << "quartz " << int(quartz);
    }
}

// ---- Polygons

TEST_F(TDessin2DTest, PolygonsAreFilledUnlessOutsideTooLargeOrOutOfRange) {
    gUseQuartz = 1;
    Vue2D v(32, 32, {16, 16}); // device x = x, device y = 32 - y
    v.device.BeginDrawing(1);
    v.device.SelectPen(0, 0, 0x0000FF);
    const XPoint2 carre[] = {{10, 22}, {26, 22}, {26, 6}, {10, 6}};
    v.device.FillArea(carre, 4);
    EXPECT_TRUE(ImageConforme(v.Tampon(), ChargeImageReference("fill-chemin.txt")));
    // Nothing when the box lies outside rectClip, when a point is beyond the device range or
    // when the polygon exceeds the shared buffer.
    const XPoint2 dehors[] = {{40, 40}, {50, 40}, {50, 50}};
    const XPoint2 loin[] = {{10, 10}, {20, 10}, {1e7, 20}};
    std::vector<XPoint2> grand(4001, XPoint2(12, 12));
    v.device.SelectPen(0, 0, 0xFF0000);
    v.device.FillArea(dehors, 3);
    v.device.FillArea(loin, 3);
    v.device.FillArea(grand.data(), int32_t(grand.size()));
    EXPECT_TRUE(ImageConforme(v.Tampon(), ChargeImageReference("fill-chemin.txt")));
    EXPECT_EQ(v.device.GetHorsEcran()->Pixel(11, 11) & 0xFFFFFF, 0x0000FFu);
    // The caller's points are left as they were.
    EXPECT_EQ(carre[0], XPoint2(10, 22));
    // Without fill buffers nothing is filled.
    LibererBuffersFillArea();
    v.device.FillArea(carre, 4);
    EXPECT_EQ(v.device.GetHorsEcran()->Pixel(11, 11) & 0xFFFFFF, 0x0000FFu);
}

// ---- Arcs

TEST_F(TDessin2DTest, ArcStep) {
    Vue2D v(200, 100, {0, 0});
    EXPECT_EQ(v.device.ArcInc(kPi / 2, 1), 0);                      // one chord
    EXPECT_DOUBLE_EQ(v.device.ArcInc(2 * kPi, 1000), 2 * kPi / 36); // at most 36 steps
    // Radius 100, a quarter: 157 pixels, step 1.5708 / 32.4 gives 32 steps.
    EXPECT_DOUBLE_EQ(v.device.ArcInc(kPi / 2, 100), kPi / 2 / 32);
    // At 1/10 the same arc is 15.7 pixels: 1.5708 / (3.14 + 1) gives 4 steps.
    const XPoint2 c(0, 0);
    ASSERT_EQ(v.device.SetScale(&c, 1, 10, 0), 0);
    EXPECT_DOUBLE_EQ(v.device.ArcInc(kPi / 2, 100), kPi / 2 / 4);
    // At least a degree a step: a tiny sweep on a huge radius is one chord.
    EXPECT_EQ(v.device.ArcInc(0.01, 1e9), 0);
    EXPECT_EQ(v.device.ArcInc(NAN, 10), 0);
}

TEST_F(TDessin2DTest, ArcDefinition) {
    Vue2D v(200, 100, {0, 0});
    XPoint2 debut, fin;
    double a0 = 0, a1 = 0, r = 0;
    // A quarter counterclockwise.
    ASSERT_EQ(v.device.DefArc({0, 0}, {10, 0}, {0, 10}, debut, fin, a0, a1, r), 0);
    EXPECT_EQ(r, 10);
    EXPECT_EQ(a0, 0);
    EXPECT_DOUBLE_EQ(a1, kPi / 2);
    EXPECT_EQ(debut, XPoint2(10, 0));
    EXPECT_NEAR(fin.x, 0, 1e-12);
    EXPECT_NEAR(fin.y, 10, 1e-12);
    // The other way round: the start is brought below the end.
    ASSERT_EQ(v.device.DefArc({0, 0}, {0, 10}, {10, 0}, debut, fin, a0, a1, r), 0);
    EXPECT_DOUBLE_EQ(a0, kPi / 2 - 2 * kPi);
    EXPECT_EQ(a1, 0);
    // Below the x axis the directions stay in [0, 2 pi).
    ASSERT_EQ(v.device.DefArc({1, 1}, {1, -1}, {3, 1}, debut, fin, a0, a1, r), 0);
    EXPECT_DOUBLE_EQ(a0, 3 * kPi / 2 - 2 * kPi);
    EXPECT_EQ(a1, 0);
    // A whole circle.
    ASSERT_EQ(v.device.DefArc({0, 0}, {3, 4}, {3, 4}, debut, fin, a0, a1, r), 0);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(a0, 0);
    EXPECT_DOUBLE_EQ(a1, 2 * kPi);
    EXPECT_EQ(debut, XPoint2(5, 0));
    EXPECT_NEAR(fin.x, 5, 1e-12);
    // An end at the centre fails.
    EXPECT_EQ(v.device.DefArc({0, 0}, {0, 0}, {1, 0}, debut, fin, a0, a1, r), -1);
    EXPECT_EQ(v.device.DefArc({0, 0}, {1, 0}, {0, 0}, debut, fin, a0, a1, r), -1);
}

// ---- Zoom animation

TEST_F(TDessin2DTest, ZoomAnimationLeavesNothingBehind) {
    for (uint8_t quartz : {1, 0})
        for (uint8_t acceleree : {0, 1}) {
            gUseQuartz = quartz;
            Vue2D v(100, 80, {50, 40});
            v.device.BeginDrawing(1);
            v.device.SelectPen(0, 2, 0x00FF00);
            v.device.StartPath();
            v.device.MoveTo2(5, 5, 1);
            v.device.LineTo2(95, 75);
            v.device.EndPath();
            const Image avant = v.Tampon();
            const Rect2 de{40, 30, 60, 50}, vers{5, 5, 95, 75};
            v.vue.copies = 0;
            v.device.ZoomRect(&de, &vers, acceleree);
            EXPECT_EQ(v.device.modeEcriture, 0);
            EXPECT_EQ(v.vue.copies, 23);
            EXPECT_TRUE(v.vue.changee) << "the rectangles were shown";
            const Image& apres = v.Tampon();
            int differences = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 100; ++x)
                    differences += apres.Pixel(x, y) != avant.Pixel(x, y);
            EXPECT_EQ(differences, 0) << "quartz " << int(quartz) << " acc " << int(acceleree);
        }
}

// ---- Passes

TEST_F(TDessin2DTest, PassErasesItsAreaAndResetsThePen) {
    gUseQuartz = 1;
    Vue2D v(100, 80, {50, 40});
    const_cast<Image&>(v.Tampon()).Fill(0xFF000000);
    uint32_t fond = 0xCCDDEE;
    v.device.couleurFond = &fond;
    v.device.rectClip = Rect2{20, 20, 80, 60};
    v.device.SelectPen(5, 3, 0xFF0000);
    v.device.SetWrMode(3);
    v.device.phaseTrait = 9;
    horloge.ticks = 500;
    v.device.BeginDrawing(1);
    EXPECT_EQ(v.device.enTrace, 1);
    EXPECT_EQ(v.device.zoneTrace, (DevRectReel{20, 20, 80, 60}));
    EXPECT_EQ(Rgb(v.Tampon(), 50, 40), 0xCCDDEEu);
    EXPECT_EQ(Rgb(v.Tampon(), 10, 40), 0u);
    EXPECT_EQ(v.device.typeTrait, 0);
    EXPECT_EQ(v.device.epaisseur, 0);
    EXPECT_EQ(v.device.couleur, ColorFromClut(0));
    EXPECT_EQ(v.device.modeEcriture, 1);
    EXPECT_EQ(v.device.phaseTrait, 0);
    EXPECT_EQ(v.device.couleurCourante, 0xFFFFFFFFu);
    EXPECT_EQ(gTickStartFlushRel, 500u);
    EXPECT_NE(v.device.GetContexte(), nullptr);
    v.device.EndDrawing(nullptr);
    EXPECT_EQ(v.device.enTrace, 0);
    EXPECT_EQ(v.device.GetContexte(), nullptr);
    EXPECT_EQ(v.device.rectClip.xMin, v.device.rectVisible.xMin);
    ASSERT_EQ(v.vue.copies, 1);
    EXPECT_EQ(v.vue.zones[0], (LongRect{20, 20, 60, 80}));
    // Erase 0: the area of the whole visible rectangle, nothing erased.
    v.device.BeginDrawing(0);
    EXPECT_EQ(v.device.zoneTrace, (DevRectReel{0, 0, 100, 80}));
    v.device.EndDrawing(nullptr);
    // A visible corner beyond the device range: no area.
    const XPoint2 c(50, 40);
    ASSERT_EQ(v.device.SetScale(&c, 400, 1, 0), 0);
    v.device.rectClip = Rect2{-100, -100, 100, 100};
    v.device.BeginDrawing(1);
    EXPECT_EQ(v.device.zoneTrace, DevRectReel());
    v.device.EndDrawing(nullptr);
}

TEST_F(TDessin2DTest, WithoutABufferThePassDrawsIntoTheViewsPort) {
    gUseQuartz = 1;
    VueTest vue(40, 20);
    vue.OuvrePort();
    TDessin2D d;
    d.ITDessinDevice(&vue, 0, 0);
    d.SetDrawArea(40, 20); // drawing mode 0: no buffer
    EXPECT_EQ(d.GetHorsEcran(), nullptr);
    const XPoint2 c(20, 10);
    d.SetScale(&c, 1, 1, 0);
    d.BeginDrawing(1);
    EXPECT_EQ(d.GetContexte(), vue.portVue.get());
    d.SelectPen(0, 0, 0xFF0000);
    d.StartPath();
    d.MoveTo2(5, 10, 1);
    d.LineTo2(15, 10);
    d.EndPath();
    d.EndDrawing(nullptr);
    EXPECT_EQ(Rgb(vue.fenetre, 7, 10), 0xFF0000u);
    ASSERT_EQ(vue.copies, 1);
}

TEST_F(TDessin2DTest, RenderModeAndVisitors) {
    TDessin2D d;
    EXPECT_EQ(d.UseOpenGL(), 0);
    d.modeRendu = 1;
    EXPECT_EQ(d.UseOpenGL(), 0); // no OpenGL path yet
    EXPECT_EQ(d.SetupOpenGL(), -1);
    ProcDessin filaire(nullptr, ProcAction::kModeNormal);
    d.procDessinGLS = &filaire;
    EXPECT_EQ(d.GetProcDessin(), &filaire);
    d.modeRendu = 3;
    EXPECT_EQ(d.GetProcDessin(), nullptr);
}

} // namespace

namespace {

// A huge zoom, a far point or a value that is not a number never reaches an integer unchecked:
// the scale refuses it and the primitives draw nothing out of place.
TEST_F(TDessin2DTest, HugeAndNotANumberValuesStayDefined) {
    const double nan = std::nan(""), grand = 1e300;
    for (uint8_t quartz : {1, 0}) {
        gUseQuartz = quartz;
        Vue2D v(100, 80, {50, 40});
        const XPoint2 c(50, 40), pnan(nan, 3), loin(grand, -grand);
        EXPECT_EQ(v.device.SetScale(&c, nan, 0), 1);
        EXPECT_EQ(v.device.SetScale(&c, grand, 0), 1);
        EXPECT_EQ(v.device.SetScale(&c, -grand, 0), 1);
        EXPECT_EQ(v.device.SetScale(&pnan, 1, 1, 0), 1);
        EXPECT_EQ(v.device.SetScale(&c, &pnan, 0), 1);
        EXPECT_EQ(v.device.SetScale(&c, &loin, 0), 1);
        EXPECT_EQ(v.device.numerateur, 1);
        EXPECT_EQ(v.device.centre, c);
        v.device.BeginDrawing(1);
        const Image avant = v.Tampon();
        v.device.SelectPen(1, 2, 0xFF0000);
        v.device.StartPath();
        v.device.MoveTo2(nan, 10, 1);
        v.device.LineTo2(grand, 10);
        v.device.LineTo2(-grand, grand);
        v.device.LineTo2(nan, nan);
        v.device.EndPath();
        const XPoint2 polygone[] = {{nan, 0}, {10, 10}, {grand, 20}};
        v.device.FillArea(polygone, 3);
        v.device.DrawMarker(&pnan, 3, 0xFF0000);
        const Rect2 r1{nan, 0, 10, 10}, r2{-grand, -grand, grand, grand};
        v.device.ZoomRect(&r1, &r2, 1);
        v.device.SetWrMode(1);
        EXPECT_EQ(v.device.ArcInc(1, grand), 1.0 / 36); // the count of steps saturates
        EXPECT_EQ(v.device.ArcInc(nan, grand), 0);
        XPoint2 d, f;
        double a0, a1, r;
        v.device.DefArc({0, 0}, {nan, 1}, {grand, 0}, d, f, a0, a1, r);
        v.device.EndDrawing(nullptr);
        int differences = 0;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 100; ++x)
                differences += v.Tampon().Pixel(x, y) != avant.Pixel(x, y);
        EXPECT_EQ(differences, 0) << "quartz " << int(quartz);
    }
}

} // namespace
