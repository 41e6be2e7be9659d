/*
 * Exercises the flag sets and the three stacks at their limits: numbers out of range, a file too
 * short to read, a full stack and memory that runs out. The flag tests set and clear by number,
 * then look at the raw words to pin the layout. The stack tests push until growth is needed or
 * refused, then read the contents back to show that a refusal changed nothing. The memory cases
 * share the process-wide allocation limit, which has to be lifted again before the next push can
 * grow.
 */
#include "foundation/DFlag.h"
#include "foundation/DStack.h"
#include "foundation/LStack.h"
#include "foundation/SStack.h"
#include "foundation/TKorFile.h"

#include "platform/memory/Memory.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace mem = platform::memory;

namespace {
// Lifts the allocation limit when the scope ends, including when a failed ASSERT returns early, so
// that a limit cannot reach later tests.
struct LimitGuard {
    ~LimitGuard() { mem::SetAllocationLimit(0); }
};
} // namespace

TEST(DFlag, NumbersOneTo128MapToBitsOfFourWords) {
    DFlag f;
    EXPECT_TRUE(f.IsOn(1)); // a new set has flag 1 on
    EXPECT_FALSE(f.IsOn(2));
    EXPECT_EQ(f.GetWord(0), 1u);
    f.SetOFF(1);
    // Flag n sits in word (n - 1) / 32 at bit (n - 1) % 32: 33 gives word 1, bit 0, and 128 gives
    // word 3, bit 31.
    f.SetON(33);
    f.SetON(128);
    EXPECT_EQ(f.GetWord(0), 0u);
    EXPECT_EQ(f.GetWord(1), 1u);          // flag 33: bit 0 of the second word
    EXPECT_EQ(f.GetWord(3), 0x80000000u); // flag 128: the top bit of the fourth
    EXPECT_TRUE(f.IsOn(33));
    EXPECT_TRUE(f.IsOn(128));
    // Numbers outside 1..128 (other than the "all" number) answer false and change nothing.
    DFlag before = f;
    for (uint32_t n : {0u, 129u, 200u, 0xFFFEu, 0x10000u}) {
        EXPECT_FALSE(f.IsOn(n)) << n;
        f.SetON(n);
        f.SetOFF(n);
        EXPECT_EQ(f, before) << n;
    }
}

TEST(DFlag, AllFlagsAtOnce) {
    DFlag f;
    EXPECT_FALSE(f.IsOn(DFlag::kAllFlags));
    f.SetON(0xFFFF);
    EXPECT_TRUE(f.IsOn(0xFFFF));
    EXPECT_TRUE(f.IsOn(77));
    // One cleared flag is enough to make the "all" question answer false.
    f.SetOFF(77);
    EXPECT_FALSE(f.IsOn(0xFFFF));
    f.SetOFF(0xFFFF);
    for (uint32_t n = 1; n <= 128; ++n)
        ASSERT_FALSE(f.IsOn(n)) << n;
}

TEST(DFlag, ReadingAShortFileLeavesTheSetAsItWas) {
    TempFolder folder;
    TKorFile file(0, 0);
    file.Specify(folder.Path() / "flags");
    ASSERT_EQ(file.CreateFile(), 0);
    ASSERT_EQ(file.OpenDataFork(platform::files::kPermReadWrite), 0);
    // Twelve bytes fill three of the four 32-bit words. They are all ones, so a partly stored read
    // would differ from a new set.
    int32_t n = 12;
    ASSERT_EQ(file.Write("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", &n), 0);
    // Writing moved the mark to the end; without this the read would find no bytes at all instead
    // of too few.
    ASSERT_EQ(file.SetDataMark(0, platform::files::kFromStart), 0);
    DFlag f;
    EXPECT_EQ(f.Read(&file), kErrEndOfFile);
    EXPECT_EQ(f, DFlag());
}

TEST(DFlagDouble, FlagsAbove128LiveInFourMoreWords) {
    DFlagDouble f;
    EXPECT_TRUE(f.IsOn(1));
    f.SetON(129);
    f.SetON(256);
    EXPECT_EQ(f.GetExtraWord(0), 1u);
    EXPECT_EQ(f.GetExtraWord(3), 0x80000000u);
    EXPECT_TRUE(f.IsOn(256));
    EXPECT_FALSE(f.IsOn(0));
    EXPECT_FALSE(f.IsOn(257));
    DFlagDouble before = f;
    f.SetON(257);
    EXPECT_EQ(f, before);
    f.SetON(0xFFFF);
    EXPECT_TRUE(f.IsOn(0xFFFF));
    // Flag 200 belongs to the second half, so the first 128 flags still count as all on.
    f.SetOFF(200);
    EXPECT_FALSE(f.IsOn(0xFFFF));
    EXPECT_TRUE(f.GetFirst().IsOn(0xFFFF));
    f.SetOFF(0xFFFF); // all 256, flag 1 included
    for (uint32_t n = 1; n <= 256; ++n)
        ASSERT_FALSE(f.IsOn(n)) << n;
}

