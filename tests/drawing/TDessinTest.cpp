// The 3D drawing device: stored views and their cameras, the clip lists cutting segments (the
// ends checked as numbers worked out by hand), box edges drawn once, arcs, construction points,
// the visitor's forwarding, and the page of a PDF accessory brought into range.

#include "DessinFixture.h"

#include "drawing/Drawing.h"
#include "drawing/ProcDessin.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"

#include "hidden/EqListe.h"
#include "model/services/DessinServices.h"
#include "model/settings/SelectParam.h"
#include "model/services/TraceServices.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The box of what differs from the background (empty: right < left).
Boite BoiteDessin(const platform::graphics::Image& image, uint32_t fond) {
    Boite b;
    Encre(image, fond, b);
    return b;
}

#define EXPECT_POINT3(a, ex, ey, ez)                                                               \
    do {                                                                                           \
        EXPECT_NEAR((a).x, ex, 1e-5);                                                              \
        EXPECT_NEAR((a).y, ey, 1e-5);                                                              \
        EXPECT_NEAR((a).z, ez, 1e-5);                                                              \
    } while (0)

// A device of 200 x 100 pixels on its view, its clip lists built.
struct Appareil {
    // As a window does: the drawable's size, then the current view selected again. Passes draw
    // into the buffer on a white ground.
    Appareil() : vue(200, 100) {
        EXPECT_EQ(d.ITDessinDevice(&vue, 0, 0), 0);
        d.SetDrawingMode(1);
        d.couleurFond = &fond;
        d.SetDrawArea(200, 100);
        d.SelectPhoto(d.GetIndexPhoto());
    }
    uint32_t fond = 0xFFFFFF;
    // Stored view i looking from observer at target, 1 pixel per 10 units, centred on (0, 0).
    void Vue(uint32_t i, const XPoint3& cible, const XPoint3& obs) {
        d.SelectPhoto(i, Photo(cible, obs, 1, 10, XPoint2(0, 0)));
    }
    // The plan of the origin at 1 pixel per 10 units, a pass begun.
    void DebutPlan() {
        Vue(0, XPoint3(0, 0, 0), XPoint3(0, 0, 1000));
        d.BeginDrawing(1);
    }
    VueTest vue;
    TDessin d;
};

using TDessinVues = DessinTest;

TEST_F(TDessinVues, AFreshDeviceShowsThePlanWithTheInitialCameras) {
    Appareil a;
    EXPECT_EQ(a.d.GetIndexPhoto(), 0u);
    EXPECT_EQ(a.d.GetTypeClip(), 0);
    EXPECT_EQ(a.d.GetTypeProj(), Projection::kZ);
    EXPECT_TRUE(a.d.IsProjVerticale());
    EXPECT_EQ(a.d.GetClipActif(), a.d.GetClipFenetre());
    for (uint32_t i = 0; i < TDessin::kNbPhotos; ++i) {
        Photo p;
        a.d.GetPhoto(i, &p);
        SCOPED_TRACE(i);
        EXPECT_EQ(p.GetCible(), XPoint3(0, 0, 100000));
        const XPoint3 obs = i == 5   ? XPoint3(-1000, 0, 100000)
                            : i == 6 ? XPoint3(0, -1000, 100000)
                                     : XPoint3(1000000, -1000000, 1100000);
        EXPECT_EQ(p.GetObs(), obs);
        EXPECT_EQ(p.GetNumerateur(), 1);
        EXPECT_EQ(p.GetDenominateur(), 5000);
    }
}

