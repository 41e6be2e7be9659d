/*
 * Moves one side of a 2D accessory's clip by a drag. Until the press, Reticule uses Viser to keep
 * the target and its nearest side up to date; Do1 lets the press through when there is a target,
 * and Do moves the side to the release point. Both the preview and Do go through DeplacerCote,
 * which decides whether the result is still a clip.
 */
#include "tools/FonctionMoveCoteClipAcc2.h"

#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "tools/FonctionMoveClipAccessoire2D.h"
#include "tools/OutilsClipAccessoire2D.h"

using namespace outils_clip2d;

FonctionMoveCoteClipAcc2::FonctionMoveCoteClipAcc2() {
    fNumero = uint32_t(kCommande);
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 1;
}

bool FonctionMoveCoteClipAcc2::Viser(const XPoint3& p) {
    if (!fBase) return false;
    if (const uint32_t id = Chercher(*fBase, fDoc, GetDessin(), p)) fCible = id;
    Coins coins;
    if (fCible == 0 || !LireClip(*fBase, fCible, coins)) return false;
    fCote = CoteProche(coins, p);
    return true;
}

int16_t FonctionMoveCoteClipAcc2::Do1() {
    XPoint3 p;
    GetPnt3(&p, 1);
    // Covers a press with no earlier move over an accessory; a target already aimed at is kept.
    if (fCible == 0) Viser(p);
    if (fCible == 0) {
        fNbClick = 0;
        if (fDoc)
            fDoc->AfficheMessageSon(FonctionMoveClipAccessoire2D::kMessageSansCible, kSonEchec);
        return 0;
    }
    return FonctionT::Do1();
}

int16_t FonctionMoveCoteClipAcc2::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    const uint32_t id = fCible;
    fCible = 0;
    Coins coins;
    if (!LireClip(*fBase, id, coins)) return -1;
    XPoint3 b;
    GetPnt3(&b, 2);
    Coins nouveaux;
    // The press point plays no part: the side goes to the release point. A refused side returns
    // before an undo step is opened.
    if (!DeplacerCote(coins, fCote, b, nouveaux)) return 0;
    EtapeAnnulable etape(fBase, NomEtape());
    if (!Enregistrer(*fBase, GetDessin(), id, nouveaux)) {
        etape.Abandonner();
        return -1;
    }
    return 0;
}

void FonctionMoveCoteClipAcc2::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase) return;
    TDessin* dessin = GetDessin();
    if (fNbClick == 0) {
        Coins coins;
        if (Viser(point) && LireClip(*fBase, fCible, coins))
            outils_clip2d::Tracer(dessin, coins, true);
        return;
    }
    Coins coins, moved;
    if (!LireClip(*fBase, fCible, coins)) return;
    // When the side cannot go to the cursor, the stored clip is drawn instead.
    outils_clip2d::Tracer(dessin, DeplacerCote(coins, fCote, point, moved) ? moved : coins);
}
