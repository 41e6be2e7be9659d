/*
 * Packs the facets of a convex solid behind one header and turns them into a single mask. Adding a
 * facet constructs it in the free space and then advances the count and the size; readers walk
 * from the first facet by each one's own size, so Init must come before the first addition. For an
 * equation, Equations opens a mask at the end of the list, Contribue keeps the facets that face
 * the observer and marks their silhouette edges, and CoteCoins settles the side question in both
 * tests.
 */
#include "hidden/VolConvexe.h"

#include "foundation/BilanPers.h"
#include "foundation/PVec3.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/VolFac3.h"
#include "hidden/VolFac4.h"
#include "hidden/VolFacOutils.h"

#include <new>

namespace {

constexpr const char* kClasse = "VolConvexe";

} // namespace

uint32_t VolConvexe::EvalueTaille() {
    return Aligne(sizeof(VolConvexe));
}

void VolConvexe::Init() {
    SetNb(0);
    fMode = 0;
    StockeTaille(EvalueTaille());
}

// Reports no room for a volume that has no size yet, so an addition before Init ends in anomaly
// 351 or 353 instead of constructing a facet.
uint32_t VolConvexe::Libre() const {
    return GetTaille() == 0 ? 0 : GetTailleDispo();
}

void VolConvexe::AjouteFac3(const XPoint3* coins) {
    uint32_t libre = Libre();
    if (libre < VolFac3::EvalueTaille()) {
        KOR_SET_BUG(351, kClasse);
        return;
    }
    uint32_t taille = GetTaille();
    auto* f = new (GetSuivant()) VolFac3();
    f->Init(coins);
    uint32_t n = f->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(352, kClasse);
        return;
    }
    // Count and size move only after both checks, so a refused facet stays invisible to the loops
    // over the facets.
    SetNb(GetNb() + 1);
    StockeTaille(taille + n);
}

void VolConvexe::AjouteFac4(const XPoint3* coins) {
    uint32_t libre = Libre();
    if (libre < VolFac4::EvalueTaille()) {
        KOR_SET_BUG(353, kClasse);
        return;
    }
    uint32_t taille = GetTaille();
    auto* f = new (GetSuivant()) VolFac4();
    f->Init(coins);
    uint32_t n = f->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(354, kClasse);
        return;
    }
    SetNb(GetNb() + 1);
    StockeTaille(taille + n);
}

uint32_t VolConvexe::CalculTaille() const {
    uint32_t total = EvalueTaille();
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i) {
        uint32_t t = f->GetTaille();
        // The size is tested before it is used to step forward, since a size of 0 would never
        // leave this facet. Subtracting on the right avoids unsigned wrap-around: with a maximum
        // of 1000, a total of 900 and t = 200, the test 900 > 800 stops the walk.
        if (t == 0 || t > GetTailleMax() || total > GetTailleMax() - t)
            return StockeTaille(GetTailleMax()); // content that cannot be measured: full
        total += t;
        f = f->GetSuivantVol();
    }
    return StockeTaille(total);
}

uint32_t VolConvexe::GetTailleMini() const {
    return EvalueTaille();
}

void VolConvexe::MAJ(Envelope& boite) const {
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i, f = f->GetSuivantVol())
        f->MAJ(boite);
}

Envelope VolConvexe::GetVolume() const {
    Envelope e;
    e.InitVide();
    MAJ(e);
    return e;
}

// An upper bound computed without looking at the corners. A whole quadrilateral gives at most 5
// planes, but split into two triangles it can give 2 x 4 = 8, so 8 covers both cases.
uint32_t VolConvexe::GetTailleMasque() const {
    uint32_t n = EqListe::EvalueTaille();
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i, f = f->GetSuivantVol())
        n += Faclip::EvalueTaille(dynamic_cast<const VolFac4*>(f) ? 8 : 4);
    return n;
}

// A facet lying in the plane answers kVI, so a solid on the hidden side with one face in the plane
// gives kPA here, where CoteCoins gives kCA. An empty volume gives kVI.
int32_t VolConvexe::Voir(const XPlan& plan) const {
    bool visible = false;
    bool cache = false;
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i, f = f->GetSuivantVol()) {
        int32_t code = f->Voir(plan);
        if (code == kPA) return kPA;
        visible |= code == kVI;
        cache |= code == kCA;
        if (visible && cache) return kPA;
    }
    return cache ? kCA : kVI;
}

