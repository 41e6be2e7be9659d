/*
 * Keeps an object's remembered byte size consistent with its capacity when that capacity changes.
 */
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

