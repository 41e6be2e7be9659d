#pragma once
// Relocatable and fixed memory blocks.
//
// A relocatable block is reached through a handle: a small record whose first member is the
// block's current address. The block may move (and be resized) while it is unlocked; a locked
// block keeps its address. Every call leaves an error code readable with LastError().
// All allocations go through one accounting so that tests can set a limit on what is handed out.

#include <cstddef>
#include <cstdint>

namespace platform::memory {

// Error codes left by the last call (0 for success).
enum : int16_t {
    kNoError = 0,
    kMemFull = -108,    // not enough memory for the request
    kNilHandle = -109,  // the handle is null or its block was released
    kBlockLocked = -117 // the block is locked and cannot move
};

struct BlockRecord {
    void* data;     // current address of the block (first member: a handle dereferences to it)
    uint32_t size;  // size in bytes
    int32_t locked; // non-zero while locked
    // A large block is a mapping of its own, grown in place or moved by the system without
    // copying: its bytes mapped (0 for a block of the heap), and how far it was ever used (the
    // bytes beyond are still the system's zeros).
    uint64_t mapped;
    uint64_t touched;
};
using Handle = BlockRecord*;

// Relocatable blocks.
Handle AllocateBlock(uint32_t size); // zero-filled; null on failure
// As AllocateBlock, except that a large block made from a kept mapping is not cleared at once:
// its first *dirty bytes may hold what the last block there left, and the caller clears them
// (ClearBlock) before it reads them, a piece at a time when it must stay responsive. The other
// bytes are zeros; *dirty is 0 for a fresh block.
Handle AllocateBlockUncleared(uint32_t size, uint32_t* dirty);
// Zeros the bytes [from, to) of the block (clipped to its size), passing over the pages that were
// never used.
void ClearBlock(Handle h, uint32_t from, uint32_t to);
// Locking and unlocking, which the lists do at every record they hand out, are inline.
namespace detail {
extern int16_t gLastError; // LastError()
inline void MarquerVerrou(Handle h, int32_t locked) {
    if (!h) {
        gLastError = kNilHandle;
        return;
    }
    h->locked = locked;
    gLastError = kNoError;
}
} // namespace detail
inline void LockBlock(Handle h) {
    detail::MarquerVerrou(h, 1);
}
inline void UnlockBlock(Handle h) {
    detail::MarquerVerrou(h, 0);
}
bool IsBlockLocked(Handle h);
void ResizeBlock(Handle h,
                 uint32_t size); // fails with kBlockLocked on a locked block that must move
// As ResizeBlock, except that the bytes a large block gains are not cleared where an earlier use
// of its memory left something: those from its old size up to *dirty may hold it, and the caller
// clears them (ClearBlock) before it reads them. *dirty is 0 when every byte gained is zero.
void ResizeBlockUncleared(Handle h, uint32_t size, uint32_t* dirty);
uint32_t BlockSize(Handle h); // 0 with kNilHandle for a null handle
void ReleaseBlock(Handle h);
inline void* BlockData(Handle h) {
    return h ? h->data : nullptr;
}
// The pages of a large block's mapping past its size given back to the system (a block made in
// memory made ready for more than it took); the block and its content unchanged, its mapping
// kept, so that it still grows in place.
void TrimBlock(Handle h);
// The pages of a large block's first `bytes` bytes (at most its size) made present in one call,
// for a caller about to fill them (a document being read): the system otherwise faults them in
// one at a time at their first write, which costs several times as much. Content unchanged.
// True when the pages are present (a block of the heap: always).
bool PrepareBlock(Handle h, uint32_t bytes);
// How many pages of a large block's first `bytes` bytes are not present (fresh memory, or given
// back); 0 for a block of the heap.
uint64_t AbsentPages(Handle h, uint32_t bytes);
// PrepareBlock for the pages that hold [start, start + bytes) of memory being filled piece by
// piece (the hidden-line arena, made ready a little ahead of what it holds). Content unchanged.
bool PrepareRange(void* start, uint64_t bytes);
// What the program's first touch of a page costs once the system has made it present, in
// microseconds: on some virtual machines several, on others a few hundredths (the making
// present is then the whole cost). Measured once per process, at the first call, on a few fresh
// pages made present in one call (the least of three tries, so that a preemption during one
// does not count); thread-safe.
double FirstTouchMicros();

// Memory made ready ahead of a large block the program expects soon (the records of a document
// the user is about to open): `bytes` are mapped, and a thread of its own has the system make
// their pages present and touches each one, so that the first block of between half of it and all of it
// (the first of those sizes asked for after the warm-up began) takes this memory as it is,
// zero and present, instead of fresh pages; a warm-up still running then stops where it is. A
// new warm-up of another size gives the one before back; 0 gives it back. At most one is kept.
void WarmUp(uint64_t bytes);
// The size of the warm-up made or being made (0: none), and whether its thread has finished.
uint64_t WarmUpBytes();
bool WarmUpDone();
// Waits for the warm-up's thread; the CPU time that thread took, in milliseconds (0: none).
double WaitWarmUp();

// Fixed blocks.
void* AllocatePointer(uint32_t size); // zero-filled; null on failure
uint32_t PointerSize(const void* p);
void ReleasePointer(void* p);

// The error code of the last call above.
int16_t LastError();

// Bytes currently handed out by this layer.
uint64_t BytesInUse();
// Free memory figure: what the limit leaves when one is set, otherwise the system's available
// memory bounded by the free-memory cap.
uint64_t FreeMemory();

// Limit on the total of bytes handed out (0: no limit). Tests use it to simulate a short heap.
void SetAllocationLimit(uint64_t bytes);
uint64_t AllocationLimit();
// Upper bound of the free-memory figure when no limit is set (default 1 GiB).
void SetFreeMemoryCap(uint64_t bytes);

// Tests: called with each relocatable block just before it is released (null: none).
using ReleaseObserver = void (*)(Handle);
void SetReleaseObserver(ReleaseObserver observer);

} // namespace platform::memory
