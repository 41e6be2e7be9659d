// Projections: the plan, parallel views and the conical perspective; clicks brought onto the
// working plane; the lines of sight and pick sights of each kind; the frame matrix; the
// foundation's axonometric projection.

#include "foundation/GeometryTestSupport.h"

#include "drawing/PConique.h"
#include "drawing/ProjAxo.h"
#include "drawing/Projection.h"
#include "foundation/GeoFonctions.h"
#include "foundation/ProjetteAxo.h"

#include <cmath>
#include <numbers>

namespace {

class ProjectionTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override {
        gBilanPers.RAZGenerale();
        ResetProjetteAxo();
    }

    ScopedTolerances fTolerances{kApresMiseEnPlace};
};

void ExpectPoint(const XPoint3& p, const XPoint3& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol) << p << " expected " << q;
    EXPECT_NEAR(p.y, q.y, tol) << p << " expected " << q;
    EXPECT_NEAR(p.z, q.z, tol) << p << " expected " << q;
}

void ExpectPoint2(const XPoint2& p, double x, double y, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol) << "(" << p.x << ", " << p.y << ")";
    EXPECT_NEAR(p.y, y, tol) << "(" << p.x << ", " << p.y << ")";
}

// The corners of a wall 500 long on the x axis, 20 thick towards +y and 300 high.
const XPoint3 kMur[8] = {XPoint3(0, 0, 0),      XPoint3(500, 0, 0), XPoint3(500, 20, 0),
                         XPoint3(0, 20, 0),     XPoint3(0, 0, 300), XPoint3(500, 0, 300),
                         XPoint3(500, 20, 300), XPoint3(0, 20, 300)};

ProjectionAxo Axo(const XPoint3& obs, const XPoint3& cible) {
    ProjectionAxo p;
    p.Init(obs, cible);
    return p;
}

ProjectionConique Conique(const XPoint3& obs, const XPoint3& cible) {
    ProjectionConique p;
    p.Init(obs, cible);
    return p;
}

} // namespace

