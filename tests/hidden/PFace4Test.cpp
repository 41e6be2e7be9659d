#include "hidden/PFace4.h"
#include "foundation/GeometryTestSupport.h"
#include "foundation/Visibilite.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr const char* kSource = "hidden/PFace4";

class PFace4Test : public testing::Test {
protected:
    void SetUp() override { gBilanPers.RAZGenerale(); }
    void TearDown() override { gBilanPers.RAZGenerale(); }
};

using Coins = std::array<XPoint3, 4>;

PFace4 Face(const Coins& c) {
    PFace4 f;
    f.Init(c.data());
    return f;
}

// The corners rotated by k: corner i of the result is corner i + k of c.
Coins Tourner(const Coins& c, int k) {
    Coins r;
    for (int i = 0; i < 4; ++i)
        r[size_t(i)] = c[size_t((i + k) % 4)];
    return r;
}

Coins Renverser(const Coins& c) {
    return Coins{c[3], c[2], c[1], c[0]};
}

int Indice(const Coins& c, const XPoint3& p) {
    for (int i = 0; i < 4; ++i)
        if (c[size_t(i)] == p) return i;
    return -1;
}

const Coins kCarre{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0), XPoint3(0, 10, 0)};
const Coins kDard{XPoint3(0, 0, 0), XPoint3(10, 5, 0), XPoint3(20, 0, 0), XPoint3(10, 30, 0)};

} // namespace

TEST_F(PFace4Test, Square) {
    PFace4 f = Face(kCarre);
    EXPECT_EQ(f.GetNormal(), XVecteur3(0, 0, 1));
    EXPECT_EQ(f.GetCentre(), XPoint3(5, 5, 0));
    XPlan support;
    f.GetSupport(support);
    EXPECT_EQ(support.GetOrigine(), XPoint3(5, 5, 0));
    EXPECT_EQ(support.GetNormal(), XVecteur3(0, 0, 1000));
    EXPECT_EQ(f.Projette(XPoint3(3, 4, 9)), XPoint3(3, 4, 0));
    EXPECT_EQ(f.CoinConcave(), -1);
    EXPECT_TRUE(f.EstConvexe());
    EXPECT_FALSE(f.EstPapillon());
    EXPECT_EQ(f.EnlevePapillon(), 0);
    EXPECT_DOUBLE_EQ(f.GetAire(), 100);
    EXPECT_EQ(f.CoinInterne(), -1); // each corner sits at the fourth corner of the others
    EXPECT_TRUE(f.IsCoherent());
    EXPECT_TRUE(f.EstCoplanaire());
    EXPECT_FALSE(f.IsAplati());
    EXPECT_FALSE(f.ContientAlignement());
    EXPECT_EQ(f.GetPresqueConfondu(), -1);
    EXPECT_DOUBLE_EQ(f.GetMesureVolumePyramide(XPoint3(3, 3, 6)), 200); // 6 x 100 / 3
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(PFace4Test, Butterflies) {
    struct Cas {
        Coins coins;
        int32_t resultat;
    };
    const Cas cas[] = {
        // Edges P0P1 and P2P3 cross: P1 and P2 exchanged.
        {{XPoint3(0, 0, 0), XPoint3(10, 10, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0)}, 1},
        // Edges P1P2 and P3P0 cross: P2 and P3 exchanged.
        {{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0), XPoint3(10, 10, 0)}, 3},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.resultat);
        PFace4 f = Face(k.coins);
        EXPECT_TRUE(f.EstPapillon());
        EXPECT_EQ(f.CoinConcave(), -2);
        EXPECT_FALSE(f.EstConvexe());
        EXPECT_FALSE(f.IsCoherent());
        EXPECT_EQ(f.EnlevePapillon(), k.resultat);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.GetPoint(i), kCarre[size_t(i)]);
        EXPECT_FALSE(f.EstPapillon());
        EXPECT_EQ(f.EnlevePapillon(), 0);
    }
    // CoinConcave, EstConvexe and IsCoherent each met a butterfly.
    EXPECT_EQ(TallyCount(544, "PFace4", kSource), 6);
}

