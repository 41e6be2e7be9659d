/*
 * Supplies the behaviour shared by the projection kinds, plus the kind that projects nothing. Most
 * defaults go through the virtual DeplaceProj, which brings a point onto the projection plane, and
 * then read its coordinates in that plane's frame. The edge-on and face-on tests compare the view
 * direction with the working plane's normal, and tell a caller whether a click can be brought onto
 * that plane. The sight builders at the top run initialisation, setter and mask computation in
 * that order, so that callers receive a finished sight.
 */
#include "drawing/Projection.h"

#include <cmath>

// ---- Sights ----

Viseur ViseurPonctuel(const XPoint3& p, double tolerance) {
    Viseur v;
    v.Init();
    v.SetPonctuel(p, tolerance);
    v.CalculMasque();
    return v;
}

Viseur ViseurAxoInfini(const XPoint3& oeil, const XPoint3& cible, double tolerance) {
    Viseur v;
    v.Init();
    v.SetAxoInfinie(oeil, cible, tolerance);
    v.CalculMasque();
    return v;
}

Viseur ViseurConique(const XPoint3& oeil, const XPoint3& cible, double tolerance) {
    Viseur v;
    v.Init();
    v.SetConique(oeil, cible, tolerance);
    v.CalculMasque();
    return v;
}

// ---- Projection ----

Projection::~Projection() = default;

void Projection::Init() {
    fPlanProj.Init();
    fPlanTravail.Init();
    fType = kRien;
    fAxo = 0;
    fConique = 0;
}

XPoint3 Projection::BDDToProj2Z0(const XPoint3& p) const {
    XPoint2 q = fPlanProj.Converti(DeplaceProj(p));
    return XPoint3(q.x, q.y, 0);
}

PVec3 Projection::GetObs() const {
    PVec3 obs;
    obs.Init();
    return obs;
}

XPoint2 Projection::Projette(const XPoint3& p) const {
    return fPlanProj.Converti(DeplaceProj(p));
}

Viseur Projection::GetViseur(const XPoint3& p, double tolerance) const {
    return ViseurPonctuel(p, tolerance);
}

Viseur Projection::GetViseurProj(const XPoint3& p, double tolerance) const {
    return ViseurPonctuel(DeplaceProj(p), tolerance);
}

Viseur Projection::GetViseurProj(const XPoint3& p, double tolerance, const XPoint3&,
                                 const XPoint3&) const {
    // The call is virtual, so a kind that redefines the two-argument form gets its own sight here
    // too.
    return GetViseurProj(p, tolerance);
}

bool Projection::IsVerticale() const {
    return fType == kZ;
}

TMatrice4 Projection::GetMatrice() const {
    return TMatrice4();
}

void Projection::GetPlanProj(XPoint3& origine, XVecteur3& normale) const {
    origine = fPlanProj.GetOrigine();
    normale = fPlanProj.GetNormal();
}

void Projection::GetPlanTravail(XPoint3& origine, XVecteur3& normale) const {
    origine = fPlanTravail.GetOrigine();
    normale = fPlanTravail.GetNormal();
}

namespace {

// Below this sine (or cosine) of the angle between the view and the working plane's normal the
// two are taken as perpendicular (or parallel).
constexpr double kAngleNul = 1e-9;

} // namespace

bool Projection::TravailVuDeChant() const {
    if (!EstDeTypeAxo()) return false;
    const XVecteur3 d = GetObs().GetXVecteur();
    const XVecteur3& n = fPlanTravail.GetNormal();
    // The product d * n is the cosine times both lengths, so multiplying the threshold by the
    // lengths makes the test independent of scale and avoids a division. An elevation along (0,
    // -1, 0) over a plane of normal (0, 0, 1) gives 0, which is edge on.
    return std::fabs(d * n) <= kAngleNul * d.Norme() * n.Norme();
}

bool Projection::TravailVuDeFace() const {
    if (!EstDeTypeAxo()) return false;
    const XVecteur3 d = GetObs().GetXVecteur();
    const XVecteur3& n = fPlanTravail.GetNormal();
    // Same scaling as in TravailVuDeChant, but the length of the cross product carries the sine,
    // which vanishes when the two directions are parallel.
    return (d ^ n).Norme() <= kAngleNul * d.Norme() * n.Norme();
}

XPoint3 Projection::SaisieDeChant(const XPoint2& p) const {
    const XPoint3 q = DeProjette(p);
    const XVecteur3 d = GetObs().GetXVecteur();
    const double dd = d * d;
    // A null direction would divide by zero below, so the point stays on the projection plane.
    if (dd == 0) return q;
    // Slides q along d to the plane through the working origin perpendicular to d, which leaves
    // its place on screen unchanged. With d = (0, -2, 0), q = (5, 0, 3) and origin (0, -10, 0),
    // the factor is 20 / 4 = 5 and the result is (5, -10, 3).
    return q + d * (((fPlanTravail.GetOrigine() - q) * d) / dd);
}

int32_t Projection::Projetter(const XPoint3& a, const XPoint3& b, XPoint2* out, int32_t n) const {
    int32_t nb = GetNbPoint(a, b, n);
    out[0] = Projette(a);
    if (nb > 2) {
        // The steps are equal in the model, before projection: 5 points make 4 steps of a quarter
        // of the segment.
        XVecteur3 pas = (b - a) / double(nb - 1);
        for (int32_t i = 1; i < nb - 1; ++i)
            out[i] = Projette(a + pas * double(i));
    }
    // Projected from b itself rather than from accumulated steps, so the polyline ends exactly
    // where a neighbouring segment starts.
    out[nb - 1] = Projette(b);
    return nb;
}

// ---- ProjRien ----

ProjRien::~ProjRien() = default;

void ProjRien::NProj(const XPoint3&, const XPoint3&) {}

PVec3 ProjRien::GetObs() const {
    PVec3 obs;
    obs.SetNul();
    return obs;
}

XPoint3 ProjRien::GetObsClic() const {
    return XPoint3();
}

int32_t ProjRien::GetNbPoint(const XPoint3&, const XPoint3&, int32_t) const {
    return 2;
}

int32_t ProjRien::GetNombrePoint(const XPoint3*, int32_t) const {
    return 2;
}

bool ProjRien::EstACouper(const XPoint3*) const {
    return false;
}

XDroite ProjRien::GetAxeVisee(const XPoint3& p) const {
    XDroite d;
    d.Init(p, XVecteur3());
    return d;
}

Viseur ProjRien::GetViseur(const XPoint3& p, double tolerance) const {
    return ViseurPonctuel(p, tolerance);
}

Viseur ProjRien::GetViseurProj(const XPoint3& p, double tolerance) const {
    return GetViseur(p, tolerance);
}

bool ProjRien::IsVerticale() const {
    return false;
}
