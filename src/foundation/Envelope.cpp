#include "foundation/Envelope.h"

#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"
#include "foundation/SigneBande.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

// The widening of a flat axis, on each side.
constexpr double kGonflement = 1000;

} // namespace

void Envelope::SetEtat(double rayon) {
    fCentre.Init();
    fMax.Init();
    fMin.Init();
    fDemiDiag.Init();
    fRayon = rayon;
}

void Envelope::Init(const XPoint3& p) {
    fCentre = fMax = fMin = p;
    fDemiDiag.Init();
    fRayon = 0;
}

void Envelope::Init(const XPoint3& p, double r) {
    fCentre = p;
    fMax = p + r;
    fMin = p - r;
    fDemiDiag.Init(r, r, r);
    fRayon = r;
}

void Envelope::Init(const XPoint3& p, const XPoint3& q) {
    InitMinMax(MinLasso(p, q), MaxLasso(p, q));
}

void Envelope::InitMinMax(const XPoint3& min, const XPoint3& max) {
    fCentre = Milieu(min, max);
    fMin = min;
    fMax = max;
    fDemiDiag = max - fCentre;
    fRayon = fDemiDiag.Norme();
}

void Envelope::Init(int32_t n, const XPoint3* points) {
    InitMinMax(MinLasso(points, n), MaxLasso(points, n));
}

void Envelope::AjouteMinMax(const XPoint3& min, const XPoint3& max) {
    if (EstPleine()) return;
    if (!EstBoite())
        InitMinMax(min, max);
    else
        InitMinMax(MinLasso(fMin, min), MaxLasso(fMax, max));
}

void Envelope::Ajoute(int32_t n, const XPoint3* points) {
    if (EstPleine()) return;
    if (!EstBoite())
        Init(n, points);
    else if (n > 0)
        AjouteMinMax(MinLasso(points, n), MaxLasso(points, n));
}

void Envelope::Ajoute(const Envelope& e) {
    if (e.EstNouvelle()) return;
    if (e.EstPleine() || EstVide() || EstNouvelle()) {
        *this = e;
        return;
    }
    if (!EstPleine() && !e.EstVide()) AjouteMinMax(e.fMin, e.fMax);
}

void Envelope::Gonfle() {
    if (!EstBoite()) return;
    bool gonfle = false;
    auto axe = [&gonfle](double& min, double& max, double& demi) {
        if (min != max) return;
        min -= kGonflement;
        max += kGonflement;
        demi += kGonflement;
        gonfle = true;
    };
    axe(fMin.x, fMax.x, fDemiDiag.x);
    axe(fMin.y, fMax.y, fDemiDiag.y);
    axe(fMin.z, fMax.z, fDemiDiag.z);
    if (gonfle) fRayon = fDemiDiag.Norme();
}

double Envelope::GetRayon() const {
    if (EstVide()) return kVide;
    if (EstBoite()) return fRayon;
    return 0;
}

void Envelope::GetBasHaut(XPoint3 bas[4], XPoint3 haut[4]) const {
    const double z[2] = {fMin.z, fMax.z};
    XPoint3* faces[2] = {bas, haut};
    for (int i = 0; i < 2; ++i) {
        faces[i][0].Init(fMin.x, fMin.y, z[i]);
        faces[i][1].Init(fMax.x, fMin.y, z[i]);
        faces[i][2].Init(fMax.x, fMax.y, z[i]);
        faces[i][3].Init(fMin.x, fMax.y, z[i]);
    }
}

namespace {

// The side code of a box (its centre, radius and half-diagonal) against a plane: kVI or kCA when
// it lies wholly on one side, else kPA. The bound over the sphere of the radius first, then the
// exact spread over the box; the expressions of plan * rayon and plan.GetPosDelta(demiDiag)
// written out, inline, because the hidden-line pass asks this of millions of boxes.
inline int32_t CoteBoite(const XPlan& plan, const XPoint3& centre, double rayon,
                         const XVecteur3& demiDiag) {
    double d = plan * centre;
    const int16_t s = SigneBande(d);
    if (s == 0) return kPA;
    d = std::fabs(d);
    const XVecteur3& n = plan.GetNormal();
    if (rayon * (std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z)) < d ||
        std::fabs(n.x * demiDiag.x) + std::fabs(n.y * demiDiag.y) + std::fabs(n.z * demiDiag.z) < d)
        return s > 0 ? kVI : kCA;
    return kPA;
}

} // namespace

