#pragma once
// The corner of a 2D accessory's clip moved by a drag (command 2108): the corner of the target's
// clip nearest to the cursor is shown with the selection colour before the press, follows the
// mouse during the drag and is stored at the release, when the clip stays a clip (a corner
// dragged across the opposite side changes nothing). The move tool of the whole clip with its
// Option switch always on.

#include "tools/accessoires/FonctionMoveClipAccessoire2D.h"

class FonctionMoveCoinClipAcc2 : public FonctionMoveClipAccessoire2D {
public:
    static constexpr int16_t kCommande = 2108;

    FonctionMoveCoinClipAcc2();

protected:
    bool CoinSeul() const override { return true; }
    bool SurligneCible() const override { return true; }
};