TEST_F(PFace4Test, ReflexCorner) {
    // The dart's reflex corner (10, 5, 0) lies inside the triangle of the other three: it is
    // found in every rotation and in both orientations.
    const XPoint3 reflexe(10, 5, 0);
    for (bool renverse : {false, true}) {
        for (int k = 0; k < 4; ++k) {
            Coins c = Tourner(renverse ? Renverser(kDard) : kDard, k);
            SCOPED_TRACE(testing::Message() << "rotation " << k << (renverse ? " reversed" : ""));
            PFace4 f = Face(c);
            EXPECT_FALSE(f.EstPapillon());
            EXPECT_EQ(f.CoinConcave(), Indice(c, reflexe));
            EXPECT_FALSE(f.EstConvexe());
            EXPECT_FALSE(f.IsCoherent());
        }
    }
    EXPECT_EQ(Face(kDard).CoinConcave(), 1);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST_F(PFace4Test, InnerCorner) {
    struct Cas {
        const char* nom;
        Coins coins;
        XPoint3 interne; // the expected corner, or (-1, -1, -1) for none
    };
    const XPoint3 aucun(-1, -1, -1);
    const Cas cas[] = {
        // (8, 8, 0) lies inside the parallelogram of the other three, whose fourth corner is
        // (10, 10, 0).
        {"inside",
         {XPoint3(8, 8, 0), XPoint3(0, 10, 0), XPoint3(0, 0, 0), XPoint3(10, 0, 0)},
         {8, 8, 0}},
        {"square", kCarre, aucun},
        {"parallelogram",
         {XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(15, 10, 0), XPoint3(5, 10, 0)},
         aucun},
        // The dart: (10, 5, 0) is inside the rhombus (20, 0), (10, 30), (0, 0), (10, -30). Its
        // tip (10, 30) lies between the sides through the fourth corner of the others but beyond
        // the parallelogram (0, 0), (10, 5), (20, 0), (10, -5): not inner, whatever the rotation.
        {"dart", kDard, {10, 5, 0}},
        // With (12, 12, 0) beyond the fourth corner it is (0, 0, 0) that lies inside the
        // parallelogram (10, 0), (12, 12), (0, 10), (-2, -2) of the others.
        {"far corner",
         {XPoint3(12, 12, 0), XPoint3(0, 10, 0), XPoint3(0, 0, 0), XPoint3(10, 0, 0)},
         {0, 0, 0}},
    };
    for (const Cas& k : cas) {
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << k.nom << " rotation " << r);
            Coins c = Tourner(k.coins, r);
            EXPECT_EQ(Face(c).CoinInterne(), k.interne == aucun ? -1 : Indice(c, k.interne));
        }
    }
}

// Convexity of the kite P0 (0, 0), P1 (5000, -h), P2 (10000, 0), P3 (5000, 5000) in every
// rotation and both turning senses, worked out by hand: h = 5 bends the base outwards by
// atan(5 / 5000) = 1e-3 rad (convex); h = 0.0025 by 5e-7 rad, under the 1e-6 rad within which
// three corners count as aligned (not convex); h = 0 puts P0, P1, P2 on a line; h = -5 puts P1
// inside the triangle P0 P2 P3 (concave at P1). A wall's side face of 3000 x 200 is convex.
TEST_F(PFace4Test, ConvexKitesBentBasesAndAlignedCorners) {
    struct Cas {
        const char* nom;
        Coins coins;
        bool aligne;
        bool convexe;
    };
    auto cerf = [](double h) {
        return Coins{XPoint3(0, 0, 0), XPoint3(5000, -h, 0), XPoint3(10000, 0, 0),
                     XPoint3(5000, 5000, 0)};
    };
    const Cas cas[] = {
        {"bent out by 1e-3 rad", cerf(5), false, true},
        {"bent out by 5e-7 rad", cerf(0.0025), true, false},
        {"three on a line", cerf(0), true, false},
        {"concave", cerf(-5), false, false},
        {"wall side",
         {XPoint3(0, 0, 0), XPoint3(3000, 0, 0), XPoint3(3000, 0, 200), XPoint3(0, 0, 200)},
         false,
         true},
    };
    for (const Cas& k : cas) {
        for (int sens = 0; sens < 2; ++sens) {
            for (int r = 0; r < 4; ++r) {
                SCOPED_TRACE(testing::Message() << k.nom << " sense " << sens << " rotation " << r);
                PFace4 f = Face(Tourner(sens ? Renverser(k.coins) : k.coins, r));
                EXPECT_EQ(f.ContientAlignement(), k.aligne);
                EXPECT_EQ(f.EstConvexe(), k.convexe);
            }
        }
    }
}

