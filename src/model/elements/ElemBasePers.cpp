// The element root's part of the perspective protocol: whether an element takes part in a run,
// its box and its family's box, the family intersections, and the entry points of the family
// estimates and walkers, whose engine work the installed services do.

#include "model/elements/ElemBase.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "model/database/BaseDD.h"
#include "model/services/PersServices.h"

#include <algorithm>

namespace {

constexpr const char* kClasseFamille = "ElemBase Famille";

} // namespace

// ---- Taking part

// Emptiness is asked of an element's box once the box is up to date: a box never computed (a
// block just made by a tool) is worked out first, so that the element is not taken for empty.
bool ElemBase::IsGoodForPers(EqPers* clip, uint8_t all) {
    if (Is(kMort)) return false;
    if (!Is(kTrace)) return false;
    if (fPere != 0 || fMere != 0) return false;
    if (!all && !Is(kSelection | kPickable | kSelectionnable)) return false;
    XPoint3 min;
    XPoint3 max;
    if (GetEncombrement(&min, &max) == 0) return false;
    if (EstVide()) return false;
    return !clip || !gPersServices->ClipCacheBoite(*clip, min, max);
}

bool ElemBase::IsChildForPers(EqPers* clip, uint8_t all) {
    if (!Is(kTrace)) return false;
    if (Is(kMort)) return false;
    if (!all && !Is(kSelection | kPickable | kSelectionnable)) return false;
    XPoint3 min;
    XPoint3 max;
    if (GetEncombrement(&min, &max) == 0) return false;
    if (EstVide()) return false;
    return !clip || !gPersServices->ClipCacheBoite(*clip, min, max);
}

bool ElemBase::IsGoodForPers() {
    if (Is(kMort) || !Is(kTrace) || fPere != 0 || fMere != 0) return false;
    XPoint3 min;
    XPoint3 max;
    GetEncombrement(&min, &max);
    return !EstVide();
}

// ---- Boxes

Envelope ElemBase::GetVolume() const {
    Envelope box;
    XPoint3 min;
    XPoint3 max;
    // The box is computed on demand (a stale box is recomputed), hence the non-const call.
    if (const_cast<ElemBase*>(this)->GetEncombrement(&min, &max) != 0)
        box.InitMinMax(min, max);
    else
        box.InitVide();
    return box;
}

void ElemBase::FGetEncombrement(Envelope& box) const {
    XPoint3 min;
    XPoint3 max;
    if (const_cast<ElemBase*>(this)->GetEncombrement(&min, &max) != 0) box.AjouteMinMax(min, max);
    Descente descente;
    if (descente.TropProfond()) return;
    VerrouBase garde(fBase);
    uint32_t steps = GetPasMax();
    for (ElemBase* e = GetFirstEnfant(); e && steps > 0; e = GetNextEnfant(e), --steps)
        e->FGetEncombrement(box);
}

// ---- Family intersections

namespace {

// n answers of the element, then each child's family answers after them while room is left;
// anomaly code once, at the first child for which no room is left.
template <class Propre, class Enfant>
int32_t InterFamille(ElemBase& elem, uint32_t steps, int32_t max, int32_t code, int line,
                     Propre propre, Enfant enfant) {
    // An answer outside 0..room (a kind's fault) is held to it, so that nothing is written or
    // counted beyond out + max.
    int32_t n = std::clamp(propre(elem, 0, max), int32_t(0), std::max(max, int32_t(0)));
    for (ElemBase* e = elem.GetFirstEnfant(); e && steps > 0; e = elem.GetNextEnfant(e), --steps) {
        if (max - n <= 0) {
            gBilanPers.SetBug(code, line, KorSourceName(__FILE__), kClasseFamille);
            break;
        }
        n += std::clamp(enfant(*e, n, max - n), int32_t(0), max - n);
    }
    return n;
}

} // namespace

int32_t ElemBase::FInterBip(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    return InterFamille(
        *this, GetPasMax(), max, 152, __LINE__,
        [&](ElemBase& e, int32_t, int32_t m) { return e.InterBip(a, b, out, m); },
        [&](ElemBase& e, int32_t n, int32_t m) { return e.FInterBip(a, b, out + n, m); });
}

