#pragma once
// The overflow pool of segment cuts: a table of CoupSegE elements (100 positions, 412 bytes
// each); a free element has the count word -1.
//
// While shared (between OuvrirPartage and FermerPartage) the threads of a parallel hidden-line
// pass take and free elements under a lock, the freed ones kept in a list instead of being found
// again by a scan of the elements (which other threads are writing); an element handed out is
// then reached without the lock, only its owner touching it.

#include "hidden/TableM.h"

#include <cstdint>

class CoupSeg;
class CoupSegE;

class CoupSegM : public TableM {
public:
    static constexpr uint32_t kTailleElt = 412;

    void InitElement(int32_t i) override;
    uint32_t EvalueTaille(int32_t n) const override;
    int32_t GetNbTab(uint32_t bytes) const override;
    int32_t GetTailleElt() const override;
    bool IsDisponible(int32_t i) const override;

    // Element i; null when i is not an element of the table.
    CoupSegE* Get(int32_t i) const;
    // Takes a free element and copies the cut's positions into it (truncated to 100); its index,
    // -1 when the pool is full.
    int32_t Set(const CoupSeg& cut);
    // Frees element i (an index outside the table records anomaly code 0).
    void UnSet(int32_t i);

    // The sharing between threads, begun and ended by the thread that starts and ends them.
    void OuvrirPartage();
    void FermerPartage();
};

static_assert(sizeof(CoupSegM) <= TableM::kTailleEntete);
