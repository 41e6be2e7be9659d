#pragma once
// The per-element estimate of the creating visitors of a computation: eight byte counters
// (volumes, masks, section masks, segments, facets, circles, points, group headers). Counters
// add up in 64 bits and saturate instead of wrapping, so that an estimate beyond what an arena
// can hold stays beyond it and the run is refused rather than laid out too small.

#include "hidden/PersGroupe.h"

#include <array>
#include <cstdint>

class SizeBufPers {
public:
    enum Compteur { kVol, kMasque, kCoupe, kSeg, kFac, kCer, kPnt, kGroupe, kNbCompteurs };

    void SetTailleVol(uint64_t n) { fN[kVol] = n; }
    void SetTailleMasque(uint64_t n) { fN[kMasque] = n; }
    void SetTailleCoupe(uint64_t n) { fN[kCoupe] = n; }
    void SetTailleSeg(uint64_t n) { fN[kSeg] = n; }
    void SetTailleFac(uint64_t n) { fN[kFac] = n; }
    void SetTailleCer(uint64_t n) { fN[kCer] = n; }
    void SetTaillePnt(uint64_t n) { fN[kPnt] = n; }
    uint64_t Get(Compteur c) const { return fN[c]; }

    // The object counters (segments, facets, circles, points, group headers) to 0; volumes and
    // masks keep theirs.
    void RAZTailleObj() {
        for (Compteur c : {kSeg, kFac, kCer, kPnt, kGroupe})
            fN[c] = 0;
    }
    void RAZTailleGroupe() { fN[kGroupe] = 0; }
    // One more object group header.
    void IncTailleGroupe() { fN[kGroupe] = Somme(fN[kGroupe], PersGroupe::EvalueTaille()); }
    // Counter by counter.
    void Inc(const SizeBufPers& other) {
        for (int i = 0; i < kNbCompteurs; ++i)
            fN[i] = Somme(fN[i], other.fN[i]);
    }
    void Multiplie(int32_t k) {
        const uint64_t f = k < 0 ? 0 : uint64_t(k);
        for (uint64_t& n : fN)
            n = (f != 0 && n > UINT64_MAX / f) ? UINT64_MAX : n * f;
    }
    // The sum of the eight counters.
    uint64_t GetSize() const {
        uint64_t total = 0;
        for (uint64_t n : fN)
            total = Somme(total, n);
        return total;
    }

private:
    static uint64_t Somme(uint64_t a, uint64_t b) {
        return a > UINT64_MAX - b ? UINT64_MAX : a + b;
    }

    std::array<uint64_t, kNbCompteurs> fN{};
};