TEST_F(ProjectionTest, WallCornersInPlanElevationAndPerspective) {
    ProjZ plan;
    // Seen from the south: +x to the right, +z up.
    ProjectionAxo sud = Axo(XPoint3(0, -1000, 0), XPoint3());
    // From 1000 in front of the wall's face, level with its middle: the projection plane is the
    // face's plane y = 0, the frame's origin at (250, 0, 150). The rear corners (y = 20) come
    // closer to the middle by the factor k = 1000 / 1020.
    ProjectionConique cone = Conique(XPoint3(250, -1000, 150), XPoint3(250, 0, 150));
    const double k = 1000.0 / 1020.0;
    struct Attendu {
        double px, py; // plan
        double ex, ey; // elevation
        double cx, cy; // perspective
    };
    const Attendu attendu[8] = {
        {0, 0, 0, 0, -250, -150},
        {500, 0, 500, 0, 250, -150},
        {500, 20, 500, 0, 250 * k, -150 * k},
        {0, 20, 0, 0, -250 * k, -150 * k},
        {0, 0, 0, 300, -250, 150},
        {500, 0, 500, 300, 250, 150},
        {500, 20, 500, 300, 250 * k, 150 * k},
        {0, 20, 0, 300, -250 * k, 150 * k},
    };
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        ExpectPoint2(plan.Projette(kMur[i]), attendu[i].px, attendu[i].py);
        ExpectPoint2(sud.Projette(kMur[i]), attendu[i].ex, attendu[i].ey);
        ExpectPoint2(cone.Projette(kMur[i]), attendu[i].cx, attendu[i].cy);
        const XPoint3 z0 = cone.BDDToProj2Z0(kMur[i]);
        ExpectPoint(z0, XPoint3(attendu[i].cx, attendu[i].cy, 0));
    }
    // The rear corner moved onto the projection plane along the ray from the observer.
    ExpectPoint(cone.DeplaceProj(kMur[6]), XPoint3(250 + 250 * k, 0, 150 + 150 * k));
    ExpectPoint(sud.DeplaceProj(kMur[6]), XPoint3(500, 0, 300));
    ExpectPoint(plan.DeplaceProj(kMur[6]), XPoint3(500, 20, 0));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(ProjectionTest, FramesOfTheViews) {
    // The plan: the vertical projection through the origin.
    ProjZ plan;
    EXPECT_EQ(plan.GetType(), Projection::kZ);
    EXPECT_TRUE(plan.EstDeTypeAxo());
    EXPECT_FALSE(plan.EstDeTypeConique());
    EXPECT_EQ(plan.GetDirection(), XVecteur3(0, 0, 1));
    ExpectPoint(plan.GetObsClic(), XPoint3(0, 0, 1));
    // South: X = (0, 0, 1) ^ (0, -1000, 0) = (1000, 0, 0), Y = N ^ X along +z.
    ProjectionAxo sud = Axo(XPoint3(0, -1000, 0), XPoint3());
    EXPECT_EQ(sud.GetType(), Projection::kAxo);
    EXPECT_EQ(sud.GetPlanProj().GetX(), XVecteur3(1000, 0, 0));
    EXPECT_EQ(sud.GetPlanProj().GetY(), XVecteur3(0, 0, 1e6));
    // From straight above +x right and +y up; from straight below -x right.
    ExpectPoint2(Axo(XPoint3(0, 0, 50), XPoint3()).Projette(XPoint3(10, 20, 5)), 10, 20);
    ExpectPoint2(Axo(XPoint3(0, 0, -50), XPoint3()).Projette(XPoint3(10, 20, 5)), -10, 20);
    // Points project through their 2D coordinates and back.
    ExpectPoint(sud.DeProjette(XPoint2(30, 40)), XPoint3(30, 0, 40));
    ExpectPoint(sud.Proj2ToProj3(sud.Proj3ToProj2(XPoint3(7, 0, 9))), XPoint3(7, 0, 9));
    ExpectPoint2(sud.Converti2D(XPoint3(7, 55, 9)), 7, 9);
    ExpectPoint2(sud.BDDToProj2(XPoint3(7, 55, 9)), 7, 9);

    // Vertical views: exact tests on the direction.
    EXPECT_TRUE(plan.IsVerticale());
    EXPECT_TRUE(Axo(XPoint3(0, 0, -5), XPoint3()).IsVerticale());
    EXPECT_FALSE(Axo(XPoint3(1e-9, 0, 1), XPoint3()).IsVerticale());
    EXPECT_FALSE(sud.IsVerticale());
    EXPECT_FALSE(Conique(XPoint3(0, 0, 1000), XPoint3()).IsVerticale());
    EXPECT_FALSE(ProjRien().IsVerticale());

    // Observers.
    EXPECT_TRUE(ProjRien().GetObs().IsNul());
    PVec3 obs = sud.GetObs();
    EXPECT_EQ(obs.GetType(), PVec3::kVecteur);
    EXPECT_EQ(obs.GetXVecteur(), XVecteur3(0, -1000, 0));
    ExpectPoint(sud.GetObsClic(), XPoint3(0, -1000, 0));
    ProjectionConique cone = Conique(XPoint3(0, 0, 1000), XPoint3());
    EXPECT_TRUE(cone.GetObs().IsPoint());
    EXPECT_EQ(cone.GetObs().GetXPoint(), XPoint3(0, 0, 1000));
    EXPECT_EQ(cone.GetObsClic(), XPoint3(0, 0, 1000));
    EXPECT_EQ(cone.GetValeurObs(), 1e6);
    EXPECT_EQ(cone.GetType(), Projection::kConique);
    EXPECT_TRUE(cone.EstDeTypeConique());
    EXPECT_EQ(ProjRien().GetObsClic(), XPoint3());
}

