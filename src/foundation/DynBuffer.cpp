/*
 * Hands out consecutive pieces of one relocatable block by advancing fUsed. Init must succeed
 * before Nouveau is called; the block is then locked at the first request and stays locked until a
 * growth, a new Init or the destructor.
 */
#include "foundation/DynBuffer.h"

#include "foundation/TMemo.h"

DynBuffer::~DynBuffer() {
    if (fData && fMemo) fMemo->Unlock();
    delete fMemo;
    fMemo = nullptr;
    fData = nullptr;
    fCapacity = fUsed = fStep = 0;
}

OSErr DynBuffer::Init(uint32_t initialSize, uint32_t growthStep) {
    if (fData) {
        if (!fMemo) return kMemoFull;
        OSErr err = fMemo->Unlock();
        if (err) return err;
        fData = nullptr;
    }
    delete fMemo;
    fMemo = new TMemo;
    if (!fMemo) return kMemoFull;
    OSErr err = fMemo->Init(initialSize);
    if (err == 0) {
        fCapacity = initialSize;
        fStep = growthStep ? growthStep : initialSize;
        fUsed = 0;
    }
    return err;
}

void* DynBuffer::Nouveau(uint32_t n) {
    if (!fMemo) return nullptr;
    if (!fData) {
        void* p = nullptr;
        if (fMemo->Lock(&p) != 0 || !p) return nullptr;
        fData = static_cast<char*>(p);
    }
    // Strictly below: with 60 of 100 bytes used, a request for 40 grows the block. The 64-bit sum
    // keeps a large n from wrapping round.
    if (uint64_t(fUsed) + n < fCapacity) {
        void* result = fData + fUsed;
        fUsed += n;
        return result;
    }
    // Grow: unlock so the block may move, resize, lock again.
    fData = nullptr;
    if (fMemo->Unlock() != 0) return nullptr;
    // Capacity 100, step 50 and n 80 give 180.
    uint32_t newCapacity = fCapacity + (fStep > n ? fStep : n);
    if (fMemo->Resize(newCapacity) != 0) return nullptr;
    fCapacity = newCapacity;
    void* p = nullptr;
    if (fMemo->Lock(&p) != 0 || !p) return nullptr;
    fData = static_cast<char*>(p);
    void* result = fData + fUsed;
    fUsed += n;
    return result;
}
