/*
 * Makes library lists through the installed factory, or else a plain list that has no library
 * base.
 */
#include "model/BddListe.h"

#include <new>

BddListe::Fabrique BddListe::gFabrique = nullptr;

BddListe* BddListe::Creer() {
    if (gFabrique) return gFabrique();
    return new (std::nothrow) BddListe;
}

BaseDD* BddListe::GetAccBase(uint32_t) {
    return nullptr;
}

OSErr BddListe::SetAccBase(TKorDoc*) {
    return -1;
}
