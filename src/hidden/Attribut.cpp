/*
 * Turns a perspective object's render attribute into what others consume: pen and brush selections
 * through the global trace services, and the style and parameters of database elements. The origin
 * is kept as a base pointer and an id, so the source element is looked up afresh at each request.
 * That lookup leaves the base's element list locked, and the caller releases it.
 */
#include "hidden/Attribut.h"

#include "foundation/BilanPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/services/TraceServices.h"

namespace {

constexpr const char* kClasse = "Attribut";

// The element's attribute as a line element (colour given apart); it belongs to drawing 1 only
// (a new flag set), whatever the drawings of the element it came from.
void Donne(ElemBase& elem, const Attribut& a, uint32_t couleur) {
    elem.SetCalque(a.GetLayer());
    elem.SetCouleur(couleur);
    // Texture and thickness are held on 32 bits but handed over on 16, so only values within the
    // int16_t range survive; -1 stays -1.
    elem.SetTexture(int16_t(a.GetTextureSeg()));
    elem.SetEpaisseur(int16_t(a.GetEpaisSeg()));
    elem.SetBrosse(a.GetBrosseSeg());
    elem.SetDrawingFlags(DFlag());
}

} // namespace

void Attribut::Init() {
    fTexture = 0;
    fEpais = 0;
    fBrosse = 0;
    fCouleurSeg = 0;
    fCouleurFac = 0;
    fLayer = 1;
    fId = 0;
    fSousId = 0;
    fBase = nullptr;
}

void Attribut::Init(const Attribut& other) {
    fTexture = other.fTexture;
    fEpais = other.fEpais;
    fBrosse = other.fBrosse;
    fCouleurSeg = other.fCouleurSeg;
    fCouleurFac = other.fCouleurFac;
    fLayer = other.fLayer;
    fId = other.fId;
    fSousId = other.fSousId;
    fBase = other.fBase;
}

void Attribut::SelectPen(TDessin* dessin) const {
    gTraceServices->SelectPen(dessin, int16_t(fTexture), int16_t(fEpais), fCouleurSeg);
}

void Attribut::SelectBrush(TDessin* dessin) const {
    gTraceServices->SelectBrush(dessin, fBrosse, fCouleurFac);
}

ElemBase* Attribut::GetElemOrigine() const {
    if (!fBase) {
        KOR_SET_BUG(143, kClasse);
        return nullptr;
    }
    return fBase->GetElem(fId);
}

ElemParam Attribut::GetElemParam() const {
    ElemParam p;
    if (ElemBase* e = GetElemOrigine()) {
        p.fCalque = EUShort(e->GetCalquePropre());
        p.fReference = ELong(e->GetReference());
        p.fDessins = e->GetDrawingFlag();
        p.fNoPlan = EULong(e->GetNumPlan());
        // A non-null element can only have come through fBase, so no null test is needed here. The
        // unlock comes after the last read through e.
        fBase->Unlock();
    } else {
        p.fCalque = EUShort(1);
        p.fReference = ELong(0);
        // A new flag set already holds drawing 1, so every flag is switched off to mean no
        // drawing.
        DFlag aucun;
        aucun.SetOFF(DFlag::kAllFlags);
        p.fDessins = aucun;
        p.fNoPlan = EULong(0);
    }
    p.fAttr1 = 0;
    p.fAttr2 = 0;
    return p;
}

void SetAttribut(ElemBase& elem, const Attribut& attribut) {
    Donne(elem, attribut, attribut.GetCouleurSeg());
}

void SetAttributFac(ElemBase& elem, const Attribut& attribut) {
    Donne(elem, attribut, attribut.GetCouleurFac());
}
