/*
 * A section made of zero-length segments leaves the caller's byte at 0.
 */
#include "drawing/PAInGreen.h"

PAInGreen::PAInGreen(TDessin* d, uint8_t* r) : ProcDessinMesure(d, kModeFaces), resultat(r) {
    *resultat = 0;
}

int16_t PAInGreen::ActionSeg(const XPoint3& a, const XPoint3& b) {
    if (!(a == b)) *resultat = 1;
    return 0;
}
