/*
 * Checks the free helper functions for numbers, sorting, colours and texts against small tables
 * and literal values. The tests share no state and can run in any order. Boundary inputs dominate:
 * ties, extreme integers, empty arrays, null pointers and full buffers. Table loops print the
 * failing input, since one assertion serves several cases.
 */
#include "foundation/Helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

// The band includes its bounds: 0.001 still gives 0, while 0.0011 gives 1.
TEST(Helpers, SignDeadBand) {
    struct Case {
        double x;
        int16_t sign;
    };
    for (Case c : {Case{0.001, 0}, Case{0.0011, 1}, Case{-0.001, 0}, Case{-0.0011, -1}, Case{0, 0},
                   Case{5, 1}, Case{-1e9, -1}})
        EXPECT_EQ(Signe(c.x), c.sign) << c.x;
}

TEST(Helpers, IntegerHelpers) {
    // Pair answers 1 for odd numbers, negative ones included, although -3 % 2 is -1 in C++.
    EXPECT_EQ(Pair(3), 1);
    EXPECT_EQ(Pair(4), 0);
    EXPECT_EQ(Pair(-3), 1);
    EXPECT_EQ(PGCD(-12, 18), 6);
    EXPECT_EQ(PGCD(0, -7), 7);
    EXPECT_EQ(PGCD(0, 0), 0);
    EXPECT_EQ(PGCD(12, 18, 8), 2);
    // 32768 does not fit in 16 bits, so the minimum comes back unchanged; INT_MIN behaves alike.
    EXPECT_EQ(Abs(int16_t(SHRT_MIN)), SHRT_MIN);
    EXPECT_EQ(Abs(int16_t(-5)), 5);
    EXPECT_EQ(Abs(int32_t(INT_MIN)), INT_MIN);
    EXPECT_EQ(Abs(-2.5), 2.5);
    // 100000 * 100000 - 1 * 1 exceeds 32 bits, so the products must not be formed in int32_t.
    EXPECT_EQ(ProduitEnCroix(100000, 100000, 1, 1), 9999999999.0);
    EXPECT_EQ(Min(int32_t(3), int32_t(-2), int32_t(1)), -2);
    EXPECT_EQ(Max(1.0, 3.0, 2.0), 3.0);
    EXPECT_EQ(Min(4.0, 3.0, 2.0, 5.0), 2.0);
    EXPECT_EQ(Max(int16_t(-1), int16_t(-4)), -1);
}

TEST(Helpers, RoundingAndFixedPoint) {
    struct Case {
        double x;
        int32_t rounded;
    };
    // Halves round away from zero, and values beyond the range saturate.
    for (Case c :
         {Case{-2.5, -3}, Case{2.5, 3}, Case{2.4999, 2}, Case{-0.4, 0}, Case{1e12, INT_MAX}})
        EXPECT_EQ(arrondit(c.x), c.rounded) << c.x;
    struct CoeffCase {
        double a, b;
        int32_t c;
    };
    // The quotient is scaled by 1048576000 and capped at 1: 1/2 gives 524288000, while 3/2 gives
    // the full scale.
    for (CoeffCase c :
         {CoeffCase{1, 2, 524288000}, CoeffCase{3, 2, 1048576000}, CoeffCase{-1, 4, -262144000},
          CoeffCase{0, 5, 0}, CoeffCase{1, 3, 349525333}})
        EXPECT_EQ(Coeff(c.a, c.b), c.c) << c.a << "/" << c.b;
    // The remainder takes the sign of the dividend.
    EXPECT_DOUBLE_EQ(modulo(7.5, 2), 1.5);
    EXPECT_DOUBLE_EQ(modulo(-7.5, 2), -1.5);
    EXPECT_DOUBLE_EQ(hypothenuse(3, 4), 5);
}

TEST(Helpers, SortWithoutDuplicates) {
    std::vector<double> v{3, 1, 3, 2};
    ASSERT_EQ(TriSansDouble(4, v.data()), 3);
    // Only the returned count of leading elements is meaningful after the sort in place.
    EXPECT_EQ(std::vector<double>(v.begin(), v.begin() + 3), (std::vector<double>{1, 2, 3}));
    std::vector<double> same{5, 5, 5};
    EXPECT_EQ(TriSansDouble(3, same.data()), 1);
    EXPECT_EQ(TriSansDouble(0, nullptr), 0);

    // All three round to 2, so only the smallest survives. In the next set 0.4 rounds to 0 while
    // 0.6 and 1.4 round to 1, leaving 0.4 and 0.6.
    std::vector<double> near{2.4, 1.6, 2.2};
    ASSERT_EQ(TriSansProche(3, near.data()), 1);
    EXPECT_EQ(near[0], 1.6);
    std::vector<double> near2{0.4, 0.6, 1.4};
    ASSERT_EQ(TriSansProche(3, near2.data()), 2);
    EXPECT_EQ(near2[0], 0.4);
    EXPECT_EQ(near2[1], 0.6);
    std::vector<double> ties{2.5, 1.5}; // both round to 2 (ties to even)
    ASSERT_EQ(TriSansProche(2, ties.data()), 1);
    EXPECT_EQ(ties[0], 1.5);
}