int32_t Envelope::VisibleGlobal(const XPlan& plan) const {
    if (EstPleine()) return kPA;
    if (!EstBoite()) return kCA;
    return CoteBoite(plan, fCentre, fRayon, fDemiDiag);
}

int32_t Envelope::VisibleGlobal(const XPlan* plans, int32_t n, int32_t arret, int32_t sinon) const {
    bool partiel = false;
    for (int32_t i = 0; i < n; ++i) {
        int32_t code = kPA;
        if (EstBoite())
            code = CoteBoite(plans[i], fCentre, fRayon, fDemiDiag);
        else if (!EstPleine())
            code = kCA;
        if (code == arret) return arret;
        if (code == kPA) partiel = true;
    }
    return partiel ? kPA : sinon;
}

namespace {

double MaxAbs(double x, double y, double z) {
    return std::max(std::fabs(x), std::max(std::fabs(y), std::fabs(z)));
}

} // namespace

int32_t Envelope::VoirPlansCachants(const XPlan* plans, int32_t n, uint64_t& actifs) const {
    // The rounding of a point's plane value (p - origin) . normal, of the centre's and of the
    // spread over the box stays far below 1e-12 of the sum of the absolute normal components
    // times the largest coordinate met (of p - origin, the centre and the half-diagonal): that
    // much beyond the spread, every point of the box is strictly behind the plane.
    const double echelle =
        MaxAbs(fCentre.x, fCentre.y, fCentre.z) + MaxAbs(fDemiDiag.x, fDemiDiag.y, fDemiDiag.z);
    for (uint64_t reste = actifs; reste != 0; reste &= reste - 1) {
        const int32_t i = std::countr_zero(reste);
        if (i >= n) break;
        const XPlan& plan = plans[i];
        const int32_t code = CoteBoite(plan, fCentre, fRayon, fDemiDiag);
        if (code == kVI) return kVI;
        if (code != kCA) continue;
        const XVecteur3& normale = plan.GetNormal();
        const XVecteur3 v = fCentre - plan.GetOrigine();
        const double somme = std::fabs(normale.x) + std::fabs(normale.y) + std::fabs(normale.z);
        const double ecart = std::fabs(normale.x * fDemiDiag.x) +
                             std::fabs(normale.y * fDemiDiag.y) +
                             std::fabs(normale.z * fDemiDiag.z);
        const double marge = 1e-12 * somme * (echelle + MaxAbs(v.x, v.y, v.z));
        if (plan * fCentre + ecart + marge < 0) actifs &= ~(uint64_t(1) << i);
    }
    return kPA;
}

void PlanBoite::Init(const XPlan& p) {
    plan = p;
    const XVecteur3& n = p.GetNormal();
    absNormale.Init(std::fabs(n.x), std::fabs(n.y), std::fabs(n.z));
    somme = absNormale.x + absNormale.y + absNormale.z;
}

// VoirPlansCachants with the normals' absolute values made once: |n.x * d.x| is |n.x| * d.x to the
// bit (a product's rounding does not depend on the signs, and the half-diagonal's components are
// not negative), and the sums are taken in the same order, so every comparison is the one above.
int32_t Envelope::VoirPlansCachants(const PlanBoite* plans, int32_t n, uint64_t& actifs) const {
    const double echelle =
        MaxAbs(fCentre.x, fCentre.y, fCentre.z) + MaxAbs(fDemiDiag.x, fDemiDiag.y, fDemiDiag.z);
    for (uint64_t reste = actifs; reste != 0; reste &= reste - 1) {
        const int32_t i = std::countr_zero(reste);
        if (i >= n) break;
        const PlanBoite& p = plans[i];
        const double d = p.plan * fCentre;
        const int16_t s = SigneBande(d);
        if (s == 0) continue;
        const double a = std::fabs(d);
        const XVecteur3& an = p.absNormale;
        const double ecart = an.x * fDemiDiag.x + an.y * fDemiDiag.y + an.z * fDemiDiag.z;
        if (!(fRayon * p.somme < a || ecart < a)) continue;
        if (s > 0) return kVI;
        const XVecteur3 v = fCentre - p.plan.GetOrigine();
        const double marge = 1e-12 * p.somme * (echelle + MaxAbs(v.x, v.y, v.z));
        if (d + ecart + marge < 0) actifs &= ~(uint64_t(1) << i);
    }
    return kPA;
}

int32_t Envelope::VisibleCentral(const XPlan& plan) const {
    if (EstBoite()) return plan.Voir(fCentre);
    if (EstPleine()) return kPA;
    return kCA;
}
