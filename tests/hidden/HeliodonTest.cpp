// The sun of the shading: the declination through the year, the sun's direction by the hour at a
// latitude, turned towards north, and the values taken from the perspective settings. The
// expected values are worked by hand from the standard solar-position formulas below, not from
// the code's own output.

#include "hidden/Heliodon.h"
#include "foundation/GeometryTestSupport.h"
#include "model/settings/PersParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr const char* kSource = "hidden/Heliodon";
constexpr double kPi = std::numbers::pi;

double Degres(double d) {
    return d * kPi / 180;
}

// Declination by hand.
//
// The standard relation is sin(delta) = sin(epsilon) sin(lambda): epsilon the obliquity of the
// ecliptic (23.44 degrees, sin = 0.3978), lambda the sun's ecliptic longitude, 0 at the March
// equinox. The engine takes sin(epsilon) as 0.4 (epsilon = asin 0.4 = 23.578 degrees) and lambda
// as 2 pi (d - 80) / 365, day 80 (21 March) being the equinox; (d + 285) / 365 is the same angle
// one turn later. Worked for four days:
//
//   day           d    2 pi (d + 285) / 365   sin       delta = asin(0.4 sin)
//   1 January     1    4.92326                -0.97785  asin(-0.39114) = -0.40187 (-23.03 deg)
//   21 March      80   2 pi                    0         0
//   21 June       172  7.86689                 0.99992  asin( 0.39997) =  0.41148 (23.58 deg)
//   21 December   355  11.01709               -0.99977  asin(-0.39991) = -0.41142 (-23.57 deg)
//
// Cooper's formula, delta = 23.45 sin(360 (284 + d) / 365) degrees, gives -23.01, -0.40, 23.45
// and -23.45 for the same days: the two agree within the 0.13 degrees that separate asin 0.4
// from 23.45 degrees (and 0.4 degrees on 21 March, where Cooper puts the equinox a day later).
TEST(HeliodonTest, TheDeclinationFollowsTheDayOfTheYear) {
    struct Cas {
        int16_t jour, mois;
        double declinaison; // radians, worked above
        double cooper;      // degrees
    } cas[] = {{1, 1, -0.40187, -23.01},
               {21, 3, 0.0, -0.40},
               {21, 6, 0.41148, 23.45},
               {21, 12, -0.41142, -23.45}};
    gBilanPers.RAZGenerale();
    Heliodon soleil;
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.jour << "/" << c.mois);
        const double d = soleil.GetDeclinaison(BDate(2024, c.mois, c.jour, 12, 0, 0));
        EXPECT_NEAR(d, c.declinaison, 5e-5);
        EXPECT_NEAR(d * 180 / kPi, c.cooper, 0.41);
    }
    // The months have 31, 28, 31, ... days: 1 March is day 60 in every year (leap or not),
    // one day after 28 February.
    EXPECT_NEAR(soleil.GetDeclinaison(BDate(2024, 3, 1, 0, 0, 0)),
                std::asin(0.4 * std::sin(2 * kPi * (60 + 285) / 365)), 1e-12);
    EXPECT_GT(soleil.GetDeclinaison(BDate(2023, 3, 1, 0, 0, 0)),
              soleil.GetDeclinaison(BDate(2023, 2, 28, 0, 0, 0)));
    EXPECT_EQ(gBilanPers.GetTotal(), 0);
}

TEST(HeliodonTest, AMonthOutsideTheYearCountsAsTheEquinoxWithAnAnomaly) {
    gBilanPers.RAZGenerale();
    Heliodon soleil;
    EXPECT_NEAR(soleil.GetDeclinaison(BDate(2024, 13, 21, 12, 0, 0)), 0.0, 1e-12);
    EXPECT_NEAR(soleil.GetDeclinaison(BDate(2024, 0, 5, 12, 0, 0)), 0.0, 1e-12);
    EXPECT_EQ(TallyCount(743, "Heliodon", kSource), 2);
    gBilanPers.RAZGenerale();
}

