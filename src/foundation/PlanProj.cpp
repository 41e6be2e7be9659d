/*
 * Builds a plane's frame from its normal and converts both ways, dividing by the axis lengths
 * because the axes are not unit vectors.
 */
#include "foundation/PlanProj.h"

void PlanProj::Init(const XPoint3& origine, const XVecteur3& n) {
    fPlan.Init(origine, n);
    fOrigine = origine;
    XVecteur3 x = XVecteur3(0, 0, 1) ^ n;
    // The sign keeps Y at (0, 1, 0) for a downward normal too: (0, 0, -1) ^ (-1, 0, 0).
    if (x.EstVide()) x.Init(n.z >= 0 ? 1 : -1, 0, 0);
    fTriedre.Init(n, x, n ^ x);
}

void PlanProj::Init() {
    Init(XPoint3(), XVecteur3(0, 0, 1));
}

XPoint3 PlanProj::Converti(double a, double b) const {
    return fOrigine + GetX() * (a / fTriedre.GetLongueur(1)) +
           GetY() * (b / fTriedre.GetLongueur(2));
}

XPoint2 PlanProj::Converti(const XPoint3& p) const {
    XVecteur3 v = p - fOrigine;
    return XPoint2(v * GetX() / fTriedre.GetLongueur(1), v * GetY() / fTriedre.GetLongueur(2));
}