TEST(LStack, GrowsByItsStepOrAnswersFull) {
    LStack fixed;
    ASSERT_EQ(fixed.InitStack(2, 0), 0);
    EXPECT_EQ(fixed.Push(10), 0);
    EXPECT_EQ(fixed.Push(20), 0);
    EXPECT_EQ(fixed.Push(30), LStack::kStackFull);
    EXPECT_EQ(fixed.GetCount(), 2u);

    LStack growing;
    // Room for 1 and a step of 3: five pushes take the capacity from 1 to 4 to 7.
    ASSERT_EQ(growing.InitStack(1, 3), 0);
    for (uint32_t v = 0; v < 5; ++v)
        ASSERT_EQ(growing.Push(v * 100), 0);
    EXPECT_EQ(growing.GetCapacity(), 7u);
    for (uint32_t v = 0; v < 5; ++v)
        EXPECT_EQ(growing.Get(v), v * 100);
    // An index past the end answers 0, which a caller cannot tell from a stored 0 such as element
    // 0 here.
    EXPECT_EQ(growing.Get(5), 0u);

    LStack unset;
    EXPECT_EQ(unset.Push(1), LStack::kStackFull);
}

TEST(LStack, AGrowthThatCannotBeHadKeepsTheStack) {
    LStack s;
    ASSERT_EQ(s.InitStack(2, 1000000), 0);
    ASSERT_EQ(s.Push(1), 0);
    ASSERT_EQ(s.Push(2), 0);
    {
        LimitGuard guard;
        // The limit is relative to what is in use, leaving 100 bytes, far too few for a step of a
        // million entries.
        mem::SetAllocationLimit(mem::BytesInUse() + 100);
        EXPECT_EQ(s.Push(3), LStack::kStackFull);
    }
    EXPECT_EQ(s.GetCount(), 2u);
    EXPECT_EQ(s.GetCapacity(), 2u);
    EXPECT_EQ(s.Get(1), 2u);
    EXPECT_EQ(s.Push(3), 0); // grows once memory is back
}

TEST(SStack, RecordsOfFixedSize) {
    SStack s;
    ASSERT_EQ(s.InitStack(1, 20, 10), 0);
    char record[20];
    for (int i = 0; i < 12; ++i) {
        // The same buffer is overwritten on each turn, so the checks below hold only if Push
        // copies the record.
        std::memset(record, 'a' + i, sizeof record);
        ASSERT_EQ(s.Push(record), 0);
    }
    EXPECT_EQ(s.GetCount(), 12u);
    EXPECT_EQ(static_cast<const char*>(s.RawGetElem(11))[19], 'l');
    EXPECT_EQ(static_cast<const char*>(s.RawGetElem(0))[0], 'a');
    EXPECT_EQ(s.RawGetElem(12), nullptr);
    SStack fixed;
    ASSERT_EQ(fixed.InitStack(1, 4, 0), 0);
    EXPECT_EQ(fixed.Push("abc"), 0);
    EXPECT_EQ(fixed.Push("def"), SStack::kStackFull);
}

TEST(DStack, StringsBackToBack) {
    DStack s;
    ASSERT_EQ(s.InitStack(0, 2, 1), 0); // average size 20
    EXPECT_EQ(s.Push("abc", 0), 0);     // a text: stored with its terminating zero
    EXPECT_EQ(s.GetUsed(), 4u);
    EXPECT_EQ(s.Push("\x01\x02", 2), 0);
    EXPECT_EQ(s.GetCount(), 2u);
    // Elements are numbered from 1 here, unlike in SStack; 0 and count + 1 both answer null.
    EXPECT_STREQ(static_cast<const char*>(s.RawGetElem(1)), "abc");
    EXPECT_EQ(std::memcmp(s.RawGetElem(2), "\x01\x02", 2), 0);
    EXPECT_EQ(s.GetLength(2), 2u);
    EXPECT_EQ(s.RawGetElem(0), nullptr);
    EXPECT_EQ(s.RawGetElem(3), nullptr);
    EXPECT_EQ(s.Push(nullptr, 4), DStack::kNoData);
    EXPECT_EQ(s.Push("", 0), DStack::kNoData);
    // A string longer than the growth step makes room for itself.
    std::string big(100, 'z');
    EXPECT_EQ(s.Push(big.c_str(), 0), 0);
    EXPECT_EQ(s.GetMaxLength(), 101u);
    EXPECT_EQ(s.GetLastLength(), 101u);
    EXPECT_STREQ(static_cast<const char*>(s.RawGetElem(3)), big.c_str());

    DStack empty;
    ASSERT_EQ(empty.InitStack(10, 30, 10), 0);
    EXPECT_EQ(empty.RawGetElem(1), nullptr);
}

TEST(DStack, AStringThatCannotBeTakenLeavesTheStackAsItWas) {
    DStack fixed;
    ASSERT_EQ(fixed.InitStack(4, 2, 0), 0); // 8 bytes, no growth
    // Seven letters and the terminating zero fill the 8 bytes exactly, so even the two bytes of
    // "x" are refused.
    EXPECT_EQ(fixed.Push("abcdefg", 0), 0);
    EXPECT_EQ(fixed.Push("x", 0), DStack::kStackFull);
    EXPECT_EQ(fixed.GetCount(), 1u);

    DStack s;
    ASSERT_EQ(s.InitStack(4, 2, 1000000), 0);
    ASSERT_EQ(s.Push("abcdefg", 0), 0);
    {
        LimitGuard guard;
        mem::SetAllocationLimit(mem::BytesInUse() + 100);
        EXPECT_EQ(s.Push("xyz", 0), DStack::kStackFull);
    }
    EXPECT_EQ(s.GetCount(), 1u);
    // The length of the refused string was taken back: the next one is found where it is.
    ASSERT_EQ(s.InitStack(4, 2, 1), kMemoAllocated);
    // The second InitStack was refused and left the contents alone, so this string becomes element
    // 2.
    EXPECT_EQ(s.Push("xyz", 0), 0);
    EXPECT_STREQ(static_cast<const char*>(s.RawGetElem(2)), "xyz");
    EXPECT_EQ(s.GetLength(2), 4u);
}
