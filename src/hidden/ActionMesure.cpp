/*
 * Measures or draws a walked surface piece by piece: every callback returns 0, so no piece stops
 * the walk, and the sums grow until Init clears them.
 */
#include "hidden/ActionMesure.h"

#include "hidden/Attribut.h"
#include "hidden/PFace4.h"
#include "model/services/TraceServices.h"

int16_t ActionAire::ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                               const XPoint3& d) {
    PFace4 face;
    face.Init(a, b, c, d);
    fSurface += face.GetAire();
    return 0;
}

int16_t ActionPerimetre::ActionSeg(const XPoint3& a, const XPoint3& b) {
    // A segment from (0,0,0) to (3,4,0) adds 5.
    fLongueur += (b - a).Norme();
    return 0;
}

// Must run before the walk, since ActionFac4 draws with the device and colour kept here.
void ActionTrace::Init(TDessin* dessin, const Attribut& attribut) {
    fDessin = dessin;
    fCouleur = attribut.GetCouleurFac();
    attribut.SelectBrush(dessin);
}

int16_t ActionTrace::ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                                const XPoint3& d) {
    const XPoint3 coins[4] = {a, b, c, d};
    gTraceServices->DrawFaceSansClip(fDessin, coins, 4, fCouleur);
    return 0;
}
