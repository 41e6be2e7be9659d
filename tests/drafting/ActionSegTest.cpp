// The segment edits of the edit operations, installed by the drafting launch: the L-join (the
// feet of the common perpendicular), the T-join onto a segment, lengthening, an end placed and a
// shared end moved, each replayed from the database's regeneration; the failures leave the
// segments as they were.

#include "DraftingTestSupport.h"

#include "elements/building/Action.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/ActionSeg.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "foundation/PVX.h"
#include "foundation/XPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace drafting_tests;

class ActionSeg : public AvecDrafting {
protected:
    void SetUp() override {
        PVX::InitEpsilon(2.0);
        XPlan::InitEcart(0.1);
        AvecDrafting::SetUp();
    }
    void TearDown() override {
        AvecDrafting::TearDown();
        PVX::ResetEpsilon();
        XPlan::ResetEcart();
    }
    uint32_t Seg(const XPoint3& a, const XPoint3& b) {
        return Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    }
    // An edit operation on pere (and mere) with its history, added after them.
    uint32_t Edit(uint32_t pere, uint32_t mere, uint32_t function, std::vector<PntC> points,
                  std::vector<double> params) {
        const uint32_t n = uint32_t(points.size());
        const uint32_t m = uint32_t(params.size());
        const uint32_t id =
            Ajoute<Action>([&](Action& a) { a.IAction(&base, nullptr, pere, mere); }, n, m,
                           function, points, params);
        base.GetElem(pere)->MiseAJourFamille(1);
        base.Unlock();
        return id;
    }
    void ExpectSeg(uint32_t id, const XPoint3& a, const XPoint3& b) {
        Segment3* s = Elem<Segment3>(id);
        ASSERT_NE(s, nullptr);
        EXPECT_POINT(s->GetPt1Stocke(), a) << "segment " << id;
        EXPECT_POINT(s->GetPt2Stocke(), b) << "segment " << id;
    }
    // Regenerates twice: the second pass must find the same ends.
    int16_t Regenere() {
        const int16_t code = base.ExecuteAllHistorique(1);
        base.Unlock();
        return code;
    }
};

TEST_F(ActionSeg, LJoinMeetsAtTheFeetOfTheCommonPerpendicular) {
    // S1 along x, S2 along y at x = 2000: coplanar, both ends meet at (2000, 0, 0).
    const uint32_t s1 = Seg(P(0, 0, 0), P(1000, 0, 0));
    const uint32_t s2 = Seg(P(2000, 500, 0), P(2000, 3000, 0));
    Edit(s1, s2, 1211, {}, {1, 0});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(s1, P(0, 0, 0), P(2000, 0, 0));
    ExpectSeg(s2, P(2000, 0, 0), P(2000, 3000, 0));
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(s1, P(0, 0, 0), P(2000, 0, 0));

    // Skew lines 100 apart in z: each end goes to its own foot; the first ends move.
    const uint32_t t1 = Seg(P(500, 0, 0), P(1000, 0, 0));
    const uint32_t t2 = Seg(P(2000, 500, 100), P(2000, 3000, 100));
    Edit(t1, t2, 1211, {}, {0, 0});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(t1, P(2000, 0, 0), P(1000, 0, 0));
    ExpectSeg(t2, P(2000, 0, 100), P(2000, 3000, 100));
}

TEST_F(ActionSeg, TJoinOntoASegment) {
    const uint32_t s = Seg(P(0, 0, 0), P(1000, 0, 0));
    const uint32_t m = Seg(P(3000, -500, 0), P(3000, 500, 0));
    Edit(s, m, 1210, {}, {1});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(s, P(0, 0, 0), P(3000, 0, 0));
    ExpectSeg(m, P(3000, -500, 0), P(3000, 500, 0));
    // The first end: the segment turned round.
    const uint32_t u = Seg(P(1000, 50, 0), P(2000, 50, 0));
    Edit(u, m, 1210, {}, {0});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(u, P(3000, 50, 0), P(2000, 50, 0));
}

