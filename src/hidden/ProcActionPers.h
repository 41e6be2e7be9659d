#pragma once
// Visitors that turn an element's exploded description (ProcAction) into perspective primitives
// of a run's object group, or into the bytes those primitives need:
//   ProcActionSegPers    a perspective segment for every segment
//   ProcActionCerPers    also a perspective circle for every circle and arc
//   ProcActionNbSegPers, ProcActionNbCerPers  their counting twins for the size pass
// Every primitive answer is 0, so that the explosion always goes on. A collector without a group
// records its anomaly and adds nothing.

#include "hidden/Attribut.h"
#include "model/elements/ProcAction.h"

#include <cstdint>

class PersGroupe;

class ProcActionP : public ProcAction {};

class ProcActionSegPers : public ProcActionP {
public:
    void SetBuffer(PersGroupe* groupe) { fGroupe = groupe; }
    void SetAttribut(const Attribut& attribut) { fAttribut.Init(attribut); }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;

protected:
    Attribut fAttribut;
    PersGroupe* fGroupe = nullptr;
};

class ProcActionNbSegPers : public ProcActionSegPers {
public:
    void RAZ() { fNbSeg = 0; }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    // PersSeg::EvalueTaille() for each segment.
    uint64_t GetTailleNecessaire() const;

private:
    uint32_t fNbSeg = 0;
};

class ProcActionCerPers : public ProcActionP {
public:
    void SetBuffer(PersGroupe* groupe) { fGroupe = groupe; }
    void SetAttribut(const Attribut& attribut) { fAttribut.Init(attribut); }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    // The whole circle through the three points, wholly visible.
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    // The circle through the three points, its cut the arc from start through middle to end.
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;

protected:
    Attribut fAttribut;
    PersGroupe* fGroupe = nullptr;
};

class ProcActionNbCerPers : public ProcActionCerPers {
public:
    void RAZ() {
        fNbSeg = 0;
        fNbCer = 0;
    }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override;
    int16_t ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) override;
    // PersSeg::EvalueTaille() for each segment, PersCer::EvalueTaille() for each circle or arc.
    uint64_t GetTailleNecessaire() const;

private:
    uint32_t fNbSeg = 0;
    uint32_t fNbCer = 0;
};
