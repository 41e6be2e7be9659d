/*
 * Ties each TObject to the memory block it lives in by way of one thread-local slot, and routes
 * the global allocation operators through malloc and free. The slot carries the handle twice: from
 * operator new to the base constructor, then from the base destructor to operator delete. Both
 * hand-overs rely on the base being built before the members and destroyed after them.
 */
#include "foundation/TObject.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace mem = platform::memory;

thread_local mem::Handle TObject::gHObj = nullptr;

void* TObject::operator new(std::size_t size) noexcept {
    mem::Handle h = mem::AllocateBlock(uint32_t(size));
    if (!h) {
        // A null answer from a noexcept operator new skips the constructor, so nothing else would
        // clear the slot.
        gHObj = nullptr;
        return nullptr;
    }
    gHObj = h;
    mem::LockBlock(h);
    return mem::BlockData(h);
}

void* TObject::operator new(std::size_t size, void* buffer) noexcept {
    gHObj = nullptr;
    std::memset(buffer, 0, size);
    return buffer;
}

// Finds the block through the slot, not the pointer, so ~TObject must have run just before on the
// same thread.
void TObject::operator delete(void*) noexcept {
    mem::Handle h = gHObj;
    if (!h) return;
    uint32_t size = mem::BlockSize(h);
    if (size != 0 && mem::LastError() == mem::kNoError) std::memset(mem::BlockData(h), 0x55, size);
    mem::UnlockBlock(h);
    mem::ReleaseBlock(h);
    gHObj = nullptr;
}

void TObject::operator delete(void*, void*) noexcept {
    gHObj = nullptr;
}

// The slot is cleared once taken, so that an object built on the stack or as a member (which
// went through no allocation) holds no block.
TObject::TObject() : fHObj(gHObj) {
    gHObj = nullptr;
}
TObject::~TObject() {
    gHObj = fHObj;
}

extern "C" void* odrxAlloc(std::size_t size) {
    return std::malloc(size);
}
extern "C" void odrxFree(void* block) {
    std::free(block);
}

// The global allocation operators go through the program's allocation functions and throw when
// memory is exhausted.
void* operator new(std::size_t size) {
    // malloc(0) may answer null, which would pass for exhausted memory; asking for one byte avoids
    // that.
    void* p = odrxAlloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t size) {
    void* p = odrxAlloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return odrxAlloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return odrxAlloc(size ? size : 1);
}
void operator delete(void* block) noexcept {
    if (block) odrxFree(block);
}
void operator delete[](void* block) noexcept {
    if (block) odrxFree(block);
}
void operator delete(void* block, std::size_t) noexcept {
    if (block) odrxFree(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    if (block) odrxFree(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    if (block) odrxFree(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    if (block) odrxFree(block);
}
