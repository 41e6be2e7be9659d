// Sections by the working plane: the two planes of a section, the cut of a polygon in its vertex
// order, and the cut of a test block of eight corners into the segments of its faces, against
// values worked out by hand.

#include "ElemTestKinds.h"

#include "model/elements/Section.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A block element: four bottom corners and the four top corners above them.
class KindBlocCoins : public Element3D {
public:
    KindBlocCoins() { SetTaille(sizeof(KindBlocCoins)); }
    uint32_t GetType() const override { return BaseDD::kTypeBloc; }
    XPoint3 GetPtBas(int i) const { return bas[i]; }
    XPoint3 GetPtHaut(int i) const { return haut[i]; }

    XPoint3 bas[4];
    XPoint3 haut[4];
};

// A wall 1000 long, 200 thick and 3000 high standing on z = 0.
void Mur(KindBlocCoins& b) {
    const XPoint3 plan[4] = {{0, 0, 0}, {1000, 0, 0}, {1000, 200, 0}, {0, 200, 0}};
    for (int i = 0; i < 4; ++i) {
        b.bas[i] = plan[i];
        b.haut[i] = XPoint3(plan[i].x, plan[i].y, 3000);
    }
}

void ExpectPoint(const XPoint3& p, const XPoint3& q) {
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
    EXPECT_NEAR(p.z, q.z, 1e-9);
}

struct Attendu {
    XPoint3 a;
    XPoint3 b;
    int16_t face;
};

class SectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        KindBlocCoins* b = NouvelElement<KindBlocCoins>(base);
        Mur(*b);
        id = Ajoute(base, b);
        base.Unlock();
    }
    void TearDown() override { base.Unlock(); }

    // The cut of the wall by the plane through point with that normal, capacity slots offered.
    std::vector<ElemSec> Couper(const XPoint3& point, const XVecteur3& normal,
                                int32_t capacity = 6) {
        Section s;
        s.Init(point, normal);
        ElemSec segs[8];
        auto* b = static_cast<KindBlocCoins*>(base.GetElem(id));
        int32_t n = s.Coupe(*b, segs, capacity);
        base.Unlock();
        return std::vector<ElemSec>(segs, segs + n);
    }

    void Compare(const std::vector<ElemSec>& segs, const std::vector<Attendu>& attendus) {
        ASSERT_EQ(segs.size(), attendus.size());
        for (size_t i = 0; i < segs.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectPoint(segs[i].debut, attendus[i].a);
            ExpectPoint(segs[i].fin, attendus[i].b);
            EXPECT_EQ(segs[i].face, attendus[i].face);
            EXPECT_EQ(segs[i].element, id);
        }
    }

    BaseDD base;
    uint32_t id = 0;
};

TEST(SectionPlans, CutPlaneOfLengthOneAndReferencePlaneOfLength1000) {
    Section empty;
    EXPECT_TRUE(empty.GetPlanCoupe().EstVide());
    EXPECT_TRUE(empty.GetPlanReference().EstVide());

    Section s;
    s.Init(XPoint3(1, 2, 3), XVecteur3(0, 3, 4));
    ExpectPoint(s.GetPlanCoupe().GetOrigine(), XPoint3(1, 2, 3));
    ExpectPoint(s.GetPlanReference().GetOrigine(), XPoint3(1, 2, 3));
    const XVecteur3& n = s.GetPlanCoupe().GetNormal();
    EXPECT_NEAR(n.x, 0, 1e-15);
    EXPECT_NEAR(n.y, 0.6, 1e-15);
    EXPECT_NEAR(n.z, 0.8, 1e-15);
    const XVecteur3& r = s.GetPlanReference().GetNormal();
    EXPECT_NEAR(r.y, 600, 1e-9);
    EXPECT_NEAR(r.z, 800, 1e-9);
}

