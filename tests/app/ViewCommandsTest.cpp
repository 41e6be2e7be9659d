// The commands and tools that change what a document's drawing shows, through the command road
// of a real document: the work plane (step commands, reversal, the tools by clicks), the zoom
// (scale sequences, refusals, the click and drag tools, the dynamic zoom) and the stored views
// (presets, camera steps and turns, the camera tools by clicks). Expected planes, scales and
// cameras are worked out by hand in each case.

#include "support/app/ClicOutil.h"
#include "support/app/Harness.h"

#include "app/ClavierDocument.h"
#include "app/FenetresDocument.h"
#include "app/KorFormat.h"
#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/OutilsDocument.h"
#include "app/TKorDoc.h"
#include "app/VuesDocument.h"
#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Cercle.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/ProjParam.h"
#include "model/settings/Trame.h"
#include "tools/vues/FoncGreen.h"
#include "tools/vues/FoncZoom.h"

#include "platform/events/KeyMap.h"
#include "platform/files/TFile.h"
#include "platform/framework/TMenuBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace clic_outil;

namespace {

constexpr double kPi = std::numbers::pi;
const double kSin15 = std::sin(kPi / 12), kCos15 = std::cos(kPi / 12);

void ExpectPoint(const XPoint3& p, double x, double y, double z, double tol = 1e-6) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// The direction of v (length 1) compared with (x, y, z) given of length 1.
void ExpectDirection(const XVecteur3& v, double x, double y, double z) {
    const double n = v.Norme();
    ASSERT_GT(n, 0);
    EXPECT_NEAR(v.x / n, x, 1e-9);
    EXPECT_NEAR(v.y / n, y, 1e-9);
    EXPECT_NEAR(v.z / n, z, 1e-9);
}

class VueCommandes : public ::testing::Test {
protected:
    VueCommandes() {
        doc = &h.newDocument();
        dessin = doc->GetDessin();
    }

    // A command through the road (the menu's), then the queued commands it posted.
    void Commande(int16_t n) {
        doc->DoMenuCommand(n);
        h.drain();
    }
    void Plan(const XPoint3& o, const XVecteur3& n) { dessin->SetPlanTravail(o, n); }
    void LirePlan(XPoint3& o, XVecteur3& n) const { dessin->GetPlanTravail(o, n); }
    void Echelle(int32_t n, int32_t d) {
        const XPoint2 c(0, 0);
        ASSERT_EQ(dessin->SetScale(&c, n, d, 0), 0);
    }
    bool MessageMontre(int16_t message) const {
        return doc->GetMessageLigne() == GetKorMessage(message);
    }

