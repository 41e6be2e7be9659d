#include "CutTestSupport.h"

#include "foundation/Envelope.h"
#include "foundation/XPlan.h"
#include "hidden/PCercle.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kSource = "hidden/PCercle";
constexpr double kPi = std::numbers::pi;

class PCercleTest : public testing::Test {
protected:
    void SetUp() override {
        gBilanPers.RAZGenerale();
        // Centre (0, 0, 0), normal (0, 0, 1), radius 100: V = GetOrtho(N) = (0, -1, 0) and
        // H = N ^ V = (1, 0, 0), scaled to 100. Angle 0 is +x, a quarter turn is -y.
        c.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 100);
    }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    PCercle c;
};

XPlan PlanX(double x0, bool positif = true) {
    return XPlan(XPoint3(x0, 0, 0), XVecteur3(positif ? 1 : -1, 0, 0));
}

} // namespace

TEST_F(PCercleTest, RadiusVectorsAndPositions) {
    EXPECT_EQ(c.GetVertic(), XVecteur3(0, -100, 0));
    EXPECT_EQ(c.GetHoriz(), XVecteur3(100, 0, 0));
    EXPECT_EQ(c.GetNormal(), XVecteur3(0, 0, 1));
    EXPECT_TRUE(Proches(c.GetPoint(kPi / 2), XPoint3(0, -100, 0), 1e-12));
    const double r2 = 100 / std::numbers::sqrt2;
    struct Cas {
        XPoint3 p;
        int32_t position;
    };
    const Cas cas[] = {
        {{100, 0, 0}, 0},
        {{r2, -r2, 0}, 131072000},
        {{0, -100, 0}, 262144000},
        {{-100, 0, 0}, 524288000},
        {{0, 100, 0}, 786432000},
        // Off the circle: the angle of the projection on the circle.
        {{0, -30, 0}, 262144000},
        {{0, -50, 30}, 262144000},
        {{-7, 0, -500}, 524288000},
        // 60 degrees: a sixth of the turn, 174762666.67 truncated.
        {{50, -50 * std::numbers::sqrt3, 0}, 174762666},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.position);
        EXPECT_EQ(c.GetCoeff(k.p), k.position);
        if (k.p.z == 0 && std::fabs(Distance(k.p, XPoint3()) - 100) < 1e-9) {
            EXPECT_TRUE(Proches(c.GetPointCoeff(k.position), k.p, 1e-6));
        }
    }
    // Just below a whole turn the position stays below END.
    EXPECT_EQ(c.GetCoeff(c.GetPoint(2 * kPi - 1e-9)), END - 1);
    EXPECT_EQ(c.GetCoeff(XPoint3(100, 1e-18, 0)), END - 1);
    EXPECT_LT(c.GetAngle(XPoint3(100, 1e-18, 0)), 2 * kPi);
    EXPECT_EQ(PCercle::CoeffAngle(2 * kPi), END - 1);
}

TEST_F(PCercleTest, GeometryOfTheCircle) {
    XPlan p;
    c.GetPlan(p);
    EXPECT_EQ(p.GetNormal(), XVecteur3(0, 0, 1000));
    Envelope e = c.GetVolume();
    EXPECT_EQ(e.GetMin(), XPoint3(-100, -100, -100));
    EXPECT_EQ(e.GetMax(), XPoint3(100, 100, 100));
    EXPECT_TRUE(Proches(c.Projette(XPoint3(30, 40, 77)), XPoint3(60, 80, 0), 1e-12));
    EXPECT_EQ(c.Projette(XPoint3(0, 0, 5)), XPoint3(0, 0, 0)); // on the axis: the centre

    // Through three points: centre (5, 5, 0), radius 50 sqrt 2, normal
    // (P1 - P3) ^ (P1 - P2) = (0, -10, 0) ^ (-10, 0, 0) = (0, 0, -100).
    PCercle t;
    t.Init(XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0));
    EXPECT_TRUE(Proches(t.GetCentre(), XPoint3(5, 5, 0), 1e-12));
    EXPECT_NEAR(t.GetRayon(), 5 * std::numbers::sqrt2, 1e-12);
    EXPECT_TRUE(Proches(t.GetNormal(), XVecteur3(0, 0, -1), 1e-15));
    EXPECT_EQ(t.GetType(), PCercle::kEntier);

    // Collinear points: an empty circle at the first point, without a report.
    t.Init(XPoint3(1, 2, 3), XPoint3(2, 4, 6), XPoint3(3, 6, 9));
    EXPECT_TRUE(t.EstVide());
    EXPECT_EQ(t.GetCentre(), XPoint3(1, 2, 3));
    EXPECT_EQ(t.GetHoriz(), XVecteur3());
    EXPECT_EQ(t.GetCoeff(XPoint3(7, 7, 7)), 0);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    t.Init();
    EXPECT_TRUE(t.EstVide());
}

