#include "foundation/BDate.h"
#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"

#include "platform/events/Clock.h"
#include "platform/resources/Resources.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace ev = platform::events;
namespace res = platform::resources;

TEST(TAngle, WrapsIntoTheWindowOfItsMinimum) {
    struct Case {
        double radians, minimum, expected, tolerance;
    };
    for (Case c : {
             Case{-kPi / 2, 0, 3 * kPi / 2, 1e-15},
             Case{-kPi / 2, -kPi, -kPi / 2, 0},
             Case{k2Pi, 0, 0, 0}, // one turn above the minimum comes down to it
             Case{0, 0, 0, 0},
             Case{kPi, -kPi, -kPi, 0},
             Case{-kPi, -kPi, -kPi, 0},
             Case{7 * kPi, 0, kPi, 1e-14},
             Case{-7 * kPi, 0, kPi, 1e-14},
             Case{100.0, 0, 100.0 - 15 * k2Pi, 1e-13},
             Case{1.0, 10.0, 1.0 + 2 * k2Pi, 1e-14},
         }) {
        TAngle a(c.radians, c.minimum);
        EXPECT_NEAR(a.GetAngleRadian(), c.expected, c.tolerance) << c.radians << " " << c.minimum;
        EXPECT_GE(a.GetAngleRadian(), c.minimum);
        EXPECT_LT(a.GetAngleRadian(), c.minimum + k2Pi);
    }
}

TEST(TAngle, WrapNeverReachesTheUpperEnd) {
    // A value a hair below the window: one turn added rounds up onto m + 2 pi exactly. That value
    // is the window's start, and stays there when the angle is stored and read back.
    for (double a : {-1e-17, -4e-16, -std::numeric_limits<double>::denorm_min()}) {
        TAngle t(a, 0);
        EXPECT_EQ(t.GetAngleRadian(), 0) << a;
    }
    // An ordinary value a little further below keeps its exact turn.
    TAngle v(-1e-10, 0);
    EXPECT_EQ(v.GetAngleRadian(), k2Pi - 1e-10);
}

TEST(TAngle, WrapLandsInTheWindowForEveryInput) {
    const double inf = std::numeric_limits<double>::infinity();
    const double big = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    std::vector<double> minima{0, -kPi, kPi, -k2Pi, 10, -7.5, 1e-300, -1e6, 123456.789, 1e15};
    for (double m : minima) {
        const double fin = m + k2Pi;
        std::vector<double> angles{0,    -0.0, tiny,  -tiny,    1e-17,      -1e-17,        kPi,
                                   -kPi, k2Pi, -k2Pi, 1e17,     -1e17,      1e300,         -1e300,
                                   big,  -big, inf,   -inf,     7e22,       -3e19,         1e6,
                                   -1e6, m,    fin,   m - k2Pi, fin + k2Pi, m - 1e9 * k2Pi};
        // Every double next to the ends of the window and of the turns beside it.
        for (double e : {m, fin, m - k2Pi, fin + k2Pi}) {
            double below = e, above = e;
            for (int i = 0; i < 4; ++i) {
                below = std::nextafter(below, -inf);
                above = std::nextafter(above, inf);
                angles.push_back(below);
                angles.push_back(above);
            }
        }
        angles.push_back(std::numeric_limits<double>::quiet_NaN());
        for (double a : angles) {
            TAngle t(a, m);
            double r = t.GetAngleRadian();
            EXPECT_TRUE(r >= m && r < fin) << "angle " << a << " window start " << m << ": " << r;
            // Stored and read back, the angle does not move.
            TAngle again(r, m);
            EXPECT_EQ(again.GetAngleRadian(), r) << a << " " << m;
            // Away from huge values the result is the same direction.
            if (std::fabs(a) < 1e7 && std::fabs(m) < 1e7) {
                EXPECT_NEAR(std::remainder(r - a, k2Pi), 0, 1e-8) << a << " " << m;
            }
        }
    }
    // A window too far out for one turn to show in a double holds its start.
    TAngle far(1.0, 1e17);
    EXPECT_EQ(far.GetAngleRadian(), 1e17);
}

