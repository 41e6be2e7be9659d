// The measuring visitor: the boxes of segments, faces, circles, arcs and texts, worked out by
// hand; a circle or arc in a tilted plane is held whole; the caller's points stay untouched until
// something is measured.

#include "foundation/GeometryTestSupport.h"

#include "drawing/ProcEncombrement.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const double kR2 = std::sqrt(0.5); // cos 45 degrees

struct Boite {
    XPoint3 min{-1e9, -1e9, -1e9};
    XPoint3 max{1e9, 1e9, 1e9};
};

void ExpectBoite(const Boite& b, const XPoint3& min, const XPoint3& max, double tol = 1e-6) {
    EXPECT_TRUE(Proches(b.min, min, tol)) << "min " << b.min << " expected " << min;
    EXPECT_TRUE(Proches(b.max, max, tol)) << "max " << b.max << " expected " << max;
}

TEST(ProcEncombrementTest, SegmentsAndFacesWidenTheBoxByTheirCorners) {
    Boite b;
    ProcEncombrement v(&b.min, &b.max);
    // Neither points, pens, normals nor path moves measure anything.
    v.ActionPnt(XPoint3(5e6, 5e6, 5e6));
    v.ActionPlume(1, 2, 3, 4);
    v.ActionPathMoveTo(XPoint3(-5e6, 0, 0));
    EXPECT_EQ(b.min, XPoint3(-1e9, -1e9, -1e9)) << "untouched while nothing is measured";
    EXPECT_EQ(v.vide, 1);

    EXPECT_EQ(v.ActionSeg(XPoint3(10, 20, 30), XPoint3(5, 25, 30)), 0);
    ExpectBoite(b, XPoint3(5, 20, 30), XPoint3(10, 25, 30), 0);
    v.ActionFac3(XPoint3(0, 21, 31), XPoint3(6, 22, 29), XPoint3(7, 23, 30));
    ExpectBoite(b, XPoint3(0, 20, 29), XPoint3(10, 25, 31), 0);
    v.ActionFac4(XPoint3(1, 21, 30), XPoint3(2, 22, 30), XPoint3(3, 40, 30), XPoint3(-4, 22, 30));
    ExpectBoite(b, XPoint3(-4, 20, 29), XPoint3(10, 40, 31), 0);
}

struct CasCercle {
    const char* nom;
    XPoint3 a, b, c;
    XPoint3 min, max;
};

TEST(ProcEncombrementTest, ACircleIsHeldWholeInItsPlaneWhicheverWayItsPointsTurn) {
    const std::vector<CasCercle> cas = {
        // Centre (1000, 2000, 300), radius 500, in the plane z = 300: the exact square.
        {"horizontal", XPoint3(1500, 2000, 300), XPoint3(1000, 2500, 300), XPoint3(500, 2000, 300),
         XPoint3(500, 1500, 300), XPoint3(1500, 2500, 300)},
        // Radius 1000 around the origin in a vertical plane across (0.6, 0.8, 0): its horizontal
        // diameter runs along (0.8, -0.6, 0), its vertical one along z.
        {"vertical wall", XPoint3(800, -600, 0), XPoint3(0, 0, 1000), XPoint3(-800, 600, 0),
         XPoint3(-800, -600, -1000), XPoint3(800, 600, 1000)},
        // Radius 1000 around the origin in the plane across (1, 0, 1): diameters along y and
        // along (1, 0, -1) / sqrt 2.
        {"45 degrees", XPoint3(0, 1000, 0), XPoint3(1000 * kR2, 0, -1000 * kR2),
         XPoint3(0, -1000, 0), XPoint3(-1000 * kR2, -1000, -1000 * kR2),
         XPoint3(1000 * kR2, 1000, 1000 * kR2)},
    };
    for (const CasCercle& k : cas) {
        for (bool inverse : {false, true}) {
            SCOPED_TRACE(std::string(k.nom) + (inverse ? " clockwise" : ""));
            Boite b;
            ProcEncombrement v(&b.min, &b.max);
            EXPECT_EQ(inverse ? v.ActionCer(k.c, k.b, k.a) : v.ActionCer(k.a, k.b, k.c), 0);
            ExpectBoite(b, k.min, k.max);
        }
    }

    // Three points on a line make no circle: the box holds the points.
    Boite b;
    ProcEncombrement v(&b.min, &b.max);
    v.ActionCer(XPoint3(0, 0, 0), XPoint3(10, 10, 0), XPoint3(20, 20, 0));
    ExpectBoite(b, XPoint3(0, 0, 0), XPoint3(20, 20, 0), 0);
}

struct CasArc {
    const char* nom;
    XPoint3 s, e, m;
    XPoint3 min, max;
};