TEST_F(ProjectionTest, ClicksLandOnTheWorkingPlane) {
    // A plan click lands on z = 0, whatever the height of the projection plane.
    ProjZ plan;
    ExpectPoint(plan.Saisie(XPoint2(30, 40)), XPoint3(30, 40, 0));
    ProjZ haut;
    haut.Init(XPoint3(0, 0, 100));
    ExpectPoint(haut.Saisie(XPoint2(30, 40)), XPoint3(30, 40, 0));
    plan.InitTravail(XPoint3(0, 0, 250), XVecteur3(0, 0, 1));
    ExpectPoint(plan.Saisie(XPoint2(30, 40)), XPoint3(30, 40, 250));
    ExpectPoint2(plan.BDDToTrav2(XPoint3(1, 2, 3)), 1, 2);
    ExpectPoint(plan.Trav2ToTrav3(XPoint2(1, 2)), XPoint3(1, 2, 250));
    ExpectPoint2(plan.Trav3ToTrav2(XPoint3(1, 2, 99)), 1, 2);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // An elevation onto a vertical working plane: the click stays where it is seen.
    ProjectionAxo sud = Axo(XPoint3(0, -1000, 0), XPoint3());
    sud.InitTravail(XPoint3(0, 300, 0), XVecteur3(0, 1, 0));
    ExpectPoint(sud.Saisie(XPoint2(30, 40)), XPoint3(30, 300, 40));
    ExpectPoint(sud.Proj3ToTrav3(XPoint3(30, -7, 40)), XPoint3(30, 300, 40));
    ExpectPoint(sud.Trav3ToProj3(XPoint3(30, 300, 40)), XPoint3(30, 0, 40));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // Over the horizontal working plane the line of sight never meets it: its origin, with the
    // plane's anomaly.
    sud.InitTravail(XPoint3(5, 6, 7), XVecteur3(0, 0, 1));
    ExpectPoint(sud.Saisie(XPoint2(30, 40)), XPoint3(5, 6, 7));
    EXPECT_EQ(TallyCount(440, "XPlan", "foundation/XPlan"), 1);

    // Conical: along the ray from the observer.
    ProjectionConique cone = Conique(XPoint3(0, 0, 1000), XPoint3(0, 0, 500));
    ExpectPoint(cone.Saisie(XPoint2(10, 20)), XPoint3(20, 40, 0));
    // Every initialiser resets the working plane; re-aiming keeps it.
    cone.InitTravail(XPoint3(0, 0, 100), XVecteur3(0, 0, 1));
    cone.NProj(XPoint3(0, 0, 2000), XPoint3());
    XPoint3 o;
    XVecteur3 n;
    cone.GetPlanTravail(o, n);
    EXPECT_EQ(o, XPoint3(0, 0, 100));
    EXPECT_EQ(cone.GetType(), Projection::kConique);
    EXPECT_EQ(cone.GetValeurObs(), 2e6);
    cone.Init(XPoint3(0, 0, 1000), XPoint3());
    cone.GetPlanTravail(o, n);
    EXPECT_EQ(o, XPoint3());
    EXPECT_EQ(n, XVecteur3(0, 0, 1));
}

TEST_F(ProjectionTest, ConicalMoveAtItsLimits) {
    // The observer 1000 units before the plane z = 0: its value is 1e6.
    ProjectionConique cone = Conique(XPoint3(0, 0, 1000), XPoint3());
    struct Cas {
        XPoint3 p;
        XPoint3 attendu;
        int32_t a930, a443;
    };
    const Cas cas[] = {
        // On the plane: unchanged.
        {XPoint3(10, 20, 0), XPoint3(10, 20, 0), 0, 0},
        // Between observer and plane: k = 1e6 / (1e6 - 5e5) = 2.
        {XPoint3(10, 20, 500), XPoint3(20, 40, 0), 0, 0},
        // 999.5 before the plane: k = 2000, clamped to 1000 (the point is not on the plane).
        {XPoint3(10, 0, 999.5), XPoint3(10000, 0, 500), 1, 0},
        // As far as the observer: the plane's origin.
        {XPoint3(10, 0, 1000), XPoint3(0, 0, 0), 0, 1},
        // Behind the observer: k = -1, mirrored through it.
        {XPoint3(10, 0, 2000), XPoint3(-10, 0, 0), 0, 0},
    };
    for (const Cas& c : cas) {
        gBilanPers.RAZGenerale();
        ExpectPoint(cone.DeplaceProj(c.p), c.attendu);
        EXPECT_EQ(TallyCount(930, "ProjectionConique", "drawing/PConique"), c.a930) << c.p;
        EXPECT_EQ(TallyCount(443, "ProjectionConique", "drawing/PConique"), c.a443) << c.p;
    }
    // No direction: points stay where they are.
    ProjectionConique vide = Conique(XPoint3(1, 2, 3), XPoint3(1, 2, 3));
    EXPECT_EQ(vide.DeplaceProj(XPoint3(7, 8, 9)), XPoint3(7, 8, 9));
}

