#pragma once
// The clip of a 2D accessory moved by a drag (command 2102): while the mouse moves, the accessory
// under the cursor becomes the target (it stays the target when the cursor leaves it) and its
// clip is shown; the press starts the drag and the release ends it: the whole clip moves by the
// drag. With Option held while the cursor was over the accessory, only the clip's corner nearest
// to the cursor moves, to the release point, and only when the clip stays a clip (not crossed,
// not concave); otherwise nothing changes. One undo step per move; the tool stays.

#include "tools/Fonction.h"

#include <cstdint>

class FonctionMoveClipAccessoire2D : public FonctionT {
public:
    static constexpr int16_t kCommande = 2102;
    static constexpr int16_t kMessageSansCible = 158;

    FonctionMoveClipAccessoire2D();
    // The press: without a target (none under the cursor so far, nor at the press) message 158
    // and the press is forgotten.
    int16_t Do1() override;
    // The release: the clip moved; -1 (message 5) when the target is gone or has no clip.
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    uint32_t GetCible() const { return fCible; }
    int32_t GetCoin() const { return fCoin; }

protected:
    // The target and its corner nearest to p, from the accessory under p; whether it has a clip.
    bool Viser(const XPoint3& p);
    // Only the chosen corner moves (Option held when the target was picked, or the corner tool).
    virtual bool CoinSeul() const { return fOption; }

    uint32_t fCible = 0;
    int32_t fCoin = 0;
    bool fOption = false;
};
