#include "foundation/Unite.h"
#include "foundation/TKorFile.h"

#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace files = platform::files;

namespace {

enum Preset {
    cm,
    mm,
    cm2,
    mm_100,
    m100,
    m1000,
    demicm,
    pouce3_16,
    pouce2_8,
    piedPouce,
    pied1000,
    pouce100,
};

Unite Make(Preset p) {
    Unite u;
    switch (p) {
    case cm:
        u.Initcm();
        break;
    case mm:
        u.Initmm();
        break;
    case cm2:
        u.Init2cm();
        break;
    case mm_100:
        u.Initmm_100();
        break;
    case m100:
        u.Initm100();
        break;
    case m1000:
        u.Initm1000();
        break;
    case demicm:
        u.InitDemicm();
        break;
    case pouce3_16:
        u.InitPouce3(16);
        break;
    case pouce2_8:
        u.InitPouce2(8);
        break;
    case piedPouce:
        u.InitPiedPouce();
        break;
    case pied1000:
        u.InitPied1000();
        break;
    case pouce100:
        u.InitPouce100();
        break;
    }
    return u;
}

} // namespace

TEST(Unite, WritesLengthsAsEveryPresetShowsThem) {
    struct Case {
        Preset unit;
        double value; // model units, 0.01 mm
        const char* text;
    };
    const Case cases[] = {
        {cm, 12345, "12,3"},
        {cm, 0, "0,0"},
        {cm, -12345, "-12,3"},
        {cm, 5, "0,0"},
        {cm, -0.0, "0,0"},
        {m1000, 123456, "1,235"},
        {m1000, 100500, "1,005"}, // the sub-units zero-filled to three digits
        {m100, 105000, "1,05"},
        {mm_100, 505, "5,05"},
        {mm_100, 12345, "123,45"},
        {cm2, 12345, "12"},
        {mm, 12345, "123"},
        {demicm, 1500, "1 1/2cm"},
        {demicm, 1250, "1cm"}, // 2.5 sub-units round to the even 2
        {demicm, 0, "0cm"},
        {pouce3_16, 127, "1/16\""},
        {pouce3_16, 30480, "1' 0\""},
        {pouce3_16, 77470, "2' 6 1/2\""},
        {pouce3_16, 0, "0\""},
        {pouce3_16, -2540, "-1\""},
        {pouce2_8, 13652.5, "5 3/8\""},
        {pouce2_8, 30480, "12\""},
        {piedPouce, 100000, "3' 3\""},
        {piedPouce, 0, "0\""},
        {pied1000, 30480, "1,000'"},
        {pouce100, 2540, "1,00\""},
        // Beyond 2^31 sub-units, up to the largest length a value allows (2e20 model units).
        // Worked by hand from the count of sub-units, value / (sub-unit size x 100) rounded to
        // even, split exactly:
        // - centimetres, 3e12: 3e10 millimetres, so 3e9 centimetres and 0 millimetres;
        // - feet, inches and sixteenths, 3048000000016510 / 158.75 = 19200000000104 sixteenths
        //   = 16 x (12 x 1e11 + 6) + 8: 1e11 feet, 6 inches and 8/16 = 1/2;
        // - feet and inches, 2e20: 2e20 / 25.4 / 100 = 78740157480314960 inches (as the doubles
        //   round) = 12 x 6561679790026246 + 8;
        // - thousandths of a foot, 2e20: 2e20 / 0.3048 / 100 = 6561679790026246144.
        {cm, 3e12, "3000000000,0"},
        {cm, -3e12, "-3000000000,0"},
        {cm, 123456789012345, "123456789012,3"},
        {cm, 2e20, "200000000000000000,0"},
        {mm, 1503238553600, "15032385536"}, // 7 x 2^31 millimetres
        {cm2, 2e20, "200000000000000000"},
        {mm_100, 123456789012345, "1234567890123,45"},
        {m100, 1234567890123456, "12345678901,23"},
        {m1000, 2e20, "2000000000000000,000"},
        {m1000, -987654321098765, "-9876543210,988"},
        {demicm, 1e15 + 500, "1000000000000 1/2cm"},
        {pouce3_16, 3048000000016510, "100000000000' 6 1/2\""},
        {pouce2_8, 2540000000000952.5, "1000000000000 3/8\""},
        {piedPouce, 30480000000007620, "1000000000000' 3\""},
        {piedPouce, 2e20, "6561679790026246' 8\""},
        {pied1000, 2e20, "6561679790026246,144'"},
        {pouce100, 1e17, "39370078740157,48\""},
    };
    for (const Case& c : cases) {
        Unite u = Make(c.unit);
        std::string text = "untouched";
        u.NumToPouce(c.value, text);
        EXPECT_EQ(text, c.text) << u.GetNamePtr() << " " << c.value;
    }
}

TEST(Unite, AFractionUnitChangesItsFlagsAsItFormats) {
    Unite u;
    u.InitPouce3(16);
    u.SetFlag(Unite::kShowZeroSub, 1);
    u.SetFlag(Unite::kShowZeroLarge, 1);
    std::string text;
    u.NumToPouce(127, text); // flags 4 to 6 cleared first
    EXPECT_EQ(text, "1/16\"");
    EXPECT_EQ(u.GetFlag(Unite::kShowZeroSub), 0);
    EXPECT_EQ(u.GetFlag(Unite::kShowZeroLarge), 0);
    u.NumToPouce(30480, text); // a whole foot sets flag 5
    EXPECT_EQ(u.GetFlag(Unite::kShowZeroUnit), 1);
    u.NumToPouce(0, text); // and the next length clears it again
    EXPECT_EQ(text, "0\"");
    EXPECT_EQ(u.GetFlag(Unite::kShowZeroUnit), 0);
}

