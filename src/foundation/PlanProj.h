#pragma once
// A plane with its own 2D frame: an origin, the plane's normal and two in-plane axes, X always
// horizontal. It converts between model points and 2D coordinates measured in model units along
// the two axes, and intersects lines with the plane. For a plane seen from its positive side X,
// Y and the normal form a right-handed frame. A new PlanProj is the plane z = 0 through the
// model origin, with X = (1, 0, 0) and Y = (0, 1, 0).

#include "foundation/Triedre.h"
#include "foundation/XPlan.h"
#include "foundation/XPoint2.h"
#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

class PlanProj {
public:
    PlanProj() { Init(); }

    // The plane through origine with the normal n (kept as given in the frame, scaled to 1000 in
    // the plane); X = (0, 0, 1) ^ n, or (+-1, 0, 0) when n is vertical or null; Y = n ^ X.
    void Init(const XPoint3& origine, const XVecteur3& n);
    // Init(origine, u ^ v).
    void Init(const XPoint3& origine, const XVecteur3& u, const XVecteur3& v) {
        Init(origine, u ^ v);
    }
    // Init(p1, p2 - p1, p3 - p1).
    void Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
        Init(p1, p2 - p1, p3 - p1);
    }
    void Init(const XPlan& plan) { Init(plan.GetOrigine(), plan.GetNormal()); }
    void Init(const PlanProj& p) { *this = p; }
    // Init((0, 0, 0), (0, 0, 1)).
    void Init();

    // The model point of 2D coordinates (a, b) in the plane.
    XPoint3 Converti(double a, double b) const;
    XPoint3 Converti(const XPoint2& p) const { return Converti(p.x, p.y); }
    // The 2D coordinates of p in the plane; its component along the normal is dropped.
    XPoint2 Converti(const XPoint3& p) const;
    // Where the line through p along v meets the plane (the plane's origin, with anomaly 440,
    // when it is parallel).
    XPoint3 Projette(const XPoint3& p, const XVecteur3& v) const {
        return fPlan.Intersection(p, v);
    }
    // The same for the line through a and b.
    XPoint3 Projette(const XPoint3& a, const XPoint3& b) const { return fPlan.Intersection(a, b); }
    // The plane's value of v, of p (1000 times the signed distance).
    double Distance(const XVecteur3& v) const { return fPlan * v; }
    double Distance(const XPoint3& p) const { return fPlan * p; }
    // Exact tests on the two normals as given.
    bool EstOrtho(const PlanProj& p) const { return GetNormal().EstOrtho(p.GetNormal()); }
    bool EstParallele(const PlanProj& p) const { return GetNormal().EstParallele(p.GetNormal()); }
    // p - origin exactly perpendicular to the normal.
    bool Contient(const XPoint3& p) const { return (p - fOrigine).EstOrtho(GetNormal()); }
    // The same plane: the normals exactly parallel and the other's origin exactly in this plane
    // (no tolerance).
    bool IsEgal(const PlanProj& p) const { return EstParallele(p) && Contient(p.GetOrigine()); }
    bool EstVide() const { return fPlan.EstVide(); }

    const XPoint3& GetOrigine() const { return fOrigine; }
    // The normal as given to Init.
    const XVecteur3& GetNormal() const { return fTriedre.GetPremier(); }
    const XVecteur3& GetZ() const { return fTriedre.GetPremier(); }
    const XVecteur3& GetX() const { return fTriedre.GetSecond(); }
    const XVecteur3& GetY() const { return fTriedre.GetTroisieme(); }
    void GetPlan(XPlan& plan) const { plan = fPlan; }

private:
    XPlan fPlan;
    XPoint3 fOrigine;
    Triedre fTriedre; // the normal, X, Y
};
