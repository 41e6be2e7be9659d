#pragma once
// The vertex remove tool (1612): a click on a contour or a room removes its vertex nearest to
// the click, in place, as one undo step. A contour that would keep fewer than three vertices is
// refused, and so is a contour that keeps a construction history (message 157). The tool stays
// active.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncContourDelPt : public FonctionT {
public:
    explicit FoncContourDelPt(int16_t number);

    // The vertex removed; -1 when there is no contour to edit or it has three vertices or fewer.
    int16_t Do() override;
};
