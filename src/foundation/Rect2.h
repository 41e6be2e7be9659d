#pragma once
// Axis-aligned rectangle of plane points: the smaller x and y, then the larger x and y.

#include "foundation/XPoint2.h"

struct Rect2 {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;

    // The rectangle spanned by two points, in any order.
    void IRect2(const XPoint2& p, const XPoint2& q);
    void IRect2(const XPoint2* p, const XPoint2* q) { IRect2(*p, *q); }
    // Each bound moves out to p when p lies beyond it.
    void AddPnt2(const XPoint2& p);
    void AddPnt2(const XPoint2* p) { AddPnt2(*p); }
    // Moves the bounds inwards by dx and dy (outwards for negative values); a smaller bound that
    // passes its larger bound stops there.
    void InsetRect2(double dx, double dy);
};
