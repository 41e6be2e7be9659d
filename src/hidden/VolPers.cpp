/*
 * Builds the scratch volume group in place in the caller's memory; the mask methods here are empty
 * defaults.
 */
#include "hidden/VolPers.h"

#include "hidden/VolGroupe.h"

#include <memory>
#include <new>

VolGroupe* VolPers::fAuxil = nullptr;

void VolPers::InitAuxil(void* area, uint32_t capacite) {
    // Cleared first, so that a failed call leaves no group from an earlier area.
    fAuxil = nullptr;
    if (!area) return;
    void* debut = area;
    size_t reste = capacite;
    // std::align also takes the skipped bytes off reste: 1000 bytes starting 3 past a boundary
    // leave 995.
    if (!std::align(kAlignement, VolGroupe::EvalueTaille(), debut, reste)) return;
    auto* groupe = new (debut) VolGroupe();
    groupe->Init(uint32_t(reste));
    fAuxil = groupe;
}

VolPers::~VolPers() = default;

void VolPers::CalculMasque(PrmPers&) const {}

void VolPers::CalculMasqueInterCoupe(PrmPers&, int32_t) const {}
