// A wall with a door in a whole run: the block's volume with the hole of its opening goes into
// the run, and its masks hide a segment behind the wall but where the eye sees it through the
// door, seen from outside (parallel and conical), from the doorway and from inside the wall,
// against values worked out by hand; a building of two by two rooms seen along (1, 1, 1), where
// a line seen exactly through an edge between two faces of a wall stays hidden.
//
// The wall: Bloc from (0, 0, 0) to (10000, 200, 3000); its door from x = 4000 to 5000, z = 0 to
// 2000, front on y = 0, back on y = 200. The segment: y = 5000, z = 1000, x from 0 to 10000
// (from -50000 to 50000 seen from the doorway).

#include "MurTestSupport.h"

namespace perspective_tests {
namespace {

class MurPorteTest : public BlocsTest {
protected:
    void SetUp() override {
        BlocsTest::SetUp();
        AjouteOuv(AjouteBloc(XPoint3(0, 0, 0), XPoint3(10000, 200, 3000)), 4000, 5000, 0, 2000);
        AjouteLigne();
    }
};

TEST_F(MurPorteTest, TheWallHidesTheLineButThroughItsDoor) {
    const XPoint3 a(0, 5000, 1000);
    const XPoint3 b(10000, 5000, 1000);
    // Conic from (4500, -5000, 1000): (x, 5000, 1000) is seen at 4500 + 0.52 (x - 4500) on the
    // back face, within the door for x from 3538.46 to 5461.54.
    EXPECT_TRUE(Egales(Calcule(Oeil(4500, -5000, 1000), XPoint3(4500, 0, 1000), a, b),
                       {{0.353846, 0.546154}}, 2e-4));
    // Parallel towards (1, -2, 0): seen at x + 2500 on the front face and x + 2400 on the back
    // one: through the door for x from 1600 to 2500, past the wall's end from 7600.
    EXPECT_TRUE(Egales(Calcule(Direction(1, -2, 0), XPoint3(5000, 0, 1000), a, b),
                       {{0.16, 0.25}, {0.76, 1.0}}, 2e-4));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(MurPorteTest, FromTheDoorwayTheJambsHideAndFromTheMaterialNothingDoes) {
    // A conic view shows 45 degrees on each side of its axis. From (4500, 100, 1000) looking
    // along (1, 1, 0) the view spans +x to +y; the jamb x = 5000 ends at y = 200, so (x, 5000,
    // 1000) is seen past it for x - 4500 <= 500 x 4900 / 100 = 24500.
    EXPECT_TRUE(Egales(Calcule(Oeil(4500, 100, 1000), XPoint3(9400, 5000, 1000),
                               XPoint3(5000, 5000, 1000), XPoint3(50000, 5000, 1000)),
                       {{0.0, 24000.0 / 45000}}, 2e-4));
    // An eye inside the wall's material: the wall gives no mask and the run is marked; the line
    // is shown over the whole view (x from 2000 - 4900 to 2000 + 4900).
    gBilanPers.Init();
    EXPECT_TRUE(Egales(Calcule(Oeil(2000, 100, 1000), XPoint3(2000, 5000, 1000),
                               XPoint3(0, 5000, 1000), XPoint3(10000, 5000, 1000)),
                       {{0.0, 0.69}}, 2e-4));
    EXPECT_EQ(Anomalies(398, "VolBloc"), 1);
    EXPECT_EQ(Anomalies(420, "VolBloc"), 1);
}

TEST_F(MurPorteTest, InASectionTheWallMasksOnlyBeyondThePlane) {
    const uint32_t mur = 1;
    // Slab 1 beyond x = 4700 shown and opaque: the wall straddles the plane, so it gives its
    // masks for that slab; seen along -y the line at z = 1000 stays visible up to the door's
    // far jamb, x = 5000.
    ASSERT_NE(prm.GetMasque(), nullptr);
    prm.GetMasque()->Init();
    prm.GetMasque()->AjouteFixe(kPA);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(4700, 0, 0), XVecteur3(1, 0, 0)));
    prm.SetObs(Direction(0, -1, 0));
    E<Bloc>(mur)->CreeMasqueCoupe(prm);
    ASSERT_EQ(prm.GetMasque()->GetNb(), 2);
    CoupSeg coupe;
    Couper(*prm.GetMasque(), XPoint3(0, 5000, 1000), XPoint3(10000, 5000, 1000), coupe);
    EXPECT_TRUE(Egales(Visibles(coupe), {{0.0, 0.5}}, 2e-4));
    // Wholly beyond the plane (x = -100): the plain masks; wholly in front: none.
    prm.GetMasque()->Init();
    prm.GetMasque()->AjouteFixe(kPA);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(-100, 0, 0), XVecteur3(1, 0, 0)));
    E<Bloc>(mur)->CreeMasqueCoupe(prm);
    ASSERT_EQ(prm.GetMasque()->GetNb(), 2);
    CoupSeg entier;
    Couper(*prm.GetMasque(), XPoint3(0, 5000, 1000), XPoint3(10000, 5000, 1000), entier);
    EXPECT_TRUE(Egales(Visibles(entier), {{0.4, 0.5}}, 2e-4));
    prm.GetMasque()->Init();
    prm.GetMasque()->AjouteFixe(kPA);
    prm.GetCoupe()->InitCoupe(XPlan(XPoint3(20000, 0, 0), XVecteur3(1, 0, 0)));
    E<Bloc>(mur)->CreeMasqueCoupe(prm);
    EXPECT_EQ(prm.GetMasque()->GetNb(), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(BlocsTest, SightLinesThroughAnEdgeBetweenTwoFacesOfAWallStayHiddenInAWholeRun) {
    // Two by two rooms of walls 200 thick and 3000 high seen along (1, 1, 1); the line at z =
    // 1800, y = -1000 lies in the sight plane of the south wall's top north edge: the wall hides
    // it for x from -1200 to 9200 (worked out in the engine's own test of block masks).
    const XPoint3 murs[6][2] = {
        {XPoint3(0, 0, 0), XPoint3(10200, 200, 3000)},
        {XPoint3(0, 5000, 0), XPoint3(10200, 5200, 3000)},
        {XPoint3(0, 10000, 0), XPoint3(10200, 10200, 3000)},
        {XPoint3(0, 200, 0), XPoint3(200, 10000, 3000)},
        {XPoint3(5000, 200, 0), XPoint3(5200, 10000, 3000)},
        {XPoint3(10000, 200, 0), XPoint3(10200, 10000, 3000)},
    };
    for (const auto& m : murs)
        AjouteBloc(m[0], m[1]);
    AjouteLigne();
    EXPECT_TRUE(Egales(Calcule(Direction(1, 1, 1), XPoint3(5100, 5100, 1500),
                               XPoint3(-3000, -1000, 1800), XPoint3(13200, -1000, 1800)),
                       {{0.0, 1800.0 / 16200}, {12200.0 / 16200, 1.0}}, 2e-4));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

} // namespace
} // namespace perspective_tests