    Harness h;
    TKorDoc* doc = nullptr;
    TDessin* dessin = nullptr;
};

// ---- Work plane

TEST_F(VueCommandes, WorkPlaneStepCommandsGiveThePlanesWorkedOutByHand) {
    ASSERT_NE(dessin, nullptr);
    const double m = 1000000;
    struct Cas {
        const char* nom;
        XPoint3 o0;
        XVecteur3 n0;
        std::vector<int16_t> commandes;
        XPoint3 o;
        XVecteur3 n; // expected, length 1,000,000 unless the plane is left alone
    };
    const XVecteur3 z(0, 0, 1000);
    const Cas cas[] = {
        {"origin", XPoint3(5, 6, 7), XVecteur3(0, 1000, 0), {32220}, XPoint3(0, 0, 0),
         XVecteur3(0, 0, m)},
        {"turn about y", XPoint3(0, 0, 0), z, {32221}, XPoint3(0, 0, 0),
         XVecteur3(-m * kSin15, 0, m * kCos15)},
        {"turn about x", XPoint3(0, 0, 0), z, {32222}, XPoint3(0, 0, 0),
         XVecteur3(0, m * kSin15, m * kCos15)},
        {"about y and back", XPoint3(1, 2, 3), z, {32221, 32240}, XPoint3(1, 2, 3),
         XVecteur3(0, 0, m)},
        {"about x and back", XPoint3(1, 2, 3), z, {32222, 32241}, XPoint3(1, 2, 3),
         XVecteur3(0, 0, m)},
        {"step along", XPoint3(0, 0, 0), z, {32223}, XPoint3(0, 0, 10000), XVecteur3(0, 0, m)},
        {"step against", XPoint3(0, 0, 0), XVecteur3(0, 1000, 0), {32238},
         XPoint3(0, -10000, 0), XVecteur3(0, m, 0)},
        {"reverse", XPoint3(1, 2, 3), z, {32015}, XPoint3(1, 2, 3), XVecteur3(0, 0, -1000)},
        {"reverse twice", XPoint3(1, 2, 3), z, {32015, 32015}, XPoint3(1, 2, 3), z},
        // (the drawing swaps planes once a view has been selected again)
        {"previous", XPoint3(1, 2, 3), z, {32200, 32220, 32007}, XPoint3(1, 2, 3), z},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Plan(c.o0, c.n0);
        for (int16_t n : c.commandes)
            Commande(n);
        XPoint3 o;
        XVecteur3 n;
        LirePlan(o, n);
        ExpectPoint(o, c.o.x, c.o.y, c.o.z);
        EXPECT_NEAR(n.x, c.n.x, 1e-6 * m);
        EXPECT_NEAR(n.y, c.n.y, 1e-6 * m);
        EXPECT_NEAR(n.z, c.n.z, 1e-6 * m);
    }
}

TEST_F(VueCommandes, DegenerateOrEmptyStepsLeaveTheWorkPlane) {
    GreenParam* green = doc->GetPreferences()->GetGreenParam();
    // A turn of 90 degrees about an axis along the normal: refused with the message.
    green->fPasAngle.Set(kPi / 2);
    Plan(XPoint3(1, 2, 3), XVecteur3(0, 1000, 0));
    dessin->ChangeOldGreen();
    Commande(32221);
    XPoint3 o;
    XVecteur3 n;
    LirePlan(o, n);
    ExpectPoint(o, 1, 2, 3);
    ExpectDirection(n, 0, 1, 0);
    EXPECT_TRUE(MessageMontre(FoncChoixGreen::kMessagePlanDegenere)) << doc->GetMessageLigne();
    // The same turn about a perpendicular axis is a plain quarter turn: (0, 1, 0) x (1, 0, 0).
    Commande(32222);
    LirePlan(o, n);
    ExpectDirection(n, 0, 0, -1);
    // A step of 0 moves nothing.
    green->fPas.Set(0.0);
    Commande(32223);
    LirePlan(o, n);
    ExpectPoint(o, 1, 2, 3);
}

TEST_F(VueCommandes, ReversingTwiceRestoresTheGridOriginAndAngle) {
    Trame* trame = doc->GetPreferences()->GetTrame();
    trame->fOrigineX.Set(2500.0);
    trame->fAngle.Set(0.5);
    Commande(32015);
    EXPECT_DOUBLE_EQ(trame->fOrigineX.Get(), -2500);
    EXPECT_NEAR(trame->fAngle.Get(), -0.5, 1e-12);
    Commande(32015);
    EXPECT_DOUBLE_EQ(trame->fOrigineX.Get(), 2500);
    EXPECT_NEAR(trame->fAngle.Get(), 0.5, 1e-12);
}

TEST_F(VueCommandes, ThreePointToolSetsThePlaneOrRefusesAlignedPoints) {
    Plan(XPoint3(0, 0, 500), XVecteur3(0, 1000, 0));
    Commande(32014);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 32014u);
    // (P1 - P3) x (P2 - P3) = (0, -1e5, 0) x (1e5, -1e5, 0) = (0, 0, 1e10): the plane z = 0
    // through P3; the release of the third press orients it towards the viewer (+z in plan).
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, XPoint3(100000, 0, 0));
    Cliquer(*doc, XPoint3(0, 100000, 0));
    XPoint3 o;
    XVecteur3 n;
    LirePlan(o, n);
    ExpectPoint(o, 0, 100000, 0);
    ExpectDirection(n, 0, 0, 1);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());

    // Aligned points: the message, the plane as it was, the tool done.
    Commande(32014);
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, XPoint3(100000, 0, 0));
    Cliquer(*doc, XPoint3(300000, 0, 0));
    LirePlan(o, n);
    ExpectPoint(o, 0, 100000, 0);
    ExpectDirection(n, 0, 0, 1);
    EXPECT_TRUE(MessageMontre(FoncChoixGreen::kMessagePlanDegenere)) << doc->GetMessageLigne();
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueCommandes, PointToolsGiveHorizontalPerpendicularAndGridPlanes) {
    // 32239: the horizontal plane through the click.
    Plan(XPoint3(0, 0, 0), XVecteur3(1000, 0, 0));
    Commande(32239);
    Cliquer(*doc, XPoint3(10, 20, 3000));
    XPoint3 o;
    XVecteur3 n;
    LirePlan(o, n);
    ExpectPoint(o, 10, 20, 3000);
    ExpectDirection(n, 0, 0, 1);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());

    // 32012: through A and B, perpendicular to the horizontal plane: normal z x (1, 0, 0) =
    // (0, 1, 0); the release at B (no drag) keeps it.
    Plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
    Commande(32012);
    Cliquer(*doc, XPoint3(1000, 2000, 0));
    Cliquer(*doc, XPoint3(51000, 2000, 0));
    LirePlan(o, n);
    ExpectPoint(o, 1000, 2000, 0);
    EXPECT_NEAR(std::fabs(n.y) / n.Norme(), 1, 1e-9);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());

    // 31029: grid origin at A, angle of A -> B from the plane's x axis.
    Plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
    Trame* trame = doc->GetPreferences()->GetTrame();
    struct Cas {
        XPoint3 b;
        double angle;
    };
    for (const Cas& c : {Cas{XPoint3(6000, 2000, 0), 0.0}, Cas{XPoint3(1000, 9000, 0), kPi / 2},
                         Cas{XPoint3(1000, 2000, 0), kPi / 2}}) {
        Commande(31029);
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 31029u);
        Cliquer(*doc, XPoint3(1000, 2000, 0));
        Cliquer(*doc, c.b);
        if (c.b == XPoint3(1000, 2000, 0)) {
            // The same point twice is not a second click: the tool still waits.
            EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 31029u);
            doc->DoMenuChoice(TKorDoc::kCmdFinTemporaire);
        }
        EXPECT_DOUBLE_EQ(trame->fOrigineX.Get(), 1000);
        EXPECT_DOUBLE_EQ(trame->fOrigineY.Get(), 2000);
        EXPECT_NEAR(trame->fAngle.Get(), c.angle, 1e-12);
    }
}

// ---- Zoom

TEST_F(VueCommandes, ZoomSequencesGiveTheExactRatios) {
    struct Cas {
        int32_t n0, d0;
        int16_t commande;
        int32_t n, d;
    };
    const Cas cas[] = {
        {1, 5000, 31009, 1, 2500}, {1, 2500, 31009, 1, 1250}, {1, 1250, 31009, 1, 625},
        {1, 625, 31009, 2, 625},   {2, 625, 31010, 1, 625},   {3, 7, 31018, 3, 14},
        {10, 1, 31019, 2, 1},      {3, 1, 31019, 3, 5},       {1, 3, 31018, 1, 6},
        {7, 3, 31011, 1, 5000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.n0 << "/" << c.d0 << " " << c.commande);
        Echelle(c.n0, c.d0);
        Commande(c.commande);
        EXPECT_EQ(dessin->numerateur, c.n);
        EXPECT_EQ(dessin->denominateur, c.d);
        // The view keeps the scale it shows.
        Photo camera;
        dessin->GetCurrentPhoto(&camera);
        EXPECT_EQ(camera.GetNumerateur(), c.n);
        EXPECT_EQ(camera.GetDenominateur(), c.d);
    }
    // The chained sequence from 1/5000 through the command road.
    Echelle(1, 5000);
    for (int i = 0; i < 4; ++i)
        Commande(31009);
    EXPECT_EQ(dessin->numerateur, 2);
    EXPECT_EQ(dessin->denominateur, 625);
}

