/*
 * Gives a quadrilateral the same masks and equations as a triangle, after sorting out the corner
 * sets that cannot be treated whole. The list and mask operations pass through Triangles first;
 * when it applies, the triangles do all the work, including their own anomalies, and the method
 * returns. Otherwise the coherence test runs, and the volfac functions build the planes from the
 * four corners. GetBip, GetPlanMasque, CalculVEq and CalculAntiEqS skip this sorting, so their
 * callers must have done it.
 */
#include "hidden/VolFac4.h"

#include "foundation/BilanPers.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PVec3.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PFace4.h"
#include "hidden/PrmPers.h"
#include "hidden/VolFac3.h"
#include "hidden/VolFacOutils.h"

namespace {

constexpr const char* kClasse = "VolFac4";

// Sets the four flags for a facet standing alone, or clears them without observer, because a sight
// plane cannot be built then.
void TousBords(const PVec3& obs, uint8_t* bord) {
    for (int32_t i = 0; i < 4; ++i)
        bord[i] = obs.IsNul() ? 0 : 1;
}

} // namespace

VolFac4::VolFac4() {
    StockeTaille(EvalueTaille());
    SetTaille(EvalueTaille());
}

uint32_t VolFac4::EvalueTaille() {
    return Aligne(sizeof(VolFac4));
}

void VolFac4::Init(const XPoint3* coins) {
    for (int32_t i = 0; i < 4; ++i) {
        fP[i] = coins[i];
        fBord[i] = 0;
    }
}

void VolFac4::Init(const PFace4& face) {
    Init(face.GetPoints());
}

void VolFac4::SetBord(const VolPers& tout, const PVec3& obs) {
    volfac::Bords(fP, 4, tout, obs, fBord);
}

// The first near pair found decides, and corner i + 1 is the one dropped. For i = 3 the pair is
// (3, 0) and t gets corners 3, 1, 2, still in the order of the outline. Only one corner is
// dropped, even if a second pair is near too.
bool VolFac4::IsFac3(VolFac3& t) const {
    for (int32_t i = 0; i < 4; ++i) {
        if (fP[i].EstProcheDe(fP[(i + 1) & 3])) {
            t.Init(fP[i], fP[(i + 2) & 3], fP[(i + 3) & 3]);
            return true;
        }
    }
    return false;
}

// The triangles share the diagonal 0-2 and both keep the direction of the outline. When the answer
// is false, t1 and t2 are left untouched.
bool VolFac4::IsGauche(VolFac3& t1, VolFac3& t2) const {
    PFace4 face;
    face.Init(fP);
    if (face.EstCoplanaire()) return false;
    t1.Init(fP[0], fP[1], fP[2]);
    t2.Init(fP[2], fP[3], fP[0]);
    return true;
}

// True means that the facet has been dealt with, even if a triangle turned out empty and added
// nothing, so the caller must not go on to the whole quadrilateral. A skew facet runs f twice and
// can therefore append two masks.
template <class F> bool VolFac4::Triangles(F f) const {
    VolFac3 t1;
    if (IsFac3(t1)) {
        f(t1);
        return true;
    }
    VolFac3 t2;
    if (IsGauche(t1, t2)) {
        f(t1);
        f(t2);
        return true;
    }
    return false;
}

int32_t VolFac4::GetBip(XPoint3* out, const XPlan& plan) const {
    return volfac::GetBip(fP, 4, out, plan);
}

int32_t VolFac4::GetPlanMasque(XPlan* plans, PrmPers& pers, const PVec3& obs) const {
    XPlan facette;
    // This plane is initialised from all four corners, whereas Equation builds its own from the
    // first three.
    facette.Init4(fP);
    return volfac::PlanMasque(fP, 4, facette, pers, obs, plans);
}

// An empty facet plane gives 0 without an anomaly here; VolConvexe::Contribue tests the count
// before using the planes.
int32_t VolFac4::CalculVEq(XPlan* plans, const PVec3& obs) const {
    return volfac::Equation(fP, 4, fBord, obs, false, plans);
}

int32_t VolFac4::CalculAntiEqS(XPlan* plans, const PVec3& obs) const {
    int32_t n = volfac::Equation(fP, 4, fBord, obs, true, plans);
    if (n == 0) KOR_SET_BUG(347, kClasse);
    return n;
}