TEST(Unite, ReadsTypedLengthsInEveryForm) {
    struct Case {
        Preset unit;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {cm, "12,3", 12300},
        {cm, "12.35", 12300}, // the sub-units are cut to one digit
        {cm, "12", 12000},
        {cm, "abc", 0},
        {cm, "", 0},
        {cm, "-5,5", -5500},
        {cm, "12 3", 12300},
        {cm, ",5", 500},
        {m1000, "1,5", 150000},
        {m1000, "1", 100000},
        {m1000, "0,05", 5000},
        {pouce3_16, "3' 4 1/2\"", 102870},
        {pouce3_16, "3 4 1/2", 102870},
        {pouce3_16, "3-4 1/2", 102870},
        {pouce3_16, "3/4\"", 1905},
        {pouce3_16, "5", 12700},
        {pouce3_16, "-1/2", -1270},
        {piedPouce, "36", 91440},
        {piedPouce, "3'", 91440},
        {piedPouce, "3-4", 101600},
        {piedPouce, "3' 4\"", 101600},
        {demicm, "1 1/2", 1500},
        {demicm, "99999999999999999999", 2147483647.0 * 1000}, // the number saturates
    };
    for (const Case& c : cases) {
        Unite u = Make(c.unit);
        double value = -777;
        EXPECT_EQ(u.PouceToNum(c.text, &value), 0);
        EXPECT_NEAR(value, c.value, 1e-9 * std::fabs(c.value) + 1e-9)
            << u.GetNamePtr() << " \"" << c.text << "\"";
    }
}

TEST(Unite, WhatNoPatternMatchesGoesByTheSeparatorThatFollowsEachNumber) {
    // Feet and inches with the separators of the unit's own texts, in an order no pattern has.
    Unite u;
    u.InitPouce3(16);
    double value = 0;
    u.PouceToNum("1'2 3/4\" 5", &value); // large, unit, sub, den; the ninth token is ignored
    EXPECT_NEAR(value, ((2 + 1 * 12) * 16 + 12) * (2.54 / 16 * 1000 / 100) * 100, 1e-6);
    u.PouceToNum("7x8", &value); // an unknown separator names no field
    EXPECT_EQ(value, 0);
}

TEST(Unite, PresetsAndCopies) {
    Unite u(int16_t(2));
    EXPECT_STREQ(u.GetNamePtr(), "X,X cm");
    EXPECT_EQ(u.GetUnitType(), 2);
    Unite other(int16_t(9));
    EXPECT_STREQ(other.GetNamePtr(), "");
    EXPECT_EQ(other.GetFlag(Unite::kShowSub), 0);
    u.InitPouce2(4);
    EXPECT_STREQ(u.GetNamePtr(), "X X/4\"");
    EXPECT_EQ(u.SubSize().Get(), 2.54 / 4 * 1000 / 100);
    EXPECT_EQ(u.GetUnitType(), 1);

    // IUnite keeps four characters of each part text and not the texts' limits.
    Unite source;
    source.InitPouce3(16);
    source.EndText() = EVStr("inches");
    source.LargeText().SetLimits(0, 40);
    source.SubPerUnit().SetLimits(1, 64);
    Unite copy;
    copy.IUnite(&source);
    EXPECT_STREQ(copy.GetNamePtr(), "X' X X/16\"");
    EXPECT_EQ(copy.EndText().Text(), "inch");
    EXPECT_EQ(copy.LargeText().Text(), "' ");
    EXPECT_EQ(copy.LargeText().Max(), 2047);
    EXPECT_EQ(copy.SubPerUnit().Max(), 64);
    EXPECT_EQ(int32_t(copy.Denominator()), 16);
    EXPECT_EQ(copy.GetFlag(Unite::kShowSub), 1);
    copy.IUnite(nullptr);
    EXPECT_STREQ(copy.GetNamePtr(), "X,X cm");
    // operator= copies every field whole.
    copy = source;
    EXPECT_EQ(copy.EndText().Text(), "inches");
    EXPECT_EQ(copy.LargeText().Max(), 40);
}

TEST(Unite, TheRecordMatchesTheHandWrittenFixtureAndReadsBack) {
    TempFolder folder;
    std::filesystem::path p = folder.Path() / "unit.prf";
    Unite u;
    u.InitPouce3(16);
    int32_t size = 0;
    u.DoNeedDiskSpace(size);
    EXPECT_EQ(size, 10341);
    {
        TKorFile f(0, 0);
        f.Specify(p);
        f.CreateFile();
        ASSERT_EQ(f.OpenDataFork(files::kPermReadWrite), 0);
        EXPECT_EQ(u.Write(&f), 0);
        EXPECT_EQ(f.CloseDataFork(), 0);
    }
    std::string bytes = ReadFileBytes(p);
    EXPECT_EQ(bytes.size(), 10341u);
    EXPECT_EQ(bytes, LoadHexFixture("foundation/Unite-pouce16.hex"));

    TKorFile f(0, 0);
    f.Specify(p);
    ASSERT_EQ(f.OpenDataFork(files::kPermRead), 0);
    Unite back; // the centimetre
    EXPECT_EQ(back.Read(&f), 0);
    std::string text;
    back.NumToPouce(77470, text);
    EXPECT_EQ(text, "2' 6 1/2\"");
    EXPECT_EQ(back.SubSize().Get(), u.SubSize().Get());
    // A short record answers end of file.
    ASSERT_EQ(f.SetDataMark(-100, files::kFromEnd), 0);
    EXPECT_EQ(back.Read(&f), kErrEndOfFile);
}
