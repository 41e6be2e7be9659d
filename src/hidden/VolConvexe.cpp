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

uint32_t VolConvexe::GetTailleMasque() const {
    uint32_t n = EqListe::EvalueTaille();
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i, f = f->GetSuivantVol())
        n += Faclip::EvalueTaille(dynamic_cast<const VolFac4*>(f) ? 8 : 4);
    return n;
}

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

namespace {

// Whether a facet of the solid faces the observer: the facet plane turned outwards (the solid on
// its hidden side) has the observer on its visible side. A facet whose plane does not bound the
// solid, or seen edge-on, does not; with a null observer every facet does.
bool Devant(const XPoint3* coins, const VolPers& solide, const PVec3& obs) {
    if (obs.IsNul()) return true;
    XPlan plan(coins[0], coins[1], coins[2]);
    if (plan.EstVide()) return false;
    int32_t cote = solide.Voir(plan);
    if (cote == kPA) return false;
    if (cote == kVI) plan.Inverser();
    return plan.Voir(obs) == kVI;
}

// The planes of one triangle or whole quadrilateral of the solid into the mask.
template <class Facette>
void Contribue(Facette& f, const VolPers& solide, const PVec3& obs, bool anti, Faclip& masque) {
    f.SetBord(solide, obs);
    XPlan plans[volfac::kNbPlanMax];
    int32_t n = anti ? f.CalculAntiEqS(plans, obs) : f.CalculVEq(plans, obs);
    if (n == 0 || !Devant(f.GetCoins(), solide, obs)) return;
    masque.AjouteEq(n, plans);
}

} // namespace

void VolConvexe::Equations(EqListe& liste, const PVec3& obs, bool anti) const {
    uint32_t libre = liste.GetTaille() == 0 ? 0 : liste.GetTailleDispo();
    if (libre < Faclip::EvalueTaille(0)) {
        KOR_SET_BUG(anti ? 358 : 356, kClasse);
        return;
    }
    auto* masque = new (liste.GetSuivant()) Faclip();
    masque->SetTaille(libre);
    // Clip window for the anti-equation, hiding pyramid for the sight equation.
    masque->InitFaclip(0, nullptr, anti ? kVI : kCA);
    const VolPers* f = GetFirst();
    for (int32_t i = 0; i < GetNb(); ++i, f = f->GetSuivantVol()) {
        if (const auto* quad = dynamic_cast<const VolFac4*>(f)) {
            VolFac3 t1;
            VolFac3 t2;
            if (quad->IsFac3(t1)) {
                Contribue(t1, *this, obs, anti, *masque);
            } else if (quad->IsGauche(t1, t2)) {
                Contribue(t1, *this, obs, anti, *masque);
                Contribue(t2, *this, obs, anti, *masque);
            } else if (!quad->EstVide()) {
                VolFac4 q;
                q.Init(quad->GetCoins());
                Contribue(q, *this, obs, anti, *masque);
            }
        } else if (const auto* tri = dynamic_cast<const VolFac3*>(f)) {
            if (tri->EstVide()) continue;
            VolFac3 t;
            t.Init(tri->GetCoins());
            Contribue(t, *this, obs, anti, *masque);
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
