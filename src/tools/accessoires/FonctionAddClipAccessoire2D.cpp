/*
 * Gives a 2D accessory a rectangular clip from three clicks: the accessory, then two opposite
 * corners. Do works on all three points at once, while Reticule previews the rectangle after the
 * second.
 */
#include "tools/accessoires/FonctionAddClipAccessoire2D.h"

#include "foundation/GeoFonctions.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "tools/accessoires/OutilsClipAccessoire2D.h"

using namespace outils_clip2d;

FonctionAddClipAccessoire2D::FonctionAddClipAccessoire2D() {
    fNumero = uint32_t(kCommande);
    fNbClickMax = 3;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int16_t FonctionAddClipAccessoire2D::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 clic, a, b;
    GetPnt3(&clic, 1);
    GetPnt3(&a, 2);
    GetPnt3(&b, 3);
    // The accessory is looked up after the third click, so a first click that missed is reported
    // only then.
    const uint32_t id = Chercher(*fBase, fDoc, GetDessin(), clic);
    if (id == 0) return -1;
    const Coins coins = Rectangle(a, b);
    // Tested before the undo step opens, so a refused rectangle leaves none.
    if (!IsCoherent(coins.data())) return -1;
    EtapeAnnulable etape(fBase, NomEtape());
    if (!Enregistrer(*fBase, GetDessin(), id, coins)) {
        etape.Abandonner();
        return -1;
    }
    return 0;
}

void FonctionAddClipAccessoire2D::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick < 2) return;
    XPoint3 a;
    GetPnt3(&a, 2);
    outils_clip2d::Tracer(GetDessin(), Rectangle(a, point));
}
