#pragma once
// The side of a 2D accessory's clip moved parallel to itself by a drag (command 2107): while the
// mouse moves, the accessory under the cursor becomes the target and the side of its clip
// nearest to the cursor is chosen (the clip shown with the selection colour); during the drag
// that side follows the cursor on a line parallel to it, its two corners moving to their nearest
// points on that line; the release stores them when the clip stays a clip (a side dragged across
// the opposite one changes nothing). One undo step per move; the tool stays.

#include "tools/Fonction.h"

#include <cstdint>

class FonctionMoveCoteClipAcc2 : public FonctionT {
public:
    static constexpr int16_t kCommande = 2107;

    FonctionMoveCoteClipAcc2();
    // The press: without a target, message 158 and the press is forgotten.
    int16_t Do1() override;
    // The release: the side moved; -1 (message 5) when the target is gone or has no clip.
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    uint32_t GetCible() const { return fCible; }
    int32_t GetCote() const { return fCote; }

private:
    bool Viser(const XPoint3& p);

    uint32_t fCible = 0;
    int32_t fCote = 0;
};