TEST(TAngle, SettersKeepOrMoveTheWindow) {
    TAngle a;
    a.SetAngleDegres(-90);
    EXPECT_DOUBLE_EQ(a.GetAngleRadian(), 3 * kPi / 2);
    EXPECT_DOUBLE_EQ(a.GetAngleDegres(), 270);
    a.SetAngleIntervalleMini(-kPi); // the angle follows the new window
    EXPECT_NEAR(a.GetAngleRadian(), -kPi / 2, 1e-15);
    TAngle copy = (a = 5 * kPi / 2); // the window stays
    EXPECT_NEAR(a.GetAngleRadian(), kPi / 2, 1e-15);
    EXPECT_EQ(copy.GetAngleRadian(), a.GetAngleRadian());
    EXPECT_EQ(a.GetAngleIntervalleMini(), -kPi);
}

TEST(TAngle, SlopeOfAVector) {
    TAngle a(1.0, 0);
    double out = 42;
    EXPECT_FALSE(a.SetAnglePente(0, 0, &out));
    EXPECT_EQ(out, 42);
    EXPECT_EQ(a.GetAngleRadian(), 1.0);
    EXPECT_TRUE(a.SetAnglePente(1, -1, &out));
    EXPECT_DOUBLE_EQ(out, 3 * kPi / 4);
    EXPECT_TRUE(a.SetAnglePente(-1, 0, nullptr));
    EXPECT_DOUBLE_EQ(a.GetAngleRadian(), 3 * kPi / 2); // -pi/2 wrapped into [0, 2 pi)
    TAngle b(0, -kPi);
    EXPECT_TRUE(b.SetAnglePente(-1, 0, &out));
    EXPECT_DOUBLE_EQ(out, -kPi / 2);
}

TEST(TAngle, ArithmeticAnswersInZeroToTwoPi) {
    TAngle a(3 * kPi / 2, 0);
    TAngle b(kPi / 2, -kPi);
    TAngle sum = a + b;
    EXPECT_EQ(sum.GetAngleRadian(), 0);
    EXPECT_EQ(sum.GetAngleIntervalleMini(), 0);
    EXPECT_DOUBLE_EQ((b - a).GetAngleRadian(), kPi);
    TAngle negated = -b;
    EXPECT_DOUBLE_EQ(negated.GetAngleRadian(), 3 * kPi / 2);
    EXPECT_EQ(negated.GetAngleIntervalleMini(), 0);
}

TEST(TAngle, ComparisonTakesTheOtherWindowIntoAccount) {
    TAngle a(3 * kPi / 2, 0);
    TAngle b(-kPi / 2, -kPi); // the same direction in another window
    EXPECT_FALSE(a > b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b > a);
    EXPECT_FALSE(b < a);
    TAngle quarter(kPi / 4, -kPi);
    TAngle seven(7 * kPi / 4, 0);
    // The right-hand angle is seen in the window of the left-hand one, so both can be greater.
    EXPECT_TRUE(seven > quarter); // pi/4 seen in [0, 2 pi)
    EXPECT_TRUE(quarter > seven); // 7 pi/4 seen in [-pi, pi) is -pi/4
    EXPECT_TRUE(seven < quarter);
    TAngle half(kPi / 2, 0);
    EXPECT_FALSE(quarter > half);
    EXPECT_TRUE(quarter < half);
}

TEST(BDate, FieldsKeepTheirLowByteAndTheYearWhole) {
    BDate d(2026, 0x10C, 31, 23, 59, 58);
    EXPECT_EQ(d.GetAn(), 2026);
    EXPECT_EQ(d.GetMois(), 12);
    EXPECT_EQ(d.GetJour(), 31);
    EXPECT_EQ(d.GetHeure(), 23);
    EXPECT_EQ(d.GetMinute(), 59);
    EXPECT_EQ(d.GetSeconde(), 58);
    BDate blank;
    EXPECT_EQ(blank, BDate(0, 0, 0, 0, 0, 0));
    int32_t size = 0;
    d.DoNeedDiskSpace(size);
    EXPECT_EQ(size, 7);
}

