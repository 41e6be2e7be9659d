#pragma once
// The segment of the perspective objects: two ends, P0 then P1. Perspective segments are built
// from it, and the pick sight and the outline visitors ask it for the point nearest to another.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

class PSeg {
public:
    // Both ends at the origin.
    PSeg() = default;
    PSeg(const XPoint3& a, const XPoint3& b) : fP0(a), fP1(b) {}

    void Init(const XPoint3& a, const XPoint3& b) {
        fP0 = a;
        fP1 = b;
    }
    const XPoint3& GetP0() const { return fP0; }
    const XPoint3& GetP1() const { return fP1; }
    // P1 - P0.
    XVecteur3 GetDir() const { return fP1 - fP0; }
    // The point of the segment nearest to p: P0 for a segment without length; otherwise, against
    // the plane through p across the segment, an end lying on that plane, else the nearer end
    // when both lie on one side (P0 on a tie), else the foot of the perpendicular from p.
    XPoint3 GetProche(const XPoint3& p) const;

private:
    XPoint3 fP0;
    XPoint3 fP1;
};
