// The block's face and edge operations against corners worked out by hand: faces pushed and
// pulled, widths set, the ends, bottom and top slid, faces turned by an angle or through a point,
// edges moved through a point and faces given a slope; and the failures that leave the block as
// it was.
//
// Boite is the box (0, 0, 0)-(1000, 200, 3000): face 0 x = 0, 1 y = 200, 2 x = 1000, 3 y = 0,
// 4 z = 0, 5 z = 3000. Edge 8 runs from top 0 (0, 0, 3000) to top 1 (0, 200, 3000) between faces
// 5 and 0; its ends lie on faces 3 and 1; its far edge in face 0 is edge 0 (bottom 0 to bottom
// 1), in face 5 edge 10 (top 2 to top 3).

#include "BuildingTestSupport.h"

#include "foundation/PVX.h"
#include "foundation/XPlan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

struct Coins {
    std::array<XPoint3, 4> bas;
    std::array<XPoint3, 4> haut;
};

Coins CoinsDe(const Bloc& b) {
    Coins c;
    for (int i = 0; i < 4; ++i) {
        c.bas[i] = b.GetPtBas(i);
        c.haut[i] = b.GetPtHaut(i);
    }
    return c;
}

void ExpectCoins(const Bloc& b, const Coins& c) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_POINT(b.GetPtBas(i), c.bas[i]) << "bottom " << i;
        EXPECT_POINT(b.GetPtHaut(i), c.haut[i]) << "top " << i;
    }
}

// The corners of the box (x0, y0, z0)-(x1, y1, z1) numbered as Boite's.
Coins Box(double x0, double y0, double z0, double x1, double y1, double z1) {
    const Bloc b(P(x0, y0, z0), P(x1, y1, z1));
    return CoinsDe(b);
}

// A wedge in plan: bottom 0 (0, 0), 1 (0, 200), 2 (1000, 150), 3 (1000, 50), 3000 high. Faces 1
// and 3 close in towards x = 2000, where they meet at y = 100.
Bloc Coin() {
    Bloc b;
    const XPoint3 bas[4] = {P(0, 0, 0), P(0, 200, 0), P(1000, 150, 0), P(1000, 50, 0)};
    const XPoint3 haut[4] = {P(0, 0, 3000), P(0, 200, 3000), P(1000, 150, 3000), P(1000, 50, 3000)};
    b.SetPtBasHaut(bas, haut);
    return b;
}

// The model's tolerances as the application's launch sets them: the coherence checks measure
// with them.
class BlocEdition : public Tolerances {};

