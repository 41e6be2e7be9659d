/*
 * Computes boxes, midpoints and distances of plane points; minima and maxima go component by
 * component, so the result can be a corner that is neither operand: (1, 5) and (3, 2) give the
 * maximum (3, 5).
 */
#include "foundation/XPoint2.h"

#include "foundation/Helpers.h"

void XPoint2::MAJLasso(XPoint2& min, XPoint2& max) const {
    // The else relies on min.x <= max.x on entry: in an inverted box a single point could move
    // only one of the two sides.
    if (x < min.x)
        min.x = x;
    else if (x > max.x)
        max.x = x;
    if (y < min.y)
        min.y = y;
    else if (y > max.y)
        max.y = y;
}

XPoint2 MaxLasso(const XPoint2& p, const XPoint2& q) {
    return XPoint2(Max(p.x, q.x), Max(p.y, q.y));
}

XPoint2 Max(const XPoint2& p, const XPoint2& q) {
    return MaxLasso(p, q);
}

XPoint2 MinLasso(const XPoint2& p, const XPoint2& q) {
    return XPoint2(Min(p.x, q.x), Min(p.y, q.y));
}

XPoint2 Min(const XPoint2& p, const XPoint2& q) {
    return MinLasso(p, q);
}

XPoint2 Milieu(const XPoint2& p, const XPoint2& q) {
    return XPoint2(p.x + (q.x - p.x) * 0.5, p.y + (q.y - p.y) * 0.5);
}

double Distance(const XPoint2& p, const XPoint2& q) {
    return (p - q).Norme();
}
