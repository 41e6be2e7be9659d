/*
 * Builds a mask list in memory the object owns, fills it from the lasso's eight corners and
 * answers point tests against it.
 */
#include "tools/commun/MasqueLasso.h"

#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/VolBloc.h"

#include <algorithm>
#include <new>

MasqueLasso::MasqueLasso(const XPoint3* bas, const XPoint3* haut)
    : fTaille(std::max<uint32_t>(1000, EqListe::EvalueTaille() + Faclip::EvalueTaille(6) + 64)),
      fPlace(fTaille / sizeof(double) + 1) {
    fListe = ::new (fPlace.data()) EqListe();
    fListe->Init(fTaille, kCA);
    fListe->AjouteFixe(kPA);
    VolBloc volume;
    volume.Init(bas, haut);
    if (!volume.EstVide()) volume.CalculAutoCache(*fListe);
}

MasqueLasso::~MasqueLasso() {
    // The list was made by placement new, so its destructor is called by hand before fPlace frees
    // the memory.
    fListe->~EqListe();
}

bool MasqueLasso::EstVide() const {
    return fListe->GetFirst() == nullptr;
}

bool MasqueLasso::Contient(const XPoint3& p) const {
    return fListe->ExactVoirP(p) != kVI;
}
