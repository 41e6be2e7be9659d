#pragma once
// The clip of a 2D accessory moved by a drag (command 2102): while the mouse moves, the accessory
// under the cursor becomes the target (it stays the target when the cursor leaves it) and its
// clip is shown; the press starts the drag and the release ends it: the whole clip moves by the
// drag. With Option held while the cursor was over the accessory, only the clip's corner nearest
// to the cursor moves, to the release point, and only when the clip stays a clip (not crossed,
// not concave); otherwise nothing changes. One undo step per move; the tool stays.

#include "tools/accessoires/FonctionGlisserClip2D.h"

#include <cstdint>

class FonctionMoveClipAccessoire2D : public FonctionGlisserClip2D {
public:
    static constexpr int16_t kCommande = 2102;

    FonctionMoveClipAccessoire2D();

    int32_t GetCoin() const { return fPoignee; }

protected:
    // The corner nearest to p; whether Option is held is taken at the same time.
    int32_t ChoisirPoignee(const outils_clip2d::Coins& coins, const XPoint3& p) override;
    bool Glisser(const outils_clip2d::Coins& coins, const XPoint3& a, const XPoint3& b,
                 outils_clip2d::Coins& nouveaux) const override;
    bool SurligneCible() const override { return false; }
    bool TraceOriginal() const override { return !CoinSeul(); }
    // Only the chosen corner moves (Option held when the target was picked, or the corner tool).
    virtual bool CoinSeul() const { return fOption; }

    bool fOption = false;
};
