#pragma once
// The plane point: two doubles in model units (screen, projection-plane and 2D coordinates).

#include "foundation/XVecteur2.h"

struct XPoint2 {
    double x = 0;
    double y = 0;

    XPoint2() = default;
    XPoint2(double ax, double ay) : x(ax), y(ay) {}

    void Init() { x = y = 0; }
    void Init(double ax, double ay) {
        x = ax;
        y = ay;
    }
    void Init(const XPoint2& p) { *this = p; }

    // The vector from q to this point.
    XVecteur2 operator-(const XPoint2& q) const { return XVecteur2(x - q.x, y - q.y); }
    XPoint2 operator+(const XVecteur2& v) const { return XPoint2(x + v.x, y + v.y); }
    XPoint2 operator-(const XVecteur2& v) const { return XPoint2(x - v.x, y - v.y); }
    XPoint2 operator+(double d) const { return XPoint2(x + d, y + d); }
    XPoint2 operator-(double d) const { return XPoint2(x - d, y - d); }
    XPoint2& operator+=(double d) {
        x += d;
        y += d;
        return *this;
    }
    bool operator==(const XPoint2& q) const { return x == q.x && y == q.y; }

    // Widens the box (min, max) to contain the point; callers start the box at their first point.
    void MAJLasso(XPoint2& min, XPoint2& max) const;
};

// Component-wise maximum and minimum of two points.
XPoint2 MaxLasso(const XPoint2& p, const XPoint2& q);
XPoint2 Max(const XPoint2& p, const XPoint2& q);
XPoint2 MinLasso(const XPoint2& p, const XPoint2& q);
XPoint2 Min(const XPoint2& p, const XPoint2& q);
XPoint2 Milieu(const XPoint2& p, const XPoint2& q);
double Distance(const XPoint2& p, const XPoint2& q);
