#pragma once
// A chunk allocator on a TMemo: hands out consecutive pieces and grows its block on demand.
// Growing may move the block, so addresses handed out before a growth are no longer valid.

#include "foundation/FourCC.h"

#include <cstdint>

class TMemo;

class DynBuffer {
public:
    DynBuffer() = default;
    ~DynBuffer();
    DynBuffer(const DynBuffer&) = delete;
    DynBuffer& operator=(const DynBuffer&) = delete;

    OSErr Init(uint32_t initialSize, uint32_t growthStep);
    void* Nouveau(uint32_t n);

    uint32_t GetCapacity() const { return fCapacity; }
    uint32_t GetUsed() const { return fUsed; }
    uint32_t GetGrowthStep() const { return fStep; }

private:
    TMemo* fMemo = nullptr;
    char* fData = nullptr;
    uint32_t fCapacity = 0;
    uint32_t fUsed = 0;
    uint32_t fStep = 0;
};
