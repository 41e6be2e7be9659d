#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <cstring>

#include <sys/resource.h>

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

// Blocks from 1 MB up are mappings of their own: zero-filled, grown without losing a byte (in
// place or moved), the bytes given up by a shrink cleared again when the block grows back, and
// a released mapping taken again by the next large block comes back zero-filled.
static long FautesMineures() {
    rusage r{};
    ::getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt;
}

// A large block prepared for filling: its bytes are what they were (written ones kept, the rest
// zeros), its size unchanged, and writing its pages afterwards costs no page fault each.
TEST(Memory, APreparedBlockKeepsItsBytesAndFillsWithoutFaults) {
    constexpr uint32_t kMo = 1u << 20;
    constexpr uint32_t kTaille = 4 * kMo + 100;
    mem::Handle h = mem::AllocateBlock(kTaille);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    p[0] = 0x11;
    p[kMo + 3] = 0x22;
    ASSERT_TRUE(mem::PrepareBlock(h, kTaille));
    EXPECT_EQ(mem::LastError(), mem::kNoError);
    EXPECT_EQ(mem::BlockSize(h), kTaille);
    EXPECT_EQ(mem::BlockData(h), p);
    // Its 1,025 pages written: their faults were taken by the preparation. A few may come from
    // elsewhere (in a sanitized build, one for each 4 KB of the checker's shadow: 128 here).
    const long avant = FautesMineures();
    for (uint32_t i = 0; i + 8 < kTaille; i += 4096)
        p[i + 7] = 0x33;
    EXPECT_LT(FautesMineures() - avant, 256);
    EXPECT_EQ(p[0], 0x11);
    EXPECT_EQ(p[kMo + 3], 0x22);
    for (uint32_t i = 0; i + 8 < kTaille; i += 4096) {
        ASSERT_EQ(p[i + 7], 0x33) << i;
        ASSERT_EQ(p[i + 1], 0) << i;
    }
    EXPECT_EQ(p[kTaille - 1], 0);
    // Asked beyond the size: the block's own pages only. A block of the heap, a null handle.
    EXPECT_TRUE(mem::PrepareBlock(h, UINT32_MAX));
    EXPECT_EQ(mem::BlockSize(h), kTaille);
    mem::ReleaseBlock(h);
    mem::Handle petit = mem::AllocateBlock(100);
    EXPECT_TRUE(mem::PrepareBlock(petit, 100));
    EXPECT_EQ(static_cast<unsigned char*>(mem::BlockData(petit))[99], 0);
    mem::ReleaseBlock(petit);
    EXPECT_FALSE(mem::PrepareBlock(nullptr, 100));
    EXPECT_EQ(mem::LastError(), mem::kNilHandle);
}

// The pages of a large block not present yet are counted: all of a fresh one (one larger than any
// kept mapping), all but those written, none once it is prepared; none for a block of the heap.
TEST(Memory, TheAbsentPagesOfABlockAreCounted) {
    constexpr uint32_t kTaille = 300u << 20;
    constexpr uint64_t kPages = kTaille / 4096;
    mem::Handle h = mem::AllocateBlock(kTaille);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(mem::AbsentPages(h, kTaille), kPages);
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    p[5 * 4096 + 1] = 1;
    p[kTaille - 1] = 1;
    EXPECT_EQ(mem::AbsentPages(h, kTaille), kPages - 2);
    EXPECT_EQ(mem::AbsentPages(h, 8 * 4096), 7u) << "within the first bytes asked";
    ASSERT_TRUE(mem::PrepareBlock(h, 16u << 20));
    EXPECT_EQ(mem::AbsentPages(h, 16u << 20), 0u);
    EXPECT_EQ(mem::AbsentPages(h, UINT32_MAX), kPages - 4096 - 1) << "the block's own pages only";
    mem::ReleaseBlock(h);
    mem::Handle petit = mem::AllocateBlock(100);
    EXPECT_EQ(mem::AbsentPages(petit, 100), 0u);
    mem::ReleaseBlock(petit);
    EXPECT_EQ(mem::AbsentPages(nullptr, 100), 0u);
    EXPECT_EQ(mem::LastError(), mem::kNilHandle);
}

// The records of a 110 MB document take about 140 MB: released, their mapping is kept, and the
// same room asked again (the document read again) is written without a fault per page.
TEST(Memory, AReleasedBlockOf140MBIsReusedWithoutFaults) {
    constexpr uint32_t kTaille = 140u << 20;
    mem::Handle h = mem::AllocateBlock(kTaille);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    for (uint32_t i = 0; i < kTaille; i += 4096)
        p[i] = 1;
    mem::ReleaseBlock(h);
    mem::Handle g = mem::AllocateBlock(kTaille);
    ASSERT_NE(g, nullptr);
    auto* q = static_cast<unsigned char*>(mem::BlockData(g));
    const long avant = FautesMineures();
    for (uint32_t i = 0; i < kTaille; i += 4096) {
        ASSERT_EQ(q[i], 0) << i;
        q[i] = 2;
    }
    // 35,840 pages: a handful of faults come from elsewhere.
    EXPECT_LT(FautesMineures() - avant, 1000);
    mem::ReleaseBlock(g);
}

