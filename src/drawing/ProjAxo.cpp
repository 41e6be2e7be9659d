/*
 * Implements the parallel views, in which a point reaches a plane by sliding along one stored
 * direction, so a straight segment stays straight and its two ends are enough to draw it. The base
 * holds that direction and builds sights, axes and the matrix from it, while the derived kinds
 * decide how a point lands on the projection plane. Each derived initialiser runs the base one
 * first, because that one resets the planes, the type and the direction. The last function hands
 * the foundation a callback into this code.
 */
#include "drawing/ProjAxo.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/ProjetteAxo.h"

// ---- ProjAxo ----

ProjAxo::~ProjAxo() = default;

void ProjAxo::Init() {
    Projection::Init();
    fType = kProjAxo;
    fAxo = 1;
    fDirection.Init(0, 0, -1);
}

PVec3 ProjAxo::GetObs() const {
    PVec3 obs;
    obs.Init(fDirection);
    return obs;
}

XPoint3 ProjAxo::GetObsClic() const {
    return GetCible() + fDirection;
}

XPoint3 ProjAxo::DeplaceTravail(const XPoint3& p) const {
    return fPlanTravail.Projette(p, fDirection);
}

int32_t ProjAxo::GetNbPoint(const XPoint3&, const XPoint3&, int32_t) const {
    return 2;
}

int32_t ProjAxo::GetNombrePoint(const XPoint3*, int32_t) const {
    return 2;
}

bool ProjAxo::EstACouper(const XPoint3*) const {
    KOR_SET_BUG(445, "ProjAxo");
    return false;
}

XDroite ProjAxo::GetAxeVisee(const XPoint3& p) const {
    XDroite d;
    d.Init(p, fDirection);
    return d;
}

Viseur ProjAxo::GetViseur(const XPoint3& p, double tolerance) const {
    return ViseurAxoInfini(p + fDirection, p, tolerance);
}

Viseur ProjAxo::GetViseurProj(const XPoint3& p, double tolerance) const {
    XPoint3 q = DeplaceProj(p);
    XVecteur3 v = fDirection;
    // The sight keeps the direction and takes an enormous length, so the eye lies beyond the model
    // whatever its depth.
    v.Normer(5e19);
    return ViseurAxoInfini(q + v, q, tolerance);
}

Viseur ProjAxo::GetViseurProj(const XPoint3& p, double tolerance, const XPoint3& a,
                              const XPoint3& b) const {
    XPoint3 q = DeplaceProj(p);
    // No point of the segment is farther from q than this length, so the sight from q + v to q - v
    // spans its whole depth. With q at the origin, a = (3, 0, 0) and b = (5, 0, 0), it is 4 + 2 =
    // 6.
    double l = Distance(q, Milieu(a, b)) + Distance(a, b);
    XVecteur3 v = fDirection;
    v.Normer(l);
    return ViseurAxoInfini(q + v, q - v, tolerance);
}

bool ProjAxo::IsVerticale() const {
    return fDirection.EstParallele(XVecteur3(0, 0, 1));
}

TMatrice4 ProjAxo::GetMatrice() const {
    XVecteur3 x = fPlanProj.GetX();
    XVecteur3 y = fPlanProj.GetY();
    XVecteur3 n = fPlanProj.GetNormal();
    x.Normer(1);
    y.Normer(1);
    n.Normer(1);
    XVecteur3 o;
    o.Init(fPlanProj.GetOrigine());
    // The last column brings the plane's origin to zero. With X = (1, 0, 0) and the origin at x =
    // 10, a point at x = 12 gets 12 - 10 = 2.
    const double m[4][4] = {{x.x, x.y, x.z, -(x * o)},
                            {y.x, y.y, y.z, -(y * o)},
                            {n.x, n.y, n.z, -(n * o)},
                            {0, 0, 0, 1}};
    TMatrice4 t;
    t.InitMatrice4(m);
    return t;
}

// ---- ProjZ ----

ProjZ::~ProjZ() = default;

void ProjZ::Init(const XPoint3& origine) {
    ProjAxo::Init();
    fDirection.Init(0, 0, 1);
    fPlanProj.Init(origine, fDirection);
    // Set last, since ProjAxo::Init has just written its own type code.
    fType = kZ;
}

void ProjZ::NProj(const XPoint3&, const XPoint3& cible) {
    // The observer is ignored: re-aiming a plan moves its target and never tilts it.
    fPlanProj.Init(cible, XVecteur3(0, 0, 1));
}

XPoint3 ProjZ::DeplaceProj(const XPoint3& p) const {
    return XPoint3(p.x, p.y, 0);
}

XPoint2 ProjZ::Projette(const XPoint3& p) const {
    // The model's x and y are taken directly, without the plane's frame, so moving the target does
    // not change them: (120, 70, 30) gives (120, 70).
    return XPoint2(p.x, p.y);
}

bool ProjZ::IsVerticale() const {
    return true;
}

// ---- ProjectionAxo ----

ProjectionAxo::~ProjectionAxo() = default;

void ProjectionAxo::Init(const XVecteur3& direction, const XPoint3& cible) {
    // This puts the working plane back at z = 0, so a caller sets its own after this call.
    ProjAxo::Init();
    fType = kAxo;
    fPlanProj.Init(cible, direction);
    fDirection = direction;
}

void ProjectionAxo::NProj(const XPoint3& observateur, const XPoint3& cible) {
    // If observer and target coincide, the direction is null and the view has no line to project
    // along.
    fDirection = observateur - cible;
    fPlanProj.Init(cible, fDirection);
}

XPoint3 ProjectionAxo::DeplaceProj(const XPoint3& p) const {
    return fPlanProj.Projette(p, fDirection);
}

// ---- The foundation's hook ----

XPoint2 ProjetteParProjectionAxo(const XVecteur3& direction, const XPoint3& cible,
                                 const XPoint3& p) {
    ProjectionAxo projection;
    projection.Init(direction, cible);
    projection.InitTravail(cible, direction);
    return projection.Projette(p);
}

void InitUProjection() {
    SetProjetteAxo(ProjetteParProjectionAxo);
}