TEST_F(TDessinVues, EachStoredViewRestoresItsCamera) {
    Appareil a;
    struct Cas {
        int32_t typeProj;
        int16_t typeClip;
    };
    const Cas cas[7] = {{Projection::kZ, 0},   {Projection::kAxo, 0}, {Projection::kConique, 0},
                        {Projection::kAxo, 2}, {Projection::kAxo, 3}, {Projection::kAxo, 0},
                        {Projection::kAxo, 0}};
    // Each view given its own camera.
    for (uint32_t i = 0; i < 7; ++i) {
        const Photo p(XPoint3(100.0 * i, 0, 500), XPoint3(100.0 * i + 7000, -9000, 6000 + i), 2,
                      30 + int32_t(i), XPoint2(10.0 * i, -5.0 * i));
        a.d.SelectPhoto(i, p);
    }
    // Each comes back, in another order, with its projection and clip type.
    for (uint32_t i : {3u, 0u, 6u, 2u, 5u, 1u, 4u}) {
        SCOPED_TRACE(i);
        a.d.SelectPhoto(i);
        Photo p;
        a.d.GetCurrentPhoto(&p);
        EXPECT_EQ(a.d.GetIndexPhoto(), i);
        EXPECT_EQ(p.GetCible(), XPoint3(100.0 * i, 0, 500));
        EXPECT_EQ(p.GetObs(), XPoint3(100.0 * i + 7000, -9000, 6000 + i));
        EXPECT_EQ(p.GetNumerateur(), 2);
        EXPECT_EQ(p.GetDenominateur(), 30 + int32_t(i));
        EXPECT_EQ(p.GetCentre(), XPoint2(10.0 * i, -5.0 * i));
        EXPECT_EQ(a.d.centre, XPoint2(10.0 * i, -5.0 * i));
        EXPECT_EQ(a.d.numerateur, 2);
        EXPECT_EQ(a.d.GetTypeProj(), cas[i].typeProj);
        EXPECT_EQ(a.d.GetTypeClip(), cas[i].typeClip);
        EXPECT_EQ(a.d.GetClipActif(), cas[i].typeClip == 2   ? a.d.GetClipCoupe()
                                      : cas[i].typeClip == 3 ? a.d.GetClipSection()
                                                             : a.d.GetClipFenetre());
        if (i != 0) {
            XPoint3 o;
            XVecteur3 n;
            a.d.GetPlanProj(o, n);
            EXPECT_EQ(o, p.GetCible());
        }
    }
}

TEST_F(TDessinVues, ResettingTheCameraIsRefusedInThePlan) {
    Appareil a;
    a.d.ResetPhoto(XPoint3(1, 2, 3), XPoint3(4, 5, 6));
    Photo p;
    a.d.GetCurrentPhoto(&p);
    EXPECT_EQ(p.GetCible(), XPoint3(0, 0, 100000));
    a.d.SelectPhoto(1);
    a.d.ResetPhoto(XPoint3(1, 2, 3), XPoint3(4, 5, 6000));
    a.d.GetCurrentPhoto(&p);
    EXPECT_EQ(p.GetCible(), XPoint3(1, 2, 3));
    EXPECT_EQ(p.GetObs(), XPoint3(4, 5, 6000));
}

TEST_F(TDessinVues, SameScaleWithAnActiveClipChangesNothingUntilTheVolumeIsRebuilt) {
    Appareil a;
    EqListe* actif = a.d.GetClipActif();
    ASSERT_NE(actif, nullptr);
    a.d.SetNewClip(0);
    const XPoint2 c = a.d.centre;
    EXPECT_EQ(a.d.SetScale(&c, a.d.numerateur, a.d.denominateur, 0), 0);
    EXPECT_FALSE(a.d.IsNewClip());
    a.d.MiseAJourClipVol();
    EXPECT_TRUE(a.d.IsNewClip());
    EXPECT_EQ(a.d.GetClipActif(), actif);
}

// ---- Clip lists cutting segments: ends worked out by hand

using TDessinClip = DessinTest;

// Views 3 (section cut), 4 (section) and 5 (elevation) looking along +y from (0, -1000, 0) at
// the origin, 1 pixel per 10 units: the window is x in [-1000, 1000], z in [-500, 500]. The
// working plane is the plan's z = 0 with its normal up (+z): "in front" is above.
TEST_F(TDessinClip, SegmentEndsCutByTheThreeLists) {
    Appareil a;
    struct Cas {
        uint32_t vue;
        XPoint3 p, q;
        bool visible;
        XPoint3 s, e;
    };
    const Cas cas[] = {
        // Window: a horizontal line longer than the window keeps x in [-1000, 1000].
        {5, {-3000, 0, 100}, {3000, 0, 100}, true, {-1000, 0, 100}, {1000, 0, 100}},
        // Window: a vertical line keeps z in [-500, 500].
        {5, {200, 0, -900}, {200, 0, 900}, true, {200, 0, -500}, {200, 0, 500}},
        // Window: wholly outside.
        {5, {1500, 0, 0}, {2500, 0, 0}, false, {}, {}},
        // Section cut: only up to 1 unit above the plane; the window still bounds the rest.
        {3, {0, 0, -400}, {0, 0, 400}, true, {0, 0, -400}, {0, 0, 1}},
        {3, {0, 0, 900}, {0, 0, -900}, true, {0, 0, 1}, {0, 0, -500}},
        {3, {0, 0, 5}, {100, 0, 50}, false, {}, {}},
        // Section: within 1 unit of the plane, and no window.
        {4, {0, 0, -400}, {0, 0, 400}, true, {0, 0, -1}, {0, 0, 1}},
        {4, {-5000, 0, 0}, {5000, 0, 0}, true, {-5000, 0, 0}, {5000, 0, 0}},
        {4, {0, 0, 2}, {100, 0, 3}, false, {}, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << "view " << c.vue << " from " << c.p.x << "," << c.p.z);
        a.Vue(c.vue, XPoint3(0, 0, 0), XPoint3(0, -1000, 0));
        XPoint3 s, e;
        ASSERT_EQ(a.d.CouperSegment(a.d.GetClipActif(), c.p, c.q, s, e), c.visible);
        if (!c.visible) continue;
        EXPECT_POINT3(s, c.s.x, c.s.y, c.s.z);
        EXPECT_POINT3(e, c.e.x, c.e.y, c.e.z);
    }
}