// The sun's direction by hand: east x = -sin H cos delta, north y = -cos H cos delta sin phi +
// sin delta cos phi, up z = cos delta cos H cos phi + sin delta sin phi, with H = 0 at noon and
// 15 degrees an hour. On the equinox (delta = 0) at latitude 45 degrees:
//   noon  H = 0       (0, -sin 45, cos 45) = (0, -0.70711, 0.70711): due south, 45 degrees high
//                     (the noon altitude 90 - phi + delta);
//   06:00 H = -pi/2   (1, 0, 0): rising due east;   18:00 (-1, 0, 0): setting due west;
//   00:00 H = -pi     (0, 0.70711, -0.70711): below the horizon, opposite the noon sun.
// On 21 June (delta = 0.41148) at noon: y = 0.70711 (sin delta - cos delta) = -0.36527,
// z = 0.70711 (cos delta + sin delta) = 0.93090, an altitude of asin 0.93090 = 68.58 degrees,
// that is 90 - 45 + 23.58.
TEST(HeliodonTest, TheSunStandsSouthAtNoonAndRisesEastOnTheEquinox) {
    Heliodon soleil;
    soleil.SetLatitude(Degres(45));
    const double s = std::sqrt(0.5);
    struct Cas {
        int16_t mois, jour, heure, minute;
        XVecteur3 attendu;
    } cas[] = {
        {3, 21, 12, 0, XVecteur3(0, -s, s)},
        {3, 21, 6, 0, XVecteur3(1, 0, 0)},
        {3, 21, 18, 0, XVecteur3(-1, 0, 0)},
        {3, 21, 0, 0, XVecteur3(0, s, -s)},
        {6, 21, 12, 0, XVecteur3(0, -0.36527, 0.93090)},
        // 15:00: H = pi/4, east -sin H = -0.70711, north -cos H sin 45 = -0.5, up 0.5.
        {3, 21, 15, 0, XVecteur3(-s, -0.5, 0.5)},
        // 12:30: H = 7.5 degrees: east -0.13053, north -0.99144 x 0.70711 = -0.70106.
        {3, 21, 12, 30, XVecteur3(-0.13053, -0.70106, 0.70106)},
    };
    for (const Cas& c : cas) {
        const XVecteur3 d =
            soleil.GetDirSoleil(BDate(2024, c.mois, c.jour, c.heure, c.minute, 0), 0);
        EXPECT_TRUE(Proches(d, c.attendu, 5e-5))
            << c.jour << "/" << c.mois << " " << c.heure << ":" << c.minute;
    }
}

TEST(HeliodonTest, TheRotationTurnsTheDirectionAboutTheVertical) {
    Heliodon soleil;
    soleil.SetLatitude(Degres(45));
    const BDate midi(2024, 3, 21, 12, 0, 0);
    const double s = std::sqrt(0.5);
    // A quarter turn brings south (0, -1) onto east (1, 0); the height stays.
    EXPECT_TRUE(Proches(soleil.GetDirSoleil(midi, kPi / 2), XVecteur3(s, 0, s), 1e-12));
    EXPECT_TRUE(Proches(soleil.GetDirSoleil(midi, kPi), XVecteur3(0, s, s), 1e-12));
}

TEST(HeliodonTest, TheSettingsGiveTheDateThePlaceTheNegatedNorthAndThePercentages) {
    PersParam param;
    param.fNord.SetAngleDegres(30);
    param.fAmplification.Set(uint16_t(20));
    Heliodon soleil;
    soleil.Init(param);
    // The settings' defaults: 14 July 2000 at 14:00, latitude 45, attenuation 75.
    EXPECT_EQ(soleil.GetAn(), 2000);
    EXPECT_EQ(soleil.GetMois(), 7);
    EXPECT_EQ(soleil.GetJour(), 14);
    EXPECT_EQ(soleil.GetHeure(), 14);
    EXPECT_EQ(soleil.GetMinute(), 0);
    EXPECT_NEAR(soleil.GetLatitude(), Degres(45), 1e-12);
    EXPECT_NEAR(soleil.GetNord(), -Degres(30), 1e-12);
    EXPECT_EQ(soleil.GetAttenuation(), 75u);
    EXPECT_EQ(soleil.GetAmplification(), 20u);

    // 14 July is day 195: delta = asin(0.4 sin(2 pi 480 / 365)) = 0.37582; at 14:00
    // H = pi / 6: east -0.5 cos delta = -0.46510, north -0.86603 x 0.93020 x 0.70711 +
    // 0.36710 x 0.70711 = -0.31010, up 0.82917; turned by -30 degrees: east -0.46510 x 0.86603 -
    // 0.31010 x 0.5 = -0.55784, north 0.46510 x 0.5 - 0.31010 x 0.86603 = -0.03600.
    const XVecteur3 d = soleil.GetDirSoleil(soleil, soleil.GetNord());
    EXPECT_TRUE(Proches(d, XVecteur3(-0.55784, -0.03600, 0.82917), 5e-5));
}

} // namespace
