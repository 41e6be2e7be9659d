#include "foundation/EValue.h"
#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/TKorFile.h"
#include "foundation/Unite.h"

#include "platform/system/Locale.h"

#include "support/CommaLocale.h"
#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace sys = platform::system;

namespace {

// Fixes the user's decimal separator for one test. The shared length unit is the millimetre,
// which writes no decimals: the user's locale then decides the separator of reals.
class LocaleTest : public testing::Test {
protected:
    void SetUp() override {
        Unite millimetre;
        millimetre.Initmm();
        ELBDD::SetUnit(&millimetre);
    }
    void TearDown() override {
        sys::OverrideDecimalSeparator(std::nullopt);
        EValue::gUseVirgule = 1;
        ELBDD::ResetUnit();
    }
    static void Comma() { sys::OverrideDecimalSeparator(","); }
    static void Point() { sys::OverrideDecimalSeparator("."); }
};

std::string Text(const EValue& v) {
    std::string s = "untouched";
    v.Get(s);
    return s;
}

} // namespace

TEST_F(LocaleTest, AnglesShowTheirDegreesWithoutTrailingZeros) {
    constexpr double kDeg = 3.14159265358979323846 / 180;
    struct Case {
        bool comma;
        double degrees;
        const char* shown;
    };
    for (const Case c : {Case{true, 45, "45"}, Case{true, 22.5, "22,5"},
                         Case{true, -90, "-90"}, Case{false, 33.690068, "33.690068"},
                         Case{false, 0.1, "0.1"}, Case{true, -0.0000001, "0"},
                         Case{false, 179.9999999, "180"}}) {
        if (c.comma)
            Comma();
        else
            Point();
        EXPECT_EQ(Text(EAngle(c.degrees * kDeg)), c.shown) << c.degrees;
    }
}

TEST(EValue, IntegerTextsAreClampedThenTruncated) {
    ELong v;
    ASSERT_EQ(v.SetLimits(0, 100), 0);
    struct Case {
        const char* text;
        int32_t stored;
        uint8_t changed;
    };
    for (Case c : {Case{"250", 100, 1}, Case{"250", 100, 0}, Case{"-3", 0, 1}, Case{"42.9", 42, 1},
                   Case{"12,7", 12, 1}, Case{" +7e1", 70, 1}, Case{"-0.9", 0, 1}, Case{"abc", 0, 0},
                   Case{"", 0, 0}, Case{"nan", 0, 0}, Case{"inf", 100, 1}}) {
        EXPECT_EQ(v.SetStr(c.text), c.changed) << c.text;
        EXPECT_EQ(int32_t(v), c.stored) << c.text;
    }
    EUShort u;
    u.SetLimits(10, 20);
    EXPECT_EQ(u.SetStr("1e9"), 1);
    EXPECT_EQ(uint16_t(u), 20);
    EShort s;
    EXPECT_EQ(s.SetStr("-40000"), 1); // the default limits are the kind's range
    EXPECT_EQ(int16_t(s), -32768);
}

TEST(EValue, UnsignedLongPrintsAndParsesUnsigned) {
    EULong v(4294967295u);
    EXPECT_EQ(Text(v), "4294967295");
    EXPECT_EQ(v.SetStr("-1"), 1);
    EXPECT_EQ(uint32_t(v), 0u);
    EXPECT_EQ(v.SetStr("3000000000.7"), 1);
    EXPECT_EQ(uint32_t(v), 3000000000u);
    EXPECT_EQ(Text(ELong(-2147483647 - 1)), "-2147483648");
    EXPECT_EQ(Text(EShort(-5)), "-5");
    EXPECT_EQ(Text(EUShort(65535)), "65535");
}