TEST(ProcEncombrementTest, AnArcAddsTheAxisPointsItPassesWhicheverWayItIsGiven) {
    const double r = 1000;
    const std::vector<CasArc> cas = {
        // The quarter from (R, 0) to (0, R): no axis point beyond its ends.
        {"quarter", XPoint3(r, 0, 0), XPoint3(0, r, 0), XPoint3(r * kR2, r * kR2, 0),
         XPoint3(0, 0, 0), XPoint3(r, r, 0)},
        // The quarter from (R, 0) to (0, R) round the other way: it passes the two axis points (-R,
        // 0) and (0, -R).
        {"three quarters", XPoint3(r, 0, 0), XPoint3(0, r, 0), XPoint3(-r * kR2, -r * kR2, 0),
         XPoint3(-r, -r, 0), XPoint3(r, r, 0)},
        // A half turn over the top of a circle centred at (500, 500, 0) in z = 0.
        {"upper half", XPoint3(500 + r, 500, 0), XPoint3(500 - r, 500, 0),
         XPoint3(500 + r * kR2, 500 + r * kR2, 0), XPoint3(500 - r, 500, 0),
         XPoint3(500 + r, 500 + r, 0)},
        // A quarter in the plane x = 200 from (200, R, 0) through the top to (200, 0, R):
        // nothing beyond the ends.
        {"plane x", XPoint3(200, r, 0), XPoint3(200, 0, r), XPoint3(200, r * kR2, r * kR2),
         XPoint3(200, 0, 0), XPoint3(200, r, r)},
        // The half over the top in the vertical plane across (0.6, 0.8, 0): its top point.
        {"vertical wall", XPoint3(800, -600, 0), XPoint3(-800, 600, 0),
         XPoint3(800 * kR2, -600 * kR2, r * kR2), XPoint3(-800, -600, 0), XPoint3(800, 600, 1000)},
    };
    for (const CasArc& k : cas) {
        for (bool inverse : {false, true}) {
            SCOPED_TRACE(std::string(k.nom) + (inverse ? " given end first" : ""));
            Boite b;
            ProcEncombrement v(&b.min, &b.max);
            EXPECT_EQ(inverse ? v.ActionArc(k.e, k.s, k.m) : v.ActionArc(k.s, k.e, k.m), 0);
            ExpectBoite(b, k.min, k.max);
        }
    }
}

TEST(ProcEncombrementTest, AnArcWidensABoxAlreadyStarted) {
    Boite b;
    ProcEncombrement v(&b.min, &b.max);
    v.ActionSeg(XPoint3(-50, 300, 7), XPoint3(-40, 310, 7));
    v.ActionArc(XPoint3(1000, 0, 0), XPoint3(0, 1000, 0), XPoint3(1000 * kR2, 1000 * kR2, 0));
    ExpectBoite(b, XPoint3(-50, 0, 0), XPoint3(1000, 1000, 7));
}

TEST(ProcEncombrementTest, ATextGivesTheExtentOfItsLines) {
    const XPoint3 o(100, 200, 0);
    const XVecteur3 h(0, 50, 0), w(300, 0, 0);
    {
        // The first primitive: exactly the text's frame.
        Boite b;
        ProcEncombrement v(&b.min, &b.max);
        EXPECT_EQ(v.ActionTxt(o, h, w, 80, 0, "Hi"), 0);
        ExpectBoite(b, XPoint3(100, 200, 0), XPoint3(400, 250, 0), 0);
        EXPECT_EQ(v.vide, 0);
    }
    {
        // Lines 80 apart downwards; the empty second line adds nothing but takes its step: the
        // third line starts at y 200 - 160.
        Boite b;
        ProcEncombrement v(&b.min, &b.max);
        v.ActionTxt(o, h, w, 80, 0, "AB\r\rCD");
        ExpectBoite(b, XPoint3(100, 40, 0), XPoint3(400, 250, 0), 0);
    }
    {
        // Spacing 0: the lines one unit apart.
        Boite b;
        ProcEncombrement v(&b.min, &b.max);
        v.ActionTxt(o, h, w, 0, 0, "A\rB\rC");
        ExpectBoite(b, XPoint3(100, 198, 0), XPoint3(400, 250, 0), 0);
    }
    {
        // A height or width of length 0 measures nothing.
        Boite b;
        ProcEncombrement v(&b.min, &b.max);
        v.ActionTxt(o, XVecteur3(), w, 80, 0, "A");
        v.ActionTxt(o, h, XVecteur3(), 80, 0, "A");
        EXPECT_EQ(v.vide, 1);
        EXPECT_EQ(b.max, XPoint3(1e9, 1e9, 1e9));
    }
}

TEST(ProcEncombrementTest, TheTextBoxTakesTheFirst2047Characters) {
    // 2047 characters then a line break and a line far below: the break is cut off.
    std::string texte(2047, 'x');
    texte += "\ry";
    XPoint3 min(0, 0, 0), max(0, 0, 0);
    EncombrementText(XPoint3(0, 0, 0), XVecteur3(0, 10, 0), XVecteur3(20, 0, 0), 1000,
                     texte.c_str(), min, max);
    EXPECT_EQ(min, XPoint3(0, 0, 0));
    EXPECT_EQ(max, XPoint3(20, 10, 0));
}

} // namespace
