#include "GeometryTestSupport.h"

#include "foundation/GeoFonctions.h"
#include "foundation/PlanProj.h"
#include "foundation/ProjetteAxo.h"
#include "foundation/Triedre.h"

#include <cmath>
#include <numbers>

namespace {

class PlanProjTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override {
        gBilanPers.RAZGenerale();
        ResetProjetteAxo();
    }
};

void ExpectPoint2(const XPoint2& p, double x, double y, double tol = 0) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
}

} // namespace

TEST_F(PlanProjTest, FrameAxesAndConversions) {
    Triedre t;
    EXPECT_EQ(t.GetPremier(), XVecteur3(0, 1, 0));
    EXPECT_EQ(t.GetSecond(), XVecteur3(0, 0, 1));
    EXPECT_EQ(t.GetTroisieme(), XVecteur3(1, 0, 0));
    // Frame to model and back.
    EXPECT_EQ(t.Extrait(XVecteur3(1, 2, 3)), XVecteur3(3, 1, 2));
    EXPECT_EQ(t.Converti(XVecteur3(3, 1, 2)), XVecteur3(1, 2, 3));
    EXPECT_EQ(t.Extrait(XPoint3(1, 2, 3)), XPoint3(3, 1, 2));
    EXPECT_EQ(t.Converti(XPoint3(3, 1, 2)), XPoint3(1, 2, 3));
    // Axes of other lengths: the conversions are inverse only for unit axes.
    t.Init(XVecteur3(2, 0, 0), XVecteur3(0, 3, 0), XVecteur3(0, 0, 4));
    EXPECT_EQ(t.GetLongueur(2), 4);
    EXPECT_EQ(t.Converti(t.Extrait(XVecteur3(1, 1, -1))), XVecteur3(2, 3, -4));
    // The third axis as a cross product.
    t.Init(XVecteur3(1, 0, 0), XVecteur3(0, 2, 0));
    EXPECT_EQ(t.GetTroisieme(), XVecteur3(0, 0, 2));
    // One axis: the second is (1, 0, 0) unless the first has no x.
    t.Init(XVecteur3(1, 1, 0));
    EXPECT_EQ(t.GetSecond(), XVecteur3(1, 0, 0));
    EXPECT_EQ(t.GetTroisieme(), XVecteur3(0, 0, -1));
    t.Init(XVecteur3(0, 2, 3));
    EXPECT_EQ(t.GetSecond(), XVecteur3(0, -3, 2));
    EXPECT_EQ(t.GetTroisieme(), XVecteur3(13, 0, 0));
    // A null frame converts to zero, not to not-a-number.
    t.Init(XVecteur3());
    EXPECT_EQ(t.GetLongueur(0), 1);
    EXPECT_EQ(t.Converti(XVecteur3(5, 6, 7)), XVecteur3());
}

TEST_F(PlanProjTest, PlaneFramesForTypicalNormals) {
    struct Cas {
        const char* nom;
        XVecteur3 normal, x, y;
    };
    const Cas cas[] = {
        {"default: normal up", XVecteur3(0, 0, 1), XVecteur3(1, 0, 0), XVecteur3(0, 1, 0)},
        {"vertical, facing -y", XVecteur3(0, -1, 0), XVecteur3(1, 0, 0), XVecteur3(0, 0, 1)},
        {"normal down", XVecteur3(0, 0, -5), XVecteur3(-1, 0, 0), XVecteur3(0, 5, 0)},
        {"horizontal, slanted", XVecteur3(3, 4, 0), XVecteur3(-4, 3, 0), XVecteur3(0, 0, 25)},
        {"null", XVecteur3(), XVecteur3(1, 0, 0), XVecteur3()},
    };
    for (const Cas& c : cas) {
        PlanProj p;
        p.Init(XPoint3(), c.normal);
        EXPECT_EQ(p.GetNormal(), c.normal) << c.nom; // kept as given
        EXPECT_EQ(p.GetZ(), c.normal) << c.nom;
        EXPECT_EQ(p.GetX(), c.x) << c.nom;
        EXPECT_EQ(p.GetY(), c.y) << c.nom;
        EXPECT_EQ(p.GetX().z, 0) << c.nom; // X is horizontal
    }
    PlanProj vide;
    vide.Init(XPoint3(1, 1, 1), XVecteur3());
    EXPECT_TRUE(vide.EstVide());
    EXPECT_EQ(vide.Converti(XPoint3(4, 9, 9)).x, 3);
    EXPECT_EQ(vide.Converti(XPoint3(4, 9, 9)).y, 0);
    EXPECT_FALSE(PlanProj().EstVide());
}

