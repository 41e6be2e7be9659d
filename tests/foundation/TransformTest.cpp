/*
 * Exercises 4x4 transforms by building them, composing them and applying them to points, then
 * checks the inversion of 3x3 matrices. Points are treated as columns, so in a product the
 * right-hand factor acts first. The Init calls start a matrix afresh, while SetHomothetie,
 * SetTranslate, SetSymetriePlan and ProdMat multiply the current matrix on the right; SetRot is
 * the exception, since it replaces what was there. Rotated or mirrored points are compared within
 * a tolerance, results in small whole numbers exactly.
 */
#include "GeometryTestSupport.h"

#include "foundation/Point3.h"
#include "foundation/TMatrice3.h"
#include "foundation/TMatrice4.h"

#include <cmath>
#include <numbers>

namespace {


// Transforme overwrites the points it is given, so the by-value parameter serves as scratch space
// and the caller's point stays usable as an expected value.
XPoint3 Applique(const TMatrice4& m, XPoint3 p) {
    m.Transforme(&p, 1);
    return p;
}

} // namespace

TEST(TransformTest, RotationAboutAnAxisThroughAPoint) {
    struct Cas {
        const char* nom;
        XPoint3 centre;
        XVecteur3 axe;
        double angle;
        XPoint3 point, image;
    };
    // Right-hand rule: counter-clockwise seen from the axis's tip.
    const Cas cas[] = {
        {"z axis through (1, 0, 0)", XPoint3(1, 0, 0), XVecteur3(0, 0, 1), kPi / 2,
         XPoint3(2, 0, 0), XPoint3(1, 1, 0)},
        {"x axis (no turn about x)", XPoint3(), XVecteur3(1, 0, 0), kPi / 2, XPoint3(0, 1, 0),
         XPoint3(0, 0, 1)},
        {"y axis", XPoint3(), XVecteur3(0, 1, 0), kPi / 2, XPoint3(1, 0, 0), XPoint3(0, 0, -1)},
        {"y axis, z to x", XPoint3(), XVecteur3(0, 1, 0), kPi / 2, XPoint3(0, 0, 1),
         XPoint3(1, 0, 0)},
        {"downward z axis, not of unit length", XPoint3(), XVecteur3(0, 0, -2), kPi / 2,
         XPoint3(1, 0, 0), XPoint3(0, -1, 0)},
        {"diagonal axis, a third of a turn", XPoint3(), XVecteur3(1, 1, 1), 2 * kPi / 3,
         XPoint3(1, 0, 0), XPoint3(0, 1, 0)},
        {"diagonal axis through (10, 20, 30)", XPoint3(10, 20, 30), XVecteur3(5, 5, 5), 2 * kPi / 3,
         XPoint3(10, 20, 33), XPoint3(13, 20, 30)},
        {"a half turn about x through (0, 5, 0)", XPoint3(0, 5, 0), XVecteur3(3, 0, 0), kPi,
         XPoint3(7, 6, 1), XPoint3(7, 4, -1)},
    };
    for (const Cas& c : cas) {
        TMatrice4 m;
        // A scale left in place would triple distances, so the image checks below fail if SetRot
        // composes instead of replacing.
        m.InitScale(3, 3, 3); // replaced
        EXPECT_EQ(m.SetRot(c.centre, c.axe, c.angle), 0) << c.nom;
        EXPECT_TRUE(Proches(Applique(m, c.point), c.image, 1e-12)) << c.nom;
        // A point on the axis must not move, which checks the translation part separately from the
        // turn.
        EXPECT_TRUE(Proches(Applique(m, c.centre), c.centre, 1e-12)) << c.nom;
    }
}

TEST(TransformTest, RotationAboutATooShortAxisLeavesTheIdentity) {
    const XVecteur3 axes[] = {XVecteur3(), XVecteur3(0, 0, 5e-6), XVecteur3(-9e-6, 0, 0)};
    for (const XVecteur3& axe : axes) {
        TMatrice4 m;
        // Starting from a translation shows that the failing call itself resets the matrix to the
        // identity.
        m.InitTranslate(4, 5, 6);
        XPoint3 centre(1, 1, 1);
        EXPECT_EQ(m.SetRot(&centre, &axe, kPi / 2), -1) << axe;
        EXPECT_TRUE(m.IsIdentite()) << axe;
    }
    // Just long enough.
    TMatrice4 m;
    // With 9e-6 refused above and 1e-5 accepted here, the length limit lies between them and 1e-5
    // itself is valid.
    EXPECT_EQ(m.SetRot(XPoint3(), XVecteur3(0, 0, 1e-5), kPi), 0);
    EXPECT_TRUE(Proches(Applique(m, XPoint3(1, 0, 0)), XPoint3(-1, 0, 0), 1e-12));
}

