#include "platform/memory/Memory.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sys/mman.h>

// Older system headers do not name it; systems before it answer EINVAL and nothing changes.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform::memory {

namespace detail {
int16_t gLastError = kNoError;
}

namespace {

using detail::gLastError;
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

// Blocks from 1 MB up (the hidden-line arena, the element lists of big documents) are mappings
// of their own: growing one moves no byte (the system remaps its pages), its new bytes are the
// system's zeros without a pass of memset. No 2 MB pages are asked for: on a busy machine the
// system compacts memory to find them at the first touch, which cost a third of a document's
// reading in the file bench. Growth beyond the mapping maps half as much again, so that a block
// grown a little at a time (records built one after another at its end) is remapped only now
// and then.
constexpr uint64_t kGrandBloc = 1u << 20;
constexpr uint64_t kPage = 4096;

uint64_t Pages(uint64_t size) {
    return (size + kPage - 1) & ~(kPage - 1);
}

// Mappings of released blocks kept for the next large blocks, up to kReserveMax bytes in all
// and half of it for one: a document read again, or a perspective run again, finds its pages
// already in the process instead of having the system fault and clear them one by one (clearing
// what the block used is much cheaper than the faults). Each keeps how far it was used. Half of
// the reserve holds the records of a document of about 200 MB.
struct Libre {
    void* data;
    uint64_t mapped;
    uint64_t touched;
};
constexpr uint64_t kReserveMax = 512u << 20;
constexpr size_t kReserveNb = 8;
std::vector<Libre>& Reserve() {
    static auto* reserve = new std::vector<Libre>();
    return *reserve;
}
uint64_t gReserveOctets = 0;

// The first bytes of a kept mapping made zero again. Only its present pages are written: the
// mapping's record of how far it was used covers the whole of the blocks it held, most of which
// (an arena sized on estimates) were never touched, and writing those would have the system find
// and clear each one now, at tens of microseconds a page. The pages that are not present are
// given back (a page never touched is the system's zeros already; one swapped out comes back as
// zeros).
void Effacer(void* data, uint64_t bytes) {
    auto* octets = static_cast<char*>(data);
    // The whole pages; the bytes of a last page begun are written.
    const uint64_t pages = bytes / kPage;
    const uint64_t entieres = pages * kPage;
    if (bytes > entieres) std::memset(octets + entieres, 0, bytes - entieres);
    std::vector<unsigned char> presentes(pages);
    if (pages == 0) return;
    if (::mincore(data, entieres, presentes.data()) != 0) {
        std::memset(data, 0, entieres);
        return;
    }
    for (uint64_t i = 0; i < pages;) {
        const bool presente = presentes[i] & 1;
        uint64_t j = i + 1;
        while (j < pages && bool(presentes[j] & 1) == presente)
            ++j;
        char* debut = octets + i * kPage;
        const uint64_t n = (j - i) * kPage;
        if (presente || ::madvise(debut, n, MADV_DONTNEED) != 0) std::memset(debut, 0, n);
        i = j;
    }
}

// The warm-up: a mapping the main thread makes, whose pages a thread of its own has the system
// make present and then touches once each (on some virtual machines the first touch of a page
// made present still costs several microseconds). Only the main thread starts, takes or gives it
// back; the thread writes nothing but the mapping's zeros.
struct Chauffe {
    void* data = nullptr;
    uint64_t mapped = 0;
    std::thread fil;
    std::atomic<bool> arret{false};
    std::atomic<bool> fini{false};
    double cpuMs = 0; // the thread's CPU time, read once it is joined

