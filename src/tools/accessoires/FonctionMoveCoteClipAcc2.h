#pragma once
// The side of a 2D accessory's clip moved parallel to itself by a drag (command 2107): while the
// mouse moves, the accessory under the cursor becomes the target and the side of its clip
// nearest to the cursor is chosen (the clip shown with the selection colour); during the drag
// that side follows the cursor on a line parallel to it, its two corners moving to their nearest
// points on that line; the release stores them when the clip stays a clip (a side dragged across
// the opposite one changes nothing). One undo step per move; the tool stays.

#include "tools/accessoires/FonctionGlisserClip2D.h"

#include <cstdint>

class FonctionMoveCoteClipAcc2 : public FonctionGlisserClip2D {
public:
    static constexpr int16_t kCommande = 2107;

    FonctionMoveCoteClipAcc2();

    int32_t GetCote() const { return fPoignee; }

protected:
    int32_t ChoisirPoignee(const outils_clip2d::Coins& coins, const XPoint3& p) override;
    bool Glisser(const outils_clip2d::Coins& coins, const XPoint3& a, const XPoint3& b,
                 outils_clip2d::Coins& nouveaux) const override;
};
