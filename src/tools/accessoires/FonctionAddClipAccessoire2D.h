#pragma once
// The clip given to a 2D accessory (command 2101): a click picks the accessory, two more clicks
// give the opposite corners of its clip, a rectangle parallel to the model's X and Y axes (the
// rectangle follows the mouse after the second click). An accessory that had a clip gets the new
// corners. A flat rectangle (both corners on one line parallel to an axis) is refused. One undo
// step; the tool stays for the next accessory.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FonctionAddClipAccessoire2D : public FonctionT {
public:
    static constexpr int16_t kCommande = 2101;

    FonctionAddClipAccessoire2D();
    // -1 (message 5) when no 2D accessory is at the first click or the rectangle is flat.
    int16_t Do() override;
    // After the first corner: the rectangle from it to the cursor.
    void Reticule(XPoint3& point) override;
};
