#pragma once
// The edge wedge of a concave outline: the region swept from one edge of the outline in a fixed
// direction. Plane 0 is the sight plane through the edge, whose visible side is the side the wedge
// extends to; planes 1 and following bound the wedge, with the wedge on their visible side. A
// test answers by plane 0 for what lies within the bounding planes and '__ND' (no opinion) for
// what lies outside them; a cut keeps visible what lies inside the wedge.
//
// The reference point (the middle of the edge) is stored and copied; no test reads it. The planes
// lie in place after the header within the capacity (planes beyond it are not stored, anomaly code
// 0).

#include "foundation/XPlan.h"
#include "foundation/XPoint3.h"
#include "hidden/EqPers.h"

#include <cstdint>

class EqFaceC : public EqPers {
public:
    EqFaceC() = default;

    // Footprint with n planes.
    static uint32_t EvalueTaille(int32_t n);

    // Reference point, size to be recomputed, count := max(n, 0), the n planes copied.
    void Init(const XPoint3& reference, int32_t n, const XPlan* plans);

    const XPoint3& GetReference() const { return fReference; }
    const XPlan& GetPlan(int32_t i) const { return Plans()[i]; }

    uint32_t CalculTaille() const override;
    // The footprint with five planes.
    uint32_t GetTailleMini() const override;
    EqPers* Copie(void* place, uint32_t capacite) const override;

    int32_t Voir(const Envelope& boite) const override;
    int32_t VoirP(const XPoint3& p) const override;
    int32_t Voir4P(const XPoint3* points) const override;
    int32_t VoirNP(int32_t n, const XPoint3* points) const override;
    int32_t VoirB(const XPoint3* points) const override;
    int32_t VoirC(const PCercle& cercle) const override;
    int32_t ExactVoir(const Envelope& boite) const override;
    int32_t ExactVoirP(const XPoint3& p) const override;
    int32_t ExactVoir4P(const XPoint3* points) const override;
    int32_t ExactVoirNP(int32_t n, const XPoint3* points) const override;
    int32_t ExactVoirB(const XPoint3* points) const override;
    int32_t ExactVoirC(const PCercle& cercle) const override;

    // '__CA'.
    int32_t Coupe(const XPoint3* points, CoupSeg& coupe) const override;
    void Couper(const XPoint3* points, CoupSeg& coupe) const override;
    void Couper(const PCercle& cercle, CoupSeg& coupe) const override;
    void Couper(const XPoint3* coins, CoupFac& coupe) const override;
    // Nothing.
    void PartVisible(PersObj& objet) override;

private:
    static uint32_t Entete();
    XPlan* Plans() const { return reinterpret_cast<XPlan*>(GetSuite(Entete())); }
    int32_t GetNbPlanMax() const;
    // The side code by plane 0 of what every bounding plane does not see wholly hidden; '__ND'
    // otherwise. An empty wedge records the anomaly (at the caller's source line, so that each
    // test keeps its own entry in the tally) and answers '__ND'.
    template <class Cote> int32_t Tester(int32_t anomalie, int32_t ligne, Cote cote) const;
    template <class Temp, class Coup, class Fonction>
    void CouperPlans(Coup& coupe, Fonction couper) const;

    XPoint3 fReference;
};
