/*
 * Drags the clip of a 2D accessory, either whole or by one corner. Before the press, Reticule has
 * Viser record the target, its nearest corner and the Option state; Do1 turns down a press that
 * still has no target; Do then computes the new corners from the recorded state and stores them.
 * The preview in Reticule computes its corners the same way as Do.
 */
#include "tools/FonctionMoveClipAccessoire2D.h"

#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "tools/OutilsClipAccessoire2D.h"

using namespace outils_clip2d;

FonctionMoveClipAccessoire2D::FonctionMoveClipAccessoire2D() {
    fNumero = uint32_t(kCommande);
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 1;
}

bool FonctionMoveClipAccessoire2D::Viser(const XPoint3& p) {
    if (!fBase) return false;
    // A miss keeps the earlier target, and the corner is then chosen on that clip, however far
    // away the cursor is.
    if (const uint32_t id = Chercher(*fBase, fDoc, GetDessin(), p)) fCible = id;
    Coins coins;
    if (fCible == 0 || !LireClip(*fBase, fCible, coins)) return false;
    fCoin = CoinProche(coins, p);
    // Sampled while aiming, so pressing or letting go of Option during the drag does not change
    // its mode.
    fOption = fDoc && fDoc->IsOptionDown();
    return true;
}

int16_t FonctionMoveClipAccessoire2D::Do1() {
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

int16_t FonctionMoveClipAccessoire2D::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    const uint32_t id = fCible;
    // Cleared before the steps that can fail, so each drag has to aim anew; id carries the target
    // through this one.
    fCible = 0;
    Coins coins;
    if (!LireClip(*fBase, id, coins)) return -1;
    XPoint3 a, b;
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    Coins nouveaux = coins;
    if (CoinSeul()) {
        // A polygon that is no longer a clip leaves the clip as it was.
        if (!DeplacerCoin(coins, fCoin, b, nouveaux)) return 0;
    } else {
        const XVecteur3 v = b - a;
        for (XPoint3& c : nouveaux)
            c += v;
    }
    // Opened after the corner test, so a refused corner leaves no undo step.
    EtapeAnnulable etape(fBase, NomEtape());
    if (!Enregistrer(*fBase, GetDessin(), id, nouveaux)) {
        etape.Abandonner();
        return -1;
    }
    return 0;
}

void FonctionMoveClipAccessoire2D::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase) return;
    TDessin* dessin = GetDessin();
    if (fNbClick == 0) {
        if (Viser(point)) {
            Coins coins;
            if (LireClip(*fBase, fCible, coins)) outils_clip2d::Tracer(dessin, coins);
        }
        return;
    }
    Coins coins;
    if (!LireClip(*fBase, fCible, coins)) return;
    XPoint3 a;
    GetPnt3(&a, 1);
    if (CoinSeul()) {
        Coins moved;
        // A corner that would break the clip shows the clip as it stands, which is also what a
        // release there leaves.
        outils_clip2d::Tracer(dessin, DeplacerCoin(coins, fCoin, point, moved) ? moved : coins);
        return;
    }
    Coins moved = coins;
    // Measured from the press, not from the previous move: press at (10, 10), cursor at (13, 8),
    // and each corner shifts by (3, -2).
    const XVecteur3 v = point - a;
    for (XPoint3& c : moved)
        c += v;
    outils_clip2d::Tracer(dessin, moved);
    outils_clip2d::Tracer(dessin, coins);
}