TEST_F(VueCommandes, PreviousScaleTwiceReturnsAndRefusedScalesSaySo) {
    Echelle(1, 5000);
    Commande(31009);
    Commande(31007);
    EXPECT_EQ(dessin->denominateur, 5000);
    Commande(31007);
    EXPECT_EQ(dessin->denominateur, 2500);

    // A quotient beyond the 32-bit denominator: refused with the message, the scale stays.
    const int32_t grand = (1 << 30) + 1;
    Echelle(1, grand);
    Commande(31018);
    EXPECT_EQ(dessin->numerateur, 1);
    EXPECT_EQ(dessin->denominateur, grand);
    EXPECT_TRUE(MessageMontre(kMessageZoomImpossible)) << doc->GetMessageLigne();
    // The whole model space does not fit either.
    Echelle(1, 5000);
    Commande(31020);
    EXPECT_EQ(dessin->denominateur, 5000);
    EXPECT_TRUE(MessageMontre(kMessageZoomImpossible));
}

TEST_F(VueCommandes, ClickZoomToolsScaleAboutTheClick) {
    struct Cas {
        int16_t commande;
        int32_t n0, d0, n, d;
    };
    for (const Cas& c : {Cas{31015, 1, 5000, 1, 1000}, Cas{31015, 1, 3, 5, 3},
                         Cas{31016, 1, 5000, 1, 2500}, Cas{31017, 1, 5000, 1, 5000},
                         Cas{31014, 1, 5000, 1, 1}}) {
        SCOPED_TRACE(c.commande);
        Echelle(c.n0, c.d0);
        Commande(c.commande);
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(c.commande));
        Cliquer(*doc, XPoint3(40000, -30000, 0));
        EXPECT_EQ(dessin->numerateur, c.n);
        EXPECT_EQ(dessin->denominateur, c.d);
        EXPECT_DOUBLE_EQ(dessin->centre.x, 40000);
        EXPECT_DOUBLE_EQ(dessin->centre.y, -30000);
        EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    }
}

TEST_F(VueCommandes, RectangleZoomWidensTheDragToTheViewShape) {
    dessin->SetDrawArea(400, 400);
    Echelle(1, 100);
    Commande(31012);
    auto* zoom = dynamic_cast<FoncZoom*>(doc->Outils().FonctionActive());
    ASSERT_NE(zoom, nullptr);
    // A drag twice as wide as high in a square view: a square twice as high as the drag.
    Rect2 r;
    ASSERT_TRUE(zoom->GetRectZoom(&r, XPoint2(0, 0), XPoint2(2000, 1000)));
    EXPECT_DOUBLE_EQ(r.xMin, 0);
    EXPECT_DOUBLE_EQ(r.xMax, 2000);
    EXPECT_DOUBLE_EQ(r.yMin, -500);
    EXPECT_DOUBLE_EQ(r.yMax, 1500);
    EXPECT_FALSE(zoom->GetRectZoom(&r, XPoint2(5, 5), XPoint2(5, 5)));
    // The drag itself: 2000 units across 400 pixels, 1/5, centred on the drag.
    Glisser(*doc, XPoint3(0, 0, 0), XPoint3(2000, 1000, 0));
    EXPECT_EQ(dessin->numerateur, 1);
    EXPECT_EQ(dessin->denominateur, 5);
    EXPECT_DOUBLE_EQ(dessin->centre.x, 1000);
    EXPECT_DOUBLE_EQ(dessin->centre.y, 500);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueCommandes, DynamicZoomPreviewsRestoresAndKeepsTheFinalScale) {
    dessin->SetDrawArea(400, 400);
    Echelle(1, 5000);
    Commande(31044);
    auto* zoom = dynamic_cast<FoncZoomD*>(doc->Outils().FonctionActive());
    ASSERT_NE(zoom, nullptr);
    Cliquer(*doc, XPoint3(0, 0, 0));
    // Half the view's height (200 pixels of 5000 units) up: twice the scale while previewed.
    const XPoint3 haut(0, 200 * 5000, 0);
    Placer(*doc, haut);
    const uint32_t avant = doc->Vues().GetNbRedessins();
    XPoint3 curseur = haut;
    zoom->Reticule2(curseur);
    EXPECT_DOUBLE_EQ(zoom->GetFacteur(), 2);
    EXPECT_EQ(doc->Vues().GetNbRedessins(), avant + 1);
    EXPECT_EQ(dessin->numerateur, 1);
    EXPECT_EQ(dessin->denominateur, 5000);
    // Half the height down asks for a ratio of 0: refused, the scale stays.
    Placer(*doc, XPoint3(0, -200 * 5000, 0));
    zoom->Reticule2(curseur);
    EXPECT_EQ(dessin->denominateur, 5000);
    Cliquer(*doc, XPoint3(0, -200 * 5000, 0));
    EXPECT_EQ(dessin->denominateur, 5000);
    // Again, kept at the click half the height up.
    Commande(31044);
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, haut);
    EXPECT_EQ(dessin->numerateur, 1);
    EXPECT_EQ(dessin->denominateur, 2500);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

// ---- Views and cameras