void VolFac4::CalculEqC(Faclip& masque) const {
    masque.SetPlan(0, nullptr);
    VolFac3 t;
    if (IsFac3(t)) {
        t.CalculEqC(masque);
        return;
    }
    PFace4 face;
    face.Init(fP);
    // A skew facet is not split here, because the result is one mask and not a list. This test
    // comes before EstVide, so coherence is only asked of coplanar corners.
    if (!face.EstCoplanaire()) {
        // One convex prism for the whole skew facet: its four edges along its mean normal.
        volfac::Prisme(fP, 4, GetNormal(fP), masque);
        return;
    }
    if (EstVide()) {
        KOR_SET_BUG(847, kClasse);
        return;
    }
    volfac::Prisme(fP, 4, GetNormal(fP), masque);
}

uint32_t VolFac4::CalculTaille() const {
    return StockeTaille(sizeof(VolFac4));
}

uint32_t VolFac4::GetTailleMini() const {
    return EvalueTaille();
}

Envelope VolFac4::GetVolume() const {
    Envelope e;
    e.Init(4, fP);
    return e;
}

void VolFac4::MAJ(Envelope& boite) const {
    boite.Ajoute(4, fP);
}

// Raises its own anomaly 344 before the caller adds the one of its operation, so one incoherent
// facet can report two.
bool VolFac4::EstVide() const {
    PFace4 face;
    face.Init(fP);
    if (!face.IsCoherent()) {
        KOR_SET_BUG(344, kClasse);
        return true;
    }
    return false;
}

uint32_t VolFac4::GetTailleMasque() const {
    return Faclip::EvalueTaille(5);
}

void VolFac4::CalculEqV(EqListe& liste, const PVec3& obs) const {
    if (Triangles([&](const VolFac3& t) { t.CalculEqV(liste, obs); })) return;
    if (EstVide()) {
        KOR_SET_BUG(835, kClasse);
        return;
    }
    uint8_t bord[4];
    // The stored flags are not used: the quadrilateral stands alone, so its four edges all count
    // as silhouette.
    TousBords(obs, bord);
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = volfac::Equation(fP, 4, bord, obs, false, plans);
    if (n > 0) liste.AjouteFac(n, plans);
}

void VolFac4::CalculAntiEq(EqListe& liste, const PVec3& obs) const {
    if (Triangles([&](const VolFac3& t) { t.CalculAntiEq(liste, obs); })) return;
    if (EstVide()) {
        KOR_SET_BUG(841, kClasse);
        return;
    }
    uint8_t bord[4];
    TousBords(obs, bord);
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = volfac::Equation(fP, 4, bord, obs, true, plans);
    if (n == 0) {
        KOR_SET_BUG(347, kClasse);
        return;
    }
    liste.AjouteClip(n, plans);
}

void VolFac4::CalculMasque(PrmPers& pers) const {
    // Each triangle fetches the observer and the list from pers itself, so the tests below serve
    // only the quadrilateral taken whole.
    if (Triangles([&](const VolFac3& t) { t.CalculMasque(pers); })) return;
    if (EstVide()) {
        KOR_SET_BUG(348, kClasse);
        return;
    }
    PVec3 obs = pers.GetObs();
    if (obs.IsNul() || !pers.GetMasque()) return;
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = GetPlanMasque(plans, pers, obs);
    if (n > 0) pers.GetMasque()->AjouteFaclip(plans, n, pers.GetCacheInt());
}

void VolFac4::CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const {
    if (Triangles([&](const VolFac3& t) { t.CalculMasqueInterCoupe(pers, k); })) return;
    if (EstVide()) {
        KOR_SET_BUG(349, kClasse);
        return;
    }
    PVec3 obs = pers.GetObs();
    if (obs.IsNul()) return;
    // The quadrilateral fills this array in the worst case: 4 edges, the facet plane and 2 slab
    // planes make 7.
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = GetPlanMasque(plans, pers, obs);
    if (n == 0) return;
    volfac::MasqueTranche(fP, 4, plans, n, pers, k, obs);
}

int32_t VolFac4::Voir(const XPlan& plan) const {
    return volfac::Voir(fP, 4, plan);
}
