/*
 * Push and Pop work straight through fValues, the address InitStack got by locking the block; a
 * Push on a full stack renews it while growing.
 */
#include "foundation/LStack.h"

LStack::~LStack() {
    if (HasBlock()) UnlockAll();
    Free();
}

OSErr LStack::InitStack(uint32_t capacity, uint32_t growth) {
    // A larger capacity would wrap the 32-bit byte count.
    if (capacity > UINT32_MAX / 4) return kMemoFull;
    if (OSErr err = Init(capacity * 4)) return err;
    if (OSErr err = Lock(&fValues)) return err;
    fCapacity = capacity;
    fGrowth = growth;
    fCount = 0;
    return 0;
}

OSErr LStack::Push(uint32_t value) {
    if (!HasBlock()) return kStackFull;
    if (fCount == fCapacity && fGrowth != 0) {
        // In 64 bits the sum cannot wrap: 10 values growing by 5 need 60 bytes.
        uint64_t bytes = (uint64_t(fCapacity) + fGrowth) * 4;
        if (bytes <= UINT32_MAX) {
            Unlock();
            OSErr resized = Resize(uint32_t(bytes));
            // Locked again even after a failed resize, since the values already held are still
            // read through fValues.
            OSErr locked = Lock(&fValues);
            if (!resized && !locked) fCapacity += fGrowth;
        }
    }
    // A growth that failed left fCapacity as it was, so it ends here too.
    if (fCount >= fCapacity) return kStackFull;
    fValues[fCount++] = value;
    return 0;
}

bool LStack::Pop() {
    if (fCount == 0) return false;
    --fCount;
    return true;
}
