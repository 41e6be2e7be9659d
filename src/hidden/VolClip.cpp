/*
 * Turns a window of three or four corners into planes through its edges and the observer, and
 * appends them to a mask list. Init comes first, since later calls read the corners, count and
 * edge flags it sets. Equation and CalculMasque both test EstVide, then take their oriented planes
 * from Plans; CalculMasque also applies the edge shifts and exterior code of the computation.
 */
#include "hidden/VolClip.h"

#include "foundation/BilanPers.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kClasse = "VolClip";

} // namespace

uint32_t VolClip::EvalueTaille() {
    return Aligne(sizeof(VolClip));
}

void VolClip::Init(const XPoint3* coins, int32_t n) {
    OublieTaille();
    SetTaille(EvalueTaille());
    // Set before the corner copy and SetBord(-1), which both loop up to this count; a negative n
    // gives no corners.
    SetNb(std::clamp(n, 0, kNbCoinMax));
    fClip = 1;
    for (int32_t i = 0; i < GetNb(); ++i)
        fP[i] = coins[i];
    // Clears all four flags, so a triangle keeps flag 3 at zero after SetBord(-1).
    for (uint8_t& b : fBord)
        b = 0;
    SetBord(-1);
}

void VolClip::SetBord(int32_t i) {
    if (i > 3) {
        KOR_SET_BUG(361, kClasse);
        return;
    }
    if (i >= 0) {
        fBord[i] = 1;
        return;
    }
    for (int32_t k = 0; k < GetNb(); ++k)
        fBord[k] = 1;
}

uint32_t VolClip::CalculTaille() const {
    return StockeTaille(sizeof(VolClip));
}

uint32_t VolClip::GetTailleMini() const {
    return EvalueTaille();
}

Envelope VolClip::GetVolume() const {
    Envelope e;
    e.InitPleine();
    return e;
}

void VolClip::MAJ(Envelope& boite) const {
    boite.InitPleine();
}

bool VolClip::EstVide() const {
    int32_t n = GetNb();
    if (fClip == 0 || n < 3) {
        KOR_SET_BUG(359, kClasse);
        return true;
    }
    // Counts edges with distinct ends, the last one wrapping to corner 0. A triangle with two
    // equal corners has one such edge left and is empty; a square with corners 0 and 1 equal still
    // has three and goes on to the tests below.
    int32_t bons = 0;
    for (int32_t i = 0; i < n; ++i)
        if (!fP[i].EstProcheDe(fP[(i + 1) % n])) ++bons;
    if (bons < 3) return true;
    if (n == 3) return false;
    // Equal opposite corners fold the window onto itself even when all four edges have a length,
    // so the edge count alone would miss it.
    if (fP[0].EstProcheDe(fP[2])) {
        KOR_SET_BUG(535, kClasse);
        return true;
    }
    if (fP[1].EstProcheDe(fP[3])) {
        KOR_SET_BUG(536, kClasse);
        return true;
    }
    if (bons == 3) {
        KOR_SET_BUG(537, kClasse);
        return true;
    }
    return false;
}

uint32_t VolClip::GetTailleMasque() const {
    return Faclip::EvalueTaille(5);
}

// The planes are packed: an edge without a flag leaves no gap, so plans[k] need not belong to edge
// k. The array needs room for kNbCoinMax planes.
int32_t VolClip::Plans(XPlan* plans, const PVec3& obs, int32_t code, bool sansVides) const {
    int32_t n = GetNb();
    int32_t nb = 0;
    if (obs.IsNul()) return 0;
    for (int32_t i = 0; i < n; ++i) {
        if (!fBord[i]) continue;
        if (i > 3) {
            KOR_SET_BUG(360, kClasse);
            continue;
        }
        XPlan plan;
        plan.Init(fP[i], fP[(i + 1) % n], obs);
        if (sansVides && plan.EstVide()) continue;
        plan.Orienter(fP[(i + 2) % n], code);
        // With four corners, edge 3 joins corners 3 and 0 and is oriented by corners 1 and 2. With
        // three, i + 3 wraps back to the edge's own start, which lies on the plane and cannot
        // orient it.
        if (n == 4) plan.Orienter(fP[(i + 3) % n], code);
        plans[nb++] = plan;
    }
    return nb;
}

