/*
 * Reuses the inherited clip drag under another command number. It replaces the display while
 * aiming, passing true as the last argument of Tracer, and leaves the drag itself to the base
 * class.
 */
#include "tools/FonctionMoveCoinClipAcc2.h"

#include "model/database/BaseDD.h"
#include "tools/OutilsClipAccessoire2D.h"

using namespace outils_clip2d;

FonctionMoveCoinClipAcc2::FonctionMoveCoinClipAcc2() {
    fNumero = uint32_t(kCommande);
}

void FonctionMoveCoinClipAcc2::Reticule(XPoint3& point) {
    if (fNbClick != 0 || !fBase) {
        FonctionMoveClipAccessoire2D::Reticule(point);
        return;
    }
    // Calls FonctionT directly, because the parent's Reticule would also trace the clip in its own
    // way.
    FonctionT::Reticule(point);
    Coins coins;
    if (Viser(point) && LireClip(*fBase, fCible, coins))
        outils_clip2d::Tracer(GetDessin(), coins, true);
}
