// Constrained points: each constraint type resolved against a small database of segments, with
// the projections, the fall-back to the stored point when the element is gone, the transforms
// and the bookkeeping of types and references.

#include "ElemTestKinds.h"

#include "model/services/IntersectionServices.h"

#include "foundation/TMatrice4.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Intersections of the drafting kinds as the tests need them: the point of the first segment
// nearest the second one.
class SegServices : public IntersectionServices {
public:
    int16_t IntersectionElement(ElemBase* first, ElemBase* second, XPoint3* out) override {
        auto* s1 = dynamic_cast<KindSeg*>(first);
        auto* s2 = dynamic_cast<KindSeg*>(second);
        if (!s1 || !s2) return -1;
        XDroite d1, d2;
        d1.Init(s1->a, s1->b);
        d2.Init(s2->a, s2->b);
        return d1.Intersection(d2, *out) ? 0 : -1;
    }
};

void ExpectNear(const XPoint3& p, const XPoint3& q) {
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
    EXPECT_NEAR(p.z, q.z, 1e-9);
}

class PntCTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
        // 1: along x from the origin to (1000, 0, 0), its face 0 the plane z = 500.
        // 2: along y at x = 500, from y = -500 to 500.
        AddSeg(XPoint3(0, 0, 0), XPoint3(1000, 0, 0),
               XPlan(XPoint3(0, 0, 500), XVecteur3(0, 0, 1)));
        AddSeg(XPoint3(500, -500, 0), XPoint3(500, 500, 0), XPlan());
        gIntersectionServices.Install(&services);
    }
    void TearDown() override { gIntersectionServices.Reset(); }

    void AddSeg(const XPoint3& a, const XPoint3& b, const XPlan& face) {
        KindSeg* s = NouvelElement<KindSeg>(base);
        s->a = a;
        s->b = b;
        s->face = face;
        Ajoute(base, s);
        base.Unlock();
    }

    // Resolves p; the base is unlocked before and must be again after.
    XPoint3 Resolve(const PntC& p, int16_t expectedCode = 0) {
        EXPECT_FALSE(base.IsLocked());
        XPoint3 out(-1, -1, -1);
        EXPECT_EQ(p.GetPt(&out, &base), expectedCode);
        EXPECT_FALSE(base.IsLocked());
        return out;
    }

    static PntC Make(PntCType type, XPoint3 at, uint32_t ref1, int32_t mod1, uint32_t ref2 = 0,
                     XVecteur3 v = XVecteur3(), uint8_t project = 0, uint8_t vertical = 0) {
        PntC p;
        p.Init(type, &at, ref1, mod1, ref2, 0, &v, project, vertical);
        return p;
    }

    ScopedTestKinds kinds;
    SegServices services;
    BaseDD base;
};

TEST_F(PntCTest, TypesThatKeepTheirStoredPoint) {
    const XPoint3 stored(7, 8, 9);
    for (PntCType t :
         {eLibre, eReference, eVecteur, eProche2, ePourcent, eMilieu, ePerpendic, eIndefini}) {
        ExpectNear(Resolve(Make(t, stored, 1, 0, 2)), stored);
    }
    XPoint3 out;
    EXPECT_EQ(Make(eExtremite, stored, 1, 1).GetPt(&out, nullptr), 0) << "no base";
    ExpectNear(out, stored);
}

TEST_F(PntCTest, CharacteristicPointOfAnElement) {
    ExpectNear(Resolve(Make(eExtremite, XPoint3(7, 7, 7), 1, 1)), XPoint3(1000, 0, 0));
    // A point the element does not have: its answer, and the stored point.
    ExpectNear(Resolve(Make(eExtremite, XPoint3(7, 7, 7), 1, 5), -1), XPoint3(7, 7, 7));
    // An element that is gone: the stored point, and success.
    ExpectNear(Resolve(Make(eExtremite, XPoint3(7, 7, 7), 9, 1)), XPoint3(7, 7, 7));
    ExpectNear(Resolve(Make(eExtremite, XPoint3(7, 7, 7), 0, 1)), XPoint3(7, 7, 7));
}

TEST_F(PntCTest, ProjectionsOfCharacteristicAndNearestPoints) {
    const XPoint3 stored(7, 7, 250);
    // Vertically into the horizontal plane of the stored point.
    ExpectNear(Resolve(Make(eExtremite, stored, 1, 1, 0, XVecteur3(0, 0, 1000), 1, 1)),
               XPoint3(1000, 0, 250));
    // Perpendicularly onto the plane x = 7: the x of the stored point.
    ExpectNear(Resolve(Make(eExtremite, stored, 1, 1, 0, XVecteur3(1000, 0, 0), 1, 0)),
               XPoint3(7, 0, 0));
    // Nearest point of segment 1 to (300, 40, 9), then vertically onto z = 9.
    ExpectNear(Resolve(Make(eProche, XPoint3(300, 40, 9), 1, -2)), XPoint3(300, 0, 0));
    ExpectNear(Resolve(Make(eProche, XPoint3(300, 40, 9), 1, -2, 0, XVecteur3(0, 0, 1000), 1, 1)),
               XPoint3(300, 0, 9));
    // Without a vector there is no plane to project onto: the point stays where it resolved.
    ExpectNear(Resolve(Make(eProche, XPoint3(300, 40, 9), 1, -2, 0, XVecteur3(), 1, 0)),
               XPoint3(300, 0, 0));
    ExpectNear(Resolve(Make(eProche, XPoint3(300, 40, 9), 7, -2)), XPoint3(300, 40, 9));
}