// A block sized on estimates (the hidden-line arena) uses its first pages and a few further on:
// released and taken again, its mapping comes back zero-filled without the system having to find
// and clear the pages it never used, and a range prepared within it keeps its bytes.
TEST(Memory, AReusedMappingClearsOnlyThePagesItUsed) {
    constexpr uint32_t kMo = 1u << 20;
    constexpr uint32_t kTaille = 64 * kMo;
    mem::Handle h = mem::AllocateBlock(kTaille);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    std::memset(p, 0x6B, 2 * kMo + 5);
    std::memset(p + 40 * kMo - 3, 0x6C, kMo);
    ASSERT_TRUE(mem::PrepareRange(p + 50 * kMo + 100, kMo));
    EXPECT_EQ(p[50 * kMo + 100], 0);
    p[50 * kMo + 200] = 0x6D;
    mem::ReleaseBlock(h);
    const long avant = FautesMineures();
    mem::Handle g = mem::AllocateBlock(kTaille);
    ASSERT_NE(g, nullptr);
    // Clearing every page of the old record would fault 16,384 pages; the sanitizer's shadow of
    // what is cleared takes a few hundred.
    EXPECT_LT(FautesMineures() - avant, 3000);
    auto* q = static_cast<unsigned char*>(mem::BlockData(g));
    for (uint32_t i = 0; i < kTaille; i += 1021)
        ASSERT_EQ(q[i], 0) << i;
    for (uint32_t i : {2 * kMo + 4, 40 * kMo - 3, 41 * kMo - 4, 50 * kMo + 200, kTaille - 1})
        ASSERT_EQ(q[i], 0) << i;
    mem::ReleaseBlock(g);
}

// A block taken uncleared from a kept mapping says how far it may hold the last block's bytes,
// and is cleared by pieces: each piece zeroed, the bytes before it left as they are.
TEST(Memory, AnUnclearedBlockIsClearedByPieces) {
    constexpr uint32_t kMo = 1u << 20;
    constexpr uint32_t kTaille = 24 * kMo;
    mem::Handle h = mem::AllocateBlock(kTaille);
    ASSERT_NE(h, nullptr);
    std::memset(mem::BlockData(h), 0x4E, 3 * kMo);
    mem::ReleaseBlock(h);
    uint32_t sale = 0;
    mem::Handle g = mem::AllocateBlockUncleared(kTaille, &sale);
    ASSERT_NE(g, nullptr);
    ASSERT_GE(sale, 3 * kMo);
    ASSERT_LE(sale, kTaille);
    auto* q = static_cast<unsigned char*>(mem::BlockData(g));
    mem::ClearBlock(g, 0, kMo + 10);
    EXPECT_EQ(q[kMo + 9], 0);
    EXPECT_EQ(q[kMo + 10], 0x4E);
    q[kMo + 9] = 7;
    mem::ClearBlock(g, kMo + 10, sale);
    EXPECT_EQ(q[kMo + 9], 7);
    for (uint32_t i = kMo + 10; i < kTaille; i += 509)
        ASSERT_EQ(q[i], 0) << i;
    mem::ReleaseBlock(g);
    // A fresh block has nothing to clear.
    mem::Handle f = mem::AllocateBlockUncleared(300 * kMo, &sale);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(sale, 0u);
    mem::ReleaseBlock(f);
}

