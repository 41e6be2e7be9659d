/*
 * Exercises the anomaly tally: how recorded bugs group into kinds, how many kinds it holds, and
 * the text report it writes to the preferences folder. The report tests run under a fake clock and
 * a temporary home, so the bytes read back can be compared with stored fixtures. The last test
 * goes through the global tally and the recording macro instead of a local object.
 */
#include "foundation/BilanPers.h"

#include "platform/events/Clock.h"

#include "support/HexFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace ev = platform::events;

namespace {

std::string WriteCell(int32_t value) {
    char* data = nullptr;
    size_t size = 0;
    std::FILE* f = open_memstream(&data, &size);
    BilanPers::WriteFile(f, value);
    // The stream must be closed before data and size are read, since a memory stream only settles
    // them on a flush or close; the buffer is then ours to free.
    std::fclose(f);
    std::string s(data, size);
    std::free(data);
    return s;
}

class BilanPersTest : public testing::Test {
protected:
    void SetUp() override {
        clock.now = {2026, 3, 5, 9, 7, 42, 5};
        ev::InstallClock(&clock);
    }
    // The installed clock is a member of this fixture, so it is removed before the fixture is
    // destroyed.
    void TearDown() override { ev::InstallClock(nullptr); }
    std::string Report(const BilanPers& b) {
        b.WriteFile();
        return ReadFileBytes(home.Preferences() / "BilanPers.txt");
    }
    ev::FakeClock clock;
    ScopedXdgHome home;
};

} // namespace

TEST(BilanPersCells, PaddingByMagnitude) {
    struct Case {
        int32_t value;
        const char* cell;
    };
    // Positive values are right-aligned on six columns; negative ones get five spaces whatever
    // their length, as 7 does, so -5000 overruns the column.
    for (Case c :
         {Case{7, "     7\t"}, Case{10, "    10\t"}, Case{99, "    99\t"}, Case{100, "   100\t"},
          Case{1000, "  1000\t"}, Case{10000, " 10000\t"}, Case{99999, " 99999\t"},
          Case{123456, "123456\t"}, Case{-12, "     -12\t"}, Case{-5000, "     -5000\t"}})
        EXPECT_EQ(WriteCell(c.value), c.cell) << c.value;
}

TEST_F(BilanPersTest, ReportMatchesTheHandWrittenFixture) {
    BilanPers b;
    b.Init();
    EXPECT_EQ(b.SetBug(3, 120, "hidden/PersCoup", "EqListe"), 1);
    EXPECT_EQ(b.SetBug(7, 120, "hidden/PersCoup", "EqListe"), 1); // same kind, last code wins
    EXPECT_EQ(b.SetBug(-12, 45678, "app/Doc", "Fonc. Pnt3"), 1);
    // The source has 49 characters and the last text 36, and the line number fills its six columns
    // without padding.
    EXPECT_EQ(b.SetBug(1500, 123456, "foundation/Geometry/LongerThanThirtyTwoCharacters",
                       "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
              1);
    EXPECT_EQ(b.GetTotal(), 4);
    EXPECT_EQ(b.GetNbKinds(), 3);
    EXPECT_EQ(b.GetKind(0).count, 2);
    EXPECT_EQ(b.GetKind(0).code, 7);
    std::string expected = LoadHexFixture("foundation/BilanPers-three-kinds.hex");
    std::string actual = Report(b);
    EXPECT_EQ(actual, expected) << HexDump(actual);
}

TEST_F(BilanPersTest, EmptyTallyWritesTheDateAndNoError) {
    BilanPers b;
    b.Init();
    std::string expected = LoadHexFixture("foundation/BilanPers-empty.hex");
    EXPECT_EQ(Report(b), expected);
}

TEST_F(BilanPersTest, SingularTotals) {
    BilanPers b;
    b.Init();
    b.SetBug(1, 10, "x/Y", "C");
    std::string r = Report(b);
    EXPECT_NE(r.find("\n1 annomalie\n1 type\n\n"), std::string::npos) << r;
    // The expected ending is 21 characters long, so this also proves that nothing follows the
    // totals.
    EXPECT_EQ(r.substr(r.size() - 21), "\n1 annomalie\n1 type\n\n");
}

TEST(BilanPersTally, FiftyKindsAtMost) {
    BilanPers b;
    b.Init();
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(b.SetBug(i, 1000 + i, "f/S", "C"), 1);
    EXPECT_EQ(b.SetBug(99, 2000, "f/S", "C"), 0); // the 51st kind is not stored
    // The refused kind still counts in the total: 50 + 1 = 51.
    EXPECT_EQ(b.GetTotal(), 51);
    EXPECT_EQ(b.GetNbKinds(), 50);
    EXPECT_EQ(b.SetBug(5, 1003, "f/S", "C"), 1); // a known kind is still counted
    EXPECT_EQ(b.GetKind(3).count, 2);
    EXPECT_EQ(b.GetTotal(), 52);
    b.RAZGenerale();
    EXPECT_EQ(b.GetTotal(), 0);
    EXPECT_EQ(b.GetNbKinds(), 0);
}

TEST(BilanPersTally, KindIsLineAndSource) {
    BilanPers b;
    b.Init();
    b.SetBug(1, 10, "a/One", "C");
    b.SetBug(1, 10, "a/Two", "C");
    b.SetBug(1, 11, "a/One", "C");
    EXPECT_EQ(b.GetNbKinds(), 3);
}

TEST(BilanPersTally, RecordsOurOwnSourceLineAndName) {
    gBilanPers.RAZGenerale();
    // The macro must stay on the very next line, or the expected number is wrong.
    int line = __LINE__ + 1;
    KOR_SET_BUG(42, "Test");
    ASSERT_EQ(gBilanPers.GetNbKinds(), 1);
    EXPECT_EQ(gBilanPers.GetKind(0).line, line);
    std::string source = gBilanPers.GetKind(0).source.data();
    EXPECT_EQ(source.find(".cpp"), std::string::npos);
    EXPECT_NE(source.find("BilanPersTest"), std::string::npos);
    EXPECT_EQ(KorSourceName("/home/me/kor/src/hidden/PersCoup.cpp"), "hidden/PersCoup");
    EXPECT_EQ(KorSourceName("src/foundation/Helpers.cpp"), "foundation/Helpers");
    // The last src folder counts, and the dot in b.d does not start an extension.
    EXPECT_EQ(KorSourceName("/a/src/b.d/src/elements/building/BlocGeo.cpp"),
              "elements/building/BlocGeo");
    gBilanPers.RAZGenerale();
}