// A wall from x = 3000 to 3200 (y -500 to 500, z 0 to 2500): the end moves to the face the line
// meets first from the fixed end, whichever way the segment runs and wherever its moving end lies.
TEST_F(ActionSeg, TJoinOntoABlockStopsAtTheNearestFace) {
    const XPoint3 bas[4] = {P(3000, -500, 0), P(3200, -500, 0), P(3200, 500, 0), P(3000, 500, 0)};
    const XPoint3 haut[4] = {P(3000, -500, 2500), P(3200, -500, 2500), P(3200, 500, 2500),
                             P(3000, 500, 2500)};
    const uint32_t mur = Ajoute<Bloc>([&](Bloc& b) { b.IBloc(bas, haut, &base, nullptr, 0); });
    const uint32_t court = Seg(P(0, 0, 1000), P(1000, 0, 1000));
    const uint32_t traverse = Seg(P(0, 100, 1000), P(5000, 100, 1000));
    const uint32_t inverse = Seg(P(6000, 0, 1000), P(5000, 0, 1000));
    Edit(court, mur, 1210, {}, {1});
    Edit(traverse, mur, 1210, {}, {1});
    Edit(inverse, mur, 1210, {}, {1});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(court, P(0, 0, 1000), P(3000, 0, 1000));
    ExpectSeg(traverse, P(0, 100, 1000), P(3000, 100, 1000));
    // (That face comes out within a few millionths.)
    EXPECT_POINT(Elem<Segment3>(inverse)->GetPt1Stocke(), P(6000, 0, 1000));
    EXPECT_NEAR(Distance(Elem<Segment3>(inverse)->GetPt2Stocke(), P(3200, 0, 1000)), 0, 1e-5);
    // A segment that passes beside the wall is not joined.
    const uint32_t cote = Seg(P(0, 900, 1000), P(1000, 900, 1000));
    Action a;
    a.SetBase(&base);
    a.SetIDPere(cote);
    a.SetIDMere(mur);
    Histo h(1210, {}, {1});
    EXPECT_EQ(a.ExecuteHisto(h.Get()), -1);
    base.Unlock();
    ExpectSeg(cote, P(0, 900, 1000), P(1000, 900, 1000));
}

// The arc of radius 1000 about the origin from (1000, 0, 0) through (0, 1000, 0) to (-1000, 0,
// 0); segments on the y axis cross its circle at (0, 1000, 0) and (0, -1000, 0).
TEST_F(ActionSeg, TJoinOntoAnArc) {
    const uint32_t arc = Ajoute<Cercle>([&](Cercle& k) {
        k.ICercle(P(1000, 0, 0), P(-1000, 0, 0), P(0, 1000, 0), &base, nullptr);
    });
    // The moving end inside the circle: the crossing ahead of it, whichever comes first.
    const uint32_t dedans = Seg(P(0, 0, 0), P(0, 500, 0));
    Edit(dedans, arc, 1210, {}, {1});
    const uint32_t dessous = Seg(P(0, 0, 0), P(0, -500, 0));
    Edit(dessous, arc, 1210, {}, {1});
    // From outside: the crossing nearer to the fixed end.
    const uint32_t dehors = Seg(P(0, -2000, 0), P(0, -3000, 0));
    Edit(dehors, arc, 1210, {}, {0});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(dedans, P(0, 0, 0), P(0, 1000, 0));
    ExpectSeg(dessous, P(0, 0, 0), P(0, -1000, 0));
    ExpectSeg(dehors, P(0, -1000, 0), P(0, -3000, 0));

    // An end off the arc's plane, or a line that misses the circle: -1, nothing moves.
    for (auto [a, b] :
         {std::pair(P(0, 0, 50), P(0, 500, 0)), std::pair(P(2000, -5000, 0), P(2000, -4000, 0))}) {
        const uint32_t s = Seg(a, b);
        Action act;
        act.SetBase(&base);
        act.SetIDPere(s);
        act.SetIDMere(arc);
        Histo h(1210, {}, {1});
        EXPECT_EQ(act.ExecuteHisto(h.Get()), -1);
        base.Unlock();
        ExpectSeg(s, a, b);
    }
}

