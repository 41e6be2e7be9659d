#include "foundation/EAngle.h"
#include "foundation/ELBDD.h"
#include "foundation/TAngle.h"

#include "platform/system/Locale.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace sys = platform::system;

namespace {

// The shared unit back to the centimetre and the user's separator fixed for each test.
class ValueTest : public testing::Test {
protected:
    void SetUp() override { sys::OverrideDecimalSeparator("."); }
    void TearDown() override {
        ELBDD::ResetUnit();
        sys::OverrideDecimalSeparator(std::nullopt);
    }
};

std::string Text(const EValue& v) {
    std::string s = "untouched";
    v.Get(s);
    return s;
}

} // namespace

TEST_F(ValueTest, LengthsAreShownAndTypedInTheSharedUnit) {
    ELBDD length(12345);
    EXPECT_EQ(Text(length), "12,3");
    Unite millimetre;
    millimetre.Initmm();
    ASSERT_EQ(ELBDD::SetUnit(&millimetre), 0);
    EXPECT_EQ(Text(length), "123");
    EXPECT_EQ(length.SetStr("5"), 1);
    EXPECT_DOUBLE_EQ(double(length), 500);
    EXPECT_EQ(length.SetStr("5"), 0);
    EXPECT_EQ(ELBDD::SetUnit(nullptr), -1); // the unit is kept
    EXPECT_STREQ(ELBDD::GetUnit()->GetNamePtr(), "X mm");
    // The whole unit is copied: changing the original changes nothing shown.
    millimetre.Initm1000();
    EXPECT_EQ(Text(length), "5");
    ELBDD::ResetUnit();
    EXPECT_EQ(Text(length), "0,5");
}

TEST_F(ValueTest, LengthLimitsClampSettingButNotTyping) {
    ELBDD length;
    EXPECT_EQ(length.GetTag(), EValue::kTagLength);
    EXPECT_EQ(length.Min(), -2e20);
    EXPECT_EQ(length.Max(), 2e20);
    EXPECT_EQ(ELBDD(3e20).Get(), 3e20); // the constructor does not clamp
    length.Set(3e20);
    EXPECT_EQ(length.Get(), 2e20);
    // A unit whose sub-unit is 1e15 mm: "3" is 3000 sub-units, 3e20 model units.
    Unite huge;
    huge.Initm1000();
    huge.SubSize() = EReel(1e15);
    ELBDD::SetUnit(&huge);
    EXPECT_EQ(length.SetStr("3"), 1);
    EXPECT_EQ(length.Get(), 3e20);
    // Init keeps the value and restores the tag and the limits.
    length.SetLimits(0, 1);
    EXPECT_EQ(length.Init(), 0u);
    EXPECT_EQ(length.Get(), 3e20);
    EXPECT_EQ(length.Min(), -2e20);
    int32_t size = 0;
    length.DoNeedDiskSpace(size);
    EXPECT_EQ(size, 24);

    EXPECT_EQ(EULBDD(-5).Get(), 0);
    EXPECT_EQ(EULBDD(5).Get(), 5);
    EULBDD positive;
    EXPECT_EQ(positive.Min(), 0);
    EXPECT_EQ(positive.Max(), 2e20);
    positive.Set(-1);
    EXPECT_EQ(positive.Get(), 0);
    positive.SetLimits(-10, 10);
    positive.Init();
    EXPECT_EQ(positive.Min(), 0);
    EXPECT_EQ(positive.GetTag(), EValue::kTagLength);
}