TEST_F(PntCTest, IntersectionOfTwoElements) {
    ExpectNear(Resolve(Make(eIntersection, XPoint3(1, 2, 3), 1, 0, 2)), XPoint3(500, 0, 0));
    ExpectNear(Resolve(Make(eIntersection, XPoint3(1, 2, 3), 1, 0, 8)), XPoint3(1, 2, 3));
    // Until the drafting kinds install theirs, no two elements intersect.
    gIntersectionServices.Reset();
    ExpectNear(Resolve(Make(eIntersection, XPoint3(1, 2, 3), 1, 0, 2), -1), XPoint3(1, 2, 3));
}

TEST_F(PntCTest, CutsOfASegmentAndOfAFaceByThePlaneOfThePoint) {
    // Segment 2 (along y at x = 500) cut by the plane y = 200.
    ExpectNear(Resolve(Make(eCoupeSegment, XPoint3(0, 200, 0), 2, 0, 0, XVecteur3(0, 1000, 0))),
               XPoint3(500, 200, 0));
    // Parallel to the plane x = 0: the stored point.
    ExpectNear(Resolve(Make(eCoupeSegment, XPoint3(0, 200, 0), 2, 0, 0, XVecteur3(1000, 0, 0))),
               XPoint3(0, 200, 0));
    // Face 0 of segment 1 (z = 500) meets the plane y = 300 along a line parallel to x: its
    // point nearest (100, 300, 0).
    ExpectNear(Resolve(Make(eCoupeFace, XPoint3(100, 300, 0), 1, 0, 0, XVecteur3(0, 1000, 0))),
               XPoint3(100, 300, 500));
    // No such face, or a face parallel to the plane: the stored point.
    ExpectNear(Resolve(Make(eCoupeFace, XPoint3(100, 300, 0), 1, 1, 0, XVecteur3(0, 1000, 0))),
               XPoint3(100, 300, 0));
    ExpectNear(Resolve(Make(eCoupeFace, XPoint3(100, 300, 0), 1, 0, 0, XVecteur3(0, 0, 1000))),
               XPoint3(100, 300, 0));
}

TEST_F(PntCTest, NearestCharacteristicPoint) {
    ExpectNear(Resolve(Make(eExtremiteAuto, XPoint3(900, 10, 0), 1, 0)), XPoint3(1000, 0, 0));
    ExpectNear(Resolve(Make(eExtremiteAuto, XPoint3(100, 10, 0), 1, 0)), XPoint3(0, 0, 0));
    ExpectNear(Resolve(Make(eExtremiteAuto, XPoint3(100, 10, 0), 4, 0)), XPoint3(100, 10, 0));
}

TEST_F(PntCTest, ALockedBaseStaysLocked) {
    base.GetElem(1);
    XPoint3 out;
    Make(eExtremite, XPoint3(), 2, 0).GetPt(&out, &base);
    EXPECT_TRUE(base.IsLocked());
    base.Unlock();
}

TEST(PntC, DefinedTypes) {
    XPoint3 at(1, 2, 3);
    struct Case {
        PntCType type;
        uint32_t ref1, ref2;
        bool defined;
    };
    for (Case c : std::initializer_list<Case>{{eLibre, 0, 0, true},
                                              {eVecteur, 0, 0, true},
                                              {eReference, 1, 0, true},
                                              {eReference, 0, 0, false},
                                              {eIntersection, 1, 2, true},
                                              {eIntersection, 1, 0, false},
                                              {eExtremite, 3, 0, true},
                                              {eProche, 0, 0, false},
                                              {eCoupeSegment, 1, 0, true},
                                              {eCoupeFace, 1, 0, true},
                                              {eProche2, 1, 1, false},
                                              {ePourcent, 1, 1, false},
                                              {eMilieu, 1, 1, false},
                                              {ePerpendic, 1, 1, false},
                                              {eExtremiteAuto, 1, 1, false},
                                              {eIndefini, 1, 1, false}}) {
        PntC p;
        p.Init(c.type, &at, c.ref1, 0, c.ref2, 0, nullptr, 0, 0);
        EXPECT_EQ(p.IsDefined(), c.defined) << c.type;
    }
    EXPECT_FALSE(PntC().IsDefined());
}