// In the section view the first mask hides what lies more than 1 unit above the working plane:
// a marker 300 above is not drawn, one 300 below is (though the section's second plane hides
// it); (0, +-300) is pixel (100, 20) or (100, 80).
TEST_F(TDessinClip, MarkersAskOnlyTheFirstMaskOfTheList) {
    Appareil a;
    a.Vue(4, XPoint3(0, 0, 0), XPoint3(0, -1000, 0));
    a.d.BeginDrawing(1);
    a.d.SelectPen(0, 0, 0x000000);
    const XPoint3 haut(0, 0, 300), bas(0, 0, -300);
    a.d.DrawMarker(&haut, 7, 0xFF0000);
    a.d.DrawMarker(&bas, 7, 0xFF0000);
    a.d.EndDrawing(nullptr);
    EXPECT_EQ(Rgb(a.vue.fenetre, 100, 20), 0xFFFFFFu);
    EXPECT_EQ(Rgb(a.vue.fenetre, 100, 80), 0xFF0000u);
}

// ---- Drawing through the projection: pixels worked out by hand

using TDessinTrace = DessinTest;

// In the plan at 1 pixel per 10 units around (0, 0), model (x, y) is at pixel
// (100 + x / 10, 50 - y / 10).
TEST_F(TDessinTrace, APlanSegmentLandsOnItsPixels) {
    Appareil a;
    a.DebutPlan();
    a.d.SelectPen(0, 0, 0x000000);
    a.d.StartPath();
    a.d.DrawSeg(XPoint3(-500, 200, 0), XPoint3(500, 200, 0), 1);
    a.d.EndPath();
    a.d.EndDrawing(nullptr);
    const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
    EXPECT_EQ(b.left, 50);
    EXPECT_EQ(b.right, 150);
    EXPECT_EQ(b.top, 30);
    EXPECT_EQ(b.bottom, 30);
}

TEST_F(TDessinTrace, BoxEdgesSeenFromAboveAreDrawnOnce) {
    Appareil a;
    a.Vue(0, XPoint3(0, 0, 0), XPoint3(0, 0, 1000));
    // An upright box: in the plan the top edges repeat the bottom ones and the verticals are
    // points. Each edge drawn with the exclusive-or write mode would vanish if drawn twice.
    XPoint3 c[8] = {{-200, -100, 0},  {200, -100, 0},  {200, 100, 0},  {-200, 100, 0},
                    {-200, -100, 50}, {200, -100, 50}, {200, 100, 50}, {-200, 100, 50}};
    a.d.BeginDrawing(1);
    a.d.SelectPen(0, 0, 0x000000);
    a.d.SetWrMode(3);
    a.d.DrawOptBlocTrav(c);
    a.d.SetWrMode(1);
    a.d.EndDrawing(nullptr);
    // The bottom edge y = -100 is row 60, from x 80 to 120; its middle is drawn.
    EXPECT_NE(Rgb(a.vue.fenetre, 100, 60), 0xFFFFFFu);
    EXPECT_NE(Rgb(a.vue.fenetre, 80, 50), 0xFFFFFFu);
}

TEST_F(TDessinTrace, AConstructionPointIsADotUntilItsForceExceedsAPixel) {
    for (double force : {5.0, 40.0}) {
        Appareil a;
        a.DebutPlan();
        a.d.SelectPen(0, 0, 0x000000);
        a.d.DrawPntB(XPoint3(0, 0, 0), force);
        a.d.EndDrawing(nullptr);
        const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
        SCOPED_TRACE(force);
        if (force < 10) {
            // A pixel is 10 units: a dot at (100, 50).
            EXPECT_EQ(b.right - b.left, 0);
            EXPECT_EQ(b.bottom - b.top, 0);
        } else {
            // The square of half-side 40 units: 4 pixels each way.
            EXPECT_EQ(b.left, 96);
            EXPECT_EQ(b.right, 104);
            EXPECT_EQ(b.top, 46);
            EXPECT_EQ(b.bottom, 54);
        }
    }
}

