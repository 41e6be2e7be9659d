/*
 * Derives masks and equations from three stored corners, leaving the plane construction to the
 * volfac functions. There are two routes to an equation: CalculVEq and CalculAntiEqS use the
 * stored border flags and hand planes back to a caller that is assembling a larger mask, while
 * CalculEqV and CalculAntiEq treat the triangle as standing alone and append to a list. The mask
 * operations take the observer, the shifts and the destination list from the computation's
 * parameters.
 */
#include "hidden/VolFac3.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PVec3.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PrmPers.h"
#include "hidden/VolFacOutils.h"

namespace {

constexpr const char* kClasse = "VolFac3";

// Every edge a border, or none without observer.
void TousBords(const PVec3& obs, uint8_t* bord) {
    for (int32_t i = 0; i < 3; ++i)
        bord[i] = obs.IsNul() ? 0 : 1;
}

} // namespace

// The size is fixed here and Init leaves it alone; VolConvexe::AjouteFac3 reads it right after
// Init to advance its own size.
VolFac3::VolFac3() {
    StockeTaille(EvalueTaille());
    SetTaille(EvalueTaille());
}

uint32_t VolFac3::EvalueTaille() {
    return Aligne(sizeof(VolFac3));
}

void VolFac3::Init(const XPoint3* coins) {
    Init(coins[0], coins[1], coins[2]);
}

void VolFac3::Init(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    fP[0] = a;
    fP[1] = b;
    fP[2] = c;
    fBord[0] = fBord[1] = fBord[2] = 0;
}

// Asks the whole volume through its virtual Voir. VolConvexe does not come this way: it sets each
// flag itself from CoteCoins.
void VolFac3::SetBord(const VolPers& tout, const PVec3& obs) {
    volfac::Bords(fP, 3, tout, obs, fBord);
}

int32_t VolFac3::GetBip(XPoint3* out, const XPlan& plan) const {
    return volfac::GetBip(fP, 3, out, plan);
}

int32_t VolFac3::GetPlanMasque(XPlan* plans, PrmPers& pers, const PVec3& obs) const {
    return volfac::PlanMasque(fP, 3, XPlan(fP[0], fP[1], fP[2]), pers, obs, plans);
}

// The flags must be set after Init, which clears them. With none set the answer is 1, the facet
// plane alone.
int32_t VolFac3::CalculVEq(XPlan* plans, const PVec3& obs) const {
    int32_t n = volfac::Equation(fP, 3, fBord, obs, false, plans);
    if (n == 0) KOR_SET_BUG(338, kClasse);
    return n;
}

int32_t VolFac3::CalculAntiEqS(XPlan* plans, const PVec3& obs) const {
    int32_t n = volfac::Equation(fP, 3, fBord, obs, true, plans);
    if (n == 0) KOR_SET_BUG(339, kClasse);
    return n;
}

void VolFac3::CalculEqC(Faclip& masque) const {
    // The mask is emptied first, so an empty facet leaves no earlier planes in it.
    masque.SetPlan(0, nullptr);
    if (EstVide()) {
        KOR_SET_BUG(341, kClasse);
        return;
    }
    volfac::Prisme(fP, 3, GetNormal3(fP), masque);
}

uint32_t VolFac3::CalculTaille() const {
    return StockeTaille(sizeof(VolFac3));
}

uint32_t VolFac3::GetTailleMini() const {
    return EvalueTaille();
}

Envelope VolFac3::GetVolume() const {
    Envelope e;
    e.Init(3, fP);
    return e;
}

void VolFac3::MAJ(Envelope& boite) const {
    boite.Ajoute(3, fP);
}

// The comparison is exact, with no tolerance. Three distinct corners that still give no plane pass
// this test and are caught later, when Equation answers 0.
bool VolFac3::EstVide() const {
    if (fP[0] == fP[1] || fP[1] == fP[2] || fP[2] == fP[0]) {
        KOR_SET_BUG(337, kClasse);
        return true;
    }
    return false;
}

uint32_t VolFac3::GetTailleMasque() const {
    return Faclip::EvalueTaille(4);
}

void VolFac3::CalculEqV(EqListe& liste, const PVec3& obs) const {
    if (EstVide()) return;
    uint8_t bord[3];
    // A triangle on its own has its whole outline as silhouette, so local flags replace fBord,
    // which is neither read nor changed.
    TousBords(obs, bord);
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = volfac::Equation(fP, 3, bord, obs, false, plans);
    if (n == 0) {
        KOR_SET_BUG(338, kClasse);
        return;
    }
    liste.AjouteFac(n, plans);
}

void VolFac3::CalculAntiEq(EqListe& liste, const PVec3& obs) const {
    if (EstVide()) return;
    uint8_t bord[3];
    TousBords(obs, bord);
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = volfac::Equation(fP, 3, bord, obs, true, plans);
    if (n == 0) {
        KOR_SET_BUG(339, kClasse);
        return;
    }
    liste.AjouteClip(n, plans);
}

void VolFac3::CalculMasque(PrmPers& pers) const {
    if (EstVide()) {
        KOR_SET_BUG(342, kClasse);
        return;
    }
    PVec3 obs = pers.GetObs();
    // A missing observer or mask list is a normal case: nothing is added and no anomaly is raised.
    if (obs.IsNul() || !pers.GetMasque()) return;
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = GetPlanMasque(plans, pers, obs);
    if (n > 0) pers.GetMasque()->AjouteFaclip(plans, n, pers.GetCacheInt());
}

void VolFac3::CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const {
    if (EstVide()) {
        KOR_SET_BUG(343, kClasse);
        return;
    }
    PVec3 obs = pers.GetObs();
    if (obs.IsNul()) return;
    // MasqueTranche appends to this same array, so it needs room beyond the 4 planes of the
    // triangle: up to 2 more for the slab, 6 in all.
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = GetPlanMasque(plans, pers, obs);
    if (n == 0) return;
    volfac::MasqueTranche(fP, 3, plans, n, pers, k, obs);
}

int32_t VolFac3::Voir(const XPlan& plan) const {
    return volfac::Voir(fP, 3, plan);
}
