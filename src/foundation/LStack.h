#pragma once
// A growable stack of unsigned 32-bit values in one relocatable block, locked from InitStack
// to the destructor except while it grows.

#include "foundation/TMemo.h"

#include <cstdint>

class LStack : public TMemo {
public:
    // Answers 0 on success.
    static constexpr OSErr kStackFull = -2;

    LStack() = default;
    ~LStack();

    // Room for capacity values; growth values more at each growth (0: fixed size). Answers the
    // TMemo error code.
    OSErr InitStack(uint32_t capacity, uint32_t growth);
    // kStackFull when the stack is full and cannot grow.
    OSErr Push(uint32_t value);
    // Removes the last value; false on an empty stack.
    bool Pop();

    uint32_t GetCount() const { return fCount; }
    uint32_t GetCapacity() const { return fCapacity; }
    // Value i, from 0; 0 beyond the count.
    uint32_t Get(uint32_t i) const { return i < fCount ? fValues[i] : 0; }

private:
    uint32_t fCapacity = 0;
    uint32_t fGrowth = 0;
    uint32_t fCount = 0;
    uint32_t* fValues = nullptr;
};