// A segment rebuilt from its own history and T-joined onto a segment or a wall, whose face lies at
// x = 3000.3; between two regenerations the target moves along x. By rounding only (1e-9, as a
// wall read through the meshes a later pass rebuilds comes out from one regeneration to the
// next), the end keeps the very bits the last regeneration gave it; by a unit, it follows.
TEST_F(ActionSeg, AJoinedEndKeepsItsBitsWhenItsTargetMovedByRoundingOnly) {
    struct Cas {
        bool mur;
        double decalage;
    };
    for (const Cas& c : {Cas{false, 1e-9}, Cas{false, 1}, Cas{true, 1e-9}, Cas{true, 1}}) {
        SCOPED_TRACE(std::string(c.mur ? "a wall" : "a segment") +
                     (c.decalage < 1e-6 ? " moved by rounding" : " moved by a unit"));
        const auto coins = [](double dx, XPoint3* bas, XPoint3* haut) {
            const double x[4] = {3000.3, 3200.3, 3200.3, 3000.3};
            const double y[4] = {-500, -500, 500, 500};
            for (int i = 0; i < 4; ++i) {
                bas[i] = P(x[i] + dx, y[i], 0);
                haut[i] = P(x[i] + dx, y[i], 2500);
            }
        };
        XPoint3 bas[4], haut[4];
        coins(0, bas, haut);
        const uint32_t cible =
            c.mur ? Ajoute<Bloc>([&](Bloc& b) { b.IBloc(bas, haut, &base, nullptr, 0); })
                  : Seg(P(3000.3, -500, 1000), P(3000.3, 500, 1000));
        const XPoint3 a = P(0.1, 0.7, 1000);
        const XPoint3 b = P(1000.3, 123.4, 1000);
        const uint32_t s =
            Ajoute<Segment3>([&](Segment3& g) { g.ISegment3(&a, &b, &base, nullptr); }, 2, 0,
                             Segment3::kHistoSeg, {Libre(a.x, a.y, a.z), Libre(b.x, b.y, b.z)});
        Edit(s, cible, 1210, {}, {1});
        ASSERT_EQ(Regenere(), 0);
        const XPoint3 joint = Elem<Segment3>(s)->GetPt2Stocke();
        // (A wall's face comes out within a few millionths.)
        EXPECT_NEAR(joint.x, 3000.3, 1e-5);

        coins(c.decalage, bas, haut);
        if (c.mur) {
            Bloc* mur = Elem<Bloc>(cible);
            mur->SetPtBasHaut(bas, haut);
            mur->CalculEncombrement();
            mur->Modified();
        } else {
            Segment3* m = Elem<Segment3>(cible);
            const XPoint3 m1 = m->GetPt1Stocke() + XVecteur3(c.decalage, 0, 0);
            const XPoint3 m2 = m->GetPt2Stocke() + XVecteur3(c.decalage, 0, 0);
            m->SetPt1(&m1);
            m->SetPt2(&m2);
        }
        ASSERT_EQ(Regenere(), 0);
        const XPoint3 apres = Elem<Segment3>(s)->GetPt2Stocke();
        if (c.decalage < 1e-6) {
            EXPECT_EQ(apres.x, joint.x);
            EXPECT_EQ(apres.y, joint.y);
            EXPECT_EQ(apres.z, joint.z);
        } else {
            EXPECT_NEAR(apres.x, 3001.3, 1e-5);
        }
        EXPECT_POINT(Elem<Segment3>(s)->GetPt1Stocke(), a);
    }
}

TEST_F(ActionSeg, DeformationsAndASharedEnd) {
    const uint32_t a = Seg(P(0, 0, 0), P(1000, 0, 0));
    Edit(a, 0, 1212, {Libre(2000, 700, 5)}, {1});
    const uint32_t b = Seg(P(0, 100, 0), P(1000, 100, 0));
    Edit(b, 0, 1213, {Libre(-500, 10, 0)}, {0});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(a, P(0, 0, 0), P(2000, 0, 0));
    ExpectSeg(b, P(-500, 10, 0), P(1000, 100, 0));
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(a, P(0, 0, 0), P(2000, 0, 0));
}

