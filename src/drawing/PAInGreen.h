#pragma once
// The working-plane test visitor: a drawing visitor of mode 2 that tells, through a byte of the
// caller, whether an element's working-plane section yields anything. The elements run their
// DoExplosionGreen through it in CoupeGreen; the caller's byte becomes 1 at the first segment
// whose two ends differ.

#include "drawing/ProcDessin.h"

class PAInGreen : public ProcDessinMesure {
public:
    // The caller's byte is set to 0.
    PAInGreen(TDessin* d, uint8_t* resultat);

    // The caller's byte becomes 1 when a differs from b; answers 0.
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override;

    uint8_t* resultat;
};