TEST_F(TDessinTrace, AnArcDrawnEitherWayCoversTheSamePixels) {
    auto trace = [](bool inverse) {
        Appareil a;
        a.DebutPlan();
        a.d.SelectPen(0, 0, 0x000000);
        // The quarter circle of radius 300 around the origin from (300, 0) to (0, 300).
        const XPoint3 p(300, 0, 0), q(0, 300, 0);
        const XPoint3 m(300 * std::sqrt(0.5), 300 * std::sqrt(0.5), 0);
        if (inverse)
            a.d.DrawArc(&q, &p, &m, 0);
        else
            a.d.DrawArc(&p, &q, &m, 0);
        a.d.EndDrawing(nullptr);
        return a.vue.fenetre;
    };
    const platform::graphics::Image un = trace(false);
    const platform::graphics::Image deux = trace(true);
    const Boite b = BoiteDessin(un, 0xFFFFFF);
    // From pixel (130, 50) to (100, 20).
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.right, 130);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.bottom, 50);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(Rgb(un, x, y), Rgb(deux, x, y)) << x << "," << y;
}

TEST_F(TDessinTrace, CollinearArcPointsGiveAMarker) {
    Appareil a;
    a.DebutPlan();
    a.d.SelectPen(0, 0, 0x000000);
    const XPoint3 p(0, 0, 0), q(200, 0, 0), m(100, 0, 0);
    a.d.DrawArc(&p, &q, &m, 0);
    a.d.EndDrawing(nullptr);
    const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
    EXPECT_LE(b.right - b.left, 2);
    EXPECT_LE(std::abs(b.left - 100), 1);
}

// ---- The drawing visitor

TEST_F(TDessinTrace, TheVisitorForwardsPensSegmentsAndPathsAndSkipsEmptyTexts) {
    Appareil a;
    a.DebutPlan();
    ProcDessin v(&a.d, 1);
    v.ActionPlume(0, 0, 0x0000FF, 0);
    EXPECT_EQ(a.d.couleur, 0x0000FFu);
    EXPECT_EQ(v.couleurPlume, 0x0000FFu);
    v.ActionPathStart();
    v.ActionPathMoveTo(XPoint3(-500, 0, 0));
    v.ActionPathLineTo(XPoint3(0, 0, 0));
    v.ActionPathLineTo(XPoint3(0, 400, 0));
    v.ActionPathEnd();
    EXPECT_EQ(v.ActionTxt(XPoint3(0, 0, 0), XVecteur3(0, 100, 0), XVecteur3(0, 0, 0), 0, 0, "A"),
              0);
    a.d.EndDrawing(nullptr);
    const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
    EXPECT_EQ(b.left, 50);
    EXPECT_EQ(b.right, 100);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.bottom, 50);
    EXPECT_EQ(Rgb(a.vue.fenetre, 70, 50), 0x0000FFu);
}

TEST_F(TDessinTrace, TextsAreDrawnAlongTheirBaseline) {
    Appareil a;
    a.DebutPlan();
    a.d.SelectPen(0, 0, 0x000000);
    // Characters 100 units (10 pixels) high from (-500, 0).
    a.d.DrawText(XPoint3(-500, 0, 0), XVecteur3(0, 100, 0), XVecteur3(1000, 0, 0), 0, 0, u"HHH");
    a.d.EndDrawing(nullptr);
    const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
    ASSERT_LE(b.left, b.right) << "something is drawn";
    // The baseline is row 50, the capitals about 7 pixels high above it, from x = 50.
    EXPECT_NEAR(b.bottom, 50, 1);
    EXPECT_GE(b.top, 38);
    EXPECT_NEAR(b.left, 51, 2);
}

// ---- Accessory pages

TEST(PageAccessoire, APageOutOfRangeIsBroughtIntoIt) {
    struct Cas {
        int32_t demande, nb, page;
    };
    for (const Cas c :
         {Cas{1, 3, 1}, Cas{3, 3, 3}, Cas{0, 3, 1}, Cas{-7, 3, 1}, Cas{9, 3, 3}, Cas{2, 0, 1}}) {
        EXPECT_EQ(PageAccessoire(c.demande, c.nb), c.page) << c.demande << " of " << c.nb;
    }
}

} // namespace

// ---- Pages, images and the missing-item mark of accessories

