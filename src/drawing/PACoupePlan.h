#pragma once
// The working-plane crossing test: a drawing visitor of mode 2 that tells, through a byte of the
// caller, whether an element touches or crosses the working plane of a drawing. The elements run
// their DoExplosionGreen through it in CoupeGreen; the caller's byte becomes 1 at the first
// segment with an end on the plane or with its ends on both sides, and stays 1.

#include "drawing/ProcDessin.h"
#include "foundation/XPlan.h"

#include <cstdint>

class PACoupePlan : public ProcDessinMesure {
public:
    // The working plane of the drawing (the plane z = 0 while the drawing gives none); the
    // caller's byte is set to 0.
    PACoupePlan(TDessin* d, uint8_t* resultat);

    // The caller's byte becomes 1 when an end lies on the plane (XPlan::Sens 0) or the ends lie
    // on different sides; answers 0.
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;

    uint8_t* resultat;
    XPlan plan;
};
