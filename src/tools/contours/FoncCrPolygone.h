#pragma once
// The regular polygon tool: the centre, then one vertex; the number of sides is the contour
// settings' point count. 1613 filled with its hatch style, 1614 without fill. History (function
// = the command): the work-plane normal, the centre, the vertex; the number of sides.

#include "tools/contours/FoncCrContourRect.h"

class FoncCrPolygone : public FoncCrContourRect {
public:
    explicit FoncCrPolygone(int16_t number);
    Contour* CalculNewContour(const PntC& last) override;
};