// The elevations look horizontally; the axonometric presets look down along a diagonal of the
// cube: 1000 up for 1000 * sqrt(2) across, atan(1 / sqrt(2)) = 35.26 degrees below the horizontal.
TEST_F(VueCommandes, PresetsSelectTheirViewsWithTheirCameras) {
    struct Cas {
        int16_t commande;
        uint32_t vue;
        double x, y, z;
    };
    const Cas cas[] = {
        {32205, 5, -1000, 0, 100000},    {32338, 5, -1000, 0, 100000},
        {32252, 5, 1000, 0, 100000},     {32342, 5, 1000, 0, 100000},
        {32206, 6, 0, -1000, 100000},    {32340, 6, 0, -1000, 100000},
        {32253, 6, 0, 1000, 100000},     {32336, 6, 0, 1000, 100000},
        {32337, 1, -1000, 1000, 101000}, {32339, 1, -1000, -1000, 101000},
        {32341, 1, 1000, -1000, 101000}, {32343, 1, 1000, 1000, 101000},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.commande);
        Commande(32200);
        EXPECT_EQ(dessin->GetIndexPhoto(), 0u);
        Commande(c.commande);
        EXPECT_EQ(dessin->GetIndexPhoto(), c.vue);
        Photo camera;
        dessin->GetCurrentPhoto(&camera);
        ExpectPoint(camera.GetCible(), 0, 0, 100000);
        ExpectPoint(camera.GetObs(), c.x, c.y, c.z);
        if (c.vue == 1) {
            const XPoint3 o = camera.GetObs();
            const double sous =
                std::atan2(o.z - 100000, std::hypot(o.x, o.y)) * 180 / 3.14159265358979;
            EXPECT_NEAR(sous, 35.26, 0.01);
        }
    }
    Commande(32344);
    EXPECT_EQ(dessin->GetIndexPhoto(), 0u);
}

TEST_F(VueCommandes, CameraStepsAndTurnsComeBackToTheirStart) {
    Commande(32206); // view 6 looking along +y
    Photo debut;
    dessin->GetCurrentPhoto(&debut);
    // 24 turns of 15 degrees about the vertical through the target.
    for (int i = 0; i < 24; ++i)
        Commande(32212);
    Photo camera;
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetObs(), debut.GetObs().x, debut.GetObs().y, debut.GetObs().z, 1e-6);
    // Forwards then backwards.
    Commande(32215);
    dessin->GetCurrentPhoto(&camera);
    EXPECT_NEAR(camera.GetCible().y, 50000, 1e-6);
    Commande(32216);
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetCible(), 0, 0, 100000, 1e-6);
    // Looking along +y, "left" moves the camera toward -x by one camera step.
    Commande(32231);
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetCible(), -50000, 0, 100000, 1e-6);
    ExpectPoint(camera.GetObs(), -50000, -1000, 100000, 1e-6);
    // "Up" and "down" move it along +z and back.
    Commande(32233);
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetCible(), -50000, 0, 150000, 1e-6);
    Commande(32234);
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetCible(), -50000, 0, 100000, 1e-6);
    // Button 3022 is 32215, and answers 0 even in a page-layout document.
    const double y = camera.GetCible().y;
    EXPECT_EQ(doc->DoCmdPlan(3022), 0);
    dessin->GetCurrentPhoto(&camera);
    EXPECT_NEAR(camera.GetCible().y, y + 50000, 1e-6);
}

TEST_F(VueCommandes, TiltingStopsBeforeTheObserverPassesOverTheTarget) {
    Commande(32206); // observer on the -y side, level with the target
    const uint32_t avant = doc->Vues().GetNbRedessins();
    int tournes = 0;
    for (int i = 0; i < 12; ++i) {
        Photo a;
        dessin->GetCurrentPhoto(&a);
        Commande(32213);
        Photo b;
        dessin->GetCurrentPhoto(&b);
        if (!(a.GetObs() == b.GetObs())) ++tournes;
        // The horizontal part of the view never turns over.
        EXPECT_LE(b.GetObs().y, 1e-6);
    }
    // Five turns of 15 degrees; the sixth would stand the observer on the vertical.
    EXPECT_EQ(tournes, 5);
    EXPECT_EQ(doc->Vues().GetNbRedessins() - avant, 5u);
}

TEST_F(VueCommandes, CameraToolsPlaceTheCamerasOfHandWorkedCases) {
    // The axonometric tool in plan: target at click 1; the third click 3 m from the second,
    // dragged up the screen (positive sum), lifts the observer 3 m along +z.
    Commande(27013);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 27013u);
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, XPoint3(100000, 0, 0));
    Cliquer(*doc, XPoint3(100000, 300000, 0));
    h.drain();
    EXPECT_EQ(dessin->GetIndexPhoto(), 1u);
    Photo camera;
    dessin->GetPhoto(1, &camera);
    ExpectPoint(camera.GetCible(), 0, 0, 0);
    ExpectPoint(camera.GetObs(), 100000, 0, 300000);

    // The perspective tool: target and observer 1.68 m above their clicks, stored as view 2,
    // then the perspective shown with the walking tool.
    Commande(32200);
    Commande(27000);
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, XPoint3(500000, 0, 0));
    h.drain();
    dessin->GetPhoto(2, &camera);
    ExpectPoint(camera.GetCible(), 0, 0, 168000);
    ExpectPoint(camera.GetObs(), 500000, 0, 168000);
    EXPECT_EQ(dessin->GetIndexPhoto(), 2u);
    ASSERT_NE(doc->Outils().FonctionPrincipale(), nullptr);
    EXPECT_EQ(doc->Outils().FonctionPrincipale()->GetNumero(), 32219u);
}

TEST_F(VueCommandes, WalkingToolStepsTowardsTheClickAndTurns) {
    Photo camera(XPoint3(0, 0, 168000), XPoint3(0, -1000000, 168000), 1, 5000, XPoint2(0, 0));
    dessin->SetPhoto(2, camera);
    Commande(32202);
    Commande(32219);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 32219u);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    // A click on the projection plane at (1e6, 0, 168000): one step of 50 cm along the
    // horizontal direction (1, 1, 0) / sqrt 2, the target 10 m ahead along it.
    Cliquer(*doc, XPoint3(1000000, 0, 168000));
    const double s = 50000 / std::sqrt(2.0), t = 1000000 / std::sqrt(2.0);
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetObs(), s, -1000000 + s, 168000, 1e-3);
    ExpectPoint(camera.GetCible(), s + t, -1000000 + s + t, 168000, 1e-3);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());

    // With Option held the observer stays and the view only turns.
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    const XPoint3 obs = camera.GetObs();
    Cliquer(*doc, XPoint3(0, 0, 168000));
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetObs(), obs.x, obs.y, obs.z, 1e-3);
}

} // namespace

