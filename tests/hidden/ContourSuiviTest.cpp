// Outline following and enclosing faces worked out by hand: outline pieces chained, merged and
// extracted as a polygon; the rectangle enclosing circles and arcs in their plane; a facet cut
// down to the inside of a concave outline, measured by its visible area and outline length.

#include "MaskTestSupport.h"

#include "foundation/BilanPers.h"
#include "foundation/GeometryTestSupport.h"
#include "foundation/XPlan.h"
#include "hidden/ActionMesure.h"
#include "hidden/ContourSuivi.h"
#include "hidden/CoupFac.h"
#include "hidden/PersFac.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

XPoint3 Q(double x, double y) {
    return XPoint3(x, y, 0);
}

using Morceaux = std::vector<std::pair<XPoint3, XPoint3>>;

// The pieces given to a follower of capacity n, then chained and merged as a surface does.
class Suivi {
public:
    explicit Suivi(const Morceaux& morceaux, int32_t n = 100) : fDebuts(n), fFins(n) {
        fSuivi.Init(fDebuts.data(), fFins.data(), n);
        for (const auto& [a, b] : morceaux)
            fSuivi.ActionSeg(a, b);
    }
    std::vector<XPoint3> Polygone(int32_t max) {
        fSuivi.Trier();
        fSuivi.EnleveAligne();
        std::vector<XPoint3> out(size_t(std::max(max, 1)));
        out.resize(size_t(fSuivi.ExtraitContourSimple(out.data(), max)));
        return out;
    }
    ContourSuivi fSuivi;

private:
    std::vector<XPoint3> fDebuts, fFins;
};

TEST(ContourSuivi, PiecesInAnyOrderAndDirectionBecomeOneClosedPolygon) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    // A square given bottom, top, right reversed, left.
    Suivi carre({{Q(0, 0), Q(1000, 0)},
                 {Q(1000, 1000), Q(0, 1000)},
                 {Q(1000, 1000), Q(1000, 0)},
                 {Q(0, 1000), Q(0, 0)}});
    const std::vector<XPoint3> attendu = {Q(0, 0), Q(1000, 0), Q(1000, 1000), Q(0, 1000),
                                          Q(0, 0)};
    EXPECT_EQ(carre.Polygone(10), attendu);

    // Three pieces of one side become one; a loop that starts in the middle of a side ends with
    // that side whole (the last piece merged into the first); a zero-length piece is not kept.
    Suivi cotes({{Q(0, 0), Q(1000, 0)},
                 {Q(1000, 0), Q(2000, 0)},
                 {Q(2000, 0), Q(2000, 0)},
                 {Q(2000, 0), Q(3000, 0)},
                 {Q(3000, 0), Q(3000, 1000)},
                 {Q(3000, 1000), Q(0, 1000)},
                 {Q(0, 1000), Q(0, 0)}});
    EXPECT_EQ(cotes.fSuivi.GetNb(), 6);
    EXPECT_EQ(cotes.Polygone(10),
              (std::vector<XPoint3>{Q(0, 0), Q(3000, 0), Q(3000, 1000), Q(0, 1000), Q(0, 0)}));
    Suivi milieu({{Q(1000, 0), Q(3000, 0)},
                  {Q(3000, 0), Q(3000, 1000)},
                  {Q(3000, 1000), Q(0, 1000)},
                  {Q(0, 1000), Q(0, 0)},
                  {Q(0, 0), Q(1000, 0)}});
    EXPECT_EQ(milieu.Polygone(10),
              (std::vector<XPoint3>{Q(0, 0), Q(3000, 0), Q(3000, 1000), Q(0, 1000), Q(0, 0)}));

    // Two separate loops: the polygon is the first; max 1 gives one point, max 0 none.
    const Morceaux deux = {{Q(0, 0), Q(1000, 0)},       {Q(1000, 0), Q(0, 1000)},
                           {Q(0, 1000), Q(0, 0)},       {Q(5000, 0), Q(6000, 0)},
                           {Q(6000, 0), Q(5000, 1000)}, {Q(5000, 1000), Q(5000, 0)}};
    EXPECT_EQ(Suivi(deux).Polygone(10).size(), 4u);
    EXPECT_EQ(Suivi(deux).Polygone(1), std::vector<XPoint3>{Q(0, 0)});
    EXPECT_TRUE(Suivi(deux).Polygone(0).empty());
}

TEST(ContourSuivi, PiecesBeyondTheCapacityAreDroppedWithAnAnomaly) {
    gBilanPers.RAZGenerale();
    Suivi plein({{Q(0, 0), Q(1000, 0)}, {Q(1000, 0), Q(1000, 1000)}, {Q(1000, 1000), Q(0, 0)}},
                2);
    EXPECT_EQ(plein.fSuivi.GetNb(), 2);
    ASSERT_EQ(gBilanPers.GetNbKinds(), 1);
    EXPECT_EQ(gBilanPers.GetKind(0).code, 0);
    EXPECT_EQ(gBilanPers.GetKind(0).count, 1);
    gBilanPers.RAZGenerale();
}

// The box of the four corners an enclosing face gives, in the plane z = 0.
struct Boite {
    double x0, y0, x1, y1;
};

