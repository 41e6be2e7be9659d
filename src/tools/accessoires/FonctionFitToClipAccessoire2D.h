#pragma once
// A 2D accessory's drawing fitted to its clip (command 2103): the accessory under the cursor is
// the target (its clip shown); a click scales its picture, turned by its angle, to the largest
// size that fits the clip, centred in it. One undo step; the tool stays.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FonctionFitToClipAccessoire2D : public FonctionT {
public:
    static constexpr int16_t kCommande = 2103;

    FonctionFitToClipAccessoire2D();
    // The fit's answer: -1 (message 5) without a target, without a clip or without a picture to
    // fit; nothing changes then.
    int16_t Do() override;
    void Reticule(XPoint3& point) override;

    uint32_t GetCible() const { return fCible; }

private:
    uint32_t fCible = 0;
};
