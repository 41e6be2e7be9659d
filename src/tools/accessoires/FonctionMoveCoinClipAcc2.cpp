/*
 * Gives the inherited clip drag its own command number.
 */
#include "tools/accessoires/FonctionMoveCoinClipAcc2.h"

FonctionMoveCoinClipAcc2::FonctionMoveCoinClipAcc2() {
    fNumero = uint32_t(kCommande);
}
