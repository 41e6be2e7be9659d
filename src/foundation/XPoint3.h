#pragma once
// The 3D point: three doubles in model units (0.01 mm).

struct XPoint3 {
    double x = 0;
    double y = 0;
    double z = 0;
    XPoint3() = default;
    XPoint3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}
};