TEST_F(ValueTest, AnglesStayInTheirWindowAndShowInDegrees) {
    EAngle a;
    EXPECT_EQ(a.GetTag(), EValue::kTagAngle);
    EXPECT_EQ(a.Min(), -kPi);
    EXPECT_EQ(a.Max(), kPi);
    a.Set(4);
    EXPECT_NEAR(a.Get(), 4 - k2Pi, 1e-12); // about -2.2832
    EXPECT_NEAR(a.GetAngleDegres(), -130.8169, 1e-4);
    EXPECT_NEAR(EAngle(7).Get(), 7 - k2Pi, 1e-12);

    // A window starting at 0.
    a.SetAngleIntervalleMini(0);
    EXPECT_NEAR(a.Get(), 4, 1e-12);
    EXPECT_EQ(a.Max(), k2Pi);
    EXPECT_EQ(a.SetStr("-90"), 1);
    EXPECT_NEAR(a.Get(), 3 * kPi / 2, 1e-12);
    EXPECT_EQ(Text(a), "270");
    EXPECT_EQ(a.SetStr("270"), 0); // the same radians
    EXPECT_EQ(a.SetStr("abc"), 0);
    EXPECT_EQ(a.SetStr(std::string_view()), 0); // a null text
    EXPECT_NEAR(double(a), 3 * kPi / 2, 1e-12);
    // The degree setters reset the window first.
    a.SetAngleDegres(270);
    EXPECT_NEAR(a.Get(), -kPi / 2, 1e-12);
    EXPECT_EQ(a.Min(), -kPi);
    a.SetAngleIntervalleMini(0);
    a.SetAngleRadian(3 * kPi / 2);
    EXPECT_NEAR(a.Get(), -kPi / 2, 1e-12);

    // With the user's decimal comma.
    sys::OverrideDecimalSeparator(",");
    EXPECT_EQ(a.SetStr("22,5"), 1);
    EXPECT_NEAR(a.GetAngleDegres(), 22.5, 1e-12);
    EXPECT_EQ(Text(a), "22,5");
}

TEST_F(ValueTest, AnAngleShownAsTextIsStoredAsShown) {
    // Records whose angle lies outside its window [-pi, pi): 4 radians, and pi (the window's
    // upper end). Shown as text, the angle is wrapped (4 - 2 pi is -130.816882 degrees, pi is
    // -180 degrees; with the centimetre's decimal comma), and the record written afterwards
    // holds the wrapped value.
    const std::string window = ParseHexFixture("18 2d 44 54 fb 21 09 c0 # minimum -pi\n"
                                               "18 2d 44 54 fb 21 09 40 # maximum pi\n");
    struct Case {
        const char* value;
        const char* text;
        const char* written;
    };
    for (Case c : {
             Case{"00 00 00 00 00 00 10 40 # 4", "-130,816882",
                  "30 5a 88 a8 f6 43 02 c0 # 4 - 2 pi, -2.2831853071795862"},
             Case{"18 2d 44 54 fb 21 09 40 # pi", "-180", "18 2d 44 54 fb 21 09 c0 # -pi"},
         }) {
        EAngle a;
        ASSERT_EQ(ReadFromBytes(ParseHexFixture(c.value) + window,
                                [&](TKorFile* file) { return a.Read(file); }),
                  0);
        EXPECT_EQ(Text(a), c.text);
        const std::string written = BytesWrittenBy([&](TKorFile* file) { return a.Write(file); });
        EXPECT_EQ(HexDump(written), HexDump(ParseHexFixture(c.written) + window)) << c.value;
    }
}

TEST_F(ValueTest, AnglesExchangeWithTAngleAndSlopes) {
    EAngle a;
    TAngle t(1, 0);
    a.SetAngle(&t);
    EXPECT_EQ(a.Min(), 0);
    EXPECT_EQ(a.Max(), k2Pi);
    EXPECT_EQ(a.Get(), 1);
    a.Set(-1);
    TAngle out;
    EXPECT_NEAR(a.GetAngle(&out), k2Pi - 1, 1e-12);
    EXPECT_EQ(out.GetAngleIntervalleMini(), 0);
    EXPECT_NEAR(out.GetAngleRadian(), k2Pi - 1, 1e-12);

    double radians = 0;
    EXPECT_EQ(a.SetAnglePente(1, 1, &radians), 1);
    EXPECT_NEAR(a.Get(), kPi / 4, 1e-12);
    EXPECT_NEAR(radians, kPi / 4, 1e-12);
    EXPECT_EQ(a.Min(), -kPi);
    EXPECT_EQ(a.SetAnglePente(0, 0, &radians), 0);
    EXPECT_EQ(a.Get(), 0); // Init ran first
    a.Set(1);
    EXPECT_EQ(a.Init(), 0u);
    EXPECT_EQ(a.Get(), 0);
}
