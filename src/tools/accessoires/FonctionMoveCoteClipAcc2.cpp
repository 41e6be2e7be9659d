/*
 * Plugs side picking and side moving into the inherited drag: Glisser shifts the side whose index
 * is in fPoignee and writes the result to nouveaux.
 */
#include "tools/accessoires/FonctionMoveCoteClipAcc2.h"

using namespace outils_clip2d;

FonctionMoveCoteClipAcc2::FonctionMoveCoteClipAcc2() {
    fNumero = uint32_t(kCommande);
}

int32_t FonctionMoveCoteClipAcc2::ChoisirPoignee(const Coins& coins, const XPoint3& p) {
    return CoteProche(coins, p);
}

bool FonctionMoveCoteClipAcc2::Glisser(const Coins& coins, const XPoint3&, const XPoint3& b,
                                       Coins& nouveaux) const {
    return DeplacerCote(coins, fPoignee, b, nouveaux);
}
