#pragma once
// A growable stack of fixed-size records in one relocatable block, locked from InitStack to the
// destructor except while it grows.

#include "foundation/TMemo.h"

#include <cstdint>

class SStack : public TMemo {
public:
    static constexpr OSErr kStackFull = -2;

    SStack() = default;
    ~SStack();

    // Room for capacity records of recordSize bytes; growth records more at each growth (0:
    // fixed size). Answers the TMemo error code.
    OSErr InitStack(uint32_t capacity, uint32_t recordSize, uint32_t growth);
    // Copies one record of the record size on top; kStackFull when the stack is full and cannot
    // grow.
    OSErr Push(const void* record);

    uint32_t GetCount() const { return fCount; }
    uint32_t GetRecordSize() const { return fRecordSize; }
    // Address of record i (from 0), null beyond the count; it moves when the stack grows.
    void* RawGetElem(uint32_t i) const;

private:
    uint32_t fCapacity = 0;
    uint32_t fRecordSize = 0;
    uint32_t fGrowth = 0;
    uint32_t fCount = 0;
    unsigned char* fRecords = nullptr;
};