// A block grown uncleared says how far the bytes it gained may hold what its memory held before;
// its own bytes are kept and everything else it gained is zero.
TEST(Memory, AnUnclearedGrowthSaysWhatItLeft) {
    constexpr uint32_t kMo = 1u << 20;
    uint32_t sale = 1;
    // A large block written, shrunk and grown again: the bytes it gave up come back as they were.
    // (Its mapping may be one an earlier block used further: sale then goes further too.)
    mem::Handle h = mem::AllocateBlock(3 * kMo);
    ASSERT_NE(h, nullptr);
    std::memset(mem::BlockData(h), 0x5A, 3 * kMo);
    mem::ResizeBlock(h, kMo);
    mem::ResizeBlockUncleared(h, 4 * kMo, &sale);
    ASSERT_EQ(mem::LastError(), mem::kNoError);
    EXPECT_GE(sale, 3 * kMo);
    EXPECT_LE(sale, 4 * kMo);
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    EXPECT_EQ(p[kMo - 1], 0x5A);
    EXPECT_EQ(p[kMo], 0x5A);
    EXPECT_EQ(p[3 * kMo - 1], 0x5A);
    for (uint32_t i = sale; i < 4 * kMo; i += 1009)
        ASSERT_EQ(p[i], 0) << i;
    mem::ClearBlock(h, kMo, sale);
    for (uint32_t i = kMo; i < 4 * kMo; i += 1009)
        ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(p[kMo - 1], 0x5A);
    // Grown again: what it gains is zero beyond sale.
    mem::ResizeBlockUncleared(h, 5 * kMo, &sale);
    ASSERT_EQ(mem::LastError(), mem::kNoError);
    EXPECT_LE(sale, 5 * kMo);
    p = static_cast<unsigned char*>(mem::BlockData(h));
    if (sale > 4 * kMo) mem::ClearBlock(h, 4 * kMo, sale);
    for (uint32_t i = 4 * kMo; i < 5 * kMo; i += 1009)
        ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(p[kMo - 1], 0x5A);
    mem::ReleaseBlock(h);
    mem::Handle k = mem::AllocateBlock(3 * kMo);
    ASSERT_NE(k, nullptr);
    std::memset(mem::BlockData(k), 0x33, 3 * kMo);
    mem::ReleaseBlock(k);
    // A small block grown a little is cleared as before.
    mem::Handle s = mem::AllocateBlock(100);
    std::memset(mem::BlockData(s), 0x77, 100);
    mem::ResizeBlockUncleared(s, 1000, &sale);
    EXPECT_EQ(sale, 0u);
    auto* q = static_cast<unsigned char*>(mem::BlockData(s));
    EXPECT_EQ(q[99], 0x77);
    EXPECT_EQ(q[100], 0);
    EXPECT_EQ(q[999], 0);
    // Grown large, it may land on a kept mapping: its own bytes are copied there, the rest up to
    // sale left for the caller.
    mem::ResizeBlockUncleared(s, 2 * kMo, &sale);
    ASSERT_EQ(mem::LastError(), mem::kNoError);
    EXPECT_GT(sale, 1000u);
    EXPECT_LE(sale, 2 * kMo);
    q = static_cast<unsigned char*>(mem::BlockData(s));
    EXPECT_EQ(q[0], 0x77);
    EXPECT_EQ(q[99], 0x77);
    mem::ClearBlock(s, 100, sale);
    for (uint32_t i = 100; i < 2 * kMo; i += 997)
        ASSERT_EQ(q[i], 0) << i;
    mem::ReleaseBlock(s);
}

TEST(Memory, LargeBlocksKeepTheirContentAndComeZeroFilled) {
    constexpr uint32_t kMo = 1u << 20;
    mem::Handle h = mem::AllocateBlock(3 * kMo);
    ASSERT_NE(h, nullptr);
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[3 * kMo - 1], 0);
    for (uint32_t i = 0; i < 3 * kMo; i += 4093)
        p[i] = uint8_t(i % 251 + 1);
    mem::ResizeBlock(h, 9 * kMo + 17);
    ASSERT_EQ(mem::LastError(), mem::kNoError);
    p = static_cast<unsigned char*>(mem::BlockData(h));
    for (uint32_t i = 0; i < 3 * kMo; i += 4093)
        ASSERT_EQ(p[i], uint8_t(i % 251 + 1)) << i;
    EXPECT_EQ(p[3 * kMo], 0);
    EXPECT_EQ(p[9 * kMo + 16], 0);
    // Shrunk, written past nothing, grown back: the bytes regained are zeros.
    std::memset(p + 2 * kMo, 0x5A, kMo);
    mem::ResizeBlock(h, 2 * kMo);
    mem::ResizeBlock(h, 4 * kMo);
    p = static_cast<unsigned char*>(mem::BlockData(h));
    for (uint32_t i = 2 * kMo; i < 3 * kMo; i += 997)
        ASSERT_EQ(p[i], 0) << i;
    std::memset(p, 0xC3, 4 * kMo);
    mem::ReleaseBlock(h);
    // The next large block, maybe on the same pages: zeros.
    mem::Handle g = mem::AllocateBlock(3 * kMo + 5);
    ASSERT_NE(g, nullptr);
    auto* q = static_cast<unsigned char*>(mem::BlockData(g));
    for (uint32_t i = 0; i < 3 * kMo + 5; i += 991)
        ASSERT_EQ(q[i], 0) << i;
    EXPECT_EQ(q[3 * kMo + 4], 0);
    // A small block grown large keeps its bytes.
    mem::Handle s = mem::AllocateBlock(100);
    std::memset(mem::BlockData(s), 0x77, 100);
    mem::ResizeBlock(s, 2 * kMo);
    ASSERT_EQ(mem::LastError(), mem::kNoError);
    auto* r = static_cast<unsigned char*>(mem::BlockData(s));
    EXPECT_EQ(r[99], 0x77);
    EXPECT_EQ(r[100], 0);
    EXPECT_EQ(r[2 * kMo - 1], 0);
    mem::ReleaseBlock(s);
    mem::ReleaseBlock(g);
}

