#pragma once
// Shared helpers of the segment-cut tests: a pool in a test-owned area, and cuts written and read
// as plain position lists.

#include "foundation/GeometryTestSupport.h"
#include "foundation/Visibilite.h"
#include "hidden/CoupSeg.h"
#include "hidden/CoupSegM.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

constexpr int32_t END = CoupSeg::kFin;

using Positions = std::vector<int32_t>;
using Intervalles = std::vector<std::pair<int32_t, int32_t>>;

// A cut of the given positions (the last one being END): '__PA' through InitTable.
inline void Remplir(CoupSeg& c, const Positions& p) {
    c.InitTable(p.data(), int32_t(p.size()));
}

// The content as positions: a partial cut's own, {0, END} for '__VI', {END} for '__CA'.
inline Positions Lire(const CoupSeg& c) {
    switch (c.VisibleGlobal()) {
    case kVI:
        return {0, END};
    case kPA: {
        Positions p;
        for (int32_t i = 0; i < c.GetNbCoupure(); ++i)
            p.push_back(c.GetCoupure(i));
        return p;
    }
    default:
        return {END};
    }
}

inline Intervalles LireIntervalles(const CoupSeg& c) {
    Intervalles v;
    for (int32_t i = 0; i < c.GetNbSousSegment(); ++i)
        v.emplace_back(c.GetDebutSousSegment(i), c.GetFinSousSegment(i));
    return v;
}

// A segment-cut pool of n elements in an area owned by the test; forgotten again at the end.
class PoolCoupSeg {
public:
    explicit PoolCoupSeg(int32_t n)
        : fArea((TableM::kTailleEntete + CoupSegM::kTailleElt * uint32_t(n)) / 8 + 1) {
        CoupSeg::InitSurplu(fArea.data(), uint32_t(fArea.size() * 8));
    }
    ~PoolCoupSeg() { CoupSeg::ResetSurplu(); }
    PoolCoupSeg(const PoolCoupSeg&) = delete;
    PoolCoupSeg& operator=(const PoolCoupSeg&) = delete;

    CoupSegM& Table() { return *CoupSeg::fSurplu; }

private:
    std::vector<uint64_t> fArea;
};