TEST(EValue, SettersClampTextsOfRealsDoNot) {
    EReel r;
    r.SetLimits(0, 1);
    EXPECT_EQ(r.SetStr("5"), 1);
    EXPECT_EQ(r.Get(), 5); // a typed real is stored as typed
    EXPECT_EQ(r.Set(5), 0);
    EXPECT_EQ(r.Get(), 1);
    r.Set(-2);
    EXPECT_EQ(r.Get(), 0);
    ELong l;
    l.SetLimits(-5, 5);
    l.Set(9);
    EXPECT_EQ(int32_t(l), 5);
    EShort s;
    s.SetLimits(1, 3);
    s.Set(-9);
    EXPECT_EQ(int16_t(s), 1);
    EULong u;
    u.SetLimits(10, 20);
    u.Set(3);
    EXPECT_EQ(uint32_t(u), 10u);
    // The value-taking constructors store the value unclamped; limits never re-clamp it.
    ELong wide(1000);
    wide.SetLimits(0, 10);
    EXPECT_EQ(int32_t(wide), 1000);
}

TEST(EValue, LimitsAreCutToTheKindAndFlagged) {
    ELong l;
    EXPECT_EQ(l.SetLimits(-5e9, 10), 0);
    EXPECT_EQ(l.Min(), -2147483648.0);
    EXPECT_EQ(l.Max(), 10);
    EXPECT_EQ(l.GetFlags(), EValue::kTagLong | EValue::kLowerCut);
    EXPECT_EQ(l.SetLimits(3, 3), -1);
    EXPECT_EQ(l.Max(), 10); // kept
    EXPECT_EQ(l.SetLimits(4, 3), -1);
    EShort s;
    EXPECT_EQ(s.SetLimits(-1.5, 1e6), 0);
    EXPECT_EQ(s.Min(), -1); // truncated toward zero
    EXPECT_EQ(s.Max(), 32767);
    EXPECT_EQ(s.GetFlags(), EValue::kTagShort | EValue::kUpperCut);
    EUShort u;
    EXPECT_EQ(u.SetLimits(-1, 70000), 0);
    EXPECT_EQ(u.GetFlags(), EValue::kTagShort | EValue::kLowerCut | EValue::kUpperCut);
    EXPECT_EQ(u.Max(), 65535);
    EVStr t;
    EXPECT_EQ(t.SetLimits(2, 5000), 0);
    EXPECT_EQ(t.Max(), 2047);
    EXPECT_EQ(t.GetFlags(), EValue::kTagStr | EValue::kUpperCut);
    EReel r;
    EXPECT_EQ(r.SetLimits(-1e300, 1e300), 0);
    EXPECT_EQ(r.Min(), -1e300);
    EXPECT_EQ(r.GetFlags(), EValue::kTagReel);
    EXPECT_EQ(r.SetLimits(0, NAN), -1);
}

TEST(EValue, KindConstants) {
    struct Case {
        const EValue& v;
        double minAbs, maxAbs, epsilon, epsilonAbs;
        int32_t disk;
    };
    EReel r;
    ELong l;
    EULong ul;
    EShort s;
    EUShort us;
    EVStr t;
    for (const Case& c : {Case{r, -INFINITY, INFINITY, 0x1p-63, 0x1p-63, 24},
                          Case{l, -2147483648.0, 2147483647.0, 1, 1, 12},
                          Case{ul, 0, 4294967295.0, 1, 1, 12}, Case{s, -32768, 32767, 1, 1, 6},
                          Case{us, 0, 65535, 1, 1, 6}, Case{t, 0, 2047, 1, 1, 2052}}) {
        EXPECT_EQ(c.v.MinAbs(), c.minAbs);
        EXPECT_EQ(c.v.MaxAbs(), c.maxAbs);
        EXPECT_EQ(c.v.Min(), c.minAbs); // a new value has the kind's limits
        EXPECT_EQ(c.v.Max(), c.maxAbs);
        EXPECT_EQ(c.v.Epsilon(), c.epsilon);
        EXPECT_EQ(c.v.EpsilonAbs(), c.epsilonAbs);
        int32_t size = 0;
        c.v.DoNeedDiskSpace(size);
        EXPECT_EQ(size, c.disk);
    }
}