TEST_F(BlocEdition, FacesPushedAndPulled) {
    struct Cas {
        const char* nom;
        XPoint3 point;
        double distance;
        int16_t face;
        uint8_t together;
        Coins attendu;
    };
    const Cas cas[] = {
        // Face 2 (x = 1000, outward +x) pulled out by 500.
        {"distance", P(0, 0, 0), 500, 2, 0, Box(0, 0, 0, 1500, 200, 3000)},
        // Face 5 through a point 400 below it.
        {"through a point", P(77, 33, 2600), 0, 5, 0, Box(0, 0, 0, 1000, 200, 2600)},
        // A point on the face: nothing moves.
        {"point on the face", P(500, 200, 10), 0, 1, 0, Box(0, 0, 0, 1000, 200, 3000)},
        // Face 0 (outward -x) by 500 with its opposite: the whole block 500 towards -x.
        {"together", P(0, 0, 0), 500, 0, 1, Box(-500, 0, 0, 500, 200, 3000)},
        // Through a point 300 inside face 3 (s = -300) with its opposite: 300 towards +y.
        {"together through a point", P(0, 300, 0), 0, 3, 1, Box(0, 300, 0, 1000, 500, 3000)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bloc b = Boite();
        b.FlagOFF(ElemBase::kModifie);
        XPoint3 point = c.point;
        EXPECT_EQ(b.Elargir(&point, c.distance, c.face, c.together), 0);
        ExpectCoins(b, c.attendu);
        EXPECT_TRUE(b.Is(ElemBase::kModifie));
    }

    // On the wedge, face 2 pushed to x = 2000 would close it: it stops 100 short, at x = 1900,
    // where faces 3 and 1 are at y = 50 + 0.05 * 900 = 95 and y = 150 - 45 = 105.
    Bloc coin = Coin();
    EXPECT_EQ(coin.Elargir(nullptr, 1000, 2, 0), 0);
    EXPECT_POINT(coin.GetPtBas(2), P(1900, 105, 0));
    EXPECT_POINT(coin.GetPtHaut(3), P(1900, 95, 3000));

    // Failures, the block unchanged: beyond where the wedge closes (x = 2100 crosses, x = 2000
    // closes), a face that does not exist, no point to pass through.
    for (int16_t face : {int16_t(2), int16_t(-1), int16_t(6)}) {
        Bloc b = Coin();
        EXPECT_EQ(b.Elargir(nullptr, 1100, face, 0), -1) << face;
        ExpectCoins(b, CoinsDe(Coin()));
    }
    // Carried together by 1100, the wedge's face 0 goes first to x = 1100 (y 55 and 145), then
    // face 2 cannot follow to x = 2100 nor to 2000: -1, face 0 left where it went.
    Bloc ensemble = Coin();
    EXPECT_EQ(ensemble.Elargir(nullptr, 1100, 2, 1), -1);
    EXPECT_POINT(ensemble.GetPtBas(0), P(1100, 55, 0));
    EXPECT_POINT(ensemble.GetPtHaut(1), P(1100, 145, 3000));
    EXPECT_POINT(ensemble.GetPtBas(2), P(1000, 150, 0));
    EXPECT_POINT(ensemble.GetPtHaut(3), P(1000, 50, 3000));

    Bloc b = Boite();
    EXPECT_EQ(b.Elargir(nullptr, 0, 2, 0), -1);
    ExpectCoins(b, CoinsDe(Boite()));
}

TEST_F(BlocEdition, WidthsFromAFaceAndAboutTheCentre) {
    // Face 0 kept, face 2 placed 20000 inside it.
    Bloc b = Boite();
    EXPECT_EQ(b.ForceLargeur(20000, 0), 0);
    ExpectCoins(b, Box(0, 0, 0, 20000, 200, 3000));
    // Face 3 (y = 0) kept, face 1 placed 350 inside it.
    EXPECT_EQ(b.ForceLargeur(350, 3), 0);
    ExpectCoins(b, Box(0, 0, 0, 20000, 350, 3000));
    // Below 1, or a face that does not exist: 1, nothing changed.
    for (auto [width, face] : {std::pair{0.5, int16_t(0)}, std::pair{500.0, int16_t(7)}}) {
        Bloc c = Boite();
        EXPECT_EQ(c.ForceLargeur(width, face), 1);
        EXPECT_EQ(c.ForceLargeurSym(width, face), 1);
        ExpectCoins(c, CoinsDe(Boite()));
    }

    // The wedge's face 2 cannot go 3000 from face 0, past where faces 1 and 3 close: 1, the
    // corners as they were.
    Bloc w = Coin();
    EXPECT_EQ(w.ForceLargeur(3000, 0), 1);
    ExpectCoins(w, CoinsDe(Coin()));

    // About the centre (500, 100, 1500): v = (-1000, 0, 0) - (1000, 0, 0) at 300: faces 0 and 2
    // at x = 200 and 800.
    Bloc s = Boite();
    EXPECT_EQ(s.ForceLargeurSym(600, 0), 0);
    ExpectCoins(s, Box(200, 0, 0, 800, 200, 3000));
    // Faces 4 and 5 about z = 1500.
    EXPECT_EQ(s.ForceLargeurSym(1000, 5), 0);
    ExpectCoins(s, Box(200, 0, 1000, 800, 200, 2000));

    // The wedge made 3000 long about x = 500: face 0 goes to x = -1000 (faces 3 and 1 at y = -50
    // and 250), face 2 cannot reach x = 2000 where they close: 0 with face 0 alone moved.
    Bloc coin = Coin();
    EXPECT_EQ(coin.ForceLargeurSym(3000, 0), 0);
    EXPECT_POINT(coin.GetPtBas(0), P(-1000, -50, 0));
    EXPECT_POINT(coin.GetPtHaut(1), P(-1000, 250, 3000));
    EXPECT_POINT(coin.GetPtBas(2), P(1000, 150, 0));
    EXPECT_POINT(coin.GetPtBas(3), P(1000, 50, 0));
}

TEST_F(BlocEdition, EndsBottomAndTopSlid) {
    // From (0, 0, 0) to (300, 50, 100): faces 1 and 3 move 50 along y, faces 4 and 5 100 up,
    // faces 0 and 2 keep x.
    Bloc b = Boite();
    XPoint3 from(0, 0, 0), to(300, 50, 100);
    b.FlagOFF(ElemBase::kModifie);
    EXPECT_EQ(b.Dep4Faces(&from, &to), 0);
    ExpectCoins(b, Box(0, 50, 100, 1000, 250, 3100));
    EXPECT_TRUE(b.Is(ElemBase::kModifie));
    // The same point twice: nothing moves.
    Bloc c = Boite();
    EXPECT_EQ(c.Dep4Faces(&to, &to), 0);
    ExpectCoins(c, CoinsDe(Boite()));
    // No point: -1, nothing moved.
    EXPECT_EQ(c.Dep4Faces(nullptr, &to), -1);
    ExpectCoins(c, CoinsDe(Boite()));
}

TEST_F(BlocEdition, FacesTurnedAboutTheirFarEdge) {
    const double a = std::atan(0.1);
    struct Cas {
        const char* nom;
        double angle;
        bool parPoint;
        XPoint3 point;
        int16_t edge;
        int16_t face;
        Coins attendu;
    };
    // Face 0 turned about edge 0 so that its top edge leans 300 out (x = -300 at z = 3000).
    Coins penche = CoinsDe(Boite());
    penche.haut[0] = P(-300, 0, 3000);
    penche.haut[1] = P(-300, 200, 3000);
    // Face 5 turned about edge 10 (x = 1000, z = 3000): z = 3000 + 0.1 (1000 - x), 3100 at x = 0.
    Coins toit = CoinsDe(Boite());
    toit.haut[0] = P(0, 0, 3100);
    toit.haut[1] = P(0, 200, 3100);
    const Cas cas[] = {
        {"face 0 by an angle", a, false, P(0, 0, 0), 8, 0, penche},
        {"face 0 through a point", 0, true, P(-300, 50, 3000), 8, 0, penche},
        {"face 5 by an angle", a, false, P(0, 0, 0), 8, 5, toit},
        {"face 5 through a point", 0, true, P(0, 77, 3100), 8, 5, toit},
        {"by 0", 0, false, P(0, 0, 0), 8, 0, CoinsDe(Boite())},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Bloc b = Boite();
        double angle = c.angle;
        XPoint3 point = c.point;
        const int16_t r =
            c.parPoint ? b.RotFace(&point, c.edge, c.face) : b.RotFace(&angle, c.edge, c.face);
        EXPECT_EQ(r, 0);
        ExpectCoins(b, c.attendu);
    }

    // Failures, the corners given back: face 2 does not hold edge 0; an edge that does not
    // exist; face 0 turned inward until its top passes face 2 (x = 1500 at the top: face 3 is no
    // longer convex); a point on the hinge's line (no plane).
    double inward = -std::atan(0.5);
    double angle = a;
    XPoint3 surCharniere(0, 500, 0);
    Bloc b = Boite();
    EXPECT_EQ(b.RotFace(&angle, 0, 2), -1);
    EXPECT_EQ(b.RotFace(&angle, 12, 0), -1);
    EXPECT_EQ(b.RotFace(&inward, 8, 0), -1);
    EXPECT_EQ(b.RotFace(&surCharniere, 8, 0), -1);
    ExpectCoins(b, CoinsDe(Boite()));
}

TEST_F(BlocEdition, AnEdgeMovedThroughAPoint) {
    // Vertical edge 4 (bottom 0 to top 0) between faces 3 and 0, hinged on edges 7 and 5: both
    // faces turn so that the edge stands over (-100, -100).
    Bloc b = Boite();
    XPoint3 point(-100, -100, 0);
    EXPECT_EQ(b.ChangeCoin(&point, 4), 0);
    Coins attendu = CoinsDe(Boite());
    attendu.bas[0] = P(-100, -100, 0);
    attendu.haut[0] = P(-100, -100, 3000);
    ExpectCoins(b, attendu);

    // Top edge 8 through (-200, -100, 3500): face 0 through edge 0, face 5 through edge 10;
    // their planes x = -200 z / 3500 and z = 3000 + 500 (1000 - x) / 1200 meet on the line
    // through the point along y, cut by y = 0 and y = 200.
    Bloc t = Boite();
    point = P(-200, -100, 3500);
    EXPECT_EQ(t.ChangeCoin(&point, 8), 0);
    EXPECT_POINT(t.GetPtHaut(0), P(-200, 0, 3500));
    EXPECT_POINT(t.GetPtHaut(1), P(-200, 200, 3500));

    // A point inside the bottom face makes it concave: the corners are given back.
    Bloc c = Boite();
    point = P(500, 150, 0);
    EXPECT_EQ(c.ChangeCoin(&point, 4), -1);
    EXPECT_EQ(c.ChangeCoin(&point, -1), -1);
    ExpectCoins(c, CoinsDe(Boite()));
}

TEST_F(BlocEdition, FacesGivenASlope) {
    // The box with its top rising to 4000 over x = 1000 (tops 2 and 3).
    Bloc pente = Boite();
    pente.SetPtHaut(P(1000, 200, 4000), 2);
    pente.SetPtHaut(P(1000, 0, 4000), 3);
    pente.SetParamBloc(7);
    pente.SetVisibilite(0x123);
    // Angle 0 on edge 8 and face 5: the top laid horizontal through the middle of edge 8.
    double zero = 0;
    EXPECT_EQ(pente.ForceFaceAng(&zero, 8, 5, 0), 0);
    ExpectCoins(pente, CoinsDe(Boite()));
    EXPECT_EQ(pente.GetParamBloc(), 7);
    EXPECT_EQ(pente.GetVisibilite(), 0x123u);

    // D = (0, 200, 0), H = (0, 0, 1) ^ D at 1 = (-1, 0, 0), which points away from the far
    // edge 10; N = sin a H + cos a (0, 0, 1): the top z = 3000 + 0.1 x rises away from edge 8.
    const double a = std::atan(0.1);
    double angle = a;
    Bloc b = Boite();
    EXPECT_EQ(b.ForceFaceAng(&angle, 8, 5, 0), 0);
    Coins attendu = CoinsDe(Boite());
    attendu.haut[2] = P(1000, 200, 3100);
    attendu.haut[3] = P(1000, 0, 3100);
    ExpectCoins(b, attendu);
    // With both: the bottom parallel, through the middle of edge 0 (face 0's edge opposite to
    // edge 8): z = 0.1 x.
    Bloc d = Boite();
    EXPECT_EQ(d.ForceFaceAng(&angle, 8, 5, 1), 0);
    attendu.bas[2] = P(1000, 200, 100);
    attendu.bas[3] = P(1000, 0, 100);
    ExpectCoins(d, attendu);

    // Failures, the block untouched: a slope of -4 brings the top under the bottom at x = 1000
    // (faces 1 and 3 cross themselves); face 0 with edge 0, which it does not hold.
    double raide = -std::atan(4.0);
    Bloc f = Boite();
    EXPECT_EQ(f.ForceFaceAng(&raide, 8, 5, 0), -1);
    EXPECT_EQ(f.ForceFaceAng(&angle, 1, 0, 0), -1);
    EXPECT_EQ(f.ForceFaceAng(&angle, 20, 5, 0), -1);
    ExpectCoins(f, CoinsDe(Boite()));
}

} // namespace
