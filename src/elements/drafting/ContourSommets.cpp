// In-place edits of a contour's outline: one point inserted into or removed from its first
// sub-element, the record grown or shrunk in the base's list so that the contour keeps its ID and
// its place among the other elements.

#include "elements/drafting/Contour.h"

#include "model/database/BaseDD.h"

#include <cstring>

namespace {

// The contour of that ID that can be edited in place: a contour or a room without history whose
// first sub-element is a polyline. Null otherwise. The base stays locked.
Contour* Modifiable(BaseDD& base, uint32_t id) {
    auto* c = dynamic_cast<Contour*>(base.GetElem(id));
    if (!c || c->Is(ElemBase::kHistorique)) return nullptr;
    if (c->GetLongueurDonnees() < Contour::kTailleEntete) return nullptr;
    if (Contour::TypeSousElem(c->GetFirstSousElem()) != Contour::kPolyligne) return nullptr;
    const uint64_t fin = uint64_t(c->GetFirstSousElem() - reinterpret_cast<unsigned char*>(c)) +
                         c->GetLongueurDonnees();
    if (fin > c->GetTaille()) return nullptr;
    return c;
}

void EcrireNombre(unsigned char* s, uint16_t count) {
    std::memcpy(s + 2, &count, 2);
}

} // namespace

uint32_t Contour::GetNbPtPremier() const {
    if (fLongueur < kTailleEntete) return 0;
    const unsigned char* s = GetFirstSousElem();
    if (TypeSousElem(s) != kPolyligne) return 0;
    return NombreSousElem(s);
}

void Contour::CopierAttributs(const Contour& source) {
    SetTexture(source.GetTexture());
    SetEpaisseur(source.GetEpaisseur());
    SetCouleur(source.GetCouleur(1));
    fCouleurInt = source.fCouleurInt;
    SetBrosse(source.GetBrosse());
    fExt0Type = source.fExt0Type;
    fExt1Type = source.fExt1Type;
    fExt2Type = source.fExt2Type;
    fExtVal = source.fExtVal;
    fNormal = source.fNormal;
}

int16_t Contour::InsererSommet(BaseDD& base, uint32_t id, uint32_t s, const XPoint3& p) {
    Contour* c = Modifiable(base, id);
    const uint32_t n = c ? c->GetNbPtPremier() : 0;
    if (!c || s > n || n >= 0xFFFF) {
        base.Unlock();
        return -1;
    }
    const uint32_t debut = c->DebutDonnees() + kTailleEntete + s * kTaillePoint;
    const uint32_t queue = c->GetTaille() - debut;
    base.Unlock();
    if (base.AgrandirElement(id, int32_t(kTaillePoint), queue) != 0) return -1;
    // The record may have moved: fetched again.
    c = static_cast<Contour*>(base.GetElem(id));
    unsigned char* premier = c->GetFirstSousElem();
    EcrireNombre(premier, uint16_t(n + 1));
    c->SetLongueur(c->fLongueur + kTaillePoint);
    c->SetTailleMax(c->GetTaille());
    c->SetPt(&p, s);
    c->Terminer();
    base.Unlock();
    return 0;
}

int16_t Contour::RetirerSommet(BaseDD& base, uint32_t id, uint32_t v) {
    Contour* c = Modifiable(base, id);
    const uint32_t n = c ? c->GetNbPtPremier() : 0;
    if (!c || n <= 3 || v >= n) {
        base.Unlock();
        return -1;
    }
    const uint32_t fin = c->DebutDonnees() + kTailleEntete + (v + 1) * kTaillePoint;
    const uint32_t queue = c->GetTaille() - fin;
    base.Unlock();
    if (base.AgrandirElement(id, -int32_t(kTaillePoint), queue) != 0) return -1;
    c = static_cast<Contour*>(base.GetElem(id));
    EcrireNombre(c->GetFirstSousElem(), uint16_t(n - 1));
    c->SetLongueur(c->fLongueur - kTaillePoint);
    c->SetTailleMax(c->GetTaille());
    c->Terminer();
    base.Unlock();
    return 0;
}