// ---- The plane of an element

namespace {

// A new element of kind K set up by init and added to the document's database; its ID.
template <class K, class Init> uint32_t Ajoute(BaseDD& base, Init init) {
    const uint32_t size = uint32_t(sizeof(K));
    void* place = base.GetNouveau(size);
    if (!place) return 0;
    K* e = ::new (place) K;
    e->SetTaille(size);
    e->SetTailleMax(size);
    init(*e);
    EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
    base.Unlock();
    return base.GetNbElem();
}

// A wall 10 m along x from the origin, 20 cm thick (y from 0 to 20000), 3 m high; its ID.
uint32_t AjouteMur(BaseDD& base) {
    return Ajoute<Bloc>(base, [&](Bloc& k) {
        const XPoint3 a(0, 0, 0), b(1000000, 20000, 300000);
        const XPoint3 bas[4] = {a, XPoint3(b.x, a.y, a.z), XPoint3(b.x, b.y, a.z),
                                XPoint3(a.x, b.y, a.z)};
        const XPoint3 haut[4] = {XPoint3(a.x, a.y, b.z), XPoint3(b.x, a.y, b.z), b,
                                 XPoint3(a.x, b.y, b.z)};
        k.IBloc(bas, haut, &base, nullptr, 0);
    });
}

// The snapped point of a click on element id: the point on it with the face in the high half of
// the first modifier, as the snap on an object records it.
PntC SurElement(const XPoint3& p, uint32_t id, int32_t face) {
    PntC c;
    c.Init(eReference, &p, id, int32_t(uint32_t(face) << 16), 0, 0, nullptr, 0, 0);
    return c;
}

} // namespace