TEST(SectionPolygone, PointsInVertexOrderEachVertexOnThePlaneOnce) {
    Section s;
    s.Init(XPoint3(0, 0, 10), XVecteur3(0, 0, 1));
    // A triangle across z = 10: its edges from vertex 1 and from vertex 2 cross.
    const XPoint3 tri[3] = {{0, 0, 0}, {40, 0, 0}, {0, 0, 20}};
    XPoint3 out[3];
    ASSERT_EQ(s.Coupe(3, tri, out), 2);
    ExpectPoint(out[0], XPoint3(20, 0, 10));
    ExpectPoint(out[1], XPoint3(0, 0, 10));

    // A vertex on the plane is written by itself; the edges that end on it add nothing.
    const XPoint3 pointe[3] = {{0, 0, 0}, {10, 0, 10}, {20, 0, 0}};
    ASSERT_EQ(s.Coupe(3, pointe, out), 1);
    ExpectPoint(out[0], XPoint3(10, 0, 10));

    // A vertex on the plane and a crossing edge.
    const XPoint3 coin[3] = {{0, 0, 10}, {10, 0, 0}, {10, 0, 30}};
    ASSERT_EQ(s.Coupe(3, coin, out), 2);
    ExpectPoint(out[0], XPoint3(0, 0, 10));
    ExpectPoint(out[1], XPoint3(10, 0, 10));

    // A quadrilateral wholly above: nothing; seg stays as it was.
    const XPoint3 haut[4] = {{0, 0, 11}, {1, 0, 11}, {1, 1, 11}, {0, 1, 11}};
    EXPECT_EQ(s.Coupe(4, haut, out), 0);
    ElemSec seg;
    seg.Init(XPoint3(1, 1, 1), XPoint3(2, 2, 2), 7, 3);
    EXPECT_FALSE(s.Coupe(haut, seg, 9, 1));
    EXPECT_EQ(seg.element, 7u);
    EXPECT_EQ(seg.face, 3);
    seg.Init();
    EXPECT_EQ(seg.element, 0u);
    EXPECT_EQ(seg.face, -1);
    EXPECT_TRUE(seg.debut.EstVide() && seg.fin.EstVide());
}

TEST_F(SectionTest, HorizontalCutHalfwayUpGivesTheFourSides) {
    // The normal's length does not matter.
    Compare(Couper(XPoint3(0, 0, 1500), XVecteur3(0, 0, 7)),
            {{{1000, 0, 1500}, {0, 0, 1500}, 0},
             {{1000, 200, 1500}, {1000, 0, 1500}, 1},
             {{0, 200, 1500}, {1000, 200, 1500}, 2},
             {{0, 0, 1500}, {0, 200, 1500}, 3}});
}

TEST_F(SectionTest, VerticalCutAcrossTheWall) {
    // x = 250 crosses the two long sides, the bottom and the top.
    Compare(Couper(XPoint3(250, 0, 0), XVecteur3(-1, 0, 0)),
            {{{250, 0, 0}, {250, 0, 3000}, 0},
             {{250, 200, 0}, {250, 200, 3000}, 2},
             {{250, 0, 0}, {250, 200, 0}, 4},
             {{250, 0, 3000}, {250, 200, 3000}, 5}});
}

TEST_F(SectionTest, PlaneHoldingTheBottomGivesTheBottomEdgesOfTheSides) {
    // The bottom face has four points on the plane and gives no segment; each side has its two
    // bottom corners on it.
    const std::vector<Attendu> bords = {{{0, 0, 0}, {1000, 0, 0}, 0},
                                        {{1000, 0, 0}, {1000, 200, 0}, 1},
                                        {{1000, 200, 0}, {0, 200, 0}, 2},
                                        {{0, 200, 0}, {0, 0, 0}, 3}};
    Compare(Couper(XPoint3(0, 0, 0), XVecteur3(0, 0, 1)), bords);
    // Within the dead band of 0.001 model units the corners still lie on the plane.
    Compare(Couper(XPoint3(0, 0, 0.0009), XVecteur3(0, 0, 1)), bords);
    // Beyond it the plane misses the block.
    EXPECT_TRUE(Couper(XPoint3(0, 0, -0.002), XVecteur3(0, 0, 1)).empty());
}

TEST_F(SectionTest, CornerTouchedMissedBlockAndSmallCapacityGiveNothing) {
    // The plane x + y + z = 4200 touches the top corner (1000, 200, 3000) only.
    EXPECT_TRUE(Couper(XPoint3(1000, 200, 3000), XVecteur3(1, 1, 1)).empty());
    Section s;
    s.Init(XPoint3(1000, 200, 3000), XVecteur3(1, 1, 1));
    const XPoint3 dessus[4] = {{0, 0, 3000}, {1000, 0, 3000}, {1000, 200, 3000}, {0, 200, 3000}};
    XPoint3 out[4];
    ASSERT_EQ(s.Coupe(4, dessus, out), 1);
    ExpectPoint(out[0], XPoint3(1000, 200, 3000));

    EXPECT_TRUE(Couper(XPoint3(0, 0, 5000), XVecteur3(0, 0, 1)).empty());
    EXPECT_TRUE(Couper(XPoint3(0, 0, 1500), XVecteur3(0, 0, 1), 5).empty());
    EXPECT_EQ(Couper(XPoint3(0, 0, 1500), XVecteur3(0, 0, 1), 6).size(), 4u);
}