TEST_F(LocaleTest, RealsFollowTheUsersDecimalComma) {
    EReel r(2.5);
    Comma();
    EXPECT_EQ(Text(r), "2,5");
    EXPECT_EQ(r.SetStr("1,25"), 1);
    EXPECT_EQ(r.Get(), 1.25);
    EXPECT_EQ(r.SetStr("1.5"), 1); // a point is read as well
    EXPECT_EQ(r.Get(), 1.5);
    EValue::gUseVirgule = 0; // with the switch off, points only
    EXPECT_EQ(Text(r), "1.5");
    EXPECT_EQ(r.SetStr("2,75"), 1);
    EXPECT_EQ(r.Get(), 2);
    EValue::gUseVirgule = 1;
    Point();
    r.Set(2.5);
    EXPECT_EQ(Text(r), "2.5");
    EXPECT_EQ(r.SetStr("1,25"), 1); // the comma ends the number
    EXPECT_EQ(r.Get(), 1);
    sys::OverrideDecimalSeparator("\xD9\xAB"); // another separator than a comma: points
    EXPECT_EQ(Text(EReel(-0.125)), "-0.125");
    // Integer kinds never take the decimal comma.
    Comma();
    ELong l;
    EXPECT_EQ(l.SetStr("12,7"), 1);
    EXPECT_EQ(int32_t(l), 12);
    EXPECT_EQ(Text(EReel(1e6)), "1000000");
}

// A real shows the shortest text that reads back as the same double: no trailing zeros, every
// digit it needs, an exponent for very small and very large magnitudes. Shown, then read back
// (as a dialog does when OK is pressed on a field left as it was), it is the same double bit for
// bit, with a point or a comma, and whatever the process's locale (this program also runs in a
// comma-decimal process locale: foundation_tests_comma). The expected texts are those of
// Python's repr of the same doubles.
TEST_F(LocaleTest, RealsShowTheirShortestTextAndReadItBackExactly) {
    struct Case {
        double value;
        const char* shown; // with a point
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {0.5, "0.5"},
        {1.0 / 3, "0.3333333333333333"},
        {100, "100"},
        {0.13, "0.13"},
        {-2.25, "-2.25"},
        {0.1 + 0.2, "0.30000000000000004"},
        {0.0001, "0.0001"},
        {1e-7, "1e-07"},
        {0.00001234, "1.234e-05"},
        {123456789.125, "123456789.125"},
        {123456789012345.67, "123456789012345.67"},
        {1e15, "1e+15"},
        {2.5e20, "2.5e+20"},
        {-std::numeric_limits<double>::max(), "-1.7976931348623157e+308"},
        {std::numeric_limits<double>::denorm_min(), "5e-324"},
    };
    // Texts typed by the user: shown as read, and the shown text reads back the same double.
    struct Typed {
        bool comma;
        const char* typed;
        const char* shown;
    };
    const Typed typed[] = {
        {true, "0,130", "0,13"},
        {false, "1.50", "1.5"},
        {true, "0.1234567890123456789", "0,12345678901234568"},
        {false, "1e-7", "1e-07"},
        {true, " +42", "42"},
        {false, "-3.", "-3"},
    };
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    auto check = [&](const char* process) {
        for (const bool comma : {false, true}) {
            if (comma)
                Comma();
            else
                Point();
            for (const Case& c : cases) {
                std::string expected = c.shown;
                if (comma) std::replace(expected.begin(), expected.end(), '.', ',');
                SCOPED_TRACE(std::string(process) + ": " + expected);
                EReel r(c.value);
                const std::string shown = Text(r);
                EXPECT_EQ(shown, expected);
                EXPECT_EQ(r.SetStr(shown), 0); // its own text changes nothing, not even a -0
                EXPECT_EQ(bits(r.Get()), bits(c.value));
                EReel other(7);
                EXPECT_EQ(other.SetStr(shown), 1);
                EXPECT_EQ(other.Get(), c.value);
                if (c.value != 0) EXPECT_EQ(bits(other.Get()), bits(c.value));
            }
        }
        for (const Typed& t : typed) {
            SCOPED_TRACE(std::string(process) + ": " + t.typed);
            if (t.comma)
                Comma();
            else
                Point();
            EReel r;
            r.SetStr(t.typed);
            const double read = r.Get();
            EXPECT_EQ(Text(r), t.shown);
            EXPECT_EQ(r.SetStr(Text(r)), 0);
            EXPECT_EQ(bits(r.Get()), bits(read));
        }
    };
    check("C process");
    ScopedCommaLocale process;
    if (process.Installed()) check("comma process");
}

