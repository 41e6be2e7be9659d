#include "foundation/GeoFonctions.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <gtest/gtest.h>

// The angle functions answering angle values: window and sign as the callers read them.
TEST(AngleValues, WindowsOfThreePointAngles) {
    TAngle a2 = Angle3Pt(XPoint2(1, 0), XPoint2(0, 0), XPoint2(-1, -0.0001));
    EXPECT_EQ(a2.GetAngleIntervalleMini(), -kPi);
    EXPECT_NEAR(a2.GetAngleRadian(), -kPi + 0.0001, 1e-9);

    XPoint3 o(0, 0, 0), px(1, 0, 0), py(0, 1, 0), mx(-1, 0, 0);
    TAngle right = Angle3Pt(px, o, py);
    EXPECT_NEAR(right.GetAngleRadian(), kPi / 2, 1e-12);
    EXPECT_EQ(right.GetAngleIntervalleMini(), -kPi);

    // Seen against the reference normal the angle is negated into [0, 2pi).
    TAngle negated = Angle3Pt(px, o, py, XVecteur3(0, 0, -1000));
    EXPECT_NEAR(negated.GetAngleRadian(), 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(Angle3Pt(px, o, py, XVecteur3(0, 0, 1000)).GetAngleRadian(), kPi / 2, 1e-12);

    // Collinear points: 0 or pi in the window [0, 2pi).
    TAngle opposite = Angle3Pt(px, o, mx);
    EXPECT_EQ(opposite.GetAngleIntervalleMini(), 0);
    EXPECT_NEAR(opposite.GetAngleRadian(), kPi, 1e-12);
    EXPECT_EQ(Angle3Pt(px, o, XPoint3(5, 0, 0)).GetAngleRadian(), 0);
}

TEST(AngleValues, RotationsTakeAngleValues) {
    TAngle quarter;
    quarter.SetAngleDegres(90);
    TMatrice4 m;
    XPoint3 centre(1, 0, 0);
    XVecteur3 axe(0, 0, 1);
    ASSERT_EQ(m.SetRot(centre, axe, quarter), 0);
    XPoint3 p(2, 0, 0);
    m.Transforme(&p, 1);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    EXPECT_NEAR(p.z, 0, 1e-12);

    TMatrice4 z;
    z.InitRotZ(&quarter);
    XPoint3 q(1, 0, 0);
    z.Transforme(&q, 1);
    EXPECT_NEAR(q.x, 0, 1e-12);
    EXPECT_NEAR(q.y, 1, 1e-12);
}
