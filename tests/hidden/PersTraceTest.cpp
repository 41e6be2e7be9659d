// What points and segment paths of a result ask of the drawing device: a point draws the device's
// construction-point mark in its own pen unless hidden; a group's segments make one device path
// of at most 12 segments, none twice, a segment seen end-on giving nothing more.

#include "MaskTestSupport.h"

#include "foundation/BilanPers.h"
#include "foundation/GeometryTestSupport.h"
#include "hidden/PersGroupe.h"
#include "hidden/PersPnt.h"
#include "hidden/PersSeg.h"
#include "model/services/TraceServices.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

// A device seen from above: the projection drops z, device coordinates are twice the
// projection's with y downwards.
class Appareil : public TraceServices {
public:
    void SelectPen(TDessin*, int16_t, int16_t, uint32_t colour) override {
        journal.push_back("pen " + std::to_string(colour));
    }
    void DrawPntB(TDessin*, const XPoint3& p, double force) override {
        journal.push_back("point " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) +
                          " " + std::to_string(int(p.z)) + " force " + std::to_string(int(force)));
    }
    bool ProjetteDevice(TDessin*, const XPoint3& p, XPoint2& projete, XPoint2& device) override {
        projete = XPoint2(p.x, p.y);
        device = XPoint2(2 * p.x, -2 * p.y);
        return true;
    }
    void DrawSegsDevice(TDessin*, const XPoint2* a, const XPoint2* b, int n) override {
        ++chemins;
        for (int i = 0; i < n; ++i)
            segs.push_back({a[i], b[i]});
    }
    std::vector<std::string> journal;
    std::vector<std::pair<XPoint2, XPoint2>> segs;
    int chemins = 0;
};

class PersTraceAppareil : public ::testing::Test {
protected:
    void SetUp() override {
        gTraceServices.Install(&appareil);
        gBilanPers.RAZGenerale();
    }
    void TearDown() override {
        gTraceServices.Reset();
        gBilanPers.RAZGenerale();
    }
    static Attribut Trait(uint32_t couleur) {
        Attribut a;
        a.Init();
        a.SetCouleurSeg(couleur);
        return a;
    }
    Appareil appareil;
};

TEST_F(PersTraceAppareil, APointDrawsTheDeviceMarkInItsPenUnlessHidden) {
    PersPnt p;
    p.Init(XPoint3(10, 20, 30));
    p.SetForce(4);
    p.SetAttribut(Trait(0x123456));
    p.TraceLin(nullptr);
    EXPECT_EQ(appareil.journal, (std::vector<std::string>{"pen " + std::to_string(0x123456),
                                                          "point 10 20 30 force 4"}));
    p.TraceSur(nullptr, 1); // points have no surface
    p.CacherTout();
    p.Trace(nullptr);
    EXPECT_EQ(appareil.journal.size(), 2u);
    // An attribute that is not drawn: anomaly 591, nothing drawn.
    Attribut invisible = Trait(0);
    invisible.SetTextureSeg(-1);
    PersPnt q;
    q.Init(XPoint3(1, 2, 3));
    q.SetAttribut(invisible);
    q.Trace(nullptr);
    EXPECT_EQ(appareil.journal.size(), 2u);
    EXPECT_EQ(TallyCount(591, "PersPnt", "hidden/PersPnt"), 1);
}

TEST_F(PersTraceAppareil, SegmentsOfAGroupMakeOnePathOfAtMostTwelveDistinctDeviceSegments) {
    Arene zone(40000);
    auto* g = new (zone.Debut()) PersGroupe();
    g->Init(40000);
    // Three visible pieces of (0, 0, 7) (100, 0, 7): x 0-10, 30-50 and 90-100.
    PersSeg entier;
    entier.Init(XPoint3(0, 0, 7), XPoint3(100, 0, 7), Trait(1));
    const int32_t d = CoupSeg::kFin / 10;
    const int32_t bornes[] = {0, d, 3 * d, 5 * d, 9 * d, CoupSeg::kFin, CoupSeg::kFin};
    CoupSegE coupe;
    coupe.InitTable(bornes, 7);
    ASSERT_TRUE(g->AjouteSeg(entier, coupe));
    // The last piece again the other way round, and a vertical segment seen end-on.
    ASSERT_TRUE(g->AjouteSeg(XPoint3(100, 0, 0), XPoint3(90, 0, 0), Trait(1)));
    ASSERT_TRUE(g->AjouteSeg(XPoint3(5, 5, 0), XPoint3(5, 5, 100), Trait(1)));
    // A segment inside a sub-group is not a member segment.
    PersGroupe* sous = g->GetSGroupe();
    ASSERT_NE(sous, nullptr);
    ASSERT_TRUE(sous->AjouteSeg(XPoint3(0, 50, 0), XPoint3(10, 50, 0), Trait(1)));
    ASSERT_TRUE(g->AjouteLeSuivant());
    // Ten more distinct segments: 13 in all, of which the first 12 are drawn.
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(g->AjouteSeg(XPoint3(0, i, 0), XPoint3(20, i, 0), Trait(1)));

    g->Trace2(nullptr);
    EXPECT_EQ(appareil.chemins, 1);
    ASSERT_EQ(appareil.segs.size(), 12u);
    const std::vector<std::pair<XPoint2, XPoint2>> debut = {
        {XPoint2(0, 0), XPoint2(20, 0)},
        {XPoint2(60, 0), XPoint2(100, 0)},
        {XPoint2(180, 0), XPoint2(200, 0)},
        {XPoint2(0, -2), XPoint2(40, -2)}};
    for (size_t i = 0; i < debut.size(); ++i) {
        EXPECT_EQ(appareil.segs[i].first, debut[i].first) << i;
        EXPECT_EQ(appareil.segs[i].second, debut[i].second) << i;
    }
    EXPECT_EQ(appareil.segs.back().first, XPoint2(0, -18)) << "the ninth of the ten";
}

} // namespace