TEST_F(VueCommandes, ElementPlaneToolsTakeTheElementsPlanes) {
    BaseDD& base = *doc->GetBase();
    // A wall 10 m along x, 20 cm thick, 3 m high; a circle of radius 5 cm standing in y = 0.
    const uint32_t mur = AjouteMur(base);
    const uint32_t rond = Ajoute<Cercle>(base, [&](Cercle& k) {
        k.ICercle(XPoint3(5000, 0, 1000), XPoint3(-5000, 0, 1000), XPoint3(0, 0, 6000), &base,
                  nullptr);
    });
    ASSERT_NE(mur, 0u);
    ASSERT_NE(rond, 0u);

    struct Cas {
        const char* nom;
        int16_t commande;
        uint32_t id;
        int32_t face;
    };
    XPoint3 o;
    XVecteur3 n;
    // The middle plane of the wall from its bottom or its top: half-way up, the normal up.
    for (const Cas& c : {Cas{"bottom", 32019, mur, 4}, Cas{"top", 32019, mur, 5}}) {
        SCOPED_TRACE(c.nom);
        Plan(XPoint3(0, 0, 0), XVecteur3(1000, 0, 0));
        Commande(c.commande);
        const PntC p = SurElement(XPoint3(500000, 10000, 0), c.id, c.face);
        Cliquer(*doc, XPoint3(500000, 10000, 0), &p);
        LirePlan(o, n);
        EXPECT_NEAR(o.z, 150000, 1e-6);
        ExpectDirection(n, 0, 0, 1);
        EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    }
    // The middle plane from a side face: horizontal normal through the middle of the wall.
    Commande(32019);
    PntC p = SurElement(XPoint3(500000, 0, 0), mur, 0);
    Cliquer(*doc, XPoint3(500000, 0, 0), &p);
    LirePlan(o, n);
    EXPECT_NEAR(n.z, 0, 1e-9 * n.Norme());
    EXPECT_NEAR((XPoint3(500000, 10000, 150000) - o) * n, 0, 1e-6 * n.Norme());
    // The face itself (32016), face 4: the bottom z = 0 with its outer normal down, then turned
    // towards the viewer by the release at the same point.
    Commande(32016);
    p = SurElement(XPoint3(500000, 10000, 0), mur, 4);
    Cliquer(*doc, XPoint3(500000, 10000, 0), &p);
    LirePlan(o, n);
    EXPECT_NEAR(o.z, 0, 1e-6);
    ExpectDirection(n, 0, 0, 1);
    // The circle's own plane, y = 0 (its normal along y, whichever side).
    Commande(32016);
    p = SurElement(XPoint3(0, 0, 6000), rond, 0);
    Cliquer(*doc, XPoint3(0, 0, 6000), &p);
    LirePlan(o, n);
    EXPECT_NEAR(o.y, 0, 1e-6);
    EXPECT_NEAR(std::fabs(n.y) / n.Norme(), 1, 1e-9);
    // No element under the click: the failure message, the plane unchanged, the tool done.
    Plan(XPoint3(1, 2, 3), XVecteur3(0, 0, 1000));
    Commande(32016);
    Cliquer(*doc, XPoint3(7, 7, 7));
    LirePlan(o, n);
    ExpectPoint(o, 1, 2, 3);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueCommandes, NearestElementToolsPickTheElementNearTheClick) {
    BaseDD& base = *doc->GetBase();
    // The wall of the test above and a standing circle in y = 0, 5 m away along x.
    const uint32_t mur = AjouteMur(base);
    const uint32_t rond = Ajoute<Cercle>(base, [&](Cercle& k) {
        k.ICercle(XPoint3(-495000, 0, 1000), XPoint3(-505000, 0, 1000), XPoint3(-500000, 0, 6000),
                  &base, nullptr);
    });
    ASSERT_NE(mur, 0u);
    ASSERT_NE(rond, 0u);
    // The snapped point names the circle in every case: the tools search the element themselves.
    struct Cas {
        const char* nom;
        int16_t commande;
        XPoint3 clic;
        double y; // the plane y = const the tool gives (normal along y)
    };
    for (const Cas& c : {Cas{"wall face y = 0", 32010, XPoint3(500000, 0, 100000), 0},
                         Cas{"wall middle", 32011, XPoint3(500000, 0, 100000), 10000},
                         Cas{"wall face y = 20000", 32010, XPoint3(500000, 20000, 100000), 20000},
                         Cas{"circle plane", 32010, XPoint3(-500000, 0, 6000), 0},
                         Cas{"circle plane, middle", 32011, XPoint3(-500000, 0, 6000), 0}}) {
        SCOPED_TRACE(c.nom);
        Plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
        Commande(c.commande);
        const PntC p = SurElement(c.clic, rond, 0);
        Cliquer(*doc, c.clic, &p);
        XPoint3 o;
        XVecteur3 n;
        LirePlan(o, n);
        EXPECT_NEAR(o.y, c.y, 1e-6);
        EXPECT_NEAR(std::fabs(n.y) / n.Norme(), 1, 1e-9);
        EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    }
    // Nothing near the click (the snapped point naming the wall does not count): the failure
    // message, the plane unchanged, the tool done.
    Plan(XPoint3(1, 2, 3), XVecteur3(0, 0, 1000));
    Commande(32010);
    const PntC loin = SurElement(XPoint3(0, 5000000, 0), mur, 0);
    Cliquer(*doc, XPoint3(0, 5000000, 0), &loin);
    XPoint3 o;
    XVecteur3 n;
    LirePlan(o, n);
    ExpectPoint(o, 1, 2, 3);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueCommandes, PointToolsTakeTheCharacteristicPointNearTheClick) {
    BaseDD& base = *doc->GetBase();
    // A horizontal circle at height 3000: centre (0, 0, 3000), points (5000, 0), (0, 5000) and
    // (-5000, 0) at that height.
    ASSERT_NE(Ajoute<Cercle>(base, [&](Cercle& k) {
                  k.ICercle(XPoint3(5000, 0, 3000), XPoint3(0, 5000, 3000),
                            XPoint3(-5000, 0, 3000), &base, nullptr);
              }),
              0u);
    XPoint3 o;
    XVecteur3 n;
    // 32239 a little beside the centre, on the ground: the horizontal plane through the centre.
    Plan(XPoint3(0, 0, 0), XVecteur3(1000, 0, 0));
    Commande(32239);
    Cliquer(*doc, XPoint3(30, 20, 0));
    LirePlan(o, n);
    ExpectPoint(o, 0, 0, 3000);
    ExpectDirection(n, 0, 0, 1);
    // 32251 far from every point: the parallel plane through the click itself.
    Commande(32251);
    Cliquer(*doc, XPoint3(900000, 0, 70));
    LirePlan(o, n);
    ExpectPoint(o, 900000, 0, 70);
    ExpectDirection(n, 0, 0, 1);
    // 32014 near three points of the circle: (5000, -5000, 0) x (-5000, -5000, 0) = (0, 0, -5e7),
    // the plane z = 3000 through the third point, turned towards the viewer by the release.
    Commande(32014);
    Cliquer(*doc, XPoint3(5030, 0, 0));
    Cliquer(*doc, XPoint3(-5000, 20, 0));
    Cliquer(*doc, XPoint3(20, 5000, 0));
    LirePlan(o, n);
    ExpectPoint(o, 0, 5000, 3000);
    ExpectDirection(n, 0, 0, 1);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueCommandes, FaceOnSectionAndProjectionPlaneCommands) {
    // 32017: the work plane becomes the projection plane of the view.
    Commande(32206);
    Commande(32017);
    XPoint3 o;
    XVecteur3 n;
    LirePlan(o, n);
    ExpectPoint(o, 0, 0, 100000);
    ExpectDirection(n, 0, -1, 0);
    // 32013: the section-cut view looking at the work plane face on, zoomed to fit.
    Plan(XPoint3(0, 0, 5000), XVecteur3(0, 0, 1000));
    Commande(32013);
    EXPECT_EQ(dessin->GetIndexPhoto(), 3u);
    EXPECT_EQ(dessin->GetTypeClip(), 2);
    Photo camera;
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetCible(), 0, 0, 5000);
    ExpectPoint(camera.GetObs(), 0, 0, 6000);
    // 32204: the section tool, three clicks on the plan: the section view through A and B.
    Commande(32200);
    Plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
    Commande(32204);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 32204u);
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, XPoint3(100000, 0, 0));
    EXPECT_EQ(dessin->GetIndexPhoto(), 4u);
    EXPECT_EQ(dessin->GetTypeClip(), 3);
    dessin->GetCurrentPhoto(&camera);
    ExpectPoint(camera.GetCible(), 0, 0, 0);
    // Looking along the plane's normal, (0, 0, 1) x (1, 0, 0) = (0, 1, 0), of length 1.
    ExpectPoint(camera.GetObs(), 0, 1, 0);
    // The tool stays for the next turn of the plane.
    EXPECT_EQ(doc->Outils().FonctionActive()->GetNumero(), 32204u);
}

TEST_F(VueCommandes, RecentringCommandsFollowTheModifiers) {
    Echelle(1, 100);
    doc->Outils().FonctionActive()->SetLastPntS(XPoint2(0, 0), XPoint3(3000, 4000, 0),
                                                doc->GetBase(), dessin->GetProj());
    // Only Option held: the centre stays.
    platform::events::SetKeyDown(platform::events::kKeyOption, true);
    Commande(31008);
    platform::events::SetKeyDown(platform::events::kKeyOption, false);
    EXPECT_DOUBLE_EQ(dessin->centre.x, 0);
    EXPECT_EQ(dessin->denominateur, 100);
    // No modifier: the point under the cursor, at the same scale.
    Commande(31008);
    EXPECT_DOUBLE_EQ(dessin->centre.x, 3000);
    EXPECT_DOUBLE_EQ(dessin->centre.y, 4000);
    EXPECT_EQ(dessin->denominateur, 100);
    // 32244 in the plan view is the same command.
    const XPoint2 zero(0, 0);
    dessin->SetScale(&zero, 1, 100, 0);
    Commande(32244);
    EXPECT_DOUBLE_EQ(dessin->centre.x, 3000);
    // 32217 in an elevation: the target moves to the middle of the window, on the work plane.
    Commande(32206);
    Plan(XPoint3(0, 0, 0), XVecteur3(0, 1000, 0));
    const XPoint2 c(20000, 0);
    dessin->SetScale(&c, 1, 100, 0);
    Commande(32217);
    Photo camera;
    dessin->GetCurrentPhoto(&camera);
    EXPECT_NEAR(camera.GetCible().y, 0, 1e-6);
    EXPECT_NEAR(camera.GetObs().y - camera.GetCible().y, -1000, 1e-6);
    EXPECT_NEAR(std::fabs(camera.GetCible().x), 20000, 1e-6);
}