TEST_F(PFace4Test, AlignmentsAndCloseCorners) {
    // Three aligned corners.
    PFace4 f = Face({XPoint3(0, 0, 0), XPoint3(5, 0, 0), XPoint3(10, 0, 0), XPoint3(5, 10, 0)});
    EXPECT_TRUE(f.ContientAlignement());
    EXPECT_FALSE(f.EstConvexe());
    EXPECT_FALSE(f.IsAplati());
    // All four on a line.
    f = Face({XPoint3(0, 0, 0), XPoint3(1, 1, 1), XPoint3(2, 2, 2), XPoint3(5, 5, 5)});
    EXPECT_TRUE(f.IsAplati());
    EXPECT_EQ(f.GetNormal(), XVecteur3());
    EXPECT_TRUE(f.EstCoplanaire()); // an empty support plane
    EXPECT_TRUE(f.EstPresqueCoplanaire());
    // A repeated corner counts as aligned; the normal comes from the second triple.
    f = Face({XPoint3(0, 0, 0), XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0)});
    EXPECT_TRUE(f.ContientAlignement());
    EXPECT_EQ(f.GetNormal(), XVecteur3(0, 0, 1));
    EXPECT_EQ(f.GetPresqueConfondu(), 0);

    struct Cas {
        Coins coins;
        int32_t code;
    };
    const Cas cas[] = {
        {kCarre, -1},
        {{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 0, 0), XPoint3(0, 10, 0)}, 20},
        {{XPoint3(0, 0, 0), XPoint3(0, 0, 0), XPoint3(0, 0, 0), XPoint3(0, 10, 0)}, 0},
        {{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10.5, 0.5, 0), XPoint3(0, 10, 0)}, 1},
        {{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0), XPoint3(0, 10.9, 0)}, 2},
        {{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0), XPoint3(0.9, 0, 0.9)}, 3},
        {{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(5, 10, 0), XPoint3(10.5, 0, 0)}, 13},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.code);
        EXPECT_EQ(Face(k.coins).GetPresqueConfondu(), k.code);
    }
    EXPECT_FALSE(Face(cas[3].coins).IsCoherent());
}

TEST_F(PFace4Test, Coplanarity) {
    ScopedTolerances tol(kApresMiseEnPlace); // plane thickness 0.1
    // One corner lifted by 0.05: its neighbours lie 0.0125 from the support plane.
    PFace4 f =
        Face({XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0.05), XPoint3(0, 10, 0)});
    EXPECT_TRUE(f.EstPresqueCoplanaire());
    EXPECT_FALSE(f.EstCoplanaire());
    EXPECT_TRUE(f.IsCoherent());
    f = Face({XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 1), XPoint3(0, 10, 0)});
    EXPECT_FALSE(f.EstPresqueCoplanaire());
    EXPECT_FALSE(f.IsCoherent());
}

