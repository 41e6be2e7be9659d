#pragma once
// A temporary fixed block, zero-filled. InitPossible takes as much as it can get by halving its
// request until an allocation succeeds.

#include <cstdint>

class TmpBuffer {
public:
    TmpBuffer() = default;
    ~TmpBuffer();
    TmpBuffer(const TmpBuffer&) = delete;
    TmpBuffer& operator=(const TmpBuffer&) = delete;

    void* Init(uint32_t n);
    void* InitPossible(uint32_t n);
    void* GetPtr() const { return fPtr; }
    uint32_t GetTaille() const;

private:
    void Release();
    void* fPtr = nullptr;
};
