/*
 * Exercises the handle-based memory layer from the block up: objects living in locked blocks, a
 * resizable memo with a lock count, a buffer that hands out consecutive pieces and a temporary
 * buffer that settles for less. The tests share process-wide state: the allocation limit, the
 * release observer and the hand-over slot of TObject. Whatever a test changes there has to be put
 * back before it ends, or later tests would run under it. Limits are set relative to the bytes
 * already in use, so earlier allocations do not shift the results.
 */
#include "foundation/DynBuffer.h"
#include "foundation/TMemo.h"
#include "foundation/TObject.h"
#include "foundation/TmpBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

namespace mem = platform::memory;

namespace {

// Declared first in a test, so it is destroyed last and also runs when a failed ASSERT returns
// early.
struct LimitGuard {
    ~LimitGuard() { mem::SetAllocationLimit(0); }
};

// The payload has no initializer, so its content after construction shows what the allocation left
// there.
struct Sample : TObject {
    int32_t a = 7;
    char payload[100];
};

// Records the bytes of every block at its release.
std::vector<unsigned char> gReleasedBytes;
// Copies the bytes out, because the block is gone once the release completes.
void RecordRelease(mem::Handle h) {
    auto* p = static_cast<unsigned char*>(mem::BlockData(h));
    gReleasedBytes.assign(p, p + mem::BlockSize(h));
}

} // namespace

TEST(TObject, HeapObjectLivesInALockedBlockFilledWith55AtRelease) {
    Sample* s = new Sample;
    ASSERT_NE(s, nullptr);
    mem::Handle h = s->GetObjectHandle();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(mem::BlockData(h), static_cast<void*>(s));
    EXPECT_TRUE(mem::IsBlockLocked(h));
    EXPECT_EQ(TObject::gHObj, nullptr); // the hand-over slot is taken by the constructor
    mem::SetReleaseObserver(RecordRelease);
    gReleasedBytes.clear();
    delete s;
    mem::SetReleaseObserver(nullptr);
    // Also keeps the loop below from passing on an empty record.
    ASSERT_EQ(gReleasedBytes.size(), sizeof(Sample));
    for (unsigned char b : gReleasedBytes)
        EXPECT_EQ(b, 0x55);
}

TEST(TObject, PlacementObjectReleasesNothing) {
    alignas(Sample) unsigned char buffer[sizeof(Sample) + 8];
    // The 0xEE pattern tells zero-filled room from untouched room; the 8 spare bytes reveal a
    // write past the object.
    std::memset(buffer, 0xEE, sizeof buffer);
    Sample* s = new (buffer) Sample;
    EXPECT_EQ(s->GetObjectHandle(), nullptr);
    EXPECT_EQ(s->payload[0], 0); // the room is zero-filled before construction
    uint64_t before = mem::BytesInUse();
    delete s;
    EXPECT_EQ(mem::BytesInUse(), before);
    EXPECT_EQ(buffer[sizeof(Sample)], 0xEE); // the surrounding buffer is intact
}

TEST(TObject, AllocationAnswersNullWhenMemoryIsShort) {
    LimitGuard guard;
    // Ten bytes of headroom cannot hold a Sample, whose payload alone takes 100. The new
    // expression then yields null without running the constructor, so nothing would empty a
    // hand-over slot left set.
    mem::SetAllocationLimit(mem::BytesInUse() + 10);
    Sample* s = new Sample;
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(TObject::gHObj, nullptr);
}

TEST(GlobalAllocation, ThrowsOnExhaustion) {
    void* p = odrxAlloc(16);
    EXPECT_NE(p, nullptr);
    odrxFree(p);
    // Volatile keeps the compiler from judging the size or dropping the allocation. The throw
    // comes before the assignment, so kept stays null.
    volatile size_t huge = size_t(1) << 62;
    static char* volatile kept = nullptr;
    EXPECT_THROW(kept = new char[huge], std::bad_alloc);
    EXPECT_EQ(kept, nullptr);
}

TEST(TMemo, ErrorCodesAsTabled) {
    TMemo m;
    void* p = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(m.Lock(&p), kMemoNoBlock);
    EXPECT_EQ(m.Unlock(), kMemoNoBlock);
    EXPECT_EQ(m.UnlockAll(), kMemoNoBlock);
    EXPECT_EQ(m.Resize(10), kMemoNoBlock);
    EXPECT_EQ(m.GetSize(&size), kMemoNoBlock);
    // Free is the one call here that accepts an empty memo.
    EXPECT_EQ(m.Free(), 0);
    TMemo other;
    EXPECT_EQ(m.Init(&other), kMemoNoBlock);

    ASSERT_EQ(m.Init(100), 0);
    ASSERT_EQ(m.Lock(&p), 0);
    static_cast<char*>(p)[0] = 'k';
    m.Unlock();
    EXPECT_EQ(m.Init(200), kMemoAllocated); // the old block stays
    m.GetSize(&size);
    EXPECT_EQ(size, 100u);
    // This lock is held on purpose: Resize and Free are refused until UnlockAll.
    m.Lock(&p);
    EXPECT_EQ(static_cast<char*>(p)[0], 'k');
    EXPECT_EQ(m.Resize(50), kMemoLocked);
    EXPECT_EQ(m.Free(), kMemoLocked);
    m.GetSize(&size);
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(m.UnlockAll(), 0);
    EXPECT_EQ(m.Free(), 0);
    EXPECT_FALSE(m.HasBlock());
}