TEST_F(ActionSeg, MovingASharedEndMovesEverySegmentWithinTolerance) {
    const uint32_t s = Seg(P(0, 0, 0), P(5000, 0, 0));
    const uint32_t t = Seg(P(5000, 0, 0), P(5000, 1000, 0));
    const uint32_t u = Seg(P(6000, 0, 0), P(5001.5, 1, 0)); // second end within 2
    const uint32_t v = Seg(P(7000, 0, 0), P(8000, 0, 0));
    const uint32_t w = Seg(P(5003, 0, 0), P(9000, 0, 0)); // 3 away: not moved
    for (uint32_t id : {s, t, u, v, w})
        Elem<Segment3>(id)->FlagOFF(ElemBase::kModifie);
    Edit(s, 0, 1214, {Libre(5000, 500, 0)}, {1});
    ASSERT_EQ(Regenere(), 0);
    ExpectSeg(s, P(0, 0, 0), P(5000, 500, 0));
    ExpectSeg(t, P(5000, 500, 0), P(5000, 1000, 0));
    ExpectSeg(u, P(6000, 0, 0), P(5000, 500, 0));
    ExpectSeg(v, P(7000, 0, 0), P(8000, 0, 0));
    ExpectSeg(w, P(5003, 0, 0), P(9000, 0, 0));
    for (uint32_t id : {s, t, u, v, w})
        EXPECT_TRUE(Elem<Segment3>(id)->Is(ElemBase::kModifie)) << id;
    EXPECT_POINT(gNewPt, P(5000, 500, 0));
    EXPECT_POINT(gOldPt, P(5000, 0, 0));
}

TEST_F(ActionSeg, FailuresAnswerMinusOneAndLeaveTheSegments) {
    const uint32_t s = Seg(P(0, 0, 0), P(1000, 0, 0));
    const uint32_t par = Seg(P(0, 100, 0), P(1000, 100, 0));
    const uint32_t bloc = Ajoute<Bloc>([&](Bloc& b) { b.IBloc(&base, nullptr); });
    struct Cas {
        const char* nom;
        uint32_t pere, mere, fonction;
        std::vector<PntC> points;
        std::vector<double> params;
    };
    const Cas cas[] = {
        {"L-join of parallel segments", s, par, 1211, {}, {1, 0}},
        {"L-join without mother", s, 0, 1211, {}, {1, 0}},
        {"T-join onto a parallel segment", s, par, 1210, {}, {1}},
        {"T-join without mother", s, 0, 1210, {}, {1}},
        {"an end onto the other", s, 0, 1213, {Libre(1000, 0, 0)}, {0}},
        {"a shared end onto the other", s, 0, 1214, {Libre(1000, 0, 0)}, {0}},
        {"lengthen without a point", s, 0, 1212, {}, {0}},
        {"the father a block", bloc, 0, 1213, {Libre(5, 5, 5)}, {0}},
        {"another number", s, 0, 1215, {Libre(5, 5, 5)}, {0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Action a;
        a.SetBase(&base);
        a.SetIDPere(c.pere);
        a.SetIDMere(c.mere);
        Histo h(c.fonction, c.points, c.params);
        EXPECT_EQ(a.ExecuteHisto(h.Get()), -1);
        base.Unlock();
        ExpectSeg(s, P(0, 0, 0), P(1000, 0, 0));
        ExpectSeg(par, P(0, 100, 0), P(1000, 100, 0));
    }
    // A join whose meeting point is the segment's fixed end, found through a slanted line a few
    // units in the last place off it, would leave a segment of one point: refused.
    const XPoint3 fixe(197500, 2500, 0), libre(-202500, 252500, 0);
    const uint32_t court = Seg(fixe, libre);
    const uint32_t biais = Seg(P(147500, -147500, 0), fixe);
    for (const uint32_t fonction : {1210u, 1211u}) {
        SCOPED_TRACE(fonction);
        Action j;
        j.SetBase(&base);
        j.SetIDPere(court);
        j.SetIDMere(biais);
        Histo h(fonction, {},
                fonction == 1210 ? std::vector<double>{1} : std::vector<double>{1, 1});
        EXPECT_EQ(j.ExecuteHisto(h.Get()), -1);
        base.Unlock();
        ExpectSeg(court, fixe, libre);
        ExpectSeg(biais, P(147500, -147500, 0), fixe);
    }
    // Without the drafting launch the segment edits are not installed.
    ResetDrafting();
    Action a;
    a.SetBase(&base);
    a.SetIDPere(s);
    Histo h(1213, {Libre(-5, 0, 0)}, {0});
    EXPECT_EQ(a.ExecuteHisto(h.Get()), -1);
    base.Unlock();
    ExpectSeg(s, P(0, 0, 0), P(1000, 0, 0));
}

} // namespace