// Reals show the decimal separator the lengths show: the shared length unit's own separator
// when it writes decimals, whatever the user's locale; the user's locale for a unit without
// decimals; a point while the decimal-comma switch is off.
TEST_F(LocaleTest, RealsTakeTheSeparatorTheLengthsShow) {
    Unite dot;
    dot.Initm100(); // "X,XX m" with a point in place of its comma
    dot.UnitText() = EVStr(".");
    Unite inches;
    inches.InitPouce3(16);
    Unite feet;
    feet.InitPied1000();
    struct Case {
        const char* unit;
        Unite* set; // null: the centimetre
        bool commaLocale;
        const char* length; // 12345 model units (123,45 mm)
        const char* real;   // 2.5
    };
    const Case cases[] = {
        {"cm, point locale", nullptr, false, "12,3", "2,5"},
        {"cm, comma locale", nullptr, true, "12,3", "2,5"},
        {"m with a point, comma locale", &dot, true, "0.12", "2.5"},
        {"feet in thousandths, point locale", &feet, false, "0,405'", "2,5"},
        {"inches and sixteenths, point locale", &inches, false, "4 7/8\"", "2.5"},
        {"inches and sixteenths, comma locale", &inches, true, "4 7/8\"", "2,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        if (c.set)
            ELBDD::SetUnit(c.set);
        else
            ELBDD::ResetUnit();
        if (c.commaLocale)
            Comma();
        else
            Point();
        EXPECT_EQ(Text(ELBDD(12345)), c.length);
        EXPECT_EQ(Text(EReel(2.5)), c.real);
        EReel r;
        EXPECT_EQ(r.SetStr(c.real), 1);
        EXPECT_EQ(r.Get(), 2.5); // read back the way it is shown
        EXPECT_EQ(EValue::WithDecimalShown("1.5 / 2.5"),
                  c.real[1] == ',' ? "1,5 / 2,5" : "1.5 / 2.5");
    }
    ELBDD::ResetUnit();
    Point();
    EValue::gUseVirgule = 0;
    EXPECT_EQ(Text(EReel(2.5)), "2.5");
    EXPECT_EQ(Text(ELBDD(12345)), "12,3"); // lengths keep their unit's text
}

// The process's numeric locale (which the toolkit sets from the user's environment) does not
// change how values read and write their texts: only the user's separator does.
TEST_F(LocaleTest, RealTextsDoNotDependOnTheProcessLocale) {
    ScopedCommaLocale process;
    if (!process.Installed()) GTEST_SKIP() << "no comma-decimal locale installed";
    struct Case {
        bool comma;     // the user's separator
        const char* in; // typed
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {true, "1.5", 1.5, "1,5"},
        {true, "2,25", 2.25, "2,25"},
        {true, "-0,125", -0.125, "-0,125"},
        {false, "1.5", 1.5, "1.5"},
        {false, "2,25", 2, "2"},
        {false, "1e3", 1000, "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        if (c.comma)
            Comma();
        else
            Point();
        EReel r(7);
        r.SetStr(c.in);
        EXPECT_EQ(r.Get(), c.value);
        EXPECT_EQ(Text(r), c.shown);
        if (std::fabs(c.value) < 180) {
            EAngle a;
            a.SetStr(c.in);
            EXPECT_NEAR(a.Get(), c.value * 3.14159265358979323846 / 180, 1e-12);
        }
    }
    Point();
    ELong l;
    EXPECT_EQ(l.SetStr("12.7"), 1);
    EXPECT_EQ(int32_t(l), 12);
    EXPECT_EQ(Text(ELong(-5)), "-5");
}

TEST(EValue, TextValuesAreCutOrReplacedByTheirLengthLimits) {
    EVStr t;
    t.SetLimits(0, 5);
    EXPECT_EQ(t.SetStr("abcdefgh"), 1);
    EXPECT_EQ(t.Text(), "abcde");
    EXPECT_EQ(t.SetStr("abcdefgh"), 0);
    t.SetLimits(3, 10);
    EXPECT_EQ(t.SetStr("ab"), 1);
    EXPECT_EQ(t.Text(), "000");
    EXPECT_EQ(t.SetStr("abc"), 1);
    EXPECT_EQ(Text(t), "abc");
    EXPECT_EQ(t.SetUniStr("café"), 1); // Unicode in, Mac Roman kept
    EXPECT_EQ(t.Text(), "caf\x8E");
    EVStr made("Porte");
    EXPECT_EQ(made.Text(), "Porte");
    EXPECT_EQ(made.GetFlags(), EValue::kTagStr);
    EVStr longest(std::string(3000, 'q'));
    EXPECT_EQ(longest.Text().size(), 2047u);
}

TEST(EValue, TextIndexOutsideTheLimitLandsOnTheScratchByte) {
    EVStr t("abc");
    EXPECT_EQ(&t[0], &t.Text()[0]);
    t[1] = 'X';
    EXPECT_EQ(t.Text(), "aXc");
    EXPECT_EQ(&t[2048], &EVStr::gTrashChar);
    EXPECT_EQ(&t[-1], &EVStr::gTrashChar);
    t.SetLimits(0, 10);
    EXPECT_EQ(&t[11], &EVStr::gTrashChar);
    EXPECT_NE(&t[10], &EVStr::gTrashChar);
    t[11] = 'Z';
    EXPECT_EQ(t.Text(), "aXc");
}

TEST(EValue, TypedReadsTestTheKindTag) {
    EShort s(9);
    // A record copies another kind's flags word over the value (the EValue part only).
    static_cast<EValue&>(s) = ELong(1);
    EXPECT_EQ(int16_t(s), 0);
    EXPECT_EQ(s.GetFlags(), EValue::kTagLong | EValue::kWrongKind);
    EXPECT_EQ(Text(s), "untouched"); // Get refuses too, leaving the text alone
    static_cast<EValue&>(s) = EShort(0);
    s.SetLimits(-1e9, 1e9); // sets both cut bits
    EXPECT_EQ(s.GetFlags(), EValue::kTagShort | EValue::kLowerCut | EValue::kUpperCut);
    EXPECT_EQ(int16_t(s), 9);
    EXPECT_EQ(s.GetFlags(), EValue::kTagShort); // exactly the tag again
    EReel r(1.5);
    static_cast<EValue&>(r) = EVStr();
    EXPECT_EQ(double(r), 0);
    EXPECT_EQ(r.Get(), 1.5); // the untested read
    EXPECT_EQ(r.Init(), 0u);
    EXPECT_EQ(r.GetFlags(), EValue::kTagReel);
    EXPECT_EQ(r.Get(), 0);
}

TEST(EValue, ADamagedTextOnDiskIsTerminatedAndItsLimitsKeptInTheBuffer) {
    TempFolder folder;
    TKorFile f(0, 0);
    f.Specify(folder.Path() / "text");
    ASSERT_EQ(f.CreateFile(), 0);
    ASSERT_EQ(f.OpenDataFork(platform::files::kPermReadWrite), 0);
    std::string bytes = ParseHexFixture("78*2048 00 00 88 13"); // "x"s, lengths 0 and 5000
    int32_t n = int32_t(bytes.size());
    ASSERT_EQ(f.Write(bytes.data(), &n), 0);
    ASSERT_EQ(f.SetDataMark(0, platform::files::kFromStart), 0);
    EVStr t;
    EXPECT_EQ(t.Read(&f), 0);
    EXPECT_EQ(t.Text().size(), 2047u);
    EXPECT_EQ(t.Max(), 2047);
    EXPECT_EQ(t.SetStr(std::string(2100, 'y')), 1);
    EXPECT_EQ(t.Text().size(), 2047u);
}
