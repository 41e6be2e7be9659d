#pragma once
// Infinite line: a base point and a direction. The points of the line are base + t direction.
// A null direction makes an empty line.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

class Envelope;
class XPlan;

class XDroiteInfinie {
public:
    XDroiteInfinie() = default;

    // Base (0, 0, 0), null direction.
    void Init() {
        fPoint.Init();
        fDir.Init();
    }
    void Init(const XDroiteInfinie& d) { *this = d; }
    // Base p, direction v scaled to 1000.
    void Init(const XPoint3& p, const XVecteur3& v);
    // Base p1, direction p2 - p1 scaled to 1000.
    void Init(const XPoint3& p1, const XPoint3& p2) { Init(p1, p2 - p1); }
    // The intersection line of two planes; empty when they are parallel.
    void Init(const XPlan& plan1, const XPlan& plan2);

    const XPoint3& GetPoint() const { return fPoint; }
    const XVecteur3& GetDir() const { return fDir; }
    XPoint3 GetPoint(double t) const { return fPoint + fDir * t; }
    // Base + the direction scaled to length d.
    XPoint3 GetPointPosition(double d) const;
    // Distance from the base to p over the direction's length, negative when p lies behind the
    // base; 0 with anomaly 3 for a null direction.
    double GetCoef(const XPoint3& p) const;
    // Distance from the base to p, with the same sign rule; 0 with anomaly 4 for a null
    // direction.
    double GetPosition(const XPoint3& p) const;
    // Foot of the perpendicular from p.
    XPoint3 PlusProche(const XPoint3& p) const { return p.PlusProcheD(fPoint, fDir); }
    double Distance(const XPoint3& p) const { return (p - PlusProche(p)).Norme(); }
    // The direction is exactly perpendicular to the plane's normal.
    bool EstParallele(const XPlan& plan) const;
    // Crossing parameter; false when the direction is exactly parallel to the plane.
    bool Intersecte(const XPlan& plan, double& t) const;
    bool Intersection(const XPlan& plan, XPoint3& p) const;

protected:
    XPoint3 fPoint;
    XVecteur3 fDir;
};

// Distance from the line to the envelope's centre less the envelope's radius (GetRayon), and 0
// when the centre is closer than that.
double Distance(const XDroiteInfinie& d, const Envelope& e);
