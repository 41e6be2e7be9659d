/*
 * Stacks byte records of varying length end to end in one memory block, kept locked so that fData
 * stays usable, with their lengths in a parallel LStack. InitStack must succeed before Push;
 * records are then found by number, from 1, by adding up the lengths before them.
 */
#include "foundation/DStack.h"

#include "foundation/LStack.h"

#include <cstring>

DStack::~DStack() {
    delete fLengths;
    fLengths = nullptr;
    if (HasBlock()) UnlockAll();
    Free();
}

OSErr DStack::InitStack(uint32_t averageSize, uint32_t capacity, uint32_t growth) {
    if (fLengths) return kMemoAllocated;
    fAverage = averageSize ? averageSize : kDefaultAverage;
    fLengths = new LStack;
    if (!fLengths) return kMemoFull;
    if (OSErr err = fLengths->InitStack(capacity, growth)) {
        delete fLengths;
        fLengths = nullptr;
        return err;
    }
    uint64_t bytes = uint64_t(capacity) * fAverage;
    if (bytes > UINT32_MAX) return kMemoFull;
    if (OSErr err = Init(uint32_t(bytes))) return err;
    if (OSErr err = Lock(&fData)) return err;
    fLastLength = 0;
    fMaxLength = 0;
    fCount = 0;
    fUsed = 0;
    fCapacityBytes = uint32_t(bytes);
    fGrowth = growth;
    // This leading 0 belongs to no record; record i's length is read with Get(i).
    return fLengths->Push(0);
}

OSErr DStack::Push(const void* data, uint32_t length) {
    if (!data) return kNoData;
    // Length 0 means a C string, stored with its terminator: "abc" takes 4 bytes.
    if (length == 0) {
        size_t n = std::strlen(static_cast<const char*>(data));
        if (n == 0) return kNoData;
        if (n >= UINT32_MAX) return kStackFull;
        length = uint32_t(n + 1);
    }
    if (!fLengths || !HasBlock()) return kStackFull;
    if (fLengths->Push(length)) return kStackFull;
    if (uint64_t(fUsed) + length > fCapacityBytes) {
        if (fGrowth == 0) {
            // The length was pushed first, so a refused record must take it back.
            fLengths->Pop();
            return kStackFull;
        }
        uint64_t more = uint64_t(fGrowth) * fAverage;
        // With growth 10 and average 16 the block gains 160 bytes, or 200 for a 200-byte record.
        if (more < length) more = length;
        uint64_t bytes = uint64_t(fCapacityBytes) + more;
        if (bytes <= UINT32_MAX) {
            Unlock();
            OSErr resized = Resize(uint32_t(bytes));
            // Resizing may move the block, so fData is fetched again even after a failure.
            OSErr locked = Lock(&fData);
            if (!resized && !locked) fCapacityBytes = uint32_t(bytes);
        }
        if (uint64_t(fUsed) + length > fCapacityBytes) {
            fLengths->Pop();
            return kStackFull;
        }
    }
    std::memcpy(fData + fUsed, data, length);
    ++fCount;
    fLastLength = length;
    fUsed += length;
    if (length > fMaxLength) fMaxLength = length;
    return 0;
}

// The pointer goes stale when a later Push grows the block.
const void* DStack::RawGetElem(uint32_t i) const {
    if (fCount == 0 || i == 0 || i > fCount || !fLengths) return nullptr;
    uint64_t offset = 0;
    for (uint32_t k = 1; k < i; ++k)
        offset += fLengths->Get(k);
    if (offset >= fUsed) return nullptr;
    return fData + offset;
}

uint32_t DStack::GetLength(uint32_t i) const {
    if (i == 0 || i > fCount || !fLengths) return 0;
    return fLengths->Get(i);
}
