/*
 * Supplies the fallback behaviour of perspective objects, which kinds such as the group override:
 * output, splitting and drawing do nothing, while box and attribute changes go through GetVolume
 * and fAttribut. InitAuxil also sets up fAuxil, one group shared by all objects.
 */
#include "hidden/PersObj.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersGroupe.h"

#include <memory>
#include <new>

PersGroupe* PersObj::fAuxil = nullptr;

// The group lives inside the caller's area, which must outlast it; a failed call leaves fAuxil
// null even after an earlier success.
void PersObj::InitAuxil(void* area, uint32_t capacite) {
    fAuxil = nullptr;
    if (!area) return;
    void* debut = area;
    size_t reste = capacite;
    // std::align moves debut forward and takes the skipped bytes off reste: 8 skipped out of 1000
    // leave a capacity of 992.
    if (!std::align(kAlignement, PersGroupe::EvalueTaille(), debut, reste)) return;
    auto* groupe = new (debut) PersGroupe();
    groupe->Init(uint32_t(reste));
    fAuxil = groupe;
}

PersObj::~PersObj() = default;

void PersObj::MAJVolume(Envelope& boite) const {
    boite.Ajoute(GetVolume());
}

void PersObj::Modifier(const ModifAttribut& modif) {
    modif.Modifier(fAttribut);
}

void PersObj::Colorer(const ColorLight&) {}

void PersObj::GetBDD(BaseDD*) const {}

void PersObj::GetBDDLin(BaseDD*) const {}

void PersObj::GetBDDSur(BaseDD*) const {}

void PersObj::GetBDD(BaseDD*, Projection*) const {}

void PersObj::GetBDDLin(BaseDD*, Projection*) const {}

void PersObj::GetBDDSur(BaseDD*, Projection*) const {}

// Only records anomaly 257, so a kind that can be emptied must override it.
void PersObj::Vider() {
    KOR_SET_BUG(257, "PersObj");
}

int32_t PersObj::VisibleGlobal() const {
    return EstVide() ? kCA : kPA;
}

void PersObj::ModifierSeg(const ModifAttribut&) {}

void PersObj::ModifierSegFixe(const ModifAttribut& modif) {
    modif.Modifier(fAttribut);
}

void PersObj::PartieVisible(PersGroupe&, EqPers&) const {}

void PersObj::PartieCache(PersGroupe&, EqPers&) const {}

void PersObj::Intersection(PersGroupe&, const XPlan&) const {}

void PersObj::Trace(TDessin*) const {}

void PersObj::TraceLin(TDessin*) const {}

void PersObj::TraceSur(TDessin*, uint8_t) const {}
