/*
 * Adds bounds on the parameter t to the unbounded line. The initialisers set the base and
 * direction first and the bounds afterwards; the queries work out t on the unbounded line and then
 * test or clamp it. Bounds count in multiples of fDir, so they mean nothing once the direction's
 * length changes.
 */
#include "foundation/XDroite.h"

#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"

#include <cmath>

void XDroite::SetBornes(double inf, double sup, uint8_t infiniInf, uint8_t infiniSup) {
    fBorneInf = inf;
    fBorneSup = sup;
    fInfiniInf = infiniInf;
    fInfiniSup = infiniSup;
}

void XDroite::Init() {
    XDroiteInfinie::Init();
    SetBornes(0, 0, 1, 1);
}

void XDroite::Init(const XPoint3& p, const XVecteur3& v) {
    XDroiteInfinie::Init(p, v);
    SetBornes(0, 0, 1, 1);
}

void XDroite::Init(const XPoint3& p1, const XPoint3& p2) {
    XDroiteInfinie::Init(p1, p2);
    SetBornes(0, 0, 1, 1);
}

void XDroite::Init(const XPlan& plan1, const XPlan& plan2) {
    XDroiteInfinie::Init(plan1, plan2);
    SetBornes(0, 0, 1, 1);
}

// The direction is not rescaled, unlike in the Init overloads, so t = 1 falls exactly on b and t =
// 0.5 halfway.
void XDroite::InitFini(const XPoint3& a, const XPoint3& b) {
    fPoint = a;
    fDir = b - a;
    SetBornes(0, 1, 0, 0);
}

// The stored upper value 1 does not limit the line, but GetCentre reads it and so answers b.
void XDroite::InitFiniInfini(const XPoint3& a, const XPoint3& b) {
    fPoint = a;
    fDir = b - a;
    SetBornes(0, 1, 0, 1);
}

bool XDroite::EstVide() const {
    return fDir.EstVide() || (!fInfiniSup && !fInfiniInf && fBorneInf > fBorneSup);
}

bool XDroite::DansBornes(double t) const {
    if (!fInfiniSup && t > fBorneSup) return false;
    if (!fInfiniInf && t < fBorneInf) return false;
    return true;
}

XPoint3 XDroite::GetExtremG() const {
    return fInfiniInf ? fPoint : GetPoint(fBorneInf);
}

XPoint3 XDroite::GetExtremD() const {
    return fInfiniSup ? fPoint : GetPoint(fBorneSup);
}

XPoint3 XDroite::GetCentre() const {
    double t;
    if (!fInfiniInf && !fInfiniSup)
        t = (fBorneInf + fBorneSup) / 2;
    else if (fInfiniInf && fInfiniSup)
        t = 0;
    else if (!fInfiniInf)
        t = fBorneSup;
    else
        t = fBorneInf;
    return GetPoint(t);
}

bool XDroite::Intersecte(const XPlan& plan, double& t) const {
    XVecteur3 n(plan.GetNormal()), d(fDir);
    n.Normer(1);
    d.Normer(1);
    // The product of the two unit vectors is the sine of the angle between line and plane. The
    // next line uses the unscaled direction instead, so that t counts in multiples of fDir.
    if (std::fabs(n * d) < 1e-6) return false;
    t = -(plan * fPoint) / (plan * fDir);
    return DansBornes(t);
}

bool XDroite::Intersection(const XPlan& plan, XPoint3& p) const {
    double t;
    if (!Intersecte(plan, t)) return false;
    p = GetPoint(t);
    return true;
}

bool XDroite::Intersecte(const XDroite& d, double& t) const {
    if (EstParallele(d)) return false;
    // The plane through the other line containing the common perpendicular.
    XVecteur3 n = d.fDir ^ fDir;
    XPlan plan;
    plan.Init(d.fPoint, d.fDir, n);
    // The crossing is this line's point nearest to d even when the two never meet: for the x axis
    // and a line along y through (3, 0, 5), the plane is x = 3 and the point (3, 0, 0).
    return Intersecte(plan, t);
}

bool XDroite::Intersection(const XDroite& d, XPoint3& p) const {
    double t;
    if (!Intersecte(d, t)) return false;
    p = GetPoint(t);
    return true;
}

// The distance test has no tolerance. It is needed beside the bounds test because GetCoef measures
// plain distance from the base and gives a value for points off the line too.
bool XDroite::Contient(const XPoint3& p) const {
    return XDroiteInfinie::Distance(p) == 0 && DansBornes(GetCoef(p));
}

XPoint3 XDroite::PlusProche(const XPoint3& p) const {
    XPoint3 f = XDroiteInfinie::PlusProche(p);
    if (fInfiniSup && fInfiniInf) return f;
    double c = GetCoef(f);
    if (!fInfiniSup && c > fBorneSup) return GetExtremD();
    if (!fInfiniInf && c < fBorneInf) return GetExtremG();
    return f;
}

XPoint3 XDroite::PlusProche(const XPlan& plan) const {
    double x = plan * fDir;
    // Only an exact 0 counts as parallel here, unlike the 1e-6 of Intersecte, so a nearly parallel
    // line still gets a crossing, clamped to its bounds.
    if (x == 0) return GetCentre();
    double t = -(plan * fPoint) / x;
    if (!fInfiniSup && t > fBorneSup) return GetExtremD();
    if (!fInfiniInf && t < fBorneInf) return GetExtremG();
    return GetPoint(t);
}

void XDroite::Raccourci(const XPlan& plan) {
    if (XDroiteInfinie::EstParallele(plan)) {
        // A parallel line is kept or dropped whole; the bounds 1 and 0 are reversed, which EstVide
        // reports as empty.
        if (plan.Voir(fPoint) == kCA) SetBornes(1, 0, 0, 0);
        return;
    }
    double t = 0;
    // The base class version is called because t is needed even when it lies outside the present
    // bounds.
    XDroiteInfinie::Intersecte(plan, t);
    int32_t code = plan.Voir(fDir);
    if (code == kCA) {
        // The part beyond t is hidden.
        if (fInfiniSup || t <= fBorneSup) {
            // t may fall below the lower bound: a segment from 0 to 1 cut at -0.5 gets the bounds
            // 0 and -0.5 and is empty.
            fBorneSup = t;
            fInfiniSup = 0;
        }
    } else if (code == kVI) {
        // The part before t is hidden.
        if (fInfiniInf || t >= fBorneInf) {
            fBorneInf = t;
            fInfiniInf = 0;
        }
    }
}
