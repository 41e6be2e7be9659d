#pragma once
// The opening drawn on a face by its four corners (command 1118): the first click chooses the
// block and its face (FoncCrOuvOnFace); the four clicks are the corners of the opening's outline,
// carried through the block from the face to the opposite face (along the face's normal, or along
// the vertical with the opening settings' vertical switch). History 1118: the four clicks; the
// face and the vertical switch. While the first three corners are given a path runs from the
// first corner through the others to the cursor; before the fourth the opening is previewed.

#include "tools/ouvertures/FoncCrOuvOnFace.h"

class FoncCrOuv4Pt : public FoncCrOuvOnFace {
public:
    explicit FoncCrOuv4Pt(int16_t number);
    // The opening of the first three clicks and `last`; null when the first click found no
    // block.
    Ouv* CalculOuv(const PntC& last, Bloc** block) override;
    void Reticule(XPoint3& point) override;
};
