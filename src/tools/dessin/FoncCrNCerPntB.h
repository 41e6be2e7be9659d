#pragma once
// The construction points along a segment or a circle: one click on the element (snapped to a
// point on it) divides it into N equal parts and makes a point at each division, both ends
// included: N from the settings' count (1907) or, as the spacing tool does, from the settings'
// distance and the element's length (1909). A whole circle has no ends: its N points go round it
// once. Each point keeps its history 1908 (the element, the size, its per cent of the way), so
// that it follows the element; all the points are one undo step.

#include "tools/commun/Fonction.h"

class FoncCrNCerPntB : public FonctionT {
public:
    explicit FoncCrNCerPntB(int16_t number);

    // The click snaps to a point on an element (snap switches 1 and 5).
    bool AvecSnapSpecial(uint32_t* mask) override;
    // The click: the points. -1 (message 5) when the click is not on a segment or a circle (or
    // no point could be made), else the last point's code.
    int16_t Do() override;
};
