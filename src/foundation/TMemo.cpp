/*
 * Owns one platform memory block and guards it with a lock count. An Init gives the memo its
 * block, Lock and Unlock bracket the use of its address, and Free or the destructor releases it.
 * Resizing and freeing are refused while the count is not 0, since a lock holder relies on the
 * address.
 */
#include "foundation/TMemo.h"

#include <cstring>

namespace mem = platform::memory;

TMemo::~TMemo() {
    // Free keeps a locked block, so the locks must be undone before the memo is destroyed.
    Free();
}

OSErr TMemo::Init(uint32_t size) {
    if (fData) return kMemoAllocated;
    mem::Handle h = mem::AllocateBlock(size);
    if (!h || mem::LastError() != mem::kNoError) return kMemoFull;
    // Set only on success: after a failure the memo is still empty and Init may be tried again.
    fData = h;
    fLockCount = 0;
    return 0;
}

OSErr TMemo::InitSansEffacer(uint32_t size, uint32_t* sale) {
    *sale = 0;
    if (fData) return kMemoAllocated;
    mem::Handle h = mem::AllocateBlockUncleared(size, sale);
    if (!h || mem::LastError() != mem::kNoError) return kMemoFull;
    fData = h;
    fLockCount = 0;
    return 0;
}

OSErr TMemo::Effacer(uint32_t debut, uint32_t fin) {
    if (!fData) return kMemoNoBlock;
    mem::ClearBlock(fData, debut, fin);
    return 0;
}

OSErr TMemo::Init(TMemo* other) {
    if (!other || !other->fData) return kMemoNoBlock;
    uint32_t size = mem::BlockSize(other->fData);
    // Refuses a memo that already holds a block, which also covers other being this memo.
    OSErr err = Init(size);
    if (err) return err;
    void* src = nullptr;
    void* dst = nullptr;
    other->Lock(&src);
    Lock(&dst);
    if (size) std::memcpy(dst, src, size);
    Unlock();
    // Gives back only the lock taken here; locks the source already had stay.
    other->Unlock();
    return 0;
}

OSErr TMemo::Resize(uint32_t size) {
    if (!fData) return kMemoNoBlock;
    if (fLockCount != 0) return kMemoLocked;
    mem::ResizeBlock(fData, size);
    return mem::LastError() == mem::kNoError ? 0 : kMemoFull;
}

OSErr TMemo::ResizeSansEffacer(uint32_t size, uint32_t* sale) {
    *sale = 0;
    if (!fData) return kMemoNoBlock;
    if (fLockCount != 0) return kMemoLocked;
    mem::ResizeBlockUncleared(fData, size, sale);
    return mem::LastError() == mem::kNoError ? 0 : kMemoFull;
}

OSErr TMemo::Preparer(uint32_t size) {
    if (!fData) return kMemoNoBlock;
    mem::PrepareBlock(fData, size);
    return 0;
}

uint64_t TMemo::PagesAbsentes(uint32_t size) const {
    return fData ? mem::AbsentPages(fData, size) : 0;
}

void TMemo::RendreSurplus() {
    if (fData) mem::TrimBlock(fData);
}

OSErr TMemo::Free() {
    if (!fData) return 0;
    if (fLockCount != 0) return kMemoLocked;
    mem::UnlockBlock(fData);
    mem::ReleaseBlock(fData);
    // Cleared even when the release reports an error, so the block is not released twice and Init
    // is possible again.
    fData = nullptr;
    return mem::LastError() == mem::kNoError ? 0 : kMemoReleaseError;
}