TEST_F(ProjectionTest, LinesOfSightAndPickSights) {
    ProjectionAxo sud = Axo(XPoint3(0, -1000, 0), XPoint3());
    const XPoint3 p(30, 500, 40);
    XDroite axe = sud.GetAxeVisee(p);
    EXPECT_TRUE(axe.EstInfiniInf() && axe.EstInfiniSup());
    EXPECT_NEAR(axe.Distance(XPoint3(30, -7000, 40)), 0, 1e-9);

    // Parallel sights: through p, through its projection with the eye 5e19 away on the
    // observer's side, and round a segment.
    Viseur v = sud.GetViseur(p, 3);
    ASSERT_TRUE(v.IsReady());
    EXPECT_EQ(v.GetType(), Viseur::kAxoInfinie);
    EXPECT_EQ(v.GetObs(), XPoint3(30, -500, 40));
    EXPECT_EQ(v.GetCible(), p);
    EXPECT_EQ(v.GetTolerance(), 3);
    v = sud.GetViseurProj(p, 3);
    EXPECT_EQ(v.GetCible(), XPoint3(30, 0, 40));
    EXPECT_EQ(v.GetObs(), XPoint3(30, -5e19, 40));
    EXPECT_TRUE(v.IsInSight(XPoint3(31, 9000, 41)));
    ProjZ plan;
    v = plan.GetViseurProj(XPoint3(3, 4, 77), 1, XPoint3(3, 4, 10), XPoint3(3, 4, 30));
    // L = |(3, 4, 0) - (3, 4, 20)| + 20 = 40.
    EXPECT_EQ(v.GetObs(), XPoint3(3, 4, 40));
    EXPECT_EQ(v.GetCible(), XPoint3(3, 4, -40));

    // Conical sights from the observer.
    ProjectionConique cone = Conique(XPoint3(0, 0, 1000), XPoint3());
    axe = cone.GetAxeVisee(XPoint3(10, 0, 500));
    EXPECT_FALSE(axe.EstInfiniInf());
    ExpectPoint(axe.PlusProche(XPoint3(0, 0, 5000)), XPoint3(0, 0, 1000));
    v = cone.GetViseur(XPoint3(10, 0, 500), 2);
    EXPECT_EQ(v.GetType(), Viseur::kConique);
    EXPECT_EQ(v.GetObs(), XPoint3(0, 0, 1000));
    EXPECT_EQ(v.GetCible(), XPoint3(10, 0, 500));
    v = cone.GetViseurProj(XPoint3(10, 0, 500), 2);
    EXPECT_EQ(v.GetCible(), XPoint3(20, 0, 0));
    v = cone.GetViseurProj(XPoint3(10, 0, 500), 2, XPoint3(), XPoint3(1, 1, 1));
    EXPECT_EQ(v.GetCible(), XPoint3(20, 0, 0));

    // No projection: a point sight, a null line of sight.
    ProjRien rien;
    v = rien.GetViseurProj(p, 4);
    EXPECT_EQ(v.GetType(), Viseur::kPonctuel);
    EXPECT_EQ(v.GetCible(), p);
    EXPECT_TRUE(rien.GetAxeVisee(p).EstVide());
    EXPECT_EQ(rien.Saisie(XPoint2(3, 4)), XPoint3(3, 4, 0));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(ProjectionTest, PolylinesCutsAndPlaneRelations) {
    ProjectionAxo sud = Axo(XPoint3(0, -1000, 0), XPoint3());
    ProjectionConique cone = Conique(XPoint3(250, -1000, 150), XPoint3(250, 0, 150));
    ProjZ plan;
    ProjRien rien;
    XPoint2 out[4] = {XPoint2(-1, -1), XPoint2(-1, -1), XPoint2(-1, -1), XPoint2(-1, -1)};
    const Projection* toutes[] = {&sud, &cone, &plan, &rien};
    for (const Projection* pr : toutes) {
        EXPECT_EQ(pr->GetNbPoint(kMur[0], kMur[6], 10), 2);
        EXPECT_EQ(pr->GetNombrePoint(kMur, 8), 2);
        EXPECT_EQ(pr->Projetter(kMur[0], kMur[6], out, 10), 2);
        EXPECT_EQ(out[2].x, -1); // exactly two points written
    }
    ExpectPoint2(out[0], 0, 0);
    ExpectPoint2(out[1], 500, 20);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // Quadrilaterals are never cut before drawing; asking a parallel view is an anomaly.
    EXPECT_FALSE(cone.EstACouper(kMur));
    EXPECT_FALSE(rien.EstACouper(kMur));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    EXPECT_FALSE(sud.EstACouper(kMur));
    EXPECT_FALSE(plan.EstACouper(kMur));
    EXPECT_EQ(TallyCount(445, "ProjAxo", "drawing/ProjAxo"), 2);

    // The working plane z = 0 and the projection planes.
    EXPECT_TRUE(plan.TravProjEgal());
    EXPECT_TRUE(plan.TravProjParallele());
    EXPECT_FALSE(plan.TravProjOrtho());
    EXPECT_TRUE(sud.TravProjOrtho());
    EXPECT_FALSE(sud.TravProjEgal());
    ProjZ haut;
    haut.Init(XPoint3(0, 0, 1));
    EXPECT_TRUE(haut.TravProjParallele());
    EXPECT_FALSE(haut.TravProjEgal());
    XPlan travail;
    plan.GetPlanTravail(travail);
    EXPECT_EQ(travail.GetNormal(), XVecteur3(0, 0, 1000));
}

TEST_F(ProjectionTest, FrameMatrixOfParallelViews) {
    // South view through (100, 0, 0): rows X = (1, 0, 0), Y = (0, 0, 1), N = (0, -1, 0).
    ProjectionAxo sud = Axo(XPoint3(100, -1000, 0), XPoint3(100, 0, 0));
    TMatrice4 m = sud.GetMatrice();
    ExpectPoint(m.Transforme(XPoint3(500, 20, 300)), XPoint3(400, 300, -20));
    // An oblique view: the matrix is rigid and agrees with the 2D projection; its z is the height
    // above the plane toward the observer.
    ProjectionAxo axo = Axo(XPoint3(-3000, -4000, 5000), XPoint3(10, 20, 30));
    m = axo.GetMatrice();
    for (const XPoint3& p : kMur) {
        XPoint3 t = m.Transforme(p);
        XPoint2 q = axo.Projette(p);
        EXPECT_NEAR(t.x, q.x, 1e-9);
        EXPECT_NEAR(t.y, q.y, 1e-9);
    }
    const XPoint3 obs = m.Transforme(XPoint3(-3000, -4000, 5000));
    EXPECT_NEAR(obs.x, 0, 1e-9);
    EXPECT_NEAR(obs.y, 0, 1e-9);
    EXPECT_NEAR(obs.z, std::sqrt(3010.0 * 3010 + 4020.0 * 4020 + 4970.0 * 4970), 1e-9);
    // The others: the identity.
    EXPECT_TRUE(Conique(XPoint3(0, 0, 9), XPoint3()).GetMatrice().IsIdentite());
    EXPECT_TRUE(ProjRien().GetMatrice().IsIdentite());
}

TEST_F(ProjectionTest, TheFoundationsAngleUsesTheInstalledProjection) {
    EXPECT_EQ(gProjetteAxo, &ProjetteAxoParDefaut);
    InitUProjection();
    EXPECT_EQ(gProjetteAxo, &ProjetteParProjectionAxo);
    // Along +z through (1, 2, 3): the point's own x and y less the target's.
    const XPoint2 q = ProjetteAxo(XVecteur3(0, 0, 5), XPoint3(1, 2, 3), XPoint3(4, 6, 100));
    ExpectPoint2(q, 3, 4);
    // Along -y: +x right, +z up.
    ExpectPoint2(ProjetteAxo(XVecteur3(0, -1, 0), XPoint3(), XPoint3(3, 50, 7)), 3, 7);
    // The 3D angle of three points in their own plane.
    EXPECT_NEAR(Angle3PtRadian(XPoint3(1, 0, 0), XPoint3(), XPoint3(0, 1, 0)), std::numbers::pi / 2,
                1e-12);
    EXPECT_NEAR(Angle3Pt(XPoint3(10, 0, 0), XPoint3(), XPoint3(0, 0, 10)).GetAngleRadian(),
                std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(Angle3PtRadian(XPoint3(0, 0, 1), XPoint3(), XPoint3(1, 1, 0)), std::numbers::pi / 2,
                1e-12);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}
