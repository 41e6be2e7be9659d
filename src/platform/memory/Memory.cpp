#include "platform/memory/Memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace platform::memory {
namespace {

int16_t gLastError = kNoError;
uint64_t gInUse = 0;
uint64_t gLimit = 0;
uint64_t gCap = uint64_t(1) << 30;
ReleaseObserver gReleaseObserver = nullptr;

// Sizes of the fixed blocks, which have no record of their own.
std::unordered_map<const void*, uint32_t>& PointerSizes() {
    static auto* sizes = new std::unordered_map<const void*, uint32_t>();
    return *sizes;
}

bool Fits(uint64_t extra) {
    return gLimit == 0 || gInUse + extra <= gLimit;
}

uint64_t SystemAvailable() {
    uint64_t avail = 0;
    if (FILE* f = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            unsigned long long kb = 0;
            if (std::sscanf(line, "MemAvailable: %llu kB", &kb) == 1) {
                avail = uint64_t(kb) * 1024;
                break;
            }
        }
        std::fclose(f);
    }
    return avail;
}

} // namespace

Handle AllocateBlock(uint32_t size) {
    if (!Fits(size)) {
        gLastError = kMemFull;
        return nullptr;
    }
    void* data = std::calloc(size ? size : 1, 1);
    auto* h = static_cast<Handle>(std::malloc(sizeof(BlockRecord)));
    if (!data || !h) {
        std::free(data);
        std::free(h);
        gLastError = kMemFull;
        return nullptr;
    }
    h->data = data;
    h->size = size;
    h->locked = 0;
    gInUse += size;
    gLastError = kNoError;
    return h;
}

void LockBlock(Handle h) {
    if (!h) {
        gLastError = kNilHandle;
        return;
    }
    h->locked = 1;
    gLastError = kNoError;
}

void UnlockBlock(Handle h) {
    if (!h) {
        gLastError = kNilHandle;
        return;
    }
    h->locked = 0;
    gLastError = kNoError;
}

bool IsBlockLocked(Handle h) {
    return h && h->locked;
}

void ResizeBlock(Handle h, uint32_t size) {
    if (!h) {
        gLastError = kNilHandle;
        return;
    }
    if (size == h->size) {
        gLastError = kNoError;
        return;
    }
    if (h->locked) {
        // A locked block cannot move: it may shrink in place but not grow.
        if (size > h->size) {
            gLastError = kBlockLocked;
            return;
        }
        gInUse -= h->size - size;
        h->size = size;
        gLastError = kNoError;
        return;
    }
    if (size > h->size && !Fits(uint64_t(size) - h->size)) {
        gLastError = kMemFull;
        return;
    }
    void* data = std::realloc(h->data, size ? size : 1);
    if (!data) {
        gLastError = kMemFull;
        return;
    }
    if (size > h->size) std::memset(static_cast<char*>(data) + h->size, 0, size - h->size);
    gInUse = gInUse - h->size + size;
    h->data = data;
    h->size = size;
    gLastError = kNoError;
}

uint32_t BlockSize(Handle h) {
    if (!h) {
        gLastError = kNilHandle;
        return 0;
    }
    gLastError = kNoError;
    return h->size;
}

void ReleaseBlock(Handle h) {
    if (!h) {
        gLastError = kNilHandle;
        return;
    }
    if (gReleaseObserver) gReleaseObserver(h);
    gInUse -= h->size;
    std::free(h->data);
    std::free(h);
    gLastError = kNoError;
}

void* AllocatePointer(uint32_t size) {
    if (!Fits(size)) {
        gLastError = kMemFull;
        return nullptr;
    }
    void* p = std::calloc(size ? size : 1, 1);
    if (!p) {
        gLastError = kMemFull;
        return nullptr;
    }
    PointerSizes()[p] = size;
    gInUse += size;
    gLastError = kNoError;
    return p;
}

uint32_t PointerSize(const void* p) {
    auto it = PointerSizes().find(p);
    if (it == PointerSizes().end()) {
        gLastError = kNilHandle;
        return 0;
    }
    gLastError = kNoError;
    return it->second;
}

void ReleasePointer(void* p) {
    auto it = PointerSizes().find(p);
    if (it == PointerSizes().end()) {
        gLastError = kNilHandle;
        return;
    }
    gInUse -= it->second;
    PointerSizes().erase(it);
    std::free(p);
    gLastError = kNoError;
}

int16_t LastError() {
    return gLastError;
}
uint64_t BytesInUse() {
    return gInUse;
}

uint64_t FreeMemory() {
    if (gLimit != 0) return gLimit > gInUse ? gLimit - gInUse : 0;
    uint64_t avail = SystemAvailable();
    return avail < gCap ? avail : gCap;
}

void SetAllocationLimit(uint64_t bytes) {
    gLimit = bytes;
}
uint64_t AllocationLimit() {
    return gLimit;
}
void SetFreeMemoryCap(uint64_t bytes) {
    gCap = bytes;
}
void SetReleaseObserver(ReleaseObserver observer) {
    gReleaseObserver = observer;
}

} // namespace platform::memory
