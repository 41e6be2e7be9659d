#pragma once
// The base of the openings drawn on a face of a block (FoncCrOuv2Pt, FoncCrOuv4Pt): the first
// click chooses the block, the face of the block nearest to it and the edge of that face nearest
// to it (the reference edge); the user then draws the outline of the opening on that face, and
// the opening goes through the block to the opposite face. The last click is tested like the
// opening tool's: a position where nothing of the outline lies in the block is refused with
// message 298.
//
// The document's own snapping applies to the clicks, in the drawing's own work plane.

#include "tools/ouvertures/FoncCrOuv.h"

#include <cstdint>

class FoncCrOuvOnFace : public FoncCrOuv {
public:
    static constexpr int16_t kMessageRefusFace = 298;

    explicit FoncCrOuvOnFace(int16_t number);

    bool AvecSnapSpecial(uint32_t*) override { return false; }
    bool UseAutreGreen(XPoint3&, XVecteur3&) override { return false; }
    // The first click: stored, then the block, face and edge chosen for it.
    int16_t Do1() override;
    // The last click: the opening added, or message 298 on a refused position (the earlier
    // clicks are kept, the refused one dropped). Always 0.
    int16_t Do() override;

    // Chooses the block under the point (of several, the one the opening settings' sill-to-head
    // range meets the most, as the opening tool does), the face whose plane is nearest to it (of
    // two faces at nearly the same distance, within one unit, the one parallel to the work
    // plane) and the edge of that face whose line is nearest to it. 1 when a block was found; 0
    // otherwise (no block, face and edge -1).
    int16_t SelectionnerFaceSeg(const PntC& point);

    int16_t GetFace() const { return fFace; }
    int16_t GetArete() const { return fArete; }

protected:
    int16_t fFace = -1;
    int16_t fArete = -1;
};