namespace {

using TDessinAccessoire = DessinTest;

// k = 1/10 x 90 / 2.54 x echelle device pixels per page point: echelle 2.54 / 22.5 gives 0.4,
// a page of 100 points 40 pixels wide, centred on the accessory's origin (0, 0): pixels 80 to
// 120 across and 30 to 70 down.
constexpr double kEchellePage = 2.54 / 22.5;

const std::string kPdf = std::string(KOR_FIXTURES) + "/drawing/deux-pages.pdf";

// Which half of the page is black: -1 the left (page 1), 1 the right (page 2), 0 none.
int MoitieNoire(const platform::graphics::Image& image) {
    const bool gauche = Rgb(image, 90, 50) == 0;
    const bool droite = Rgb(image, 110, 50) == 0;
    return gauche && !droite ? -1 : droite && !gauche ? 1 : 0;
}

int PageDessinee(int32_t page, bool* dessine = nullptr) {
    Appareil a;
    a.DebutPlan();
    const bool ok =
        a.d.DrawImageAccessoire(kPdf, XPoint3(0, 0, 0), 0, kEchellePage, page, false, false);
    a.d.EndDrawing(nullptr);
    if (dessine) *dessine = ok;
    return MoitieNoire(a.vue.fenetre);
}

} // namespace

TEST_F(TDessinAccessoire, APdfPageIsDrawnCentredAndItsNumberBroughtIntoRange) {
    bool dessine = false;
    EXPECT_EQ(PageDessinee(1, &dessine), -1);
    EXPECT_TRUE(dessine);
    EXPECT_EQ(PageDessinee(2), 1);
    // Page 0 and a negative page show page 1; beyond the count, the last page.
    EXPECT_EQ(PageDessinee(0), -1);
    EXPECT_EQ(PageDessinee(-3), -1);
    EXPECT_EQ(PageDessinee(9), 1);
    // The page's edges: 40 pixels wide around (100, 50).
    Appareil a;
    a.DebutPlan();
    a.d.DrawImageAccessoire(kPdf, XPoint3(0, 0, 0), 0, kEchellePage, 1, false, false);
    a.d.EndDrawing(nullptr);
    EXPECT_EQ(Rgb(a.vue.fenetre, 82, 32), 0u);
    EXPECT_EQ(Rgb(a.vue.fenetre, 82, 68), 0u);
    EXPECT_EQ(Rgb(a.vue.fenetre, 77, 50), 0xFFFFFFu);
    EXPECT_EQ(Rgb(a.vue.fenetre, 82, 27), 0xFFFFFFu);
}

TEST_F(TDessinAccessoire, AnImageIsDrawnCentredAndAMissingFileDrawsNothing) {
    TempFolder dossier;
    platform::graphics::Image image(4, 2);
    image.Fill(0xFFFF0000);
    const std::filesystem::path png = dossier.Path() / "rouge.png";
    ASSERT_TRUE(image.SavePng(png));
    // An image pixel is a unit of content: echelle 2.54 / 9 x 5 gives 5 pixels each, the image
    // 20 x 10 pixels around (100, 50).
    Appareil a;
    a.DebutPlan();
    EXPECT_TRUE(
        a.d.DrawImageAccessoire(png.string(), XPoint3(0, 0, 0), 0, 2.54 / 9 * 5, 1, false, false));
    EXPECT_FALSE(a.d.DrawImageAccessoire((dossier.Path() / "absent.png").string(), XPoint3(0, 0, 0),
                                         0, 1, 1, false, false));
    EXPECT_FALSE(a.d.DrawImageAccessoire((dossier.Path() / "absent.pdf").string(), XPoint3(0, 0, 0),
                                         0, 1, 1, false, false));
    a.d.EndDrawing(nullptr);
    EXPECT_EQ(Rgb(a.vue.fenetre, 100, 50), 0xFF0000u);
    EXPECT_EQ(Rgb(a.vue.fenetre, 91, 46), 0xFF0000u);
    EXPECT_EQ(Rgb(a.vue.fenetre, 88, 50), 0xFFFFFFu);
    EXPECT_EQ(Rgb(a.vue.fenetre, 100, 43), 0xFFFFFFu);
}

TEST_F(TDessinAccessoire, AMissingLibraryItemShowsAMarkAndItsMessage) {
    Appareil a;
    a.DebutPlan();
    a.d.SelectPen(0, 0, 0x000000);
    // The box (-2000, -1000)-(2000, 1000): its middle at (100, 50), the message 1/25 of the
    // diagonal (179 units, 18 pixels) high, centred there.
    a.d.DrawElementManquant(XPoint3(-2000, -1000, 0), XPoint3(2000, 1000, 0), u"Absent");
    a.d.EndDrawing(nullptr);
    EXPECT_NE(Rgb(a.vue.fenetre, 100, 50), 0xFFFFFFu);
    const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
    // Centred to within the estimate of the text's width (0.6 of its height per character).
    EXPECT_NEAR((b.left + b.right) / 2.0, 100, 10) << b.left << " " << b.right;
    EXPECT_GE(b.top, 35);
    EXPECT_LE(b.bottom, 60);
    EXPECT_GT(b.right - b.left, 30) << "the message is written";
}

