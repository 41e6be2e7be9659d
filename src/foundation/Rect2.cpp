/*
 * Keeps the bounds of a rectangle in order while it is spanned, extended or inset.
 */
#include "foundation/Rect2.h"

#include "foundation/Helpers.h"

void Rect2::IRect2(const XPoint2& p, const XPoint2& q) {
    xMin = Min(p.x, q.x);
    yMin = Min(p.y, q.y);
    xMax = Max(p.x, q.x);
    yMax = Max(p.y, q.y);
}

void Rect2::AddPnt2(const XPoint2& p) {
    if (p.x < xMin) xMin = p.x;
    if (p.y < yMin) yMin = p.y;
    if (p.x > xMax) xMax = p.x;
    if (p.y > yMax) yMax = p.y;
}

void Rect2::InsetRect2(double dx, double dy) {
    xMin += dx;
    yMin += dy;
    xMax -= dx;
    yMax -= dy;
    // With x from 0 to 10, an inset of 6 gives 6 and 4; xMin then falls back to 4.
    if (xMin > xMax) xMin = xMax;
    if (yMin > yMax) yMin = yMax;
}