TEST(Helpers, RealsAsQuotients) {
    struct Case {
        double x;
        int32_t num, den;
        int16_t result;
    };
    // The quotient may be coarse and still report 0: -3.4 becomes -3/1. Magnitudes too large are
    // clamped to 999999999 and report 34.
    for (Case c : {Case{0.25, 1, 4, 0}, Case{-3.4, -3, 1, 0}, Case{1e10, 999999999, 1, 34},
                   Case{-1e10, -999999999, 1, 34}, Case{1e-10, 0, 1, 0}, Case{-0.3, -1, 3, 0},
                   Case{1.0, 1, 1, 0}}) {
        // Neither -99 is an expected value, so both outputs must be written even when 34 is
        // returned.
        int32_t n = -99, d = -99;
        EXPECT_EQ(convertirReelQuotientLong(c.x, &n, &d), c.result) << c.x;
        EXPECT_EQ(n, c.num) << c.x;
        EXPECT_EQ(d, c.den) << c.x;
    }
}

TEST(Helpers, Colours) {
    // Each 8-bit component is repeated in both bytes, 0x80 becoming 0x8080.
    RGBColor c = BColor2RGBColor(0x00FF8000);
    EXPECT_EQ(c.red, 0xFFFF);
    EXPECT_EQ(c.green, 0x8080);
    EXPECT_EQ(c.blue, 0);
    EXPECT_EQ(RGBColor2BColor(c), 0x00FF8000u);
    // The way back keeps the high byte without rounding: 0x12FF gives 0x12.
    EXPECT_EQ(RGBColor2BColor(RGBColor{0x12FF, 0x3400, 0xABCD}), 0x001234ABu);
}

TEST(Helpers, Texts) {
    char field[32];
    std::memset(field, 'x', sizeof field);
    std::strcpy(field, "abc");
    CompleterChaine(field, 32, 0);
    EXPECT_STREQ(field, "abc");
    for (int i = 4; i < 32; ++i)
        EXPECT_EQ(field[i], 0) << i;
    // No room for a terminator: the last character is sacrificed for it.
    char tooLong[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    CompleterChaine(tooLong, 8, 0);
    EXPECT_STREQ(tooLong, "abcdefg");

    char t[] = "a-b-c";
    RemplacerCaract(t, '-', '+');
    EXPECT_STREQ(t, "a+b+c");

    // A trailing return opens one more, empty line.
    EXPECT_EQ(GetNbLigne("one\rtwo\r"), 3);
    EXPECT_EQ(GetNbLigne("one"), 1);
    EXPECT_EQ(GetNbLigne(nullptr), 0);

    int16_t ends[4] = {-1, -1, -1, -1};
    // Despite the name, the offsets are line ends: the returns at 2 and 4, then the text's end at
    // 5. The fourth slot stays untouched.
    EXPECT_EQ(GetLigneStarts("ab\rc\r", 4, ends), 3);
    EXPECT_EQ(ends[0], 2);
    EXPECT_EQ(ends[1], 4);
    EXPECT_EQ(ends[2], 5);
    EXPECT_EQ(ends[3], -1);
    // The text has three lines, but the count stops at the given maximum; a null array just
    // counts.
    EXPECT_EQ(GetLigneStarts("a\rb\rc", 2, ends), 2);
    EXPECT_EQ(GetLigneStarts("a\rb", 9, nullptr), 2);
}

TEST(Helpers, PreciseTimeConstants) {
    EXPECT_EQ(gPrecTimeToCs, 10000u);
    EXPECT_EQ(gPrecTimeToDs, 100000u);
    EXPECT_EQ(gPrecTimeToS, 1000000u);
    EXPECT_EQ(gPrecTimeToM, 60000000u);
    // This value exceeds a signed 32-bit integer but fits an unsigned one.
    EXPECT_EQ(gPrecTimeToH, 3600000000u);
}
