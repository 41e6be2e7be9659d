/*
 * Places points along a line and finds where planes cross it. A place is given either as a
 * coefficient, in multiples of the direction, or as a position, in model length; the two differ
 * unless the direction has length 1.
 */
#include "foundation/XDroiteInfinie.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/XPlan.h"

void XDroiteInfinie::Init(const XPoint3& p, const XVecteur3& v) {
    fPoint = p;
    fDir = v;
    fDir.Diminuer();
}

void XDroiteInfinie::Init(const XPlan& plan1, const XPlan& plan2) {
    XVecteur3 d = plan1.GetNormal() ^ plan2.GetNormal();
    if (d.EstVide()) {
        Init();
        return;
    }
    d.Diminuer();
    // w lies in plane 1, perpendicular to the line: from plane 1's origin along w to plane 2.
    XVecteur3 w = d ^ plan1.GetNormal();
    // IntersectionC divides by w times plane 2's normal. That product equals d times the cross
    // product of the two normals, so it is not zero once the planes are known to cross.
    fPoint = plan2.IntersectionC(plan1.GetOrigine(), w);
    fDir = d;
}

XPoint3 XDroiteInfinie::GetPointPosition(double d) const {
    XVecteur3 v(fDir);
    v.Normer(d);
    return fPoint + v;
}

double XDroiteInfinie::GetCoef(const XPoint3& p) const {
    double n = fDir.Norme();
    if (n == 0) {
        KOR_SET_BUG(3, "XDroiteInfinie");
        return 0;
    }
    XVecteur3 v = p - fPoint;
    // Meant for p on the line, since the full distance is used and not its projection: with a
    // direction of length 1000, a point 500 behind the base gives -0.5.
    double c = v.Norme() / n;
    return v.EstDeMemeSens(fDir) ? c : -c;
}

double XDroiteInfinie::GetPosition(const XPoint3& p) const {
    if (fDir.EstVide()) {
        KOR_SET_BUG(4, "XDroiteInfinie");
        return 0;
    }
    XVecteur3 v = p - fPoint;
    double d = v.Norme();
    return v.EstDeMemeSens(fDir) ? d : -d;
}

bool XDroiteInfinie::EstParallele(const XPlan& plan) const {
    return plan * fDir == 0;
}

bool XDroiteInfinie::Intersecte(const XPlan& plan, double& t) const {
    double x = plan * fDir;
    // Guards the division; t is left unwritten when the answer is false.
    if (x == 0) return false;
    t = -(plan * fPoint) / x;
    return true;
}

bool XDroiteInfinie::Intersection(const XPlan& plan, XPoint3& p) const {
    double t;
    if (!Intersecte(plan, t)) return false;
    p = GetPoint(t);
    return true;
}

double Distance(const XDroiteInfinie& d, const Envelope& e) {
    double distance = d.Distance(e.GetCentre()) - e.GetRayon();
    return distance < 0 ? 0 : distance;
}
