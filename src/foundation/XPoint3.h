#pragma once
// The 3D point: three doubles in model units (0.01 mm). Subtracting two points gives a vector,
// adding a vector to a point gives a point.

#include "foundation/XVecteur3.h"

struct XPoint2;

struct XPoint3 {
    // A valid model point has every coordinate within +-kLimite (2e20 marks an absent point).
    static constexpr double kLimite = 1e20;

    double x = 0;
    double y = 0;
    double z = 0;

    XPoint3() = default;
    XPoint3(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    void Init() { x = y = z = 0; }
    void Init(double v) { x = y = z = v; }
    void Init(double ax, double ay, double az) {
        x = ax;
        y = ay;
        z = az;
    }
    // x and y of the plane point, z = 0.
    void Init(const XPoint2& p);
    void Init(const XPoint3& p) { *this = p; }
    // The origin moved by v.
    void Init(const XVecteur3& v) {
        x = v.x;
        y = v.y;
        z = v.z;
    }

    XVecteur3 operator-(const XPoint3& q) const { return XVecteur3(x - q.x, y - q.y, z - q.z); }
    XPoint3 operator+(const XVecteur3& v) const { return XPoint3(x + v.x, y + v.y, z + v.z); }
    XPoint3 operator-(const XVecteur3& v) const { return XPoint3(x - v.x, y - v.y, z - v.z); }
    XPoint3& operator+=(const XVecteur3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    XPoint3& operator-=(const XVecteur3& v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    XPoint3 operator+(double d) const { return XPoint3(x + d, y + d, z + d); }
    XPoint3 operator-(double d) const { return XPoint3(x - d, y - d, z - d); }
    bool operator==(const XPoint3& q) const { return x == q.x && y == q.y && z == q.z; }

    // Exactly (0, 0, 0).
    bool EstVide() const { return x == 0 && y == 0 && z == 0; }
    // Every coordinate within +-1e20 (a coordinate that is not a number is not).
    bool IsCoherent() const;
    // Each coordinate differs from q's by at most PVX::epsilon (a box test, not a distance).
    bool EstProcheDe(const XPoint3& q) const;
    bool EstLoinDe(const XPoint3& q) const { return !EstProcheDe(q); }
    // Foot of the perpendicular from this point onto the line through a along v. For a zero v
    // the answer is this point, and anomaly 440 is tallied.
    XPoint3 PlusProcheD(const XPoint3& a, const XVecteur3& v) const;
    XPoint3 PlusProcheD(const XPoint3& a, const XPoint3& b) const { return PlusProcheD(a, b - a); }
};

// The length of p - q.
double Distance(const XPoint3& p, const XPoint3& q);
// Exchanges the two values.
void Swap(XPoint3& a, XPoint3& b);