TEST_F(PFace4Test, Strips) {
    // Vertical sides P0P3 = 100 and P1P2 = 80; horizontal sides about 22.4 and 10.
    PFace4 f = Face({XPoint3(0, 100, 0), XPoint3(10, 80, 0), XPoint3(10, 0, 0), XPoint3(0, 0, 0)});
    EXPECT_EQ(f.GetNbSousFaceV(50), 3); // (100 + 50) / 50
    EXPECT_EQ(f.GetNbSousFaceV(60), 2); // 160 / 60 = 2.67
    EXPECT_EQ(f.GetNbSousFaceH(50), 1);
    EXPECT_EQ(f.GetNbSousFaceH(10), 3); // 32.36 / 10

    // Three strips across the vertical sides: steps (0, 33.33) on P3P0 and (0, 26.67) on P2P1.
    struct Cas {
        int32_t i;
        Coins coins;
    };
    const double a = 100.0 / 3, c = 80.0 / 3;
    const Cas cas[] = {
        {0, {XPoint3(0, a, 0), XPoint3(10, c, 0), XPoint3(10, 0, 0), XPoint3(0, 0, 0)}},
        {1, {XPoint3(0, 2 * a, 0), XPoint3(10, 2 * c, 0), XPoint3(10, c, 0), XPoint3(0, a, 0)}},
        {2, {XPoint3(0, 100, 0), XPoint3(10, 80, 0), XPoint3(10, 2 * c, 0), XPoint3(0, 2 * a, 0)}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.i);
        PFace4 s;
        f.GetSousFaceV(s, k.i, 3);
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(Proches(s.GetPoint(j), k.coins[size_t(j)], 1e-12));
    }
    // The last strip ends exactly on the face's corners.
    PFace4 s;
    f.GetSousFaceV(s, 2, 3);
    EXPECT_EQ(s.GetPoint(0), f.GetPoint(0));
    EXPECT_EQ(s.GetPoint(1), f.GetPoint(1));
    // One strip is the face itself.
    f.GetSousFaceV(s, 0, 1);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(s.GetPoint(j), f.GetPoint(j));

    // Across the horizontal sides of the rectangle (0, 0), (30, 0), (30, 10), (0, 10): strips
    // start at the side P1P2 and step by (-10, 0).
    PFace4 r = Face({XPoint3(0, 0, 0), XPoint3(30, 0, 0), XPoint3(30, 10, 0), XPoint3(0, 10, 0)});
    r.GetSousFaceH(s, 0, 3);
    const Coins h0{XPoint3(20, 0, 0), XPoint3(30, 0, 0), XPoint3(30, 10, 0), XPoint3(20, 10, 0)};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(s.GetPoint(j), h0[size_t(j)]);
    r.GetSousFaceH(s, 2, 3);
    const Coins h2{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0), XPoint3(0, 10, 0)};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(s.GetPoint(j), h2[size_t(j)]);
}

TEST_F(PFace4Test, StripCountsOfDegenerateSizesStayDefined) {
    // Vertical sides 100 and 80, horizontal sides about 22.4 and 10, as above; a flat face of
    // one point; a face 2e20 long (the longest length a value allows).
    PFace4 f = Face({XPoint3(0, 100, 0), XPoint3(10, 80, 0), XPoint3(10, 0, 0), XPoint3(0, 0, 0)});
    PFace4 point = Face({XPoint3(5, 5, 5), XPoint3(5, 5, 5), XPoint3(5, 5, 5), XPoint3(5, 5, 5)});
    PFace4 longue =
        Face({XPoint3(0, 2e20, 0), XPoint3(1, 2e20, 0), XPoint3(1, 0, 0), XPoint3(0, 0, 0)});
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas {
        const PFace4* face;
        double x;
        int32_t v, h;
    };
    for (const Cas& c : {
             Cas{&f, 0, 1, 1}, // no size: the whole face
             Cas{&f, -0.0, 1, 1}, Cas{&f, -50, 1, 1}, Cas{&f, nan, 1, 1}, Cas{&f, inf, 1, 1},
             Cas{&point, 0, 1, 1}, Cas{&point, 500000, 1, 1}, // (0 + x) / x
             Cas{&f, 1e-300, INT32_MAX, INT32_MAX},           // about 1e302 strips: saturated
             Cas{&f, 4.9e-324, INT32_MAX, INT32_MAX},
             Cas{&longue, 500000, INT32_MAX, 1}, // 4e14 strips along, one across
             Cas{&longue, 1e11, 2000000001, 1},  // (2e20 + 1e11) / 1e11
         }) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.face->GetNbSousFaceV(c.x), c.v);
        EXPECT_EQ(c.face->GetNbSousFaceH(c.x), c.h);
    }
}

