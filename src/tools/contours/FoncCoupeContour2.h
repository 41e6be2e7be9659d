#pragma once
// The contour cut tool (1621): two clicks on a contour or a room cut it between its vertex
// nearest to the first click and its vertex nearest to the second into two contours, which
// share the chord between them: the vertices from the first to the second (running on past the
// last vertex), and from the second to the first. Neighbouring vertices cannot cut. As the split
// tool, the pieces refer to the source, which they replace, as one undo step.

#include "tools/contours/FoncCoupeContour1.h"

class FoncCoupeContour2 : public FoncCoupeContour1 {
public:
    explicit FoncCoupeContour2(int16_t number);

    int16_t Do() override;
};
