#pragma once
// The 2D accessory fitted into a frame (command 2105, in page layouts): the button pressed at one
// corner and released at the opposite one (or two clicks) give a rectangle parallel to the
// model's X and Y axes; the drawing, PDF page or picture of the 2D settings' library entry is
// placed at its middle, clipped by it and fitted into it. While the button is down the frame
// follows the mouse. Its history (function 2105): the two corners, then the settings' angle
// (degrees x 1000), drawing number, layer set and extra code; dropped when the history switch is
// off. One undo step per accessory; the tool stays for the next one.

#include "tools/commun/Fonction.h"

#include <cstdint>

class Accessoire2D;

class FoncPoseDrawingFit : public FonctionT {
public:
    static constexpr int16_t kCommande = 2105;

    FoncPoseDrawingFit();
    bool EstRepetitive() override { return true; }
    // The accessory for the press and the last constrained point, built and regenerated but not
    // added, the base locked; null (the base unlocked) when it cannot be made.
    Accessoire2D* CalculNewDrawing(const PntC& last);
    // The accessory of the two corners added and drawn; -1 when it could not be made.
    int16_t Do() override;
    // Once pressed: the frame from the press to the cursor.
    void Reticule(XPoint3& point) override;
};

void EnregistrerFoncPoseDrawingFit();
void OublierFoncPoseDrawingFit();