TEST_F(SectionTest, BlocksWhollyOnOneSideTouchingAtAFaceOrAcross) {
    // The wall stands from z = 0 to z = 3000; horizontal planes at these heights.
    struct Cas {
        double z;
        std::vector<Attendu> attendus;
    };
    const Cas cas[] = {
        // Every corner above by more than the dead band, or below: nothing.
        {-0.0011, {}},
        {3000.0011, {}},
        {-1e6, {}},
        // The top face on the plane: each side gives its top edge, the top face (four points)
        // nothing.
        {3000,
         {{{1000, 0, 3000}, {0, 0, 3000}, 0},
          {{1000, 200, 3000}, {1000, 0, 3000}, 1},
          {{0, 200, 3000}, {1000, 200, 3000}, 2},
          {{0, 0, 3000}, {0, 200, 3000}, 3}}},
        // Across, a quarter of the way up.
        {750,
         {{{1000, 0, 750}, {0, 0, 750}, 0},
          {{1000, 200, 750}, {1000, 0, 750}, 1},
          {{0, 200, 750}, {1000, 200, 750}, 2},
          {{0, 0, 750}, {0, 200, 750}, 3}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.z);
        Compare(Couper(XPoint3(0, 0, c.z), XVecteur3(0, 0, 1)), c.attendus);
        // The plane the other way round: the same points.
        Compare(Couper(XPoint3(0, 0, c.z), XVecteur3(0, 0, -1)), c.attendus);
    }
    // The plane x = 1000 holds the side face 1 and leaves the other corners strictly on one
    // side: the faces around it give their edges on it, face 1 itself (four points) nothing.
    Compare(Couper(XPoint3(1000, 0, 0), XVecteur3(1, 0, 0)),
            {{{1000, 0, 0}, {1000, 0, 3000}, 0},
             {{1000, 200, 0}, {1000, 200, 3000}, 2},
             {{1000, 0, 0}, {1000, 200, 0}, 4},
             {{1000, 0, 3000}, {1000, 200, 3000}, 5}});
}

TEST_F(SectionTest, TheSectionKeptForAPlaneIsThatOfThePlaneAskedFor) {
    auto couper = [&](const Section& s) {
        ElemSec segs[6];
        auto* b = static_cast<KindBlocCoins*>(base.GetElem(id));
        const int32_t n = s.Coupe(*b, segs, 6);
        base.Unlock();
        return std::vector<ElemSec>(segs, segs + n);
    };
    const std::vector<Attendu> horizontale = {{{1000, 0, 1500}, {0, 0, 1500}, 0},
                                              {{1000, 200, 1500}, {1000, 0, 1500}, 1},
                                              {{0, 200, 1500}, {1000, 200, 1500}, 2},
                                              {{0, 0, 1500}, {0, 200, 1500}, 3}};
    Compare(couper(Section::DuPlan(XPoint3(0, 0, 1500), XVecteur3(0, 0, 1))), horizontale);
    // Another point, another normal, then the first plane again.
    EXPECT_TRUE(couper(Section::DuPlan(XPoint3(0, 0, 4000), XVecteur3(0, 0, 1))).empty());
    Compare(couper(Section::DuPlan(XPoint3(250, 0, 0), XVecteur3(-1, 0, 0))),
            {{{250, 0, 0}, {250, 0, 3000}, 0},
             {{250, 200, 0}, {250, 200, 3000}, 2},
             {{250, 0, 0}, {250, 200, 0}, 4},
             {{250, 0, 3000}, {250, 200, 3000}, 5}});
    const Section& s = Section::DuPlan(XPoint3(0, 0, 1500), XVecteur3(0, 0, 7));
    Compare(couper(s), horizontale);
    EXPECT_NEAR(s.GetPlanCoupe().GetNormal().z, 1, 1e-15);
    EXPECT_NEAR(s.GetPlanReference().GetNormal().z, 1000, 1e-12);
}

} // namespace