int32_t ElemBase::FInterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    return InterFamille(
        *this, GetPasMax(), max, 152, __LINE__,
        [&](ElemBase& e, int32_t, int32_t m) { return e.InterBipSO(a, b, out, m); },
        [&](ElemBase& e, int32_t n, int32_t m) { return e.FInterBipSO(a, b, out + n, m); });
}

int32_t ElemBase::FInterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max) {
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    return InterFamille(
        *this, GetPasMax(), max, 153, __LINE__,
        [&](ElemBase& e, int32_t, int32_t m) { return e.InterDroite(a, b, out, m); },
        [&](ElemBase& e, int32_t n, int32_t m) { return e.FInterDroite(a, b, out + n, m); });
}

int32_t ElemBase::FInterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                                    PrmCoupe& section) {
    Descente descente;
    if (descente.TropProfond()) return 0;
    VerrouBase garde(fBase);
    return InterFamille(
        *this, GetPasMax(), max, 154, __LINE__,
        [&](ElemBase& e, int32_t, int32_t m) { return e.InterDroiteCoupe(a, b, out, m, section); },
        [&](ElemBase& e, int32_t n, int32_t m) {
            return e.FInterDroiteCoupe(a, b, out + n, m, section);
        });
}

// ---- Estimates, walkers and entry points (the engine's work)

uint32_t ElemBase::FGetTailleObj(PrmPers& prm) {
    return gPersServices->FGetTailleObj(*this, prm);
}

uint32_t ElemBase::FGetTailleObjCoupe(PrmPers& prm) {
    return gPersServices->FGetTailleObjCoupe(*this, prm);
}

uint32_t ElemBase::FGetTailleVolume() {
    return gPersServices->FGetTailleVolume(*this);
}

uint32_t ElemBase::FGetTailleMasque() {
    return gPersServices->FGetTailleMasque(*this);
}

uint32_t ElemBase::FGetTailleMasqueCoupe(PrmPers& prm) {
    return gPersServices->FGetTailleMasqueCoupe(*this, prm);
}

void ElemBase::FMAJTaillesC(PrmPers& prm) {
    gPersServices->FMAJTaillesC(*this, prm);
}

void ElemBase::DoFamillePK(PrmPers& prm, CreePersK& strategy) const {
    gPersServices->DoFamillePK(*this, prm, strategy);
}

void ElemBase::DoFamilleP(PrmPers& prm, CreePersM& strategy) {
    gPersServices->DoFamilleP(*this, prm, strategy);
}

void ElemBase::FCreeVolume(PrmPers& prm) const {
    gPersServices->FCreeVolume(*this, prm);
}

void ElemBase::FCreeMasque(PrmPers& prm) const {
    gPersServices->FCreeMasque(*this, prm);
}

void ElemBase::FCreeMasqueCoupe(PrmPers& prm) const {
    gPersServices->FCreeMasqueCoupe(*this, prm);
}

void ElemBase::FCreeObjOrient(PrmPers& prm) {
    gPersServices->FCreeObjOrient(*this, prm);
}

void ElemBase::FCreeObjSansCoupe(PrmPers& prm) {
    gPersServices->FCreeObjSansCoupe(*this, prm);
}

void ElemBase::FCreeMasqueSansCoupe(PrmPers& prm) {
    gPersServices->FCreeMasqueSansCoupe(*this, prm);
}

void ElemBase::FCreeObjInterCoupe(PrmPers& prm, int32_t slab) {
    gPersServices->FCreeObjInterCoupe(*this, prm, slab);
}

void ElemBase::FCreeFaceCoupe(PrmPers& prm, int32_t plane) {
    gPersServices->FCreeFaceCoupe(*this, prm, plane);
}

void ElemBase::FCreeMasqueInterCoupe(PrmPers& prm, int32_t slab) {
    gPersServices->FCreeMasqueInterCoupe(*this, prm, slab);
}

void ElemBase::FCreeMasqueGlobal(PrmPers& prm) const {
    gPersServices->FCreeMasqueGlobal(*this, prm);
}

void ElemBase::CreeMasqueGlobalSimple(PrmPers& prm) const {
    gPersServices->CreeMasqueGlobalSimple(*this, prm);
}
