/*
 * Projects points centrally, from an observer onto a plane. Init leaves a neutral state; NProj
 * then sets the plane, the observer and the observer's plane value together, and DeplaceProj needs
 * the three to agree.
 */
#include "drawing/PConique.h"

#include "foundation/BilanPers.h"

// ---- PConique ----

PConique::~PConique() = default;

void PConique::Init() {
    Projection::Init();
    fType = kPConique;
    fConique = 1;
    fObs = fPlanProj.GetOrigine();
    fValeurObs = 0;
}

PVec3 PConique::GetObs() const {
    PVec3 obs;
    obs.Init(fObs);
    return obs;
}

int32_t PConique::GetNbPoint(const XPoint3&, const XPoint3&, int32_t) const {
    return 2;
}

int32_t PConique::GetNombrePoint(const XPoint3* points, int32_t n) const {
    return GetNbPoint(points[0], points[1], n);
}

bool PConique::EstACouper(const XPoint3*) const {
    return false;
}

XDroite PConique::GetAxeVisee(const XPoint3& p) const {
    XDroite d;
    d.InitFiniInfini(fObs, p);
    return d;
}

Viseur PConique::GetViseur(const XPoint3& p, double tolerance) const {
    return ViseurConique(fObs, p, tolerance);
}

Viseur PConique::GetViseurProj(const XPoint3& p, double tolerance) const {
    return ViseurConique(fObs, DeplaceProj(p), tolerance);
}

bool PConique::IsVerticale() const {
    return false;
}

// ---- ProjectionConique ----

ProjectionConique::~ProjectionConique() = default;

void ProjectionConique::Init(const XPoint3& observateur, const XPoint3& cible) {
    PConique::Init();
    fType = kConique;
    NProj(observateur, cible);
}

void ProjectionConique::NProj(const XPoint3& observateur, const XPoint3& cible) {
    fPlanProj.Init(cible, observateur - cible);
    fObs = observateur;
    fValeurObs = fPlanProj.Distance(observateur);
}

XPoint3 ProjectionConique::DeplaceProj(const XPoint3& p) const {
    double b = fPlanProj.Distance(p);
    // Tested before d - b, so a point on the plane comes back exact even when the observer lies on
    // it too.
    if (b == 0) return p;
    double d = fValeurObs;
    if (d - b == 0) {
        KOR_SET_BUG(443, "ProjectionConique");
        return fPlanProj.GetOrigine();
    }
    // Both plane values carry the same factor 1000, which cancels. With the observer at 10 and p
    // at 5 on the same side, k = 10000 / 5000 = 2: the plane is twice as far along the ray as p.
    // Beyond the observer k turns negative, and the limit below keeps that sign.
    double k = d / (d - b);
    if (k > kFacteurMax || k < -kFacteurMax) {
        KOR_SET_BUG(930, "ProjectionConique");
        k = k > 0 ? kFacteurMax : -kFacteurMax;
    }
    return fObs + (p - fObs) * k;
}

XPoint3 ProjectionConique::DeplaceTravail(const XPoint3& p) const {
    return fPlanTravail.Projette(p, fObs);
}
