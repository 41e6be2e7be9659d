#pragma once
// A 2D accessory's drawing moved inside its clip (command 2104), in two clicks: the first on the
// accessory, the second where the first point goes; the drawing slides under the clip, which
// stays where it was. A double click on the accessory opens its dialog instead. A first click on
// empty space starts a frame instead: the second click places a fitted 2D accessory as the
// fitted placement (2105) does. A second click at the first click's point that is not a double
// click is ignored. One undo step per move or placement; the tool stays.

#include "tools/accessoires/FoncPoseDrawingFit.h"

#include <cstdint>

class FonctionMoveInClipAccessoire2D : public FoncPoseDrawingFit {
public:
    static constexpr int16_t kCommande = 2104;
    static constexpr int16_t kMessageSansAccessoire2D = 172;

    FonctionMoveInClipAccessoire2D();
    // Each click goes to Do1 or Do2 without the click marker.
    int16_t Do0() override;
    // The first click: its constrained point, and the target: the 2D accessory the point was
    // snapped on, else the one under the click (0 when none).
    int16_t Do1() override;
    int16_t Do() override;
    // With a target: a segment from the first click to the cursor; without: the frame.
    void Reticule(XPoint3& point) override;

    uint32_t GetCible() const { return fCible; }

private:
    uint32_t fCible = 0;
};