TEST_F(PCercleTest, Arcs) {
    // A (100, 0, 0), B (-100, 0, 0), M (0, -100, 0): normal (100, 100, 0) ^ (200, 0, 0) =
    // (0, 0, -20000), so V = (0, 100, 0), H = (100, 0, 0); A, B, M have the positions 0,
    // 524288000 and 786432000: M lies outside [0, 524288000], the arc has kind 2.
    PCercle a;
    a.InitArc(XPoint3(100, 0, 0), XPoint3(-100, 0, 0), XPoint3(0, -100, 0));
    EXPECT_TRUE(Proches(a.GetCentre(), XPoint3(0, 0, 0), 1e-12));
    EXPECT_DOUBLE_EQ(a.GetRayon(), 100);
    EXPECT_EQ(a.GetNormal(), XVecteur3(0, 0, -1));
    EXPECT_EQ(a.GetCoeff(XPoint3(0, -100, 0)), 786432000);
    EXPECT_EQ(a.GetType(), PCercle::kExterieur);
    EXPECT_EQ(a.GetDebut(), 0);
    EXPECT_EQ(a.GetFin(), 524288000);
    // Its middle: t = 524288000 < END, position (t + END) / 2 = 786432000.
    EXPECT_TRUE(Proches(a.GetMilieuArc(), XPoint3(0, -100, 0), 1e-9));
    CoupSeg cut;
    a.GetCoupInterne(cut);
    EXPECT_EQ(Lire(cut), (Positions{524288000, END}));

    // Ends at the same point: anomaly 784, whole circle.
    a.SetCoupe(XPoint3(100, 0, 0), XPoint3(0, 100, 0), XPoint3(100, 0, 0));
    EXPECT_EQ(a.GetType(), PCercle::kEntier);
    EXPECT_EQ(TallyCount(784, "PCercle", kSource), 1);
    a.GetCoupInterne(cut);
    EXPECT_EQ(cut.GetEtat(), kVI);

    // Kind 1 on the reference circle: the quarter from H to V.
    c.SetCoupe(XPoint3(100, 0, 0), c.GetPoint(kPi / 4), XPoint3(0, -100, 0));
    EXPECT_EQ(c.GetType(), PCercle::kInterieur);
    c.GetCoupInterne(cut);
    EXPECT_EQ(Lire(cut), (Positions{0, 262144000, END}));
    EXPECT_TRUE(Proches(c.GetMilieuArc(), c.GetPoint(kPi / 4), 1e-9));
    c.SetEntier();
    EXPECT_TRUE(Proches(c.GetMilieuArc(), XPoint3(100, 0, 0), 1e-12));
}

TEST_F(PCercleTest, MiddleOfWrappingArcs) {
    struct Cas {
        int32_t debut, fin, milieu;
    };
    const Cas cas[] = {
        {100000000, 900000000, 1024288000}, // t = 1e9 < END: (t + END) / 2
        {600000000, 900000000, 225712000},  // t = 1.5e9: (t - END) / 2
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.milieu);
        // M before the start lies outside [start, end]: kind 2.
        PCercle a;
        a.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 100);
        a.SetCoupe(a.GetPointCoeff(k.debut + 1), a.GetPointCoeff(k.debut / 2),
                   a.GetPointCoeff(k.fin + 1));
        ASSERT_EQ(a.GetType(), PCercle::kExterieur);
        double angle = double(k.milieu) / END * 2 * kPi;
        EXPECT_TRUE(Proches(a.GetMilieuArc(),
                            XPoint3(100 * std::cos(angle), -100 * std::sin(angle), 0), 1e-4));
    }
}