Boite BoiteDe(const XPoint3* c) {
    Boite b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (int i = 1; i < 4; ++i) {
        b.x0 = std::min(b.x0, c[i].x);
        b.y0 = std::min(b.y0, c[i].y);
        b.x1 = std::max(b.x1, c[i].x);
        b.y1 = std::max(b.y1, c[i].y);
    }
    return b;
}

TEST(FaceEnglobante, CirclesAndArcsAreEnclosedByTheirSquaresAndBoxes) {
    const double s = 1000 / std::sqrt(2.0); // 707.107
    struct Cas {
        const char* nom;
        bool arc;
        XPoint3 a, b, c; // circle: three points; arc: start, end, middle
        Boite attendu;
    };
    const Cas cas[] = {
        // The square of side 2r around the centre (500, 200).
        {"circle", false, Q(1500, 200), Q(500, 1200), Q(-500, 200), {-500, -800, 1500, 1200}},
        // A quarter arc: its chord from (1000, 0) to (0, 1000) and its middle (s, s), widened
        // along the chord by half the chord from the middle: up to s + 500 on each axis.
        {"quarter arc", true, Q(1000, 0), Q(0, 1000), Q(s, s), {0, 0, s + 500, s + 500}},
        // Three quarters from (1000, 0) through (-s, s) to (0, -1000): half the chord scaled to
        // r = 1000 along the chord from the middle (-s, s) and from the chord's middle
        // (500, -500): x from -2s to 500 + s, y from -500 - s to 2s.
        {"three-quarter arc", true, Q(1000, 0), Q(0, -1000), Q(-s, s),
         {-2 * s, -500 - s, 500 + s, 2 * s}},
    };
    for (const Cas& k : cas) {
        FaceEnglobante face;
        face.Init(XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000)));
        if (k.arc)
            face.ActionArc(k.a, k.b, k.c);
        else
            face.ActionCer(k.a, k.b, k.c);
        XPoint3 out[4];
        ASSERT_TRUE(face.GetEnglobante(out)) << k.nom;
        const Boite b = BoiteDe(out);
        EXPECT_NEAR(b.x0, k.attendu.x0, 1e-4) << k.nom;
        EXPECT_NEAR(b.y0, k.attendu.y0, 1e-4) << k.nom;
        EXPECT_NEAR(b.x1, k.attendu.x1, 1e-4) << k.nom;
        EXPECT_NEAR(b.y1, k.attendu.y1, 1e-4) << k.nom;
        for (const XPoint3& p : out)
            EXPECT_NEAR(p.z, 0, 1e-9) << k.nom;
        // Consecutive corners share a side: the rectangle in order.
        EXPECT_TRUE(out[0].x == out[1].x || out[0].y == out[1].y) << k.nom;
        EXPECT_TRUE(out[1].x == out[2].x || out[1].y == out[2].y) << k.nom;
    }
}

TEST(FaceEnglobante, NothingSeenOrAFlatOutlineGivesNoFace) {
    FaceEnglobante face;
    face.Init(XPlan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1000)));
    XPoint3 out[4] = {Q(7, 7), Q(7, 7), Q(7, 7), Q(7, 7)};
    EXPECT_FALSE(face.GetEnglobante(out));
    EXPECT_EQ(out[0], Q(7, 7));
    face.ActionSeg(Q(0, 0), Q(1000, 0));
    face.ActionSeg(Q(1000, 0), Q(3000, 0));
    EXPECT_FALSE(face.GetEnglobante(out));
    face.ActionSeg(Q(3000, 0), Q(3000, 10));
    EXPECT_TRUE(face.GetEnglobante(out));
}

TEST(ProcActionConcave, TheFacetKeepsTheInsideOfAConcaveOutline) {
    ScopedTolerances tolerances{kApresMiseEnPlace};
    Arene pool(200000);
    CoupFac::InitSurplu(pool.Debut(), pool.Octets());
    // An L: the square 0..4000 less its upper right quarter, given in either direction.
    const std::vector<XPoint3> l = {Q(0, 0),       Q(4000, 0),    Q(4000, 2000),
                                    Q(2000, 2000), Q(2000, 4000), Q(0, 4000)};
    for (bool renverse : {false, true}) {
        PersFac facette;
        const XPoint3 coins[4] = {Q(0, 0), Q(4000, 0), Q(4000, 4000), Q(0, 4000)};
        facette.Init(coins);
        ProcActionConcave concave;
        concave.Init(&facette);
        EXPECT_EQ(facette.VisibleGlobal(), kCA);
        const size_t n = l.size();
        for (size_t i = 0; i < n; ++i) {
            const XPoint3& a = l[renverse ? n - 1 - i : i];
            const XPoint3& b = l[renverse ? (2 * n - 2 - i) % n : (i + 1) % n];
            EXPECT_EQ(concave.ActionSeg(a, b), 0);
        }
        concave.Termine();
        EXPECT_NEAR(facette.GetAire(), 12e6, 50) << renverse;
        EXPECT_NEAR(facette.GetPerimetre(), 16000, 1) << renverse;
    }
    CoupFac::ResetSurplu();
}

} // namespace
