#pragma once
// The two-segment contour tool (1619): one click on each of two segments gives the filled
// quadrilateral between them, its outline left to the segments. Its history names the two
// segments, so the area follows them when they move. When a click finds no segment within the snap
// radius nothing is made: the next click replaces the second one.

#include "tools/commun/Fonction.h"

#include <cstdint>

class FoncCrContour2Seg : public FonctionT {
public:
    explicit FoncCrContour2Seg(int16_t number);
    // The segments under the two clicks, the contour between them added and drawn; the tool back
    // to its first click. -1 when a segment is missing or the contour could not be made.
    int16_t Do() override;
};