TEST(PntC, InitialisersAndForcingFree) {
    PntC p;
    EXPECT_EQ(p.GetType(), eIndefini);
    XPoint3 at(1, 2, 3);
    XVecteur3 v(0, 0, 1000);
    p.Init(eIntersection, &at, 4, 5, 6, 7, &v, 1, 1);
    EXPECT_EQ(p.GetFlags(), PntC::kProjeter | PntC::kVertical);
    PntC copy = p;
    copy.ForceALaVole();
    EXPECT_EQ(copy.GetType(), eLibre);
    EXPECT_EQ(copy.GetId1() + copy.GetId2() + uint32_t(copy.GetMod1()) + uint32_t(copy.GetMod2()),
              0u);
    EXPECT_EQ(copy.GetPtStocke(), at);
    EXPECT_EQ(copy.GetFlags(), p.GetFlags());
    PntC free = copy;
    free.ForceALaVole();
    EXPECT_EQ(free, copy);

    // A vector keeps its point; a vector's point is not set by SetPt.
    XVecteur3 w(5, 6, 7);
    p.Init(&w);
    EXPECT_TRUE(p.IsVecteur());
    EXPECT_EQ(p.GetPtStocke(), at);
    XPoint3 other(9, 9, 9);
    p.SetPt(&other);
    EXPECT_EQ(p.GetPtStocke(), at);
    // Init of a free point keeps the flags.
    p.Init(&other);
    EXPECT_EQ(p.GetType(), eLibre);
    EXPECT_EQ(p.GetFlags(), PntC::kProjeter | PntC::kVertical);
    XVecteur3 got;
    EXPECT_EQ(p.GetVec(&got), 0);
    EXPECT_EQ(got, w);
}

// A compaction of the base renumbers the elements a point names; a point that loses one of them
// stays where it was, as a free point.
TEST(PntC, ARenumberingCarriesTheReferencesAndALostElementLeavesAFreePoint) {
    // Elements 2 and 4 erased: 1 -> 1, 3 -> 2, 5 -> 3.
    const std::vector<uint32_t> numeros{0, 1, 0, 2, 0, 3};
    const XPoint3 at(1, 2, 3);
    struct Cas {
        uint32_t id1, id2;
        PntCType attendu;
        uint32_t nouveau1, nouveau2;
    };
    for (const Cas c :
         {Cas{3, 5, eIntersection, 2, 3}, Cas{1, 0, eIntersection, 1, 0}, Cas{3, 4, eLibre, 0, 0},
          Cas{2, 5, eLibre, 0, 0}, Cas{9, 1, eLibre, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.id1 << " " << c.id2);
        PntC p;
        p.Init(eIntersection, &at, c.id1, 7, c.id2, 8, nullptr, 0, 0);
        p.Renumeroter(numeros);
        EXPECT_EQ(p.GetType(), c.attendu);
        EXPECT_EQ(p.GetId1(), c.nouveau1);
        EXPECT_EQ(p.GetId2(), c.nouveau2);
        EXPECT_EQ(p.GetPtStocke(), at);
    }
}

TEST(PntC, TransformsMoveThePointAndTurnTheVectorsOfTypes2_7And8) {
    XPoint3 at(100, 0, 0);
    XVecteur3 v(1000, 0, 0);
    TMatrice4 move;
    move.InitTranslate(10, 20, 30);
    for (PntCType t : {eVecteur, eExtremite, eCoupeSegment}) {
        PntC p;
        p.Init(t, &at, 1, 0, 0, 0, &v, 0, 0);
        p.Modifier(&move);
        EXPECT_EQ(p.GetPtStocke(), XPoint3(110, 20, 30)) << t;
        XVecteur3 got;
        p.GetVec(&got);
        ExpectNear(XPoint3() + got, XPoint3(1000, 0, 0));
    }
    TMatrice4 turn;
    turn.SetRot(XPoint3(), XVecteur3(0, 0, 1), std::numbers::pi / 2);
    for (PntCType t : {eVecteur, eCoupeSegment, eCoupeFace, eExtremite}) {
        PntC p;
        p.Init(t, &at, 1, 0, 0, 0, &v, 0, 0);
        p.Modifier(&turn);
        ExpectNear(p.GetPtStocke(), XPoint3(0, 100, 0));
        XVecteur3 got;
        p.GetVec(&got);
        ExpectNear(XPoint3() + got, t == eExtremite ? XPoint3(1000, 0, 0) : XPoint3(0, 1000, 0));
    }
}

TEST(PntC, AReadThatFailsLeavesThePoint) {
    XPoint3 at(1, 2, 3);
    PntC p;
    p.Init(&at);
    PntC before = p;
    std::string bytes(67, '\x01');
    EXPECT_NE(ReadFromBytes(bytes, [&](TKorFile* f) { return p.Read(f); }), 0);
    EXPECT_EQ(p, before);
}

TEST(PntC, LabelsShownByTheTools) {
    EXPECT_STREQ(PntC::GetLabel(eLibre), "");
    EXPECT_STREQ(PntC::GetLabel(eIntersection), "X %s %s");
    EXPECT_STREQ(PntC::GetLabel(eExtremiteAuto), "EA %s");
    EXPECT_STREQ(PntC::GetLabel(ePourcent), "%");
}

} // namespace
