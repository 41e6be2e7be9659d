#pragma once
// The plane point: two doubles in model units.

struct XPoint2 {
    double x = 0;
    double y = 0;
    XPoint2() = default;
    XPoint2(double ax, double ay) : x(ax), y(ay) {}
};
