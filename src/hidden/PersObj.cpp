#include "hidden/PersObj.h"

#include "hidden/ModifAttribut.h"
#include "hidden/PersGroupe.h"

#include <memory>
#include <new>

PersGroupe* PersObj::fAuxil = nullptr;

void PersObj::InitAuxil(void* area, uint32_t capacite) {
    fAuxil = nullptr;
    if (!area) return;
    void* debut = area;
    size_t reste = capacite;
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
