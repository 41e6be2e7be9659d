#pragma once
// Root of the system's own long-lived objects. A TObject made with new lives alone in its own
// relocatable block, locked for the object's whole life so that its address never changes. A
// TObject built in place inside a larger buffer owns no block.

#include "platform/memory/Memory.h"

#include <cstddef>

class TObject {
public:
    // Null when memory is short (no exception): callers test the result.
    static void* operator new(std::size_t size) noexcept;
    // Placement form: zero-fills the room and builds the object there; it owns no block.
    static void* operator new(std::size_t size, void* buffer) noexcept;
    // Releases the block of the object being destroyed, filled with 0x55 first.
    static void operator delete(void* object) noexcept;
    static void operator delete(void* object, void* buffer) noexcept;

    TObject();
    ~TObject();
    TObject(const TObject&) : TObject() {}
    TObject& operator=(const TObject&) { return *this; } // the block stays the object's own

    platform::memory::Handle GetObjectHandle() const { return fHObj; }

    // Hand-over slot between the allocation function and the constructor, and between the
    // destructor and the release function.
    static thread_local platform::memory::Handle gHObj;

private:
    platform::memory::Handle fHObj;
};

// The program's allocation functions, used by the global allocation operators.
extern "C" void* odrxAlloc(std::size_t size);
extern "C" void odrxFree(void* block);