TEST(TransformTest, CompositionAppliesTheLastTransformFirst) {
    TMatrice4 m;
    m.InitTranslate(1, 2, 3);
    m.SetHomothetie(2, 2, 2);
    // (1, 1, 1) is doubled to (2, 2, 2), then moved to (3, 4, 5); the other order would give (4,
    // 6, 8).
    EXPECT_EQ(Applique(m, XPoint3(1, 1, 1)), XPoint3(3, 4, 5)); // scaled, then moved
    m.InitScale(2, 2, 2);
    m.SetTranslate(1, 2, 3);
    EXPECT_EQ(Applique(m, XPoint3(1, 1, 1)), XPoint3(4, 6, 8)); // moved, then scaled
    // ProdMat: this x B.
    TMatrice4 rot;
    rot.InitRotZ(kPi / 2);
    m.InitTranslate(1, 2, 3);
    m.ProdMat(&rot);
    // The turn takes (1, 0, 0) to (0, 1, 0), and the translation then gives (1, 3, 3).
    EXPECT_TRUE(Proches(Applique(m, XPoint3(1, 0, 0)), XPoint3(1, 3, 3), 1e-15));
    // A product with rows and columns that all take part, worked out by hand.
    const double a[4][4] = {{1, 2, 0, 1}, {0, 1, 3, 0}, {2, 0, 1, 4}, {0, 0, 0, 1}};
    const double b[4][4] = {{0, 1, 0, 2}, {1, 0, 0, 0}, {0, 0, 2, 1}, {0, 0, 0, 1}};
    TMatrice4 ma, mb;
    ma.InitMatrice4(a);
    mb.InitMatrice4(b);
    ma.ProdMat(&mb);
    // For example, entry [2][3] is row 2 of a times column 3 of b: 2x2 + 0x0 + 1x1 + 4x1 = 9.
    const double ab[4][4] = {{2, 1, 0, 3}, {1, 0, 6, 3}, {0, 2, 2, 9}, {0, 0, 0, 1}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(ma.Get(i, j), ab[i][j]) << i << "," << j;
    // Many points at once.
    XPoint3 pts[2] = {XPoint3(0, 0, 0), XPoint3(1, 1, 1)};
    mb.Transforme(pts, 2);
    EXPECT_EQ(pts[0], XPoint3(2, 0, 1));
    EXPECT_EQ(pts[1], XPoint3(3, 1, 3));
}

TEST(TransformTest, FramesRotationsAndScales) {
    // The frame with axes (0, 1, 0), (-1, 0, 0), (0, 0, 1) at (10, 0, 0).
    XVecteur3 a(0, 1, 0), b(-1, 0, 0), c(0, 0, 1);
    XPoint3 p(10, 0, 0);
    TMatrice4 m;
    // The three vectors become the columns, so (1, 2, 3) maps to p + 1a + 2b + 3c = (10 - 2, 1,
    // 3).
    m.InitMatrice4(&a, &b, &c, &p);
    EXPECT_EQ(Applique(m, XPoint3(1, 2, 3)), XPoint3(8, 1, 3));
    m.InitRotZ(kPi / 2);
    // The tolerance is needed because kPi / 2 is rounded, which leaves its cosine near 6e-17
    // instead of zero.
    EXPECT_TRUE(Proches(Applique(m, XPoint3(1, 0, 5)), XPoint3(0, 1, 5), 1e-15));
    TMatrice4 copie;
    copie.InitMatrice4(&m);
    EXPECT_EQ(copie.Get(1, 0), 1);
    // Integer points: results truncated toward zero.
    m.InitScale(1.5, 1.5, 1.5);
    Point3 entiers[2] = {Point3(1, 1, 1), Point3(-3, 3, 7)};
    m.Transforme(entiers, 2);
    EXPECT_EQ(entiers[0], Point3(1, 1, 1));
    // -4.5 becomes -4, where rounding down would give -5; 4.5 and 10.5 become 4 and 10.
    EXPECT_EQ(entiers[1], Point3(-4, 4, 10));
}

TEST(TransformTest, MirrorThroughAPlane) {
    struct Cas {
        const char* nom;
        XPoint3 origine;
        XVecteur3 normal;
        XPoint3 point, image;
    };
    // The origin may be any point of the plane, and neither the length nor the sign of the normal
    // may change the image.
    const Cas cas[] = {
        {"z = 5", XPoint3(0, 0, 5), XVecteur3(0, 0, 1), XPoint3(1, 2, 3), XPoint3(1, 2, 7)},
        {"z = 5, normal down", XPoint3(3, 3, 5), XVecteur3(0, 0, -4), XPoint3(1, 2, 3),
         XPoint3(1, 2, 7)},
        {"x = 1", XPoint3(1, 7, 7), XVecteur3(2, 0, 0), XPoint3(3, 4, 5), XPoint3(-1, 4, 5)},
        {"x = y", XPoint3(), XVecteur3(1, -1, 0), XPoint3(1, 0, 0), XPoint3(0, 1, 0)},
        {"x + y = 0", XPoint3(), XVecteur3(1, 1, 0), XPoint3(1, 0, 0), XPoint3(0, -1, 0)},
        {"y + z = 0", XPoint3(), XVecteur3(0, 1, 1), XPoint3(0, 2, 0), XPoint3(0, 0, -2)},
    };
    for (const Cas& c : cas) {
        TMatrice4 m;
        m.InitSymetriePlan(&c.origine, &c.normal);
        EXPECT_TRUE(Proches(Applique(m, c.point), c.image, 1e-12)) << c.nom;
    }
    // Composed on the right: mirrored through z = 0 first, then moved up by 10.
    TMatrice4 m;
    m.InitTranslate(0, 0, 10);
    XPoint3 o;
    XVecteur3 n(0, 0, 1);
    m.SetSymetriePlan(&o, &n);
    // z goes from 1 to -1, then to 9; moving first would end at -11.
    EXPECT_TRUE(Proches(Applique(m, XPoint3(1, 1, 1)), XPoint3(1, 1, 9), 1e-12));
}

TEST(TransformTest, IdentityIsCheckedBitForBit) {
    TMatrice4 m;
    EXPECT_TRUE(m.IsIdentite());
    m.InitTranslate(0, 0, 0);
    EXPECT_TRUE(m.IsIdentite());
    double valeurs[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    m.InitMatrice4(valeurs);
    EXPECT_TRUE(m.IsIdentite());
    valeurs[0][1] = -0.0; // equal to 0, but not bit for bit
    m.InitMatrice4(valeurs);
    EXPECT_FALSE(m.IsIdentite());
    valeurs[0][1] = 0;
    valeurs[3][2] = -0.0; // the unused last row counts too
    m.InitMatrice4(valeurs);
    EXPECT_FALSE(m.IsIdentite());
    // This is the next double above 1, so even the smallest step away fails the check.
    m.InitScale(1, 1, 1.0000000000000002);
    EXPECT_FALSE(m.IsIdentite());
}

TEST(TransformTest, InverseOfA3x3Matrix) {
    // Worked out by hand: the determinant is 5 and M x inverse = I.
    XVecteur3 a(2, 0, 1), b(1, 1, 0), c(0, 3, 1);
    // Here the vectors are rows, unlike the axes given to TMatrice4: row a times the first
    // expected column is 2x1 + 0x(-1) + 1x3 = 5, the determinant.
    TMatrice3 m(&a, &b, &c);
    TMatrice3 inverse;
    // Inverse returns false on success and true for a singular matrix.
    EXPECT_FALSE(m.Inverse(&inverse));
    const double attendu[3][3] = {{1, 3, -1}, {-1, 2, 1}, {3, -6, 2}};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(inverse.Get(i, j), attendu[i][j] / 5) << i << "," << j;
    // A diagonal matrix.
    XVecteur3 d0(2, 0, 0), d1(0, 4, 0), d2(0, 0, -5);
    EXPECT_FALSE(TMatrice3(&d0, &d1, &d2).Inverse(&inverse));
    EXPECT_EQ(inverse.Get(0, 0), 0.5);
    EXPECT_EQ(inverse.Get(1, 1), 0.25);
    EXPECT_EQ(inverse.Get(2, 2), -0.2);
    EXPECT_EQ(inverse.Get(0, 1), 0);
    // Two equal rows: singular, the result is left as it was.
    TMatrice3 singuliere(&a, &a, &c);
    EXPECT_TRUE(singuliere.Inverse(&inverse));
    // These values come from the diagonal case above, so the order of the steps matters.
    EXPECT_EQ(inverse.Get(1, 1), 0.25);
    EXPECT_EQ(inverse.Get(2, 2), -0.2);
    TMatrice3 identite;
    EXPECT_FALSE(identite.Inverse(&inverse));
    EXPECT_EQ(inverse.Get(2, 2), 1);
}
