#include "hidden/ActionMesure.h"

#include "hidden/PFace4.h"

int16_t ActionAire::ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                               const XPoint3& d) {
    PFace4 face;
    face.Init(a, b, c, d);
    fSurface += face.GetAire();
    return 0;
}

int16_t ActionPerimetre::ActionSeg(const XPoint3& a, const XPoint3& b) {
    fLongueur += (b - a).Norme();
    return 0;
}
