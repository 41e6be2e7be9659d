// The crossings of two segments, a segment and a circle, and two circles against crossings worked
// out by hand, the nearer of two crossings chosen by the hint, the pairs that do not meet, and a
// construction point at a crossing following the elements when the database regenerates.

#include "DraftingTestSupport.h"

#include "elements/drafting/Cercle.h"
#include "elements/drafting/IntersectionElement.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "model/services/IntersectionServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double kRac3 = std::sqrt(3.0);

class Intersection : public AvecDrafting {
protected:
    uint32_t Segment(const XPoint3& a, const XPoint3& b) {
        return Ajoute<Segment3>([&](Segment3& s) { s.ISegment3(&a, &b, &base, nullptr); });
    }
    // A full circle through start, end and intermediate point.
    uint32_t Cercle3(const XPoint3& debut, const XPoint3& fin, const XPoint3& inter) {
        return Ajoute<Cercle>([&](Cercle& k) {
            k.ICercle(debut, fin, inter, &base, nullptr);
            k.FlagON(Cercle::kPlein);
        });
    }
    // A horizontal circle of centre o and radius r.
    uint32_t Rond(const XPoint3& o, double r) {
        return Cercle3(o + XVecteur3(r, 0, 0), o - XVecteur3(r, 0, 0), o + XVecteur3(0, r, 0));
    }
    ElemBase* E(uint32_t id) {
        ElemBase* e = base.GetElem(id);
        base.Unlock();
        return e;
    }
};

struct Cas {
    const char* nom;
    XPoint3 a1, b1; // first element: a segment
    XPoint3 a2, b2; // second
    XPoint3 hint;
    int16_t code;
    XPoint3 attendu;
};

