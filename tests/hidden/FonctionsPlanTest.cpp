// Face helpers: the bipoint where a plane cuts an outline, the segment of a flat face and the
// quadrilateral enclosing a polygon.

#include "foundation/GeometryTestSupport.h"

#include "foundation/XPlan.h"
#include "hidden/FonctionsPlan.h"

#include <array>
#include <vector>

namespace {

constexpr const char* kSource = "hidden/FonctionsPlan";
constexpr const char* kClasse = "Fonc. Plan";

class FonctionsPlanTest : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }

    ScopedTolerances fTolerances{kApresMiseEnPlace};
};

XPlan Plan(const XPoint3& o, const XVecteur3& n) {
    return XPlan(o, n);
}

void ExpectPoint(const XPoint3& p, const XPoint3& q, double tol = 1e-9) {
    EXPECT_NEAR(p.x, q.x, tol) << p << " " << q;
    EXPECT_NEAR(p.y, q.y, tol) << p << " " << q;
    EXPECT_NEAR(p.z, q.z, tol) << p << " " << q;
}

const std::vector<XPoint3> kTriangle{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0)};
const std::vector<XPoint3> kCarre{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0),
                                  XPoint3(0, 10, 0)};

} // namespace

TEST_F(FonctionsPlanTest, BipointOfAnOutline) {
    XPoint3 out[2];
    // Through vertex 0 and the middle of the opposite edge: the vertex, then the crossing, in
    // outline order.
    ASSERT_TRUE(GetBipointContour(Plan(XPoint3(), XVecteur3(1, -1, 0)), out, kTriangle.data(), 3));
    ExpectPoint(out[0], XPoint3(0, 0, 0));
    ExpectPoint(out[1], XPoint3(5, 5, 0));
    // x = 4 crosses edges 0 and 2 of the square.
    ASSERT_TRUE(
        GetBipointContour(Plan(XPoint3(4, 0, 0), XVecteur3(1, 0, 0)), out, kCarre.data(), 4));
    ExpectPoint(out[0], XPoint3(4, 0, 0));
    ExpectPoint(out[1], XPoint3(4, 10, 0));
    // Fewer than two points: a plane that only touches a vertex, a plane that misses, and a
    // polygon lying in the plane.
    EXPECT_FALSE(
        GetBipointContour(Plan(XPoint3(10, 0, 0), XVecteur3(1, 0, 0)), out, kTriangle.data(), 3));
    EXPECT_FALSE(
        GetBipointContour(Plan(XPoint3(20, 0, 0), XVecteur3(1, 0, 0)), out, kCarre.data(), 4));
    EXPECT_FALSE(GetBipointContour(Plan(XPoint3(), XVecteur3(0, 0, 1)), out, kCarre.data(), 4));
}

TEST_F(FonctionsPlanTest, FlatFaceReducesToItsExtremePoints) {
    XPoint3 out[2];
    // Extremes found wherever they lie in the list; inner points are skipped.
    const XPoint3 ligne[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(-5, 0, 0),
                             XPoint3(20, 0, 0), XPoint3(3, 0, 0)};
    ASSERT_TRUE(GetFaceAplatie(out, ligne, 5));
    EXPECT_EQ(out[0], XPoint3(-5, 0, 0));
    EXPECT_EQ(out[1], XPoint3(20, 0, 0));
    // The second end is the first point not close to the first one.
    const XPoint3 proches[] = {XPoint3(0, 0, 0), XPoint3(1, 1, 0), XPoint3(30, 30, 0)};
    ASSERT_TRUE(GetFaceAplatie(out, proches, 3));
    EXPECT_EQ(out[0], XPoint3(0, 0, 0));
    EXPECT_EQ(out[1], XPoint3(30, 30, 0));
    // Two points: their segment, or nothing when they are close.
    ASSERT_TRUE(GetFaceAplatie(out, kTriangle.data(), 2));
    EXPECT_EQ(out[1], XPoint3(10, 0, 0));
    const XPoint3 deux[] = {XPoint3(0, 0, 0), XPoint3(1.5, -2, 0)};
    EXPECT_FALSE(GetFaceAplatie(out, deux, 2));
    // A face with an area, and points that all coincide.
    EXPECT_FALSE(GetFaceAplatie(out, kTriangle.data(), 3));
    const XPoint3 confondus[] = {XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 1)};
    EXPECT_FALSE(GetFaceAplatie(out, confondus, 3));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    // Fewer than two points.
    EXPECT_FALSE(GetFaceAplatie(out, kTriangle.data(), 1));
    EXPECT_EQ(TallyCount(860, kClasse, kSource), 1);
}