TEST_F(PFace4Test, RectanglesFromACentre) {
    // N = (0, 0, 1): u = GetOrtho(N) = (0, -1, 0), v = u ^ N = (-1, 0, 0). With H = (3, 4, 5):
    // A = (u . H) u = (0, 4, 0), B = (v . H) v = (3, 0, 0).
    PFace4 f;
    f.InitCentre(XPoint3(0, 0, 0), XVecteur3(0, 0, 1), XVecteur3(3, 4, 5));
    const Coins attendu{XPoint3(3, 4, 0), XPoint3(3, -4, 0), XPoint3(-3, -4, 0), XPoint3(-3, 4, 0)};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(f.GetPoint(j), attendu[size_t(j)]);
    // Half side 2: u = (0, -2, 0), v = (-2, 0, 0).
    f.InitCentre(XPoint3(1, 1, 1), XVecteur3(0, 0, 7), 2.0);
    const Coins carre{XPoint3(-1, -1, 1), XPoint3(-1, 3, 1), XPoint3(3, 3, 1), XPoint3(3, -1, 1)};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(f.GetPoint(j), carre[size_t(j)]);
}

TEST_F(PFace4Test, ParallelogramsAndEnclosingRectangles) {
    PFace4 f;
    EXPECT_TRUE(f.Init3Test(XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 10, 0)));
    EXPECT_EQ(f.GetPoint(3), XPoint3(0, 10, 0));
    EXPECT_FALSE(f.Init3Test(XPoint3(0, 0, 0), XPoint3(0.5, 0, 0), XPoint3(0, 10, 0)));
    EXPECT_EQ(f.GetPoint(3), XPoint3(-0.5, 10, 0)); // built, but two corners are close
    EXPECT_FALSE(f.Init3Test(XPoint3(0, 0, 0), XPoint3(1, 1, 0), XPoint3(2, 2, 0)));
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(f.GetPoint(j), XPoint3());

    // A pentagon in z = 0: its plane's frame has X = (1, 0, 0) and Y = (0, 1, 0).
    std::vector<XPoint3> poly{XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(10, 5, 0),
                              XPoint3(3, 8, 0), XPoint3(0, 5, 0)};
    EXPECT_TRUE(f.InitFaceEnglobante(poly.data(), int32_t(poly.size())));
    const Coins boite{XPoint3(0, 0, 0), XPoint3(0, 8, 0), XPoint3(10, 8, 0), XPoint3(10, 0, 0)};
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(Proches(f.GetPoint(j), boite[size_t(j)], 1e-12));
    // Against the vertical plane y = 2 seen from +y (X = (0, 0, 1) ^ n = (-1, 0, 0), Y = n ^ X =
    // (0, 0, 1)) the polygon, flat in z = 0, has frame coordinates (-x, 0): a box without height.
    XPlan plan(XPoint3(0, 2, 0), XVecteur3(0, 1, 0));
    EXPECT_FALSE(f.InitFaceEnglobante(plan, poly.data(), int32_t(poly.size())));
    const Coins plat{XPoint3(10, 2, 0), XPoint3(10, 2, 0), XPoint3(0, 2, 0), XPoint3(0, 2, 0)};
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(Proches(f.GetPoint(j), plat[size_t(j)], 1e-12));

    // Three points give the parallelogram; collinear ones nothing.
    EXPECT_TRUE(f.InitFaceEnglobante(poly.data(), 3));
    EXPECT_EQ(f.GetPoint(3), XPoint3(0, 5, 0)); // (0,0,0) + ((10,5,0) - (10,0,0))
    std::vector<XPoint3> ligne{XPoint3(0, 0, 0), XPoint3(1, 0, 0), XPoint3(2, 0, 0)};
    EXPECT_FALSE(f.InitFaceEnglobante(ligne.data(), 3));
    EXPECT_FALSE(f.InitFaceEnglobante(poly.data(), 2));
    EXPECT_EQ(TallyCount(442, "PFace4", kSource), 0);
    EXPECT_FALSE(f.InitFaceEnglobante(poly.data(), 0));
    EXPECT_EQ(f.GetPoint(0), XPoint3());
    EXPECT_EQ(TallyCount(442, "PFace4", kSource), 1);
}

