#include "foundation/TmpBuffer.h"

#include "platform/memory/Memory.h"

namespace mem = platform::memory;

TmpBuffer::~TmpBuffer() {
    Release();
}

void TmpBuffer::Release() {
    if (fPtr) mem::ReleasePointer(fPtr);
    fPtr = nullptr;
}

void* TmpBuffer::Init(uint32_t n) {
    Release();
    fPtr = mem::AllocatePointer(n);
    return fPtr;
}

void* TmpBuffer::InitPossible(uint32_t n) {
    Release();
    // Halve the request until it is granted; a request of 0 bytes ends the search.
    for (;;) {
        fPtr = mem::AllocatePointer(n);
        if (fPtr || n == 0) return fPtr;
        n >>= 1;
    }
}

uint32_t TmpBuffer::GetTaille() const {
    return fPtr ? mem::PointerSize(fPtr) : 0;
}
