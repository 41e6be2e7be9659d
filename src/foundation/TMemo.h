#pragma once
// A relocatable buffer with a lock count: the general buffer of the system. The block may move
// while the count is 0; between Lock and the matching Unlock its address is stable.

#include "foundation/FourCC.h"
#include "foundation/TObject.h"

#include "platform/memory/Memory.h"

#include <cstdint>

// Error codes of TMemo and DynBuffer.
enum : OSErr {
    kMemoFull = 512,         // memory exhausted, or no TMemo could be made
    kMemoReleaseError = 514, // the platform reported an error while releasing the block
    kMemoAllocated = 515,    // Init on a TMemo that already holds a block
    kMemoNoBlock = 516,      // the TMemo holds no block
    kMemoLocked = 517,       // the block is locked (resize or release refused)
};

class TMemo : public TObject {
public:
    TMemo() = default;
    ~TMemo();
    TMemo(const TMemo&) = delete;
    TMemo& operator=(const TMemo&) = delete;

    OSErr Init(uint32_t size);
    // Init, except that a block made from memory a released block used is not cleared at once:
    // its first *sale bytes are to be cleared (Effacer) before they are read (see
    // platform::memory::AllocateBlockUncleared).
    OSErr InitSansEffacer(uint32_t size, uint32_t* sale);
    // Zeros the block's bytes [debut, fin).
    OSErr Effacer(uint32_t debut, uint32_t fin);
    OSErr Init(TMemo* other);
    // Lock and Unlock are taken for each record a list reads or writes: inline, the block's own
    // lock changed only when the count leaves or reaches 0.
    OSErr Lock(void** address) {
        if (!fData) return kMemoNoBlock;
        if (fLockCount++ == 0) platform::memory::LockBlock(fData);
        *address = platform::memory::BlockData(fData);
        return 0;
    }
    template <class T> OSErr Lock(T** address) {
        void* p = nullptr;
        OSErr err = Lock(&p);
        if (err == 0) *address = static_cast<T*>(p);
        return err;
    }
    OSErr Unlock() { return Unlock(1); }
    OSErr Unlock(int32_t n) {
        if (!fData) return kMemoNoBlock;
        if (fLockCount == n) platform::memory::UnlockBlock(fData);
        fLockCount -= n;
        return 0;
    }
    OSErr UnlockAll() {
        if (!fData) return kMemoNoBlock;
        fLockCount = 0;
        platform::memory::UnlockBlock(fData);
        return 0;
    }
    OSErr Resize(uint32_t size);
    // Resize, except that the bytes a large block gains are not cleared where an earlier use of
    // its memory left something: those from the old size up to *sale are to be cleared (Effacer)
    // before they are read (see platform::memory::ResizeBlockUncleared).
    OSErr ResizeSansEffacer(uint32_t size, uint32_t* sale);
    OSErr GetSize(uint32_t* size) const {
        if (!fData) return kMemoNoBlock;
        *size = fData->size;
        return 0;
    }
    // The block's pages up to `size` bytes made present now, for a caller about to fill them
    // (see platform::memory::PrepareBlock); content and size unchanged.
    OSErr Preparer(uint32_t size);
    // How many pages of the block's first `size` bytes are not present yet (fresh memory).
    uint64_t PagesAbsentes(uint32_t size) const;
    // The pages of the block's memory past its size given back (platform::memory::TrimBlock).
    void RendreSurplus();
    OSErr Free();

    bool HasBlock() const { return fData != nullptr; }
    // The block's address, for a caller that holds a lock on it (null without a block).
    void* Adresse() const { return platform::memory::BlockData(fData); }
    int32_t GetLockCount() const { return fLockCount; }

private:
    platform::memory::Handle fData = nullptr;
    int32_t fLockCount = 0;
};