// Counts corners instead of facet codes because Contribue tests planes that pass through corners
// of the solid itself. For the plane of a cube's face, the 4 corners of that face are ignored and
// the other 4 decide.
int32_t VolConvexe::CoteCoins(const XPlan& plan) const {
    bool visible = false;
    bool cache = false;
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i, f = f->GetSuivantVol()) {
        const XPoint3* coins = nullptr;
        int32_t n = 0;
        if (const auto* quad = dynamic_cast<const VolFac4*>(f)) {
            coins = quad->GetCoins();
            n = 4;
        } else if (const auto* tri = dynamic_cast<const VolFac3*>(f)) {
            coins = tri->GetCoins();
            n = 3;
        }
        for (int32_t j = 0; j < n; ++j) {
            int32_t code = plan.Voir(coins[j]);
            visible |= code == kVI;
            cache |= code == kCA;
        }
        if (visible && cache) return kPA;
    }
    if (visible) return kVI;
    return cache ? kCA : kPA;
}

template <class Facette>
void VolConvexe::Contribue(Facette& f, int32_t n, const PVec3& obs, bool anti,
                           Faclip& masque) const {
    const XPoint3* coins = f.GetCoins();
    // Facing the observer: the facet plane turned outwards (the solid behind it) has the
    // observer in front. A plane that does not bound the solid, or one seen edge-on, does not
    // count; without observer every facet does.
    if (!obs.IsNul()) {
        XPlan plan(coins[0], coins[1], coins[2]);
        if (plan.EstVide()) return;
        int32_t cote = CoteCoins(plan);
        if (cote == kPA) return;
        // The solid is known to be on one side here; after this reversal it is on the hidden side
        // whatever the order of the corners, so the observer test below has a single meaning.
        if (cote == kVI) plan.Inverser();
        if (plan.Voir(obs) != kVI) return;
    }
    // Silhouette edges: the whole solid on one side of the edge's sight plane.
    for (int32_t i = 0; i < n; ++i)
        f.SetBord(i, !obs.IsNul() && CoteCoins(volfac::Vue(coins, n, i, obs)) != kPA);
    XPlan plans[volfac::kNbPlanMax];
    int32_t nb = anti ? f.CalculAntiEqS(plans, obs) : f.CalculVEq(plans, obs);
    if (nb > 0) masque.AjouteEq(nb, plans);
}

void VolConvexe::Equations(EqListe& liste, const PVec3& obs, bool anti) const {
    uint32_t libre = liste.GetTaille() == 0 ? 0 : liste.GetTailleDispo();
    if (libre < Faclip::EvalueTaille(0)) {
        if (anti)
            KOR_SET_BUG(358, kClasse);
        else
            KOR_SET_BUG(356, kClasse);
        return;
    }
    // The mask gets all the free space as its capacity before any plane goes in, and the list
    // accepts it only after the last facet.
    auto* masque = new (liste.GetSuivant()) Faclip();
    masque->SetTaille(libre);
    // Clip window for the anti-equation, hiding pyramid for the sight equation.
    masque->InitFaclip(0, nullptr, anti ? kVI : kCA);
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i, f = f->GetSuivantVol()) {
        if (const auto* quad = dynamic_cast<const VolFac4*>(f)) {
            // Contribue writes border flags, so it works on local copies and the stored facets
            // stay unchanged.
            VolFac3 t1;
            VolFac3 t2;
            if (quad->IsFac3(t1)) {
                Contribue(t1, 3, obs, anti, *masque);
            } else if (quad->IsGauche(t1, t2)) {
                Contribue(t1, 3, obs, anti, *masque);
                Contribue(t2, 3, obs, anti, *masque);
            } else if (!quad->EstVide()) {
                VolFac4 q;
                q.Init(quad->GetCoins());
                Contribue(q, 4, obs, anti, *masque);
            }
        } else if (const auto* tri = dynamic_cast<const VolFac3*>(f)) {
            if (tri->EstVide()) continue;
            VolFac3 t;
            t.Init(tri->GetCoins());
            Contribue(t, 3, obs, anti, *masque);
        }
    }
    liste.AjouteLeSuivant();
}

void VolConvexe::CalculEqV(EqListe& liste, const PVec3& obs) const {
    if (EstVide()) {
        KOR_SET_BUG(355, kClasse);
        return;
    }
    Equations(liste, obs, false);
}

void VolConvexe::CalculAntiEq(EqListe& liste, const PVec3& obs) const {
    if (EstVide()) {
        KOR_SET_BUG(357, kClasse);
        return;
    }
    Equations(liste, obs, true);
}