// ---- The device's services as the earlier libraries reach them

TEST_F(TDessinVues, TheInstalledServicesAnswerForTheDevice) {
    LaunchDrawing();
    Appareil a;
    a.Vue(3, XPoint3(10, 20, 30), XPoint3(10, -980, 30));
    gTraceServices->SelectPen(&a.d, 2, 1, 0x00FF00);
    EXPECT_EQ(a.d.couleur, 0x00FF00u);
    EXPECT_EQ(gTraceServices->SetModeFaces(&a.d, 2), 0);
    EXPECT_EQ(a.d.GetModeFaces(), 2);
    EXPECT_FALSE(gTraceServices->IsProjVerticale(&a.d));
    EXPECT_EQ(gTraceServices->GetProcDessin(&a.d), a.d.procDessin);
    EXPECT_EQ(gDessinServices->GetIndexPhoto(&a.d), 3);
    EXPECT_EQ(gDessinServices->GetTypeClip(&a.d), 2);
    EXPECT_EQ(gDessinServices->GetTypeProj(&a.d), Projection::kAxo);
    XPoint3 o;
    XVecteur3 n;
    gDessinServices->GetPlanProj(&a.d, o, n);
    EXPECT_EQ(o, XPoint3(10, 20, 30));
    int32_t num = 0, den = 0;
    XPoint2 c;
    gDessinServices->GetScale(&a.d, c, num, den);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(den, 10);
    // The snap radius (20 pixels by default) is taken at the view's scale: 200 units.
    SelectParam reglages;
    EXPECT_EQ(reglages.GetRayonCalage(&a.d), 200);
    ResetDrawing();
}

// The perspective's results reach the device through the installed services: a segment drawn
// without the view's clip lists lands on its pixels (the plan at 1 pixel per 10 units: y = 200 is
// row 30, x from -500 to 500 columns 50 to 150), and the quarter arc of radius 300 covers pixels
// (100, 20) to (130, 50).
TEST_F(TDessinTrace, PerspectiveSegmentsAndArcsReachTheDeviceThroughTheServices) {
    LaunchDrawing();
    {
        Appareil a;
        a.DebutPlan();
        a.d.SelectPen(0, 0, 0x000000);
        gTraceServices->DrawSegSansClip(&a.d, XPoint3(-500, 200, 0), XPoint3(500, 200, 0));
        a.d.EndDrawing(nullptr);
        const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
        EXPECT_EQ(b.left, 50);
        EXPECT_EQ(b.right, 150);
        EXPECT_EQ(b.top, 30);
        EXPECT_EQ(b.bottom, 30);
    }
    {
        Appareil a;
        a.DebutPlan();
        a.d.SelectPen(0, 0, 0x000000);
        const XPoint3 m(300 * std::sqrt(0.5), 300 * std::sqrt(0.5), 0);
        gTraceServices->DrawArc(&a.d, XPoint3(300, 0, 0), XPoint3(0, 300, 0), m, false);
        a.d.EndDrawing(nullptr);
        const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
        EXPECT_EQ(b.left, 100);
        EXPECT_EQ(b.right, 130);
        EXPECT_EQ(b.top, 20);
        EXPECT_EQ(b.bottom, 50);
    }
    ResetDrawing();
}

// A circle of radius 300 around the origin in the plane y = 0, seen along +y at 1 pixel per 10
// units: its top (0, 0, 300) at pixel (100, 20), its bottom at (100, 80), its sides at (70, 50)
// and (130, 50). In the section cut (what lies more than 1 unit above z = 0 hidden) only the
// lower half is drawn; in the elevation the whole circle.
TEST_F(TDessinClip, CirclesAreCutByTheClipList) {
    for (uint32_t vue : {5u, 3u}) {
        Appareil a;
        a.Vue(vue, XPoint3(0, 0, 0), XPoint3(0, -1000, 0));
        a.d.BeginDrawing(1);
        a.d.SelectPen(0, 0, 0x000000);
        ProcDessin v(&a.d, 1);
        v.ActionCer(XPoint3(300, 0, 0), XPoint3(-300, 0, 0), XPoint3(0, 0, 300));
        a.d.EndDrawing(nullptr);
        const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
        SCOPED_TRACE(vue);
        EXPECT_EQ(b.left, 70);
        EXPECT_EQ(b.right, 130);
        EXPECT_EQ(b.bottom, 80);
        EXPECT_EQ(b.top, vue == 5 ? 20 : 50);
    }
}