TEST(TMemo, LockCountNests) {
    TMemo m;
    ASSERT_EQ(m.Init(8), 0);
    void* p = nullptr;
    m.Lock(&p);
    m.Lock(&p);
    m.Unlock();
    EXPECT_EQ(m.Resize(16), kMemoLocked);
    m.Unlock();
    EXPECT_EQ(m.Resize(16), 0);
    m.Lock(&p);
    m.Lock(&p);
    m.Lock(&p);
    // Three locks less two leave one, enough to refuse even a shrink from 16 to 4.
    m.Unlock(2);
    EXPECT_EQ(m.GetLockCount(), 1);
    EXPECT_EQ(m.Resize(4), kMemoLocked);
    m.Unlock();
}

TEST(TMemo, GrowingZeroFillsOnlyTheAddedBytesAndFailureKeepsTheBlock) {
    LimitGuard guard;
    TMemo m;
    ASSERT_EQ(m.Init(4), 0);
    unsigned char* p = nullptr;
    m.Lock(&p);
    std::memset(p, 0x11, 4);
    m.Unlock();
    ASSERT_EQ(m.Resize(12), 0);
    // The pointer is fetched again because resizing may move the block.
    m.Lock(&p);
    EXPECT_EQ(p[3], 0x11);
    for (int i = 4; i < 12; ++i)
        EXPECT_EQ(p[i], 0);
    m.Unlock();
    // Growing from 12 to 1000 needs far more than the 10 bytes left.
    mem::SetAllocationLimit(mem::BytesInUse() + 10);
    EXPECT_EQ(m.Resize(1000), kMemoFull);
    uint32_t size = 0;
    m.GetSize(&size);
    EXPECT_EQ(size, 12u);
    TMemo n;
    EXPECT_EQ(n.Init(1000), kMemoFull);
    EXPECT_FALSE(n.HasBlock());
}

TEST(TMemo, InitFromAnotherCopiesItsBytes) {
    TMemo a, b;
    ASSERT_EQ(a.Init(3), 0);
    char* p = nullptr;
    a.Lock(&p);
    std::memcpy(p, "abc", 3);
    a.Unlock();
    ASSERT_EQ(b.Init(&a), 0);
    b.Lock(&p);
    // The three bytes carry no terminator, hence the explicit length.
    EXPECT_EQ(std::string(p, 3), "abc");
    b.Unlock();
    EXPECT_EQ(a.GetLockCount(), 0);
    EXPECT_EQ(b.GetLockCount(), 0);
}

TEST(DynBuffer, StrictFitGrowsByTheLargerOfStepAndRequest) {
    DynBuffer d;
    EXPECT_EQ(d.Nouveau(1), nullptr); // no block yet
    ASSERT_EQ(d.Init(100, 0), 0);
    // A step of 0 takes the initial size as the step.
    EXPECT_EQ(d.GetGrowthStep(), 100u);
    ASSERT_EQ(d.Init(100, 30), 0);
    auto* a = static_cast<char*>(d.Nouveau(60));
    ASSERT_NE(a, nullptr);
    auto* b = static_cast<char*>(d.Nouveau(39)); // 99 < 100: fits
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b - a, 60);
    EXPECT_EQ(d.GetCapacity(), 100u);
    // 99 + 1 is not below 100, so the capacity grows by max(30, 1) to 130.
    ASSERT_NE(d.Nouveau(1), nullptr); // exactly the capacity left: grows
    EXPECT_EQ(d.GetCapacity(), 130u);
    EXPECT_EQ(d.GetUsed(), 100u);
    // 100 + 500 exceeds 130, so it grows by max(30, 500) to 630.
    ASSERT_NE(d.Nouveau(500), nullptr); // larger than the step
    EXPECT_EQ(d.GetCapacity(), 630u);
    EXPECT_EQ(d.GetUsed(), 600u);
}

TEST(TmpBuffer, InitPossibleHalvesUntilGranted) {
    LimitGuard guard;
    // 100000 and 50000 exceed the 30000 available; 25000 is the first half that fits.
    mem::SetAllocationLimit(mem::BytesInUse() + 30000);
    TmpBuffer t;
    ASSERT_NE(t.InitPossible(100000), nullptr);
    EXPECT_EQ(t.GetTaille(), 25000u);
    TmpBuffer none;
    EXPECT_EQ(none.GetPtr(), nullptr);
    EXPECT_EQ(none.GetTaille(), 0u);
}