namespace {

// The face's quick answer against the full tests: the same code, and where the quick way decides
// (flat and convex beyond doubt), the full tests find the corners nearly coplanar and no reflex
// corner. Answers whether the quick way decided.
bool MemeReponse(const PFace4& f) {
    const int32_t rapide = f.DefautPlanConvexe();
    const int32_t complet = f.DefautPlanConvexeComplet();
    EXPECT_EQ(rapide, complet);
    if (!f.PlaneEtConvexeSansDoute()) return false;
    EXPECT_TRUE(f.EstPresqueCoplanaire());
    EXPECT_EQ(f.CoinConcave(), -1);
    return true;
}

// The four corners turned by the rotation about z by a and then about x by b, and moved by t.
Coins Placer(const Coins& c, double a, double b, const XVecteur3& t) {
    Coins r;
    for (size_t i = 0; i < 4; ++i) {
        const XPoint3& p = c[i];
        const double x = p.x * std::cos(a) - p.y * std::sin(a);
        const double y = p.x * std::sin(a) + p.y * std::cos(a);
        r[i] =
            XPoint3(x, y * std::cos(b) - p.z * std::sin(b), y * std::sin(b) + p.z * std::cos(b)) +
            t;
    }
    return r;
}

} // namespace

// Faces as blocks have them and as they go wrong, under both plane thicknesses: flat ones of every
// size, warped within and beyond the thickness and at its edge, reflex corners and butterflies,
// corners on a line or within the sign test's dead band of it, repeated corners, faces of no size,
// NaN and infinite corners. Each is taken in every order of its corners and in three placements.
TEST_F(PFace4Test, QuickFlatConvexAnswerIsTheFullTestsAnswer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto rect = [](double l, double h, double z3) {
        return Coins{XPoint3(0, 0, 0), XPoint3(l, 0, 0), XPoint3(l, h, z3), XPoint3(0, h, 0)};
    };
    auto cerf = [](double h) {
        return Coins{XPoint3(0, 0, 0), XPoint3(5000, -h, 0), XPoint3(10000, 0, 0),
                     XPoint3(5000, 5000, 0)};
    };
    struct Cas {
        const char* nom;
        Coins coins;
        bool rapide; // the quick way decides it with the plane thickness 0.1
    };
    const Cas cas[] = {
        {"square", kCarre, true},
        {"wall side 4 m x 2.5 m", rect(400000, 250000, 0), true},
        {"slab of 164 m", rect(16420000, 16420000, 0), true},
        {"wall end 20 cm x 2.5 m", rect(20000, 250000, 0), true},
        // One corner raised by z: the corners lie 0.25 z and 0.75 z from the support plane.
        {"warped 0.05", rect(10, 10, 0.05), true},
        {"warped 0.0666 (a corner 0.04995 off)", rect(10, 10, 0.0666), true},
        {"warped 0.1332 (a corner 0.0999 off)", rect(10, 10, 0.1332), false},
        {"warped 0.13334 (a corner 0.100005 off)", rect(10, 10, 0.13334), false},
        {"warped 1", rect(10, 10, 1), false},
        {"kite bent by 1e-3 rad", cerf(5), true},
        {"kite bent by 5e-7 rad", cerf(0.0025), true},
        {"kite bent by 2e-10 rad (in the dead band)", cerf(1e-6), false},
        {"three on a line", cerf(0), false},
        {"reflex corner", cerf(-5), false},
        {"dart", kDard, false},
        {"butterfly",
         {XPoint3(0, 0, 0), XPoint3(10, 10, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0)},
         false},
        {"repeated corner",
         {XPoint3(0, 0, 0), XPoint3(0, 0, 0), XPoint3(10, 0, 0), XPoint3(0, 10, 0)},
         false},
        {"all on a line",
         {XPoint3(0, 0, 0), XPoint3(1, 1, 1), XPoint3(2, 2, 2), XPoint3(5, 5, 5)},
         false},
        {"no size", {}, false},
        {"tiny", rect(1e-60, 1e-60, 0), false},
        {"huge", rect(1e19, 1e19, 0), false},
        {"NaN corner", rect(10, 10, nan), false},
        {"infinite corner", rect(10, inf, 0), false},
    };
    for (const Tolerances t : {kApresMiseEnPlace, kAvantMiseEnPlace}) {
        ScopedTolerances tol(t);
        for (const Cas& k : cas) {
            for (int place = 0; place < 3; ++place) {
                const Coins c = place == 0   ? k.coins
                                : place == 1 ? Placer(k.coins, 0.3, 1.1, XVecteur3(-5e5, 2e6, 7))
                                             : Placer(k.coins, 2.0, -0.4, XVecteur3(0, 0, 0));
                for (int sens = 0; sens < 2; ++sens) {
                    for (int r = 0; r < 4; ++r) {
                        SCOPED_TRACE(testing::Message()
                                     << k.nom << " thickness " << t.ecart << " placement " << place
                                     << " sense " << sens << " rotation " << r);
                        const bool decide = MemeReponse(Face(Tourner(sens ? Renverser(c) : c, r)));
                        if (place == 0 && t.ecart > 0) EXPECT_EQ(decide, k.rapide);
                        if (t.ecart == 0) EXPECT_FALSE(decide);
                    }
                }
            }
        }
    }
}