TEST_F(PlanProjTest, ConversionsBetweenModelAndPlaneCoordinates) {
    PlanProj p;
    EXPECT_EQ(p.Converti(3, -2), XPoint3(3, -2, 0));
    ExpectPoint2(p.Converti(XPoint3(3, -2, 7)), 3, -2); // the height is dropped
    p.Init(XPoint3(5, 5, 5), XVecteur3(0, 0, -5));
    EXPECT_EQ(p.Converti(0, 1), XPoint3(5, 6, 5));
    EXPECT_EQ(p.Converti(XPoint2(2, 0)), XPoint3(3, 5, 5));
    // Through (1, 2, 3) with the normal (3, 4, 0): X = (-4, 3, 0) of length 5, Y = (0, 0, 25).
    p.Init(XPoint3(1, 2, 3), XVecteur3(3, 4, 0));
    EXPECT_EQ(p.Converti(10, 20), XPoint3(-7, 8, 23));
    ExpectPoint2(p.Converti(XPoint3(-7, 8, 23)), 10, 20, 1e-12);
    ExpectPoint2(p.Converti(XPoint3(-7 + 30, 8 + 40, 23)), 10, 20, 1e-12);
    // Plane values: 1000 times the signed distance.
    EXPECT_DOUBLE_EQ(p.Distance(XPoint3(4, 6, 0)), 5000);
    EXPECT_DOUBLE_EQ(p.Distance(XVecteur3(0, 1, 0)), 800);
    XPlan plan;
    p.GetPlan(plan);
    EXPECT_EQ(plan.GetOrigine(), XPoint3(1, 2, 3));
    EXPECT_TRUE(Proches(plan.GetNormal(), XVecteur3(600, 800, 0), 1e-12));
    PlanProj copie;
    copie.Init(p);
    EXPECT_EQ(copie.GetX(), XVecteur3(-4, 3, 0));
    copie.Init(plan);
    EXPECT_TRUE(Proches(copie.GetNormal(), XVecteur3(600, 800, 0), 1e-12));
}

TEST_F(PlanProjTest, OtherInitialisersProjectionsAndTests) {
    PlanProj p;
    p.Init(XPoint3(0, 0, 2), XPoint3(1, 0, 2), XPoint3(0, 1, 2));
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1));
    EXPECT_EQ(p.GetOrigine(), XPoint3(0, 0, 2));
    PlanProj q;
    q.Init(XPoint3(), XVecteur3(0, 3, 0), XVecteur3(0, 0, 2));
    EXPECT_EQ(q.GetNormal(), XVecteur3(6, 0, 0));
    EXPECT_TRUE(p.EstOrtho(q));
    EXPECT_FALSE(p.EstParallele(q));
    PlanProj r;
    r.Init(XPoint3(9, 9, 9), XVecteur3(0, 0, -7));
    EXPECT_TRUE(p.EstParallele(r));
    EXPECT_TRUE(p.Contient(XPoint3(5, -3, 2)));
    EXPECT_FALSE(p.Contient(XPoint3(5, -3, 2.0000001)));
    // Lines meet the plane z = 2.
    EXPECT_EQ(p.Projette(XPoint3(1, 2, 5), XVecteur3(0, 0, 1)), XPoint3(1, 2, 2));
    EXPECT_EQ(p.Projette(XPoint3(0, 0, 6), XPoint3(2, 2, 4)), XPoint3(4, 4, 2));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // A parallel line: the plane's origin, with the plane's anomaly.
    EXPECT_EQ(p.Projette(XPoint3(1, 2, 5), XVecteur3(1, 0, 0)), XPoint3(0, 0, 2));
    EXPECT_EQ(TallyCount(440, "XPlan", "foundation/XPlan"), 1);
}

// Mirrors the second coordinate: a projection seen from the other side.
XPoint2 ProjectionMiroir(const XVecteur3& direction, const XPoint3& cible, const XPoint3& p) {
    XPoint2 q = ProjetteAxoParDefaut(direction, cible, p);
    return XPoint2(q.x, -q.y);
}

TEST_F(PlanProjTest, AxonometricProjectionHook) {
    // Until the drawing subsystem installs its projection, the default projects along the
    // direction into the frame of the PlanProj through the target.
    EXPECT_EQ(gProjetteAxo, &ProjetteAxoParDefaut);
    ExpectPoint2(ProjetteAxo(XVecteur3(0, 0, 1), XPoint3(1, 1, 1), XPoint3(3, 4, 9)), 2, 3);
    // Along -y the plane's X is (1, 0, 0) and Y is (0, 0, 1).
    ExpectPoint2(ProjetteAxo(XVecteur3(0, -1, 0), XPoint3(), XPoint3(3, 50, 7)), 3, 7);
    // The angle of three points goes through the installed projection.
    const XPoint3 p(1, 0, 0), o, q(0, 1, 0);
    EXPECT_DOUBLE_EQ(Angle3PtRadian(p, o, q), std::numbers::pi / 2);
    SetProjetteAxo(ProjectionMiroir);
    EXPECT_DOUBLE_EQ(Angle3PtRadian(p, o, q), -std::numbers::pi / 2);
    SetProjetteAxo(nullptr);
    EXPECT_EQ(gProjetteAxo, &ProjetteAxoParDefaut);
}

TEST_F(PlanProjTest, EqualityOfWorkingPlanesIsExact) {
    PlanProj p;
    p.Init(XPoint3(0, 0, 5), XVecteur3(0, 0, 1));
    struct Cas {
        XPoint3 origine;
        XVecteur3 normale;
        bool egal;
    };
    const Cas cas[] = {
        {XPoint3(3, 4, 5), XVecteur3(0, 0, 2), true},      // same plane, other origin and length
        {XPoint3(-7, 1, 5), XVecteur3(0, 0, -1), true},    // reversed normal
        {XPoint3(0, 0, 6), XVecteur3(0, 0, 1), false},     // parallel, one unit above
        {XPoint3(0, 0, 5), XVecteur3(1e-17, 0, 1), false}, // normals a rounding error apart
        {XPoint3(0, 0, 5.0000001), XVecteur3(0, 0, 1), false},
    };
    for (const Cas& c : cas) {
        PlanProj q;
        q.Init(c.origine, c.normale);
        EXPECT_EQ(p.IsEgal(q), c.egal) << c.origine.z << " " << c.normale.x;
    }
}
