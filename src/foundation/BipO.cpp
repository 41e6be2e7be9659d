/*
 * Starts a segment with both marks raised, for callers to clear.
 */
#include "foundation/BipO.h"

void BipO::Init(const XPoint3& deb, const XPoint3& fin) {
    fDeb = deb;
    fFin = fin;
    fUtile = 1;
    fTableau = 1;
}
