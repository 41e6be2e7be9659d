#pragma once
// The ellipse tool: the centre, the end of the first semi-axis, then a point whose distance from
// the first axis gives the second semi-axis; the ellipse is a closed polygon of the contour
// settings' point count. 1615 filled with its hatch style, 1616 without fill. History (function =
// the command): the work-plane normal, the centre, the end of the first semi-axis, the third
// point; the number of points.

#include "tools/contours/FoncCrContourRect.h"

class FoncCrEllipse : public FoncCrContourRect {
public:
    explicit FoncCrEllipse(int16_t number);
    Contour* CalculNewContour(const PntC& last) override;
    // After the first click the line from the centre to the cursor; after the second, the
    // ellipse the cursor would give.
    void Reticule(XPoint3& point) override;
};
