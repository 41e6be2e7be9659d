/*
 * Supplies the geometry of the clip drag: one corner follows the cursor, or the whole clip shifts.
 * The choice is made while aiming and read again by Glisser.
 */
#include "tools/accessoires/FonctionMoveClipAccessoire2D.h"

using namespace outils_clip2d;

FonctionMoveClipAccessoire2D::FonctionMoveClipAccessoire2D() {
    fNumero = uint32_t(kCommande);
}

int32_t FonctionMoveClipAccessoire2D::ChoisirPoignee(const Coins& coins, const XPoint3& p) {
    fOption = fDoc && fDoc->IsOptionDown();
    return CoinProche(coins, p);
}

bool FonctionMoveClipAccessoire2D::Glisser(const Coins& coins, const XPoint3& a, const XPoint3& b,
                                           Coins& nouveaux) const {
    if (CoinSeul()) return DeplacerCoin(coins, fPoignee, b, nouveaux);
    nouveaux = coins;
    // A shift keeps the clip's shape, so unlike a corner move it needs no test.
    const XVecteur3 v = b - a;
    for (XPoint3& c : nouveaux)
        c += v;
    return true;
}