// Memory made ready ahead (a document about to be opened) is taken by the first block of between
// half of it and all of it, zero and present, so that filling it faults no page; blocks of other
// sizes leave it alone. A block asked while the warm-up still runs stops it and takes its
// memory as far as it went. What the block does not use of it is given back by TrimBlock.
TEST(Memory, AWarmUpIsTakenByTheFirstBlockOfItsSize) {
    constexpr uint32_t kMo = 1u << 20;
    constexpr uint32_t kTaille = 7 * kMo + 5;
    for (const bool attendre : {true, false}) {
        SCOPED_TRACE(attendre ? "the warm-up finished" : "the block asked at once");
        mem::WarmUp(10 * kMo);
        EXPECT_EQ(mem::WarmUpBytes(), 10 * kMo);
        if (attendre) {
            EXPECT_GT(mem::WaitWarmUp(), 0.0) << "the thread's CPU time";
            EXPECT_TRUE(mem::WarmUpDone());
        }
        // Less than half, or more than all of it: not for this block.
        mem::Handle petit = mem::AllocateBlock(4 * kMo);
        mem::Handle grand = mem::AllocateBlock(21 * kMo);
        ASSERT_NE(petit, nullptr);
        ASSERT_NE(grand, nullptr);
        EXPECT_EQ(mem::WarmUpBytes(), 10 * kMo);

        mem::Handle h = mem::AllocateBlock(kTaille);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(mem::WarmUpBytes(), 0u) << "taken";
        if (attendre) EXPECT_EQ(mem::AbsentPages(h, kTaille), 0u);
        // Counted once the warm-up's thread has ended (the process's faults count its own).
        const long avant = FautesMineures();
        auto* p = static_cast<unsigned char*>(mem::BlockData(h));
        ASSERT_TRUE(mem::PrepareBlock(h, kTaille));
        for (uint32_t i = 0; i < kTaille; i += 4096) {
            ASSERT_EQ(p[i], 0) << i;
            p[i] = 3;
        }
        // 1,793 pages: a handful of faults come from elsewhere (the sanitizer's shadow).
        if (attendre) EXPECT_LT(FautesMineures() - avant, 600);
        EXPECT_EQ(p[kTaille - 1], 0);

        // The pages past the block given back; it grows in place with zeros.
        mem::TrimBlock(h);
        EXPECT_EQ(mem::LastError(), mem::kNoError);
        EXPECT_EQ(mem::BlockData(h), p);
        EXPECT_EQ(p[4096], 3);
        mem::ResizeBlock(h, 9 * kMo);
        ASSERT_EQ(mem::LastError(), mem::kNoError);
        EXPECT_EQ(mem::BlockData(h), p) << "within its mapping";
        EXPECT_EQ(mem::AbsentPages(h, 9 * kMo), (9 * kMo - 7 * kMo - 4096) / 4096);
        for (uint32_t i = kTaille; i < 9 * kMo; i += 4093)
            ASSERT_EQ(p[i], 0) << i;
        EXPECT_EQ(p[9 * kMo - 1], 0);
        mem::ReleaseBlock(h);
        mem::ReleaseBlock(grand);
        mem::ReleaseBlock(petit);
    }
    mem::TrimBlock(nullptr);
    EXPECT_EQ(mem::LastError(), mem::kNilHandle);
}

// A block taken uncleared from a warm-up has nothing to clear; a warm-up of another size gives
// the one before back, and 0 gives it back.
TEST(Memory, AWarmUpIsReplacedOrGivenBack) {
    constexpr uint32_t kMo = 1u << 20;
    mem::WarmUp(10 * kMo);
    mem::WarmUp(12 * kMo);
    EXPECT_EQ(mem::WarmUpBytes(), 12 * kMo);
    mem::WaitWarmUp();
    uint32_t sale = 1;
    mem::Handle h = mem::AllocateBlockUncleared(7 * kMo, &sale);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(sale, 0u);
    EXPECT_EQ(mem::WarmUpBytes(), 0u);
    EXPECT_EQ(mem::AbsentPages(h, 7 * kMo), 0u);
    mem::ReleaseBlock(h);

    mem::WarmUp(10 * kMo + 1);
    EXPECT_EQ(mem::WarmUpBytes(), 10 * kMo + 4096) << "whole pages";
    mem::WarmUp(0);
    EXPECT_EQ(mem::WarmUpBytes(), 0u);
    EXPECT_FALSE(mem::WarmUpDone());
    EXPECT_EQ(mem::WaitWarmUp(), 0.0);
}
