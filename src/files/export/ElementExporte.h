#pragma once
// Which elements the vector exports write: those that head their family (no father, no mother:
// the members come with the head when it explodes), that are not a face built from their
// father's face, and that the drawing shows (alive, kind and layer shown, not hidden by the
// user, in the current drawing).

#include "model/elements/ElemBase.h"

inline bool ElementExporte(const ElemBase* e) {
    return e && e->Is(ElemBase::kExplosion) && !e->Is(ElemBase::kFaceDependante) &&
           e->GetIDPere() == 0 && e->GetIDMere() == 0;
}
