#pragma once
// Which elements the vector exports write: those that head their family (no father, no mother:
// the members come with the head when it explodes), that are not a face built from their
// father's face (ElementEnTete), and that the drawing shows (alive, kind and layer shown, not
// hidden by the user, in the current drawing).

#include "foundation/KbArret.h"
#include "model/elements/ElemBase.h"

#include <cstdint>

inline bool ElementEnTete(const ElemBase* e) {
    return e && !e->Is(ElemBase::kFaceDependante) && e->GetIDPere() == 0 && e->GetIDMere() == 0;
}
inline bool ElementExporte(const ElemBase* e) {
    return ElementEnTete(e) && e->Is(ElemBase::kExplosion);
}

// An export is long work: the user may stop it (Escape, or Cancel in the progress window). A
// writer that was stopped answers this code, so that its temporary file is dropped and the
// earlier file stays.
constexpr int16_t kErrExportArrete = -128;
inline bool ExportArrete() {
    return gKbArretStartCount > 0 && gKbArretStop;
}
