#include "hidden/PersElem.h"

PersElem::~PersElem() = default;

uint32_t PersElem::GetTailleCopie() const {
    return GetTaille();
}

void PersElem::SetTaille(uint32_t n) {
    fCapacite = n;
    if (n < fTaille) fTaille = 0;
}

void PersElem::SetVraieTaille() {
    SetTaille(GetTaille());
}

uint32_t PersElem::GetTaille() const {
    if (fTaille == 0) CalculTaille();
    return fTaille;
}

uint32_t PersElem::GetTailleDispo() const {
    uint32_t taille = GetTaille();
    return fCapacite > taille ? fCapacite - taille : 0;
}

char* PersElem::GetSuite(uint32_t n) const {
    // The arena is writable memory; the const only says that asking does not change the object.
    return const_cast<char*>(reinterpret_cast<const char*>(this)) + n;
}

uint32_t PersElem::StockeTaille(uint32_t n) const {
    fTaille = Aligne(n);
    return fTaille;
}