// A face of 600 x 600 around the origin in the plane y = 0, seen as the circle above: filled
// whole in the elevation; in the section cut only its lower half is shown, and the device fills
// that half (cut as a perspective facet) rather than dropping the face.
TEST_F(TDessinClip, AFacePartlyHiddenByTheClipIsFilledWhereItIsShown) {
    LaunchDrawing(); // the facet draws its visible part through the installed services
    for (uint32_t vue : {5u, 3u}) {
        Appareil a;
        a.Vue(vue, XPoint3(0, 0, 0), XPoint3(0, -1000, 0));
        a.d.BeginDrawing(1);
        const XPoint3 coins[4] = {XPoint3(-300, 0, -300), XPoint3(300, 0, -300),
                                  XPoint3(300, 0, 300), XPoint3(-300, 0, 300)};
        a.d.DrawFace(coins, 4, 0x000000);
        a.d.EndDrawing(nullptr);
        const Boite b = BoiteDessin(a.vue.fenetre, 0xFFFFFF);
        SCOPED_TRACE(vue);
        EXPECT_EQ(b.left, 70);
        EXPECT_EQ(b.right, 130);
        EXPECT_EQ(b.bottom, 80);
        EXPECT_EQ(b.top, vue == 5 ? 20 : 50);
    }
    ResetDrawing();
}

// The cross-hair in the plan: the vertical and horizontal lines through the point across the
// whole view; the arrow: 30 pixels long whatever the vector's length, its head two strokes.
TEST_F(TDessinTrace, CrossHairAndArrow) {
    Appareil a;
    a.DebutPlan();
    a.d.SelectPen(0, 0, 0x000000);
    const XPoint3 p(300, -200, 0);
    a.d.LineVH(&p, 0);
    a.d.EndDrawing(nullptr);
    // (300, -200) is pixel (130, 70).
    for (auto [x, y] : {std::pair{130, 0}, {130, 99}, {0, 70}, {199, 70}})
        EXPECT_EQ(Rgb(a.vue.fenetre, x, y), 0u) << x << "," << y;
    EXPECT_NE(Rgb(a.vue.fenetre, 129, 69), 0u);

    Appareil b;
    b.DebutPlan();
    b.d.SelectPen(0, 0, 0x000000);
    const XPoint3 o(0, 0, 0);
    XVecteur3 v(7, 0, 0);
    b.d.DrawVecteur(&o, &v);
    b.d.EndDrawing(nullptr);
    // 30 pixels at 10 units a pixel: 300 units.
    EXPECT_EQ(v.Norme(), 300);
    const Boite boite = BoiteDessin(b.vue.fenetre, 0xFFFFFF);
    EXPECT_EQ(boite.left, 100);
    EXPECT_EQ(boite.right, 130);
    // The head: L = 60, its strokes from 0.866 L back and L / 2 = 30 units (3 pixels) aside.
    EXPECT_EQ(boite.top, 47);
    EXPECT_EQ(boite.bottom, 53);
}

// A dashed 3D segment looks the same whichever way it was entered.
TEST_F(TDessinTrace, ASegmentAndItsReverseDashAlike) {
    auto trace = [](const XPoint3& p, const XPoint3& q) {
        Appareil a;
        a.DebutPlan();
        a.d.SelectPen(3, 0, 0x000000);
        a.d.DrawSegment3(p, q);
        a.d.EndDrawing(nullptr);
        return a.vue.fenetre;
    };
    const XPoint3 p(-537, 120, 0), q(512, -80, 0);
    const platform::graphics::Image un = trace(p, q);
    const platform::graphics::Image deux = trace(q, p);
    EXPECT_EQ(PixelsEncre(un, 0xFFFFFF), PixelsEncre(deux, 0xFFFFFF));
    EXPECT_GT(PixelsEncre(un, 0xFFFFFF).size(), 20u);
}

