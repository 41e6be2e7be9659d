/*
 * Carries the drag shared by the clip tools and leaves its geometry to derived classes. Viser
 * records the target and the handle that ChoisirPoignee picks; Glisser then turns the press and
 * current points into new corners, for the preview in Reticule and for storage in Do. A false
 * answer from Glisser means the clip stays as it is.
 */
#include "tools/accessoires/FonctionGlisserClip2D.h"

#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"

using namespace outils_clip2d;

FonctionGlisserClip2D::FonctionGlisserClip2D() {
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 1;
}

bool FonctionGlisserClip2D::Viser(const XPoint3& p) {
    if (!fBase) return false;
    // Nothing under the cursor keeps the former target, but its handle is chosen again for the new
    // point.
    if (const uint32_t id = Chercher(*fBase, fDoc, GetDessin(), p)) fCible = id;
    Coins coins;
    if (fCible == 0 || !LireClip(*fBase, fCible, coins)) return false;
    fPoignee = ChoisirPoignee(coins, p);
    return true;
}

int16_t FonctionGlisserClip2D::Do1() {
    // A press that did not come after a mouse move over the accessory picks at its own point.
    XPoint3 p;
    GetPnt3(&p, 1);
    if (fCible == 0) Viser(p);
    if (fCible == 0) {
        fNbClick = 0;
        if (fDoc) fDoc->AfficheMessageSon(kMessageSansCible, kSonEchec);
        return 0;
    }
    return FonctionT::Do1();
}

int16_t FonctionGlisserClip2D::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    const uint32_t id = fCible;
    // Reset before any early return, so a target never carries over to the next drag; id holds it
    // for this one.
    fCible = 0;
    Coins coins;
    if (!LireClip(*fBase, id, coins)) return -1;
    XPoint3 a, b;
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    Coins nouveaux;
    // A polygon that is no longer a clip leaves the clip as it was.
    if (!Glisser(coins, a, b, nouveaux)) return 0;
    // Opened once Glisser has accepted the drag, and abandoned if the corners cannot be stored.
    EtapeAnnulable etape(fBase, NomEtape());
    if (!Enregistrer(*fBase, GetDessin(), id, nouveaux)) {
        etape.Abandonner();
        return -1;
    }
    return 0;
}

void FonctionGlisserClip2D::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase) return;
    TDessin* dessin = GetDessin();
    Coins coins;
    if (fNbClick == 0) {
        if (Viser(point) && LireClip(*fBase, fCible, coins))
            outils_clip2d::Tracer(dessin, coins, SurligneCible());
        return;
    }
    if (!LireClip(*fBase, fCible, coins)) return;
    XPoint3 a;
    GetPnt3(&a, 1);
    Coins moved;
    // A refused drag previews the stored clip, matching what a release there would keep.
    outils_clip2d::Tracer(dessin, Glisser(coins, a, point, moved) ? moved : coins);
    if (TraceOriginal()) outils_clip2d::Tracer(dessin, coins);
}