    Chauffe(void* d, uint64_t n) : data(d), mapped(n) {
        fil = std::thread([this] { Chauffer(); });
    }
    ~Chauffe() {
        arret = true;
        Attendre();
        if (data) ::munmap(data, mapped);
    }
    void Attendre() {
        if (fil.joinable()) fil.join();
    }
    void Chauffer() {
        timespec t0{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
        auto* octets = static_cast<char*>(data);
        // Pieces of 2 MB, so that a warm-up given back stops soon.
        constexpr uint64_t kMorceau = 2u << 20;
        for (uint64_t o = 0; o < mapped && !arret.load(std::memory_order_relaxed); o += kMorceau) {
            const uint64_t n = std::min(kMorceau, mapped - o);
            ::madvise(octets + o, n, MADV_POPULATE_WRITE);
            for (uint64_t p = 0; p < n; p += kPage)
                *reinterpret_cast<volatile char*>(octets + o + p) = 0;
        }
        timespec t1{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
        cpuMs = double(t1.tv_sec - t0.tv_sec) * 1e3 + double(t1.tv_nsec - t0.tv_nsec) / 1e6;
        fini = true;
    }
};

std::unique_ptr<Chauffe>& LaChauffe() {
    static auto* chauffe = new std::unique_ptr<Chauffe>();
    return *chauffe;
}

// Gives the warm-up back at the program's end, its thread stopped first.
struct FinChauffe {
    ~FinChauffe() { LaChauffe().reset(); }
} gFinChauffe;

// The warm-up's mapping when it suits a block of `bytes` (as a kept mapping does); null
// otherwise. A thread still running stops where it is (within a piece): the pages it did not
// reach are the block's to make present, as for fresh memory.
void* PrendreChauffe(uint64_t bytes, uint64_t* mapped) {
    std::unique_ptr<Chauffe>& c = LaChauffe();
    if (!c || c->mapped < bytes || c->mapped > 2 * bytes) return nullptr;
    c->arret = true;
    c->Attendre();
    void* data = c->data;
    *mapped = c->mapped;
    c->data = nullptr;
    c.reset();
    return data;
}

// A mapping of at least bytes whose first `need` bytes are zero, and how far it was used (its
// bytes beyond are the system's zeros); null when none can be made. With sale, a kept mapping is
// not cleared: sale receives how far its bytes may hold what its last block left there. The
// warm-up's mapping (zero throughout) comes first, since it was made for this block, then a kept
// one, then a new one.
void* Mapper(uint64_t bytes, uint64_t need, uint64_t* mapped, uint64_t* touched,
             uint64_t* sale = nullptr) {
    if (void* chaud = PrendreChauffe(bytes, mapped)) {
        if (sale) *sale = 0;
        *touched = need;
        return chaud;
    }
    std::vector<Libre>& reserve = Reserve();
    size_t pris = reserve.size();
    for (size_t i = 0; i < reserve.size(); ++i) {
        // The smallest that holds it, and not more than twice its size.
        const Libre& l = reserve[i];
        if (l.mapped >= bytes && l.mapped <= 2 * bytes &&
            (pris == reserve.size() || l.mapped < reserve[pris].mapped))
            pris = i;
    }
    if (pris < reserve.size()) {
        const Libre l = reserve[pris];
        reserve.erase(reserve.begin() + std::ptrdiff_t(pris));
        gReserveOctets -= l.mapped;
        if (sale)
            *sale = std::min(l.touched, need);
        else
            Effacer(l.data, std::min(l.touched, need));
        *mapped = l.mapped;
        *touched = std::max(l.touched, need);
        return l.data;
    }
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    *mapped = bytes;
    *touched = need;
    return p;
}

// A released mapping kept for later, or given back to the system when the reserve is full.
void Rendre(void* data, uint64_t mapped, uint64_t touched) {
    std::vector<Libre>& reserve = Reserve();
    if (mapped > kReserveMax / 2) {
        ::munmap(data, mapped);
        return;
    }
    while (!reserve.empty() &&
           (reserve.size() >= kReserveNb || gReserveOctets + mapped > kReserveMax)) {
        // The oldest goes first.
        ::munmap(reserve.front().data, reserve.front().mapped);
        gReserveOctets -= reserve.front().mapped;
        reserve.erase(reserve.begin());
    }
    reserve.push_back({data, mapped, touched});
    gReserveOctets += mapped;
}

} // namespace

namespace {

Handle Allouer(uint32_t size, uint32_t* sale) {
    if (sale) *sale = 0;
    if (!Fits(size)) {
        gLastError = kMemFull;
        return nullptr;
    }
    uint64_t mapped = 0;
    uint64_t touched = 0;
    uint64_t aEffacer = 0;
    void* data = size >= kGrandBloc
                     ? Mapper(Pages(size), size, &mapped, &touched, sale ? &aEffacer : nullptr)
                     : std::calloc(size ? size : 1, 1);
    if (sale && data) *sale = uint32_t(aEffacer);
    auto* h = static_cast<Handle>(std::malloc(sizeof(BlockRecord)));
    if (!data || !h) {
        if (mapped && data)
            Rendre(data, mapped, touched);
        else
            std::free(data);
        std::free(h);
        gLastError = kMemFull;
        return nullptr;
    }
    h->data = data;
    h->size = size;
    h->locked = 0;
    h->mapped = mapped;
    h->touched = touched;
    gInUse += size;
    gLastError = kNoError;
    return h;
}

} // namespace

Handle AllocateBlock(uint32_t size) {
    return Allouer(size, nullptr);
}

Handle AllocateBlockUncleared(uint32_t size, uint32_t* dirty) {
    return Allouer(size, dirty);
}

void ClearBlock(Handle h, uint32_t from, uint32_t to) {
    if (!h) {
        gLastError = kNilHandle;
        return;
    }
    gLastError = kNoError;
    to = std::min(to, h->size);
    if (from >= to) return;
    if (!h->mapped) {
        std::memset(static_cast<char*>(h->data) + from, 0, to - from);
        return;
    }
    // The bytes before the first whole page written, the pages from there passed to Effacer.
    auto* octets = static_cast<char*>(h->data);
    const uint64_t page = std::min<uint64_t>(to, Pages(from));
    if (page > from) std::memset(octets + from, 0, page - from);
    if (page < to) Effacer(octets + page, to - page);
}

bool IsBlockLocked(Handle h) {
    return h && h->locked;
}

namespace {

// The unlocked block h made a mapping of at least size bytes whose bytes from h->size to size are
// zero; its content kept. With sale, those bytes are left as an earlier use of the memory left
// them, and sale receives how far they may hold something (0 when they are all zero). False when
// memory is short (the block unchanged).
bool Remapper(Handle h, uint32_t size, uint64_t* sale) {
    char* data = static_cast<char*>(h->data);
    if (sale) *sale = 0;
    if (!h->mapped) {
        // A heap block becoming large: its content moves once into a mapping.
        uint64_t mapped = 0;
        uint64_t touched = 0;
        uint64_t aEffacer = 0;
        auto* nouveau = static_cast<char*>(
            Mapper(Pages(size), size, &mapped, &touched, sale ? &aEffacer : nullptr));
        if (!nouveau) return false;
        const uint64_t garde = std::min<uint64_t>(h->size, size);
        std::memcpy(nouveau, data, garde);
        if (sale && aEffacer > garde) *sale = aEffacer;
        std::free(data);
        h->data = nouveau;
        h->mapped = mapped;
        h->touched = touched;
        return true;
    }
    if (size > h->mapped) {
        const uint64_t mapped = std::max(Pages(size), Pages(h->mapped + h->mapped / 2));
        void* p = ::mremap(data, h->mapped, mapped, MREMAP_MAYMOVE);
        if (p == MAP_FAILED) return false;
        data = static_cast<char*>(p);
        h->data = data;
        h->mapped = mapped;
    }
    // Bytes used before and given up by a shrink are cleared again (or left to the caller);
    // beyond, the system's zeros.
    if (size > h->size && h->touched > h->size) {
        const uint64_t fin = std::min<uint64_t>(size, h->touched);
        if (sale)
            *sale = fin;
        else
            std::memset(data + h->size, 0, fin - h->size);
    }
    h->touched = std::max<uint64_t>(h->touched, size);
    return true;
}

// ResizeBlock; with sale, as ResizeBlockUncleared.
void Redimensionner(Handle h, uint32_t size, uint32_t* sale) {
    if (sale) *sale = 0;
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
    if (h->mapped || size >= kGrandBloc) {
        uint64_t aEffacer = 0;
        if (!Remapper(h, size, sale ? &aEffacer : nullptr)) {
            gLastError = kMemFull;
            return;
        }
        if (sale) *sale = uint32_t(aEffacer);
    } else {
        void* data = std::realloc(h->data, size ? size : 1);
        if (!data) {
            gLastError = kMemFull;
            return;
        }
        if (size > h->size) std::memset(static_cast<char*>(data) + h->size, 0, size - h->size);
        h->data = data;
    }
    gInUse = gInUse - h->size + size;
    h->size = size;
    gLastError = kNoError;
}

} // namespace

void ResizeBlock(Handle h, uint32_t size) {
    Redimensionner(h, size, nullptr);
}

void ResizeBlockUncleared(Handle h, uint32_t size, uint32_t* dirty) {
    Redimensionner(h, size, dirty);
}

namespace {

// The n bytes of whole pages from `debut` (a page boundary) made present. The system walks every
// page it is asked to populate, present or not, at about 0.4 microseconds a page: a kept mapping
// filled again (a document read a second time) is mostly present, so only the runs of pages
// that are not are asked for, found with one look at the page tables.
bool Peupler(char* debut, uint64_t n) {
    const uint64_t pages = n / kPage;
    if (pages == 0) return true;
    std::vector<unsigned char> presentes(pages);
    if (::mincore(debut, n, presentes.data()) != 0)
        return ::madvise(debut, n, MADV_POPULATE_WRITE) == 0;
    bool ok = true;
    for (uint64_t i = 0; i < pages;) {
        if (presentes[i] & 1) {
            ++i;
            continue;
        }
        uint64_t j = i + 1;
        while (j < pages && !(presentes[j] & 1))
            ++j;
        ok = ::madvise(debut + i * kPage, (j - i) * kPage, MADV_POPULATE_WRITE) == 0 && ok;
        i = j;
    }
    return ok;
}

} // namespace

void TrimBlock(Handle h) {
    if (!h) {
        gLastError = kNilHandle;
        return;
    }
    gLastError = kNoError;
    if (!h->mapped) return;
    const uint64_t garde = Pages(h->size);
    if (garde >= h->mapped) return;
    // Given back, the pages read as zeros again: only the last page begun may hold old bytes.
    if (::madvise(static_cast<char*>(h->data) + garde, h->mapped - garde, MADV_DONTNEED) == 0)
        h->touched = std::min(h->touched, garde);
}

bool PrepareBlock(Handle h, uint32_t bytes) {
    if (!h) {
        gLastError = kNilHandle;
        return false;
    }
    gLastError = kNoError;
    if (!h->mapped) return true;
    // Whole pages, within what is mapped.
    const uint64_t n = std::min<uint64_t>(Pages(std::min(bytes, h->size)), h->mapped);
    return Peupler(static_cast<char*>(h->data), n);
}

double FirstTouchMicros() {
    static const double cout = [] {
        constexpr uint64_t kPages = 16;
        double moins = -1;
        for (int essai = 0; essai < 3; ++essai) {
            void* zone = ::mmap(nullptr, kPages * kPage, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (zone == MAP_FAILED) break;
            auto* debut = static_cast<char*>(zone);
            // Where the system cannot make pages present ahead, the touch takes the fault: that
            // is the cost the program then pays.
            ::madvise(debut, kPages * kPage, MADV_POPULATE_WRITE);
            const auto t0 = std::chrono::steady_clock::now();
            uint8_t somme = 0;
            for (uint64_t i = 0; i < kPages; ++i)
                somme = uint8_t(somme + *reinterpret_cast<volatile uint8_t*>(debut + i * kPage));
            const auto t1 = std::chrono::steady_clock::now();
            ::munmap(zone, kPages * kPage);
            (void)somme;
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / kPages;
            if (moins < 0 || us < moins) moins = us;
        }
        return std::max(moins, 0.0);
    }();
    return cout;
}

void WarmUp(uint64_t bytes) {
    std::unique_ptr<Chauffe>& c = LaChauffe();
    bytes = Pages(bytes);
    if (c && c->mapped == bytes) return;
    c.reset();
    if (bytes == 0) return;
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return;
    try {
        c = std::make_unique<Chauffe>(p, bytes);
    } catch (...) {
        // No thread to be had: nothing is made ready, the block will take fresh memory.
        ::munmap(p, bytes);
        c.reset();
    }
}

uint64_t WarmUpBytes() {
    const std::unique_ptr<Chauffe>& c = LaChauffe();
    return c ? c->mapped : 0;
}

bool WarmUpDone() {
    const std::unique_ptr<Chauffe>& c = LaChauffe();
    return c && c->fini.load();
}

double WaitWarmUp() {
    std::unique_ptr<Chauffe>& c = LaChauffe();
    if (!c) return 0;
    c->Attendre();
    return c->cpuMs;
}

uint64_t AbsentPages(Handle h, uint32_t bytes) {
    if (!h) {
        gLastError = kNilHandle;
        return 0;
    }
    gLastError = kNoError;
    if (!h->mapped) return 0;
    const uint64_t n = std::min<uint64_t>(Pages(std::min(bytes, h->size)), h->mapped);
    std::vector<unsigned char> presentes(n / kPage);
    if (presentes.empty()) return 0;
    if (::mincore(h->data, n, presentes.data()) != 0) return presentes.size();
    return uint64_t(std::count_if(presentes.begin(), presentes.end(),
                                  [](unsigned char p) { return !(p & 1); }));
}

bool PrepareRange(void* start, uint64_t bytes) {
    if (!start || bytes == 0) return true;
    // From the page that holds the first byte: the pages around the range are only made present.
    const auto debut = reinterpret_cast<uintptr_t>(start) & ~uintptr_t(kPage - 1);
    const uint64_t n = Pages(reinterpret_cast<uintptr_t>(start) + bytes - debut);
    return Peupler(reinterpret_cast<char*>(debut), n);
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
    if (h->mapped)
        Rendre(h->data, h->mapped, h->touched);
    else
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