TEST(BDate, ReadingAShortFileAnswersEndOfFile) {
    TempFolder folder;
    TKorFile f(0, 0);
    f.Specify(folder.Path() / "date");
    ASSERT_EQ(f.CreateFile(), 0);
    ASSERT_EQ(f.OpenDataFork(platform::files::kPermReadWrite), 0);
    int32_t n = 4;
    ASSERT_EQ(f.Write("\xEA\x07\x03\x05", &n), 0);
    ASSERT_EQ(f.SetDataMark(0, platform::files::kFromStart), 0);
    BDate d;
    EXPECT_EQ(d.Read(&f), kErrEndOfFile);
    EXPECT_EQ(d.GetAn(), 2026);
    EXPECT_EQ(d.GetJour(), 5);
    EXPECT_EQ(d.GetHeure(), 0);
}

namespace {

class ClockTest : public testing::Test {
protected:
    void SetUp() override {
        clock.now = {2026, 12, 5, 9, 7, 42, 7};
        ev::InstallClock(&clock);
    }
    void TearDown() override {
        ev::InstallClock(nullptr);
        res::ResetOverrides();
    }
    ev::FakeClock clock;
};

} // namespace

TEST_F(ClockTest, NowAndDateValsReadThePlatformClock) {
    BDate d;
    d.Now();
    EXPECT_EQ(d, BDate(2026, 12, 5, 9, 7, 42));
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, extra = 9;
    DateVals(&year, &month, &day, &hour, &minute, &second, &extra);
    EXPECT_EQ(year, 126); // counted from 1900
    EXPECT_EQ(month, 11); // December, counted from 0
    EXPECT_EQ(day, 5);
    EXPECT_EQ(hour, 9);
    EXPECT_EQ(minute, 7);
    EXPECT_EQ(second, 42);
    EXPECT_EQ(extra, 0);
    DateVals(nullptr, &month, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(month, 11);
}

TEST_F(ClockTest, DateTexts) {
    clock.now = {2026, 3, 5, 9, 7, 42, 5};
    EXPECT_EQ(DateStr("%d/%m/%Y-%H:%M:%S"), "05/03/2026-09:07:42");
    EXPECT_EQ(DateStr("%a %j%n%H\r"), "Thu 064 09 "); // line ends become spaces
    EXPECT_EQ(DateStr(std::string(300, 'x')), "");    // longer than 255 bytes
    std::string date, time;
    DateAndTimeStr(&date, &time);
    EXPECT_EQ(date, "03/05/26");
    EXPECT_EQ(time, "09:07:42");
    DateAndTimeStr(nullptr, &time);
    EXPECT_EQ(DateAndTimeStr(), "Thu Mar  5 09:07:42 2026 ");
    clock.now = {1999, 12, 31, 23, 59, 5, 6};
    EXPECT_EQ(DateAndTimeStr(), "Fri Dec 31 23:59:05 1999 ");
}

TEST_F(ClockTest, ShortDateFollowsTheSystemDateOrder) {
    BDate d(2026, 3, 5, 9, 7, 42);
    EXPECT_EQ(d.GetShortDateTexte(), "05/03/2026"); // the shipped formats: day month year
    const char* expected[] = {"03/05/2026", "05/03/2026", "2026/03/05",
                              "03/2026/05", "05/2026/03", "2026/05/03"};
    for (int order = 0; order < 6; ++order) {
        res::OverrideData("itl0", 0, std::string(7, ',') + char(order));
        EXPECT_EQ(d.GetShortDateTexte(), expected[order]) << order;
    }
    res::OverrideData("itl0", 0, std::string(7, ',') + char(6));
    EXPECT_EQ(d.GetShortDateTexte(), "");
    // Formats 16383 come before formats 0.
    res::OverrideData("itl0", 16383, std::string(7, ',') + char(2));
    EXPECT_EQ(d.GetShortDateTexte(), "2026/03/05");
    res::OverrideData("itl0", 16383, std::nullopt);
    res::OverrideData("itl0", 0, std::nullopt);
    EXPECT_EQ(d.GetShortDateTexte(), "");
}
