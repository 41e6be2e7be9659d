#pragma once
// A growable stack of variable-length byte strings kept back to back in one relocatable block,
// locked from InitStack to the destructor except while it grows. The lengths are kept in an
// inner LStack whose first value is a 0 pushed at set-up, so that the length of string i (from
// 1) is its value i.

#include "foundation/TMemo.h"

#include <cstdint>

class LStack;

class DStack : public TMemo {
public:
    static constexpr OSErr kNoData = -1;
    static constexpr OSErr kStackFull = -2;
    static constexpr uint32_t kDefaultAverage = 20;

    DStack() = default;
    ~DStack();

    // Room for capacity strings of averageSize bytes (20 when 0); growth strings more at each
    // growth (0: fixed size). Answers the error code of the inner stack or of the data block.
    OSErr InitStack(uint32_t averageSize, uint32_t capacity, uint32_t growth);
    // Copies length bytes on top; a length of 0 takes data as a zero-terminated text and stores
    // it with its terminating zero. kNoData for null data or an empty text, kStackFull when the
    // string cannot be taken (the stack is then as before).
    OSErr Push(const void* data, uint32_t length);

    // Address of string i (from 1) inside the data block, null for 0, beyond the count or on an
    // empty stack. It moves when the stack grows.
    const void* RawGetElem(uint32_t i) const;
    uint32_t GetLength(uint32_t i) const; // 0 for a string that does not exist

    uint32_t GetCount() const { return fCount; }
    uint32_t GetUsed() const { return fUsed; }
    uint32_t GetMaxLength() const { return fMaxLength; }
    uint32_t GetLastLength() const { return fLastLength; }

private:
    LStack* fLengths = nullptr;
    uint32_t fLastLength = 0;
    uint32_t fAverage = kDefaultAverage;
    uint32_t fMaxLength = 0;
    uint32_t fCapacityBytes = 0;
    uint32_t fGrowth = 0;
    uint32_t fCount = 0;
    unsigned char* fData = nullptr;
    uint32_t fUsed = 0;
};