TEST_F(VueCommandes, HeightClicksAndRefusedCamerasOfTheCameraTools) {
    // 27012: the third click 2 m from the second, dragged up the screen: target and observer
    // both 2 m above their clicks.
    Commande(27012);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 27012u);
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, XPoint3(500000, 0, 0));
    Cliquer(*doc, XPoint3(500000, 200000, 0));
    h.drain();
    Photo camera;
    dessin->GetPhoto(2, &camera);
    ExpectPoint(camera.GetCible(), 0, 0, 200000);
    ExpectPoint(camera.GetObs(), 500000, 0, 200000);

    // 27013 with the observer falling on the target: the target 1 m above the second click
    // (the same screen point in plan, which this tool accepts), lifted 1 m by the third.
    Commande(32200);
    Photo avant;
    dessin->GetPhoto(1, &avant);
    Commande(27013);
    Cliquer(*doc, XPoint3(0, 0, 100000));
    Cliquer(*doc, XPoint3(0, 0, 0));
    Cliquer(*doc, XPoint3(0, 100000, 0));
    h.drain();
    dessin->GetPhoto(1, &camera);
    EXPECT_EQ(camera, avant);
    EXPECT_EQ(dessin->GetIndexPhoto(), 0u);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueCommandes, KeyRepeatAndLayoutDocumentsLimitTheViewCommands) {
    Commande(32206);
    const uint32_t avant = doc->Vues().GetNbRedessins();
    doc->Clavier().SetRepetitionTouche(true);
    Commande(32211);
    Commande(32231);
    doc->Clavier().SetRepetitionTouche(false);
    EXPECT_EQ(doc->Vues().GetNbRedessins(), avant);
    Photo camera;
    dessin->GetCurrentPhoto(&camera);
    EXPECT_NE(camera.GetObs(), XPoint3(0, -1000, 100000)); // the camera moved all the same

    // A page-layout document passes the view commands on, but for the clip refresh.
    // (given the drawing's document's drawing for the test, so that only its kind differs)
    TKorDocLayout layout(nullptr, FourCC("KOR1"));
    layout.Vues().SetDessin(dessin);
    EXPECT_EQ(layout.DoCmdPlan(32215), TKorDoc::kCmdPasAMoi);
    EXPECT_EQ(layout.DoCmdPlan(32243), TKorDoc::kCmdFait);
    EXPECT_EQ(layout.DoCmdPlan(3022), TKorDoc::kCmdFait);
    EXPECT_EQ(layout.DoCmdGreen(32220), TKorDoc::kCmdPasAMoi);
    layout.Vues().SetDessin(nullptr);
}

TEST_F(VueCommandes, MenusOfferTheCommandsEnabledAndChoosingAnItemRunsIt) {
    framework::SetupMenus();
    ASSERT_NE(gMenuBar, nullptr);
    // The commands of the work-plane, zoom and camera menus.
    static constexpr CommandNumber kCommandesVues[] = {
        32007, 32010, 32011, 32012, 32013, 32014, 32015, 32016, 32017, 32018, 32019, 32220,
        32221, 32222, 32223, 32238, 32239, 32240, 32241, 32251, 31007, 31008, 31009, 31010,
        31011, 31012, 31013, 31014, 31015, 31016, 31017, 31018, 31019, 31020, 31022, 31044,
        32200, 32201, 32202, 32204, 32205, 32206, 32207, 32211, 32212, 32213, 32214, 32215,
        32216, 32217, 32219, 32231, 32232, 32233, 32234, 32244, 32252, 32253, 32337, 32339,
        32341, 32343, 27000, 27012, 27013, 27001, 27002, 27003, 27011, 31041, 31042};
    for (CommandNumber command : kCommandesVues) {
        EXPECT_TRUE(gMenuBar->FindCommand(command).has_value()) << command;
        EXPECT_TRUE(gMenuBar->IsEnabled(command)) << command;
    }
    // Zoom in about the cursor, chosen in its menu.
    const auto choix = gMenuBar->FindCommand(31009);
    ASSERT_TRUE(choix.has_value());
    EXPECT_TRUE(h.app().MenuEvent(choix->first, choix->second));
    h.drain();
    EXPECT_EQ(dessin->denominateur, 2500);
}

// ---- Through the drawing view: the mouse moves, presses and drags the tools receive as the
// user gives them, the cursor feedback drawn at every move.

namespace {

class VueSouris : public VueCommandes {
protected:
    VueSouris() {
        vue = doc->Fenetres().GetKorView() ? doc->Fenetres().GetKorView()->GetDessin() : nullptr;
        if (vue) doc->Vues().SetDessin(vue);
    }
    // The drawing at 1 / d about c; one pixel is d model units.
    void Cadrer(int32_t d, const XPoint2& c) {
        ASSERT_NE(vue, nullptr);
        ASSERT_EQ(vue->SetScale(&c, 1, d, 0), 0);
    }
    double Largeur() const { return vue->zoneDevice.right - vue->zoneDevice.left; }
    double Hauteur() const { return vue->zoneDevice.bottom - vue->zoneDevice.top; }
    TDessin* vue = nullptr;
};

void ExpectProche(const XPoint3& p, const XPoint3& q, double tol) {
    EXPECT_NEAR(p.x, q.x, tol);
    EXPECT_NEAR(p.y, q.y, tol);
    EXPECT_NEAR(p.z, q.z, tol);
}

} // namespace

