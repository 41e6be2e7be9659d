// The working-plane tests (crossing and section) and the contour-line collection.

#include "foundation/GeometryTestSupport.h"

#include "drawing/PACoupePlan.h"
#include "drawing/PAInGreen.h"
#include "drawing/ProcCourbeNiveau.h"
#include "model/services/TraceServices.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// A drawing whose working plane is z = 100.
class ServicesPlan : public TraceServices {
public:
    bool GetPlanTravail(TDessin*, XPoint3& origin, XVecteur3& normal) override {
        origin = XPoint3(0, 0, 100);
        normal = XVecteur3(0, 0, 2);
        return true;
    }
};

class VisiteursPlanTest : public testing::Test {
protected:
    void SetUp() override { gTraceServices.Install(&services); }
    void TearDown() override { gTraceServices.Reset(); }

    ServicesPlan services;
    ScopedTolerances tolerances{kApresMiseEnPlace};
};

using Arete = std::pair<XPoint3, XPoint3>;

uint8_t Coupe(const std::array<Arete, 4>& aretes) {
    uint8_t resultat = 7;
    PACoupePlan v(nullptr, &resultat);
    EXPECT_EQ(resultat, 0);
    for (const Arete& a : aretes)
        EXPECT_EQ(v.ActionSeg(a.first, a.second), 0);
    return resultat;
}

TEST_F(VisiteursPlanTest, AClosedOutlineCrossingTheWorkingPlaneCrossesItInAnyEdgeOrder) {
    {
        uint8_t resultat = 0;
        PACoupePlan v(nullptr, &resultat);
        EXPECT_EQ(v.mode, ProcAction::kModeFaces);
        EXPECT_EQ(v.plan.Sens(XPoint3(5, 5, 100)), 0);
        EXPECT_EQ(v.plan.Sens(XPoint3(5, 5, 101)), 1);
    }
    // A square standing in the plane y = 0 from z 0 to z 200: its sides cross z = 100, its bottom
    // lies below and its top above.
    const XPoint3 c0(0, 0, 0), c1(100, 0, 0), c2(100, 0, 200), c3(0, 0, 200);
    std::array<Arete, 4> aretes = {Arete{c0, c1}, Arete{c1, c2}, Arete{c2, c3}, Arete{c3, c0}};
    // Every order of the four edges, each edge ranked by where it starts.
    const auto avant = [](const Arete& a, const Arete& b) {
        return a.first.x + a.first.z < b.first.x + b.first.z;
    };
    std::sort(aretes.begin(), aretes.end(), avant);
    int ordres = 0;
    do {
        ++ordres;
        EXPECT_EQ(Coupe(aretes), 1);
    } while (std::next_permutation(aretes.begin(), aretes.end(), avant));
    EXPECT_EQ(ordres, 24);

    // Wholly above: no; one corner within the plane's dead band: yes.
    const XPoint3 h0(0, 0, 150), h1(100, 0, 150), h2(100, 0, 300), h3(0, 0, 300);
    EXPECT_EQ(Coupe({Arete{h0, h1}, Arete{h1, h2}, Arete{h2, h3}, Arete{h3, h0}}), 0);
    const XPoint3 t0(0, 0, 100.0000001);
    EXPECT_EQ(Coupe({Arete{t0, h1}, Arete{h1, h2}, Arete{h2, h3}, Arete{h3, t0}}), 1);
}

TEST_F(VisiteursPlanTest, WithoutAWorkingPlaneTheTestTakesThePlaneZ0) {
    gTraceServices.Reset();
    uint8_t resultat = 0;
    PACoupePlan v(nullptr, &resultat);
    v.ActionSeg(XPoint3(0, 0, 50), XPoint3(0, 0, 60));
    EXPECT_EQ(resultat, 0);
    v.ActionSeg(XPoint3(0, 0, 50), XPoint3(0, 0, -60));
    EXPECT_EQ(resultat, 1);
}

TEST_F(VisiteursPlanTest, TheSectionTestAnswersAtTheFirstSegmentOfLength) {
    uint8_t resultat = 9;
    PAInGreen v(nullptr, &resultat);
    EXPECT_EQ(resultat, 0);
    EXPECT_EQ(v.mode, ProcAction::kModeFaces);
    v.ActionSeg(XPoint3(1, 2, 3), XPoint3(1, 2, 3));
    EXPECT_EQ(resultat, 0);
    v.ActionSeg(XPoint3(1, 2, 3), XPoint3(1, 2, 3.5));
    EXPECT_EQ(resultat, 1);
}

TEST_F(VisiteursPlanTest, ContourLinesCollectEveryEndAndOnePairPerSegment) {
    ProcCourbeNiveau v(nullptr, ProcAction::kModeNormal);
    EXPECT_EQ(v.erreur, 0);
    EXPECT_EQ(v.mode, ProcAction::kModeNormal);
    const XPoint3 a(0, 0, 10), b(100, 0, 10), c(100, 50, 20);
    // Everything but segments is ignored.
    v.ActionPnt(a);
    v.ActionCer(a, b, c);
    v.ActionArc(a, b, c);
    v.ActionFac3(a, b, c);
    v.ActionFac4(a, b, c, a);
    v.ActionTxt(a, XVecteur3(0, 1, 0), XVecteur3(1, 0, 0), 1, 0, "A");
    EXPECT_EQ(v.points.GetNbElem(), 0u);

    // Two segments sharing b: four points, not merged, and the pairs (1, 2) and (3, 4).
    EXPECT_EQ(v.ActionSeg(a, b), 0);
    EXPECT_EQ(v.ActionSeg(b, c), 0);
    ASSERT_EQ(v.points.GetNbElem(), 4u);
    ASSERT_EQ(v.segments.GetNbElem(), 2u);
    const XPoint3 attendus[4] = {a, b, b, c};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(*static_cast<XPoint3*>(v.points.GetElement(i + 1)), attendus[i]);
        v.points.Unlock();
    }
    for (uint32_t i = 0; i < 2; ++i) {
        const auto* p = static_cast<ProcCourbeNiveau::Paire*>(v.segments.GetElement(i + 1));
        EXPECT_EQ(p->debut, int32_t(2 * i + 1));
        EXPECT_EQ(p->fin, int32_t(2 * i + 2));
        v.segments.Unlock();
    }
}

} // namespace