void VolClip::Equation(EqListe& liste, const PVec3& obs, bool anti) const {
    // EstVide may already have recorded its own anomaly, so one bad window can leave two.
    if (EstVide()) {
        if (anti)
            KOR_SET_BUG(365, kClasse);
        else
            KOR_SET_BUG(363, kClasse);
        liste.AjouteFixe(kCA);
        return;
    }
    // A list whose size is zero counts as having no room.
    uint32_t libre = liste.GetTaille() == 0 ? 0 : liste.GetTailleDispo();
    if (libre < Faclip::EvalueTaille(0)) {
        if (anti)
            KOR_SET_BUG(366, kClasse);
        else
            KOR_SET_BUG(364, kClasse);
        liste.AjouteFixe(kCA);
        return;
    }
    // Built in place behind the list's content; it joins the list only at AjouteLeSuivant, once
    // its planes are set.
    auto* masque = new (liste.GetSuivant()) Faclip();
    masque->SetTaille(libre);
    XPlan plans[kNbCoinMax];
    int32_t n = Plans(plans, obs, anti ? kCA : kVI, false);
    // The window: visible inside; its complement: what is seen through it is hidden.
    masque->InitFaclip(n, plans, anti ? kCA : kVI);
    liste.AjouteLeSuivant();
}

void VolClip::CalculEqV(EqListe& liste, const PVec3& obs) const {
    Equation(liste, obs, false);
}

void VolClip::CalculAntiEq(EqListe& liste, const PVec3& obs) const {
    Equation(liste, obs, true);
}

void VolClip::CalculMasque(PrmPers& pers) const {
    EqListe* liste = pers.GetMasque();
    if (!liste) return;
    if (EstVide()) {
        KOR_SET_BUG(368, kClasse);
        liste->AjouteFixe(kCA);
        return;
    }
    XPlan fenetre;
    fenetre.Init(fP, GetNb());
    if (fenetre.EstVide()) {
        KOR_SET_BUG(369, kClasse);
        liste->AjouteFixe(kCA);
        return;
    }
    PVec3 obs = pers.GetObs();
    // Seen edge-on, the window shows nothing.
    if ((obs.IsVecteur() && fenetre.GetNormal().EstOrtho(obs.GetXVecteur())) ||
        (obs.IsPoint() && fenetre.Contient(obs.GetXPoint()))) {
        liste->AjouteFixe(kCA);
        return;
    }
    XPlan plans[kNbCoinMax];
    int32_t n = Plans(plans, obs, kVI, true);
    for (int32_t i = 0; i < n; ++i) {
        // Shifted before any reversal, so the shift starts from the same orientation whichever
        // side is hidden.
        if (pers.IsBordInt())
            plans[i].EcarterM();
        else if (pers.IsBordExt())
            plans[i].EcarterP();
        if (pers.IsCacheExt()) plans[i].Inverser();
    }
    if (n == 0) {
        KOR_SET_BUG(370, kClasse);
        return;
    }
    liste->AjouteFaclip(plans, n, pers.GetCacheExt());
}

void VolClip::CalculMasqueInterCoupe(PrmPers& pers, int32_t k) const {
    // The parameters must carry a section here.
    const PrmCoupe& coupe = *pers.GetCoupe();
    if (!coupe.IsOpaque(k)) return;
    CalculMasque(pers);
    XPlan bornes[2];
    int32_t n = coupe.GetPlanOpaque(bornes, k);
    // Without bounding planes, the window's mask stands alone.
    if (n == 0 || !pers.GetMasque()) return;
    for (int32_t i = 0; i < n; ++i)
        if (pers.IsCacheExt()) bornes[i].Inverser();
    pers.GetMasque()->AjouteFaclip(bornes, n, pers.GetCacheInt());
}

int32_t VolClip::Voir(const XPlan& plan) const {
    bool visible = false;
    bool cache = false;
    for (int32_t i = 0; i < GetNb(); ++i) {
        int32_t code = plan.Voir(fP[i]);
        visible |= code == kVI;
        cache |= code == kCA;
    }
    // A corner on the plane sets neither flag, so a window lying wholly in it answers kVI.
    if (visible && cache) return kPA;
    return cache ? kCA : kVI;
}
