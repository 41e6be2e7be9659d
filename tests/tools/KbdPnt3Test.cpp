// The typed point's conversions between model, work-plane, polar and spherical forms, relative
// and absolute, worked out by hand (1 m is 100000 model units).

#include "tools/commun/KbdPnt3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double M = 100000;
constexpr double kPi = std::numbers::pi;

PlanProj Sol() {
    PlanProj p;
    p.Init(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
    return p;
}

void ExpectXYZ(const KbdPnt3& k, double x, double y, double z) {
    EXPECT_NEAR(k.fX.Get(), x, 1e-6);
    EXPECT_NEAR(k.fY.Get(), y, 1e-6);
    EXPECT_NEAR(k.fZ.Get(), z, 1e-6);
}

TEST(KbdPnt3, RelativeAndAbsoluteModes) {
    KbdPnt3 k;
    const XPoint3 reference(1 * M, 2 * M, 0);
    // A click at the last click: every form is 0.
    k.Init(reference, reference, KbdPnt3::kRelatif, Sol(), 0);
    ExpectXYZ(k, 0, 0, 0);
    EXPECT_EQ(k.fXTrv.Get(), 0);
    EXPECT_EQ(k.fYTrv.Get(), 0);
    EXPECT_EQ(k.fDistance.Get(), 0);
    // Typed offset (0.5 m, 0, 0): the point lands at (1.5 m, 2 m, 0).
    k.fX.Set(0.5 * M);
    k.RectToOther();
    EXPECT_EQ(k.GetPointAbsolu(), XPoint3(1.5 * M, 2 * M, 0));
    EXPECT_NEAR(k.fXTrv.Get(), 0.5 * M, 1e-6);
    k.SetMode(KbdPnt3::kAbsolu);
    ExpectXYZ(k, 1.5 * M, 2 * M, 0);
    EXPECT_NEAR(k.fXTrv.Get(), 1.5 * M, 1e-6);
    k.SetMode(KbdPnt3::kRelatif);
    ExpectXYZ(k, 0.5 * M, 0, 0);
    // A component that comes out at 0.0004 shows as 0.
    KbdPnt3 petit;
    petit.Init(XPoint3(10.0004, 5, 0), XPoint3(10, 0, 0), KbdPnt3::kRelatif, Sol(), 0);
    ExpectXYZ(petit, 0, 5, 0);
}

TEST(KbdPnt3, WorkPlaneFormsFollowTheGridAngle) {
    // Grid turned by 90 degrees on the ground: the offset (1 m, 0, 0) is work-plane (0, -1 m).
    KbdPnt3 k;
    k.Init(XPoint3(1 * M, 0, 0), XPoint3(0, 0, 0), KbdPnt3::kRelatif, Sol(), kPi / 2);
    EXPECT_NEAR(k.fXTrv.Get(), 0, 1e-6);
    EXPECT_NEAR(k.fYTrv.Get(), -1 * M, 1e-6);
    // And back: work-plane (0, -1 m) gives the model offset (1 m, 0, 0).
    k.fX.Set(0);
    k.TrvRectToOther();
    ExpectXYZ(k, 1 * M, 0, 0);
}

TEST(KbdPnt3, PolarAndSphericalEntries) {
    struct Cas {
        const char* nom;
        double rayon, angleDeg, hauteur; // polar entry on the ground, grid angle 0
        double x, y, z;
    };
    const Cas polaires[] = {
        {"2 m at 90 degrees", 2 * M, 90, 0, 0, 2 * M, 0},
        {"2 m at 90 degrees, 30 cm up", 2 * M, 90, 0.3 * M, 0, 2 * M, 0.3 * M},
        {"1 m at 180 degrees", 1 * M, 180, 0, -1 * M, 0, 0},
        {"2 m at 45 degrees", 2 * M, 45, 0, std::sqrt(2.0) * M, std::sqrt(2.0) * M, 0},
    };
    for (const Cas& c : polaires) {
        SCOPED_TRACE(c.nom);
        KbdPnt3 k;
        k.Init(XPoint3(0, 0, 0), XPoint3(0, 0, 0), KbdPnt3::kRelatif, Sol(), 0);
        k.fRayon.Set(c.rayon);
        k.fAnglePolaire.SetAngleDegres(c.angleDeg);
        k.fHTrv.Set(c.hauteur);
        k.TrvPolToOther();
        ExpectXYZ(k, c.x, c.y, c.z);
        EXPECT_NEAR(k.fDistance.Get(), std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z), 1e-6);
    }

    struct Sph {
        const char* nom;
        XPoint3 depart; // sets the azimuth and the inclination
        double distance;
        double x, y, z;
    };
    const double r2 = std::sqrt(2.0);
    const Sph spheriques[] = {
        {"(3, 4, 0) stretched to 10", XPoint3(3, 4, 0), 10, 6, 8, 0},
        {"(1, 1, root 2) stretched to 4", XPoint3(1, 1, r2), 4, 2, 2, 2 * r2},
        {"straight up", XPoint3(0, 0, 5), 2, 0, 0, 2},
    };
    for (const Sph& c : spheriques) {
        SCOPED_TRACE(c.nom);
        KbdPnt3 k;
        k.Init(c.depart, XPoint3(0, 0, 0), KbdPnt3::kRelatif, Sol(), 0);
        k.fDistance.Set(c.distance);
        k.SphToOther();
        ExpectXYZ(k, c.x, c.y, c.z);
        EXPECT_NEAR(k.fDistanceH.Get(), std::hypot(c.x, c.y), 1e-9);
    }
}

TEST(KbdPnt3, ATiltedWorkPlaneInAbsoluteMode) {
    // The plane x = 0 with normal +x through (0, 0, 0): a point's height is its x.
    PlanProj mur;
    mur.Init(XPoint3(0, 0, 0), XVecteur3(1, 0, 0));
    KbdPnt3 k;
    k.Init(XPoint3(7, 3, 4), XPoint3(0, 0, 0), KbdPnt3::kAbsolu, mur, 0);
    EXPECT_NEAR(k.fHTrv.Get(), 7, 1e-9);
    EXPECT_NEAR(std::hypot(k.fXTrv.Get(), k.fYTrv.Get()), 5, 1e-9);
    // Back from the work-plane form to the same model point.
    k.fX.Set(0);
    k.fY.Set(0);
    k.fZ.Set(0);
    k.TrvRectToOther();
    ExpectXYZ(k, 7, 3, 4);
}

} // namespace
