/*
 * Stacks fixed-size records in one locked block, enlarged by fGrowth records when a push finds it
 * full. Until InitStack has succeeded, Push answers kStackFull.
 */
#include "foundation/SStack.h"

#include <cstring>

SStack::~SStack() {
    if (HasBlock()) UnlockAll();
    Free();
}

OSErr SStack::InitStack(uint32_t capacity, uint32_t recordSize, uint32_t growth) {
    uint64_t bytes = uint64_t(capacity) * recordSize;
    if (bytes > UINT32_MAX) return kMemoFull;
    if (OSErr err = Init(uint32_t(bytes))) return err;
    if (OSErr err = Lock(&fRecords)) return err;
    fCapacity = capacity;
    fRecordSize = recordSize;
    fGrowth = growth;
    fCount = 0;
    return 0;
}

OSErr SStack::Push(const void* record) {
    if (!HasBlock() || !record) return kStackFull;
    if (fCount == fCapacity && fGrowth != 0) {
        uint64_t bytes = (uint64_t(fCapacity) + fGrowth) * fRecordSize;
        if (bytes <= UINT32_MAX) {
            // The block may move when resized, so it is unlocked first and fRecords is fetched
            // again even after a failed resize. The capacity grows only if both calls succeed;
            // otherwise the test below refuses the record.
            Unlock();
            OSErr resized = Resize(uint32_t(bytes));
            OSErr locked = Lock(&fRecords);
            if (!resized && !locked) fCapacity += fGrowth;
        }
    }
    if (fCount >= fCapacity) return kStackFull;
    if (fRecordSize) std::memcpy(fRecords + size_t(fCount) * fRecordSize, record, fRecordSize);
    ++fCount;
    return 0;
}

void* SStack::RawGetElem(uint32_t i) const {
    if (i >= fCount) return nullptr;
    return fRecords + size_t(i) * fRecordSize;
}