TEST_F(PCercleTest, NearestPoint) {
    // Kind 1 [0, 262144000]: a projection at 600000000 is nearer the end by position.
    c.SetCoupe(XPoint3(100, 0, 0), c.GetPoint(kPi / 4), XPoint3(0, -100, 0));
    XPoint3 p = c.GetPointCoeff(600000000) + XVecteur3(0, 0, 40);
    EXPECT_TRUE(Proches(c.GetProche(p), XPoint3(0, -100, 0), 1e-6));
    // Inside the arc: the projection itself.
    EXPECT_TRUE(Proches(c.GetProche(XPoint3(30, -30, 9)), c.GetPoint(kPi / 4), 1e-9));
    // Before the start, at position 1000000000: compared without wrapping, the end is nearer.
    EXPECT_TRUE(Proches(c.GetProche(c.GetPointCoeff(1000000000)), XPoint3(0, -100, 0), 1e-6));
    // Kind 2 with the gap [100000000, 200000000]: a projection at 120000000 goes to the start.
    PCercle a;
    a.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), 100);
    a.SetCoupe(a.GetPointCoeff(100000001), a.GetPointCoeff(500000000), a.GetPointCoeff(200000001));
    ASSERT_EQ(a.GetType(), PCercle::kExterieur);
    EXPECT_TRUE(Proches(a.GetProche(a.GetPointCoeff(120000000)), a.GetPointCoeff(100000000), 1e-5));
    EXPECT_TRUE(Proches(a.GetProche(a.GetPointCoeff(190000000)), a.GetPointCoeff(200000000), 1e-5));
    // On the arc: the projection.
    EXPECT_TRUE(Proches(a.GetProche(XPoint3(-50, 0, 3)), XPoint3(-100, 0, 0), 1e-9));
}

TEST_F(PCercleTest, CrossingsWithAPlane) {
    std::array<XPoint3, 2> p;
    EXPECT_EQ(c.CoupeEntier(PlanX(100), p.data()), 1); // tangent
    EXPECT_EQ(p[0], XPoint3(100, 0, 0));
    EXPECT_EQ(c.CoupeEntier(PlanX(50), p.data()), 2);
    const double y = 50 * std::numbers::sqrt3; // 86.60...
    EXPECT_TRUE(Proches(p[0], XPoint3(50, -y, 0), 1e-12));
    EXPECT_TRUE(Proches(p[1], XPoint3(50, y, 0), 1e-12));
    EXPECT_EQ(c.CoupeEntier(PlanX(150), p.data()), 0);
    EXPECT_EQ(c.CoupeEntier(XPlan(XPoint3(0, 0, 5), XVecteur3(0, 0, -1)), p.data()), 0);
}

TEST_F(PCercleTest, CutsOfTheTurn) {
    // Plane x = 50: the crossings at 60 degrees (position 174762666) and 300 degrees
    // (873813333); the middle of the two angles is 180 degrees, at x = -100.
    struct Cas {
        const char* nom;
        XPlan plan;
        Positions positions;
    };
    const Cas cas[] = {
        {"x > 50 visible", PlanX(50), {0, 174762666, 873813333, END}},
        {"x < 50 visible", PlanX(50, false), {174762666, 873813333, END}},
        {"missed, centre hidden", PlanX(150), {END}},
        {"missed, centre visible", PlanX(150, false), {0, END}},
        {"tangent", PlanX(100, false), {0, END}},
        {"centre on the plane of a parallel plane", XPlan(XPoint3(), XVecteur3(0, 0, 1)), {END}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CoupSeg cut;
        c.Coupe(k.plan, cut);
        EXPECT_EQ(Lire(cut), k.positions);
        CoupSeg cut2;
        cut2.InitCoup(c, k.plan);
        EXPECT_EQ(Lire(cut2), k.positions);
    }
}

TEST_F(PCercleTest, SideOfACircleOrArc) {
    EXPECT_EQ(c.Voir(PlanX(200)), kCA); // the centre's side
    EXPECT_EQ(c.Voir(PlanX(-200)), kVI);
    EXPECT_EQ(c.Voir(PlanX(100)), kCA); // at the radius exactly: still the centre's side
    EXPECT_EQ(c.Voir(PlanX(0)), kPA);
    EXPECT_EQ(c.Voir(PlanX(50)), kPA);
    // The quarter arc from angle 0 to 90 degrees (x from 100 to 0, y from 0 to -100).
    c.SetCoupe(XPoint3(100, 0, 0), c.GetPoint(kPi / 4), XPoint3(0, -100, 0));
    EXPECT_EQ(c.Voir(PlanX(50)), kPA);
    EXPECT_EQ(c.Voir(PlanX(-50, false)), kCA); // the circle crosses it, the arc does not
    // The arc lies wholly on the visible side, but only the hidden answer is decisive for an
    // arc: the rest of the turn counts as hidden.
    EXPECT_EQ(c.Voir(PlanX(-50)), kPA);
    EXPECT_EQ(c.Voir(XPlan(XPoint3(0, 50, 0), XVecteur3(0, 1, 0))), kCA);
}
