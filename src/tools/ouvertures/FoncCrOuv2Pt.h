#pragma once
// The opening drawn on a face by two opposite corners (command 1119): the first click chooses the
// block, its face and the reference edge (FoncCrOuvOnFace), the second gives the opposite corner.
// The opening is the rectangle of the two corners whose sides run along the reference edge and
// across it, carried through the block from the face to the opposite face (along the face's
// normal, or along the vertical with the opening settings' vertical switch). History 1119: the
// two clicks; the face, the reference edge and the vertical switch.

#include "tools/ouvertures/FoncCrOuvOnFace.h"

class FoncCrOuv2Pt : public FoncCrOuvOnFace {
public:
    explicit FoncCrOuv2Pt(int16_t number);
    // The opening from the first click to `last`; without a block chosen, the block of `last`
    // is chosen first.
    Ouv* CalculOuv(const PntC& last, Bloc** block) override;
};