TEST_F(Intersection, TwoSegmentsCrossAsLines) {
    const Cas cas[] = {
        {"crossing", P(0, 0, 0), P(10000, 0, 0), P(5000, -5000, 0), P(5000, 5000, 0), P(1, 2, 3), 0,
         P(5000, 0, 0)},
        {"beyond the first", P(0, 0, 0), P(10000, 0, 0), P(20000, -5000, 0), P(20000, 5000, 0),
         P(1, 2, 3), 0, P(20000, 0, 0)},
        {"diagonals", P(0, 0, 0), P(4000, 4000, 0), P(0, 4000, 0), P(4000, 0, 0), P(1, 2, 3), 0,
         P(2000, 2000, 0)},
        // Skew: the point of the first line nearest to the second.
        {"skew", P(0, 0, 0), P(10000, 0, 0), P(3000, -5000, 2000), P(3000, 5000, 2000), P(1, 2, 3),
         0, P(3000, 0, 0)},
        {"parallel", P(0, 0, 0), P(10000, 0, 0), P(0, 4000, 0), P(10000, 4000, 0), P(1, 2, 3), -1,
         P(1, 2, 3)},
        {"same line", P(0, 0, 0), P(10000, 0, 0), P(20000, 0, 0), P(30000, 0, 0), P(1, 2, 3), -1,
         P(1, 2, 3)},
        {"no length", P(0, 0, 0), P(0, 0, 0), P(5000, -5000, 0), P(5000, 5000, 0), P(1, 2, 3), -1,
         P(1, 2, 3)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t s1 = Segment(c.a1, c.b1);
        const uint32_t s2 = Segment(c.a2, c.b2);
        XPoint3 p = c.hint;
        EXPECT_EQ(IntersectionElement(E(s1), E(s2), &p), c.code);
        EXPECT_POINT(p, c.attendu);
    }
}

// The segment/circle crossings are whole units of the circle's plane: within one unit.
void ExpectProche(const XPoint3& p, const XPoint3& q) {
    EXPECT_NEAR(p.x, q.x, 1) << p.y << " " << p.z;
    EXPECT_NEAR(p.y, q.y, 1) << p.x << " " << p.z;
    EXPECT_NEAR(p.z, q.z, 1) << p.x << " " << p.y;
}

TEST_F(Intersection, ASegmentAndACircleTheCrossingNearerToTheHint) {
    const uint32_t rond = Rond(P(0, 0, 0), 10000);
    // Vertical circle of radius 5000 about the origin in the plane x = 0.
    const uint32_t debout = Cercle3(P(0, 5000, 0), P(0, -5000, 0), P(0, 0, 5000));
    struct CasSC {
        const char* nom;
        uint32_t cercle;
        XPoint3 a, b, hint;
        int16_t code;
        XPoint3 attendu;
    };
    const CasSC cas[] = {
        {"through the centre, hint right", rond, P(-20000, 0, 0), P(20000, 0, 0), P(9000, 500, 0),
         0, P(10000, 0, 0)},
        {"through the centre, hint left", rond, P(-20000, 0, 0), P(20000, 0, 0), P(-9000, 0, 0), 0,
         P(-10000, 0, 0)},
        // Above the plane and parallel to it: projected onto it, y = 6000 meets x = +-8000.
        {"above the plane", rond, P(-20000, 6000, 3000), P(20000, 6000, 3000), P(7000, 7000, 3000),
         0, P(8000, 6000, 0)},
        {"tangent", rond, P(-20000, 10000, 0), P(20000, 10000, 0), P(5, 5, 5), 0, P(0, 10000, 0)},
        {"missing", rond, P(-20000, 12000, 0), P(20000, 12000, 0), P(5, 5, 5), -1, P(5, 5, 5)},
        // Along the normal: no line in the plane.
        {"along the normal", rond, P(3000, 0, -5000), P(3000, 0, 5000), P(5, 5, 5), -1, P(5, 5, 5)},
        // Projected along x onto x = 0: the line z = 3000 meets y = +-4000.
        {"vertical circle", debout, P(2000, -10000, 3000), P(2000, 10000, 3000), P(0, 3000, 3000),
         0, P(0, 4000, 3000)},
    };
    for (const CasSC& c : cas) {
        SCOPED_TRACE(c.nom);
        const uint32_t s = Segment(c.a, c.b);
        XPoint3 p = c.hint;
        EXPECT_EQ(IntersectionElement(E(s), E(c.cercle), &p), c.code);
        ExpectProche(p, c.attendu);
        // The circle first gives the same.
        XPoint3 q = c.hint;
        EXPECT_EQ(IntersectionElement(E(c.cercle), E(s), &q), c.code);
        EXPECT_POINT(q, p);
    }
}

TEST_F(Intersection, TwoCircles) {
    const uint32_t o = Rond(P(0, 0, 0), 10000);
    struct CasCC {
        const char* nom;
        uint32_t autre;
        XPoint3 hint;
        int16_t code;
        XPoint3 attendu;
    };
    const CasCC cas[] = {
        {"crossing, hint up", Rond(P(10000, 0, 0), 10000), P(5000, 9000, 0), 0,
         P(5000, 5000 * kRac3, 0)},
        {"crossing, hint down", Rond(P(10000, 0, 0), 10000), P(5000, -100, 0), 0,
         P(5000, -5000 * kRac3, 0)},
        {"touching outside", Rond(P(20000, 0, 0), 10000), P(5, 5, 5), 0, P(10000, 0, 0)},
        {"touching inside", Rond(P(5000, 0, 0), 5000), P(5, 5, 5), 0, P(10000, 0, 0)},
        {"apart", Rond(P(30000, 0, 0), 10000), P(5, 5, 5), -1, P(5, 5, 5)},
        {"concentric", Rond(P(0, 0, 0), 5000), P(5, 5, 5), -1, P(5, 5, 5)},
        {"parallel planes", Rond(P(10000, 0, 1000), 10000), P(5, 5, 5), -1, P(5, 5, 5)},
        {"crossing planes", Cercle3(P(0, 5000, 0), P(0, -5000, 0), P(0, 0, 5000)), P(5, 5, 5), -1,
         P(5, 5, 5)},
    };
    for (const CasCC& c : cas) {
        SCOPED_TRACE(c.nom);
        XPoint3 p = c.hint;
        EXPECT_EQ(IntersectionElement(E(o), E(c.autre), &p), c.code);
        EXPECT_POINT(p, c.attendu);
        XPoint3 q = c.hint;
        EXPECT_EQ(IntersectionElement(E(c.autre), E(o), &q), c.code);
        EXPECT_POINT(q, c.attendu);
    }
}

TEST_F(Intersection, OtherPairsAnswerMinusOne) {
    const uint32_t rond = Rond(P(0, 0, 0), 10000);
    const uint32_t seg = Segment(P(-20000, 0, 0), P(20000, 0, 0));
    const uint32_t point = Ajoute<PntB>([&](PntB& b) { b.IPntB(P(0, 0, 0), &base, nullptr, 10); });
    for (uint32_t autre : {rond, seg}) {
        XPoint3 p(5, 5, 5);
        EXPECT_EQ(IntersectionElement(E(autre), E(point), &p), -1);
        EXPECT_EQ(IntersectionElement(E(point), E(autre), &p), -1);
        EXPECT_POINT(p, P(5, 5, 5));
    }
}

// The intersection services find the crossing while the drafting launch is in force, none after its
// reset.
TEST_F(Intersection, TheServicesAnswerThroughTheLaunch) {
    const uint32_t s1 = Segment(P(0, 0, 0), P(10000, 0, 0));
    const uint32_t s2 = Segment(P(5000, -5000, 0), P(5000, 5000, 0));
    XPoint3 p(1, 2, 3);
    EXPECT_EQ(gIntersectionServices->IntersectionElement(E(s1), E(s2), &p), 0);
    EXPECT_POINT(p, P(5000, 0, 0));
    ResetDrafting();
    XPoint3 q(1, 2, 3);
    EXPECT_EQ(gIntersectionServices->IntersectionElement(E(s1), E(s2), &q), -1);
    EXPECT_POINT(q, P(1, 2, 3));
}

// A construction point at a crossing, resolved through the database: it follows the elements,
// the same crossing of the segment and the circle being kept by its hint.
TEST_F(Intersection, AConstructionPointFollowsTheCrossing) {
    const uint32_t s1 = Segment(P(0, 0, 0), P(10000, 0, 0));
    const uint32_t s2 = Segment(P(5000, -5000, 0), P(5000, 5000, 0));
    const uint32_t rond = Rond(P(0, 0, 0), 10000);
    const uint32_t s3 = Segment(P(-20000, 0, 0), P(20000, 0, 0));
    auto croisement = [](uint32_t a, uint32_t b, const XPoint3& hint) {
        PntC p;
        p.Init(eIntersection, &hint, a, 0, b, 0, nullptr, 0, 0);
        return p;
    };
    auto point = [&](const PntC& at) {
        return Ajoute<PntB>([&](PntB& b) { b.IPntB(P(-1, -1, -1), &base, nullptr, 10); }, 1, 1,
                            PntB::kHistoPoint, {at}, {10});
    };
    const uint32_t x = point(croisement(s1, s2, P(5000, 0, 0)));
    const uint32_t c = point(croisement(s3, rond, P(9000, 0, 0)));
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_POINT(Elem<PntB>(x)->GetPntStocke(), P(5000, 0, 0));
    ExpectProche(Elem<PntB>(c)->GetPntStocke(), P(10000, 0, 0));

    // Segment 2 moves to x = 7000 and segment 3 up to y = 6000.
    const XPoint3 a(7000, -5000, 0), b(7000, 5000, 0), d(-20000, 6000, 0), e(20000, 6000, 0);
    Elem<Segment3>(s2)->SetPt1(&a);
    Elem<Segment3>(s2)->SetPt2(&b);
    Elem<Segment3>(s3)->SetPt1(&d);
    Elem<Segment3>(s3)->SetPt2(&e);
    ASSERT_EQ(base.ExecuteAllHistorique(1), 0);
    EXPECT_POINT(Elem<PntB>(x)->GetPntStocke(), P(7000, 0, 0));
    // x = +-8000 at y = 6000: the one on the hint's side.
    ExpectProche(Elem<PntB>(c)->GetPntStocke(), P(8000, 6000, 0));
}

} // namespace