// The three lists fit their 512 bytes in every kind of view (nothing refused: the cut list holds
// its constant entry, its plane and the window's sight planes).
TEST_F(TDessinClip, TheListsFitTheirStorage) {
    Appareil a;
    for (uint32_t vue : {0u, 1u, 2u, 3u, 4u}) {
        a.Vue(vue, XPoint3(0, 0, 0), XPoint3(300, -1000, 500));
        SCOPED_TRACE(vue);
        EXPECT_EQ(a.d.GetClipFenetre()->GetNb(), 2);
        EXPECT_EQ(a.d.GetClipCoupe()->GetNb(), 3);
        EXPECT_EQ(a.d.GetClipSection()->GetNb(), 3);
        EXPECT_LE(a.d.GetClipCoupe()->CalculTaille(), TDessin::kTailleClip);
    }
}

// A paragraph width breaks the text between its words, each line one spacing below the one
// before; without one the text stays on its line.
TEST_F(TDessinTrace, AParagraphWidthBreaksTheLines) {
    auto trace = [](double paragraphe) {
        Appareil a;
        a.DebutPlan();
        a.d.SelectPen(0, 0, 0x000000);
        // 10 pixels high from (-800, 200) (pixel (20, 30)), lines 200 units (20 pixels) apart;
        // 300 units of paragraph are 60 points at the layout's 20: one word a line.
        a.d.DrawText(XPoint3(-800, 200, 0), XVecteur3(0, 100, 0), XVecteur3(1000, 0, 0), 200,
                     paragraphe, u"HHH HHH");
        a.d.EndDrawing(nullptr);
        return BoiteDessin(a.vue.fenetre, 0xFFFFFF);
    };
    const Boite une = trace(0);
    EXPECT_NEAR(une.bottom, 30, 1);
    EXPECT_GT(une.right - une.left, 40);
    const Boite deux = trace(300);
    EXPECT_NEAR(deux.bottom, 50, 1);
    EXPECT_LT(deux.right - deux.left, une.right - une.left);
}

// With a paragraph width a line is stretched to it (the gap between the words takes the extra
// space), unless the line ends its paragraph with its own line break; without one it keeps its
// natural width. 1000 units of paragraph from x = -800 end at pixel 120.
TEST_F(TDessinTrace, ALineIsJustifiedToTheParagraphUnlessItEndsWithItsOwnBreak) {
    auto trace = [](double paragraphe, std::u16string_view texte) {
        Appareil a;
        a.DebutPlan();
        a.d.SelectPen(0, 0, 0x000000);
        a.d.DrawText(XPoint3(-800, 200, 0), XVecteur3(0, 100, 0), XVecteur3(1000, 0, 0), 200,
                     paragraphe, texte);
        a.d.EndDrawing(nullptr);
        EXPECT_EQ(a.d.largeurJustifiee, 0) << "the layout is not left behind";
        return BoiteDessin(a.vue.fenetre, 0xFFFFFF);
    };
    const Boite naturel = trace(0, u"H H");
    ASSERT_LE(naturel.left, naturel.right);
    EXPECT_NEAR(naturel.left, 21, 2);
    EXPECT_LT(naturel.right, 50);
    const Boite justifie = trace(1000, u"H H");
    EXPECT_NEAR(justifie.left, naturel.left, 1);
    EXPECT_NEAR(justifie.right, 119, 2);
    const Boite finDeParagraphe = trace(1000, u"H H\n");
    EXPECT_EQ(finDeParagraphe.right, naturel.right);
}

TEST_F(TDessinAccessoire, AClipLimitsTheImageToItsQuadrilateral) {
    TempFolder dossier;
    platform::graphics::Image image(4, 2);
    image.Fill(0xFFFF0000);
    const std::filesystem::path png = dossier.Path() / "rouge.png";
    ASSERT_TRUE(image.SavePng(png));
    // The image 20 x 10 pixels around (100, 50) as above; the clip (0, -1000)-(1000, 1000) in
    // user units, 10 to a pixel, keeps the pixels right of x = 100 only.
    const XPoint3 clip[4] = {XPoint3(0, -1000, 0), XPoint3(0, 1000, 0), XPoint3(1000, 1000, 0),
                             XPoint3(1000, -1000, 0)};
    Appareil a;
    a.DebutPlan();
    EXPECT_TRUE(a.d.DrawImageAccessoire(png.string(), XPoint3(0, 0, 0), 0, 2.54 / 9 * 5, 1, false,
                                        false, clip, 4));
    a.d.EndDrawing(nullptr);
    EXPECT_EQ(Rgb(a.vue.fenetre, 105, 50), 0xFF0000u);
    EXPECT_EQ(Rgb(a.vue.fenetre, 108, 46), 0xFF0000u);
    EXPECT_EQ(Rgb(a.vue.fenetre, 95, 50), 0xFFFFFFu);
    EXPECT_EQ(Rgb(a.vue.fenetre, 91, 46), 0xFFFFFFu);
}