TEST_F(VueSouris, ARectangleDraggedInTheViewZoomsOnIt) {
    Cadrer(100, XPoint2(0, 0));
    // The drag must lie inside the view: 100 by 50 pixels about the centre.
    ASSERT_GT(Largeur(), 120);
    ASSERT_GT(Hauteur(), 70);
    Commande(31012);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 31012u);
    h.moveTo(XPoint3(-5000, -2500, 0));
    h.drag(XPoint3(-5000, -2500, 0), XPoint3(5000, 2500, 0));
    // The 10000 by 5000 rectangle fills the view on its tighter axis, centred on the drag's
    // middle (within the pixel each corner was given at).
    const double s = double(vue->numerateur) / double(vue->denominateur);
    const double attendu = std::min(Largeur() / 10000, Hauteur() / 5000);
    EXPECT_NEAR(s / attendu, 1, 0.1) << vue->numerateur << " / " << vue->denominateur;
    EXPECT_NEAR(vue->centre.x, 0, 100);
    EXPECT_NEAR(vue->centre.y, 0, 100);
    EXPECT_LE(vue->rectVisible.xMin, -5000 + 100);
    EXPECT_GE(vue->rectVisible.xMax, 5000 - 100);
    EXPECT_LE(vue->rectVisible.yMin, -2500 + 100);
    EXPECT_GE(vue->rectVisible.yMax, 2500 - 100);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueSouris, AnAxonometricCameraPlacedByThreeClicksInTheView) {
    // One pixel is 1000 units (1 cm); the clicks lie on the 1 m grid, within 3 m of the centre.
    Cadrer(1000, XPoint2(100000, 100000));
    ASSERT_GT(Largeur(), 400);
    ASSERT_GT(Hauteur(), 400);
    Plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
    Commande(27013);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 27013u);
    // Target at (0, 0), observer's foot at (1 m, 0), the height click 3 m up the screen from it:
    // the observer 3 m above its foot, towards the viewer.
    h.moveTo(XPoint3(0, 0, 0));
    h.click(XPoint3(0, 0, 0));
    h.moveTo(XPoint3(100000, 0, 0));
    h.click(XPoint3(100000, 0, 0));
    h.moveTo(XPoint3(100000, 200000, 0));
    h.click(XPoint3(100000, 300000, 0));
    h.drain();
    Photo camera;
    vue->GetPhoto(1, &camera);
    ExpectProche(camera.GetCible(), XPoint3(0, 0, 0), 1000);
    ExpectProche(camera.GetObs(), XPoint3(100000, 0, 300000), 2000);
    EXPECT_EQ(vue->GetIndexPhoto(), 1u);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

TEST_F(VueSouris, AWorkPlaneByThreeClicksInTheView) {
    Cadrer(1000, XPoint2(0, 0));
    ASSERT_GT(Largeur(), 300);
    ASSERT_GT(Hauteur(), 300);
    // The clicks land on the ground, the work plane with its normal pointing down.
    Plan(XPoint3(0, 0, 0), XVecteur3(0, 0, -1000));
    Commande(32014);
    ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), 32014u);
    // Three points of the ground; the release of the third press orients the plane towards the
    // viewer (+z in plan).
    for (const XPoint3& p : {XPoint3(0, 0, 0), XPoint3(100000, 0, 0), XPoint3(0, 100000, 0)}) {
        h.moveTo(p);
        h.click(p);
    }
    XPoint3 o;
    XVecteur3 n;
    LirePlan(o, n);
    ExpectProche(o, XPoint3(0, 100000, 0), 1000);
    ASSERT_GT(n.Norme(), 0);
    EXPECT_NEAR(n.z / n.Norme(), 1, 1e-3);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
    // The perpendicular plane by a press at A and a drag to B, then a click to orient it; the
    // rubber line and the arrow follow the moves.
    Commande(32012);
    h.moveTo(XPoint3(0, 0, 0));
    h.click(XPoint3(0, 0, 0));
    h.moveTo(XPoint3(100000, 0, 0));
    h.click(XPoint3(100000, 0, 0));
    LirePlan(o, n);
    ExpectProche(o, XPoint3(0, 0, 0), 1000);
    EXPECT_NEAR(std::fabs(n.y) / n.Norme(), 1, 1e-3);
    EXPECT_EQ(doc->Outils().FonctionActive(), doc->Outils().FonctionPrincipale());
}

// After their first click, the grid, perpendicular-plane and camera tools draw a line from that
// click to the cursor in the view's feedback picture (the cross-hair alone passes through the
// cursor, not half-way between).
TEST_F(VueSouris, TheToolsDrawALineFromTheirFirstClickToTheCursor) {
    Cadrer(1000, XPoint2(50000, 30000));
    ASSERT_GT(Largeur(), 200);
    ASSERT_GT(Hauteur(), 200);
    Plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000));
    const XPoint3 a(0, 0, 0), b(100000, 60000, 0), milieu(50000, 30000, 0);
    // The lit pixels around the middle of a and b.
    auto allumes = [&] {
        const KorOverlay* overlay = doc->Fenetres().GetKorView()->GetOverlay();
        if (!overlay) return -1;
        const auto [hm, vm] = Harness::pixelOf(*doc, milieu);
        int n = 0;
        for (int dh = -2; dh <= 2; ++dh)
            for (int dv = -2; dv <= 2; ++dv)
                if (overlay->Image().Pixel(int(hm) + dh, int(vm) + dv) != 0) ++n;
        return n;
    };
    for (int16_t commande : {int16_t(31029), int16_t(32012), int16_t(27013), int16_t(27000)}) {
        SCOPED_TRACE(commande);
        Commande(commande);
        ASSERT_EQ(doc->Outils().FonctionActive()->GetNumero(), uint32_t(commande));
        h.moveTo(b);
        EXPECT_EQ(allumes(), 0);
        h.click(a);
        h.moveTo(b);
        EXPECT_GT(allumes(), 0);
        doc->DoMenuChoice(TKorDoc::kCmdFinTemporaire);
        h.drain();
    }
}