TEST_F(FonctionsPlanTest, EnclosingQuadrilateralOfThreeAndFourPoints) {
    const XPlan sol = Plan(XPoint3(), XVecteur3(0, 0, 1));
    XPoint3 out[4];
    auto expectCoins = [&](std::array<XPoint3, 4> attendu) {
        for (int i = 0; i < 4; ++i)
            ExpectPoint(out[i], attendu[size_t(i)]);
    };
    const std::array<XPoint3, 4> origine{};

    // Three points: the parallelogram on them.
    const XPoint3 trois[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 5, 0)};
    EXPECT_TRUE(GetFaceEnglobante(sol, out, trois, 3));
    expectCoins({XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 5, 0), XPoint3(0, 5, 0)});
    // Collinear: the origin four times.
    const XPoint3 alignes[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(25, 0, 0)};
    EXPECT_FALSE(GetFaceEnglobante(sol, out, alignes, 3));
    expectCoins(origine);
    // A repeated point (within the tolerance): false, but the corners are computed.
    const XPoint3 repete[] = {XPoint3(0, 0, 0), XPoint3(0.5, 0.5, 0), XPoint3(10, 0, 0)};
    EXPECT_FALSE(GetFaceEnglobante(sol, out, repete, 3));
    expectCoins({XPoint3(0, 0, 0), XPoint3(0.5, 0.5, 0), XPoint3(10, 0, 0), XPoint3(9.5, -0.5, 0)});

    // Corner 2 lies inside the square spanned at corner 0 by corners 1 and 3: that square, from
    // corner 0 (= 2 + 2) through corner 1 (= 2 + 3), the new corner and corner 3 (= 2 + 1).
    const XPoint3 interne[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(7, 6, 0),
                               XPoint3(0, 10, 0)};
    EXPECT_TRUE(GetFaceEnglobante(sol, out, interne, 4));
    expectCoins({XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0), XPoint3(0, 10, 0)});
    // The same corners starting elsewhere: the inner corner is now corner 3, and the square
    // starts at corner 1.
    const XPoint3 tourne[] = {interne[3], interne[0], interne[1], interne[2]};
    EXPECT_TRUE(GetFaceEnglobante(sol, out, tourne, 4));
    expectCoins({XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0), XPoint3(0, 10, 0)});
    // A rectangle stays as it is; a crossed outline is uncrossed first.
    EXPECT_TRUE(GetFaceEnglobante(sol, out, kCarre.data(), 4));
    expectCoins({kCarre[0], kCarre[1], kCarre[2], kCarre[3]});
    const XPoint3 papillon[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0),
                                XPoint3(10, 10, 0)};
    EXPECT_TRUE(GetFaceEnglobante(sol, out, papillon, 4));
    expectCoins({kCarre[0], kCarre[1], kCarre[2], kCarre[3]});
    // Too few points: the origin, and an anomaly for none.
    out[0] = XPoint3(1, 1, 1);
    EXPECT_FALSE(GetFaceEnglobante(sol, out, trois, 2));
    expectCoins(origine);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
    EXPECT_FALSE(GetFaceEnglobante(sol, out, trois, 0));
    EXPECT_EQ(TallyCount(442, kClasse, kSource), 1);

    // Four collinear points (the quadrilateral's own tests meet a face without a plane): reset.
    const XPoint3 plat[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(20, 0, 0),
                            XPoint3(30, 0, 0)};
    EXPECT_FALSE(GetFaceEnglobante(sol, out, plat, 4));
    expectCoins(origine);
}

// Points at two positions or one, each position met several times (a plane along a block's edge
// or through a corner meets every edge through it), and points at three positions.
TEST_F(FonctionsPlanTest, PointsAtTwoPositionsOrFewer) {
    const XPoint3 a(640000, 210000, 0), b(640000, 210000, 250000), c(620000, 190000, 0);
    const XPoint3 presA(640000.5, 210000, 0); // within the point tolerance of a
    struct Cas {
        const char* nom;
        std::vector<XPoint3> points;
        bool auPlusDeux;
    };
    const Cas cas[] = {
        {"an edge's ends, each found twice", {a, b, a, b}, true},
        {"a corner found three times", {a, a, a}, true},
        {"within the tolerance", {a, b, presA, b}, true},
        {"a third position last", {a, b, a, b, c}, false},
        {"three positions", {a, b, c}, false},
    };
    for (const Cas& k : cas)
        EXPECT_EQ(PositionsAuPlusDeux(k.points.data(), int32_t(k.points.size())), k.auPlusDeux)
            << k.nom;
}

TEST_F(FonctionsPlanTest, EnclosingRectangleOfMorePointsInThePlaneFrame) {
    XPoint3 out[4];
    const XPoint3 pentagone[] = {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(12, 5, 0),
                                 XPoint3(5, 9, 0), XPoint3(-2, 4, 0)};
    EXPECT_TRUE(GetFaceEnglobante(Plan(XPoint3(), XVecteur3(0, 0, 1)), out, pentagone, 5));
    const XPoint3 rectangle[] = {XPoint3(-2, 0, 0), XPoint3(-2, 9, 0), XPoint3(12, 9, 0),
                                 XPoint3(12, 0, 0)};
    for (int i = 0; i < 4; ++i)
        ExpectPoint(out[i], rectangle[i]);

    // A wall face seen from the south: the frame's x along +x, its y along +z.
    const XPoint3 mur[] = {XPoint3(0, 0, 0), XPoint3(50, 0, 0), XPoint3(50, 0, 30),
                           XPoint3(20, 0, 40), XPoint3(0, 0, 30)};
    EXPECT_TRUE(GetFaceEnglobante(Plan(XPoint3(), XVecteur3(0, -1, 0)), out, mur, 5));
    const XPoint3 cadre[] = {XPoint3(0, 0, 0), XPoint3(0, 0, 40), XPoint3(50, 0, 40),
                             XPoint3(50, 0, 0)};
    for (int i = 0; i < 4; ++i)
        ExpectPoint(out[i], cadre[i]);

    // The same polygon seen on edge from the given plane: no width.
    EXPECT_FALSE(GetFaceEnglobante(Plan(XPoint3(), XVecteur3(1, 0, 0)), out, mur, 5));
}
