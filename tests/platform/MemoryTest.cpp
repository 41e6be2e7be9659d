#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace mem = platform::memory;

namespace {
struct LimitGuard {
    ~LimitGuard() { mem::SetAllocationLimit(0); }
};
} // namespace

TEST(Memory, BlocksAreZeroFilledAndGrowWithZeros) {
    mem::Handle h = mem::AllocateBlock(16);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(mem::LastError(), mem::kNoError);
    EXPECT_EQ(mem::BlockSize(h), 16u);
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0);
    std::memset(p, 0xAB, 16);
    mem::ResizeBlock(h, 64);
    ASSERT_EQ(mem::LastError(), mem::kNoError);
    p = static_cast<unsigned char*>(mem::BlockData(h));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(p[i], 0xAB);
    for (int i = 16; i < 64; ++i)
        EXPECT_EQ(p[i], 0);
    mem::ReleaseBlock(h);
}

TEST(Memory, LockedBlockCannotGrowButKeepsItsAddress) {
    mem::Handle h = mem::AllocateBlock(32);
    mem::LockBlock(h);
    void* before = mem::BlockData(h);
    mem::ResizeBlock(h, 1 << 20);
    EXPECT_EQ(mem::LastError(), mem::kBlockLocked);
    EXPECT_EQ(mem::BlockSize(h), 32u);
    mem::ResizeBlock(h, 8);
    EXPECT_EQ(mem::LastError(), mem::kNoError);
    EXPECT_EQ(mem::BlockData(h), before);
    EXPECT_EQ(mem::BlockSize(h), 8u);
    mem::UnlockBlock(h);
    mem::ReleaseBlock(h);
}

TEST(Memory, LimitRefusesAndFreeMemoryFollowsIt) {
    LimitGuard guard;
    uint64_t base = mem::BytesInUse();
    mem::SetAllocationLimit(base + 1000);
    EXPECT_EQ(mem::FreeMemory(), 1000u);
    EXPECT_EQ(mem::AllocateBlock(1001), nullptr);
    EXPECT_EQ(mem::LastError(), mem::kMemFull);
    void* p = mem::AllocatePointer(600);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mem::PointerSize(p), 600u);
    EXPECT_EQ(mem::FreeMemory(), 400u);
    mem::Handle h = mem::AllocateBlock(400);
    ASSERT_NE(h, nullptr);
    mem::ResizeBlock(h, 401);
    EXPECT_EQ(mem::LastError(), mem::kMemFull);
    EXPECT_EQ(mem::BlockSize(h), 400u);
    mem::ReleaseBlock(h);
    mem::ReleasePointer(p);
    EXPECT_EQ(mem::BytesInUse(), base);
}

TEST(Memory, FreeMemoryIsCappedWithoutALimit) {
    mem::SetFreeMemoryCap(4096);
    EXPECT_LE(mem::FreeMemory(), 4096u);
    mem::SetFreeMemoryCap(uint64_t(1) << 30);
}

TEST(Memory, NullHandleReportsItsError) {
    EXPECT_EQ(mem::BlockSize(nullptr), 0u);
    EXPECT_EQ(mem::LastError(), mem::kNilHandle);
    int unknown = 0;
    EXPECT_EQ(mem::PointerSize(&unknown), 0u);
    EXPECT_EQ(mem::LastError(), mem::kNilHandle);
}