// Random faces around every threshold: a rectangle of 1 mm to 100 m, placed anywhere, one corner
// moved off its plane by about the plane thickness and within its plane by about the sign test's
// dead band, the point tolerance and a tenth of the face (reflex corners, corners on a line).
TEST_F(PFace4Test, QuickFlatConvexAnswerMatchesOnRandomFaces) {
    ScopedTolerances tol(kApresMiseEnPlace);
    std::mt19937_64 alea(20261216);
    std::uniform_real_distribution<double> u(-1, 1);
    const double echelles[] = {1e-7, 1e-3, 0.05, 0.1, 0.4, 2, 1e3};
    int decides = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double l = std::pow(10.0, 2 + 5 * (u(alea) + 1) / 2);
        const double h = l * std::pow(10.0, u(alea));
        Coins c = Placer({XPoint3(0, 0, 0), XPoint3(l, 0, 0), XPoint3(l, h, 0), XPoint3(0, h, 0)},
                         3 * u(alea), 3 * u(alea),
                         XVecteur3(1e6 * u(alea), 1e6 * u(alea), 1e6 * u(alea)));
        const size_t k = size_t(i % 4);
        const double e = echelles[size_t(i / 4) % std::size(echelles)];
        const double d = e > 1 ? l / 10 : e;
        c[k] = c[k] + XVecteur3(d * u(alea), d * u(alea), d * u(alea));
        SCOPED_TRACE(i);
        if (MemeReponse(Face(c))) ++decides;
    }
    // Most faces are plainly flat and convex: the quick way is not a way that never answers.
    EXPECT_GT(decides, n / 3);
}
