/*
 * Fits a 2D accessory's drawing to its clip with one click. Reticule keeps the last accessory met
 * as the target and shows its clip; Do uses that target, or searches at the click if there is
 * none, and leaves it set for the next click.
 */
#include "tools/accessoires/FonctionFitToClipAccessoire2D.h"

#include "elements/building/Accessoire2D.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "tools/accessoires/OutilsClipAccessoire2D.h"

using namespace outils_clip2d;

FonctionFitToClipAccessoire2D::FonctionFitToClipAccessoire2D() {
    fNumero = uint32_t(kCommande);
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int16_t FonctionFitToClipAccessoire2D::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    if (fCible == 0) {
        // A click that did not come after a mouse move over the accessory picks at its point.
        XPoint3 p;
        GetPnt3(&p, 1);
        fCible = Chercher(*fBase, fDoc, GetDessin(), p);
    }
    const uint32_t id = fCible;
    Accessoire2D* a = outils_clip2d::Accessoire(*fBase, id);
    if (!a) return -1;
    // Read before the undo step opens, so an accessory without a clip leaves no step.
    const bool clip = a->HasClip();
    fBase->Unlock();
    if (!clip) return -1;
    EtapeAnnulable etape(fBase, NomEtape());
    TDessin* dessin = GetDessin();
    // Erased before the fit, while the accessory still has the size it has on screen.
    Effacer(*fBase, dessin, id);
    // Fetched again, because the earlier pointer was given up with the unlock.
    a = outils_clip2d::Accessoire(*fBase, id);
    const int16_t r = a ? a->FitToClip() : int16_t(-1);
    if (a) {
        a->CalculEncombrement();
        fBase->Unlock();
    }
    if (r != 0)
        etape.Abandonner();
    else
        fBase->Modified(1);
    // Also runs when the fit failed, since the accessory has already been erased.
    outils_clip2d::Tracer(*fBase, dessin, id);
    return r;
}

void FonctionFitToClipAccessoire2D::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase) return;
    if (const uint32_t id = Chercher(*fBase, fDoc, GetDessin(), point)) fCible = id;
    Coins coins;
    if (fCible != 0 && LireClip(*fBase, fCible, coins)) outils_clip2d::Tracer(GetDessin(), coins);
}
