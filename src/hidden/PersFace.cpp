#include "hidden/PersFace.h"

#include "foundation/Visibilite.h"
#include "hidden/PersGroupe.h"

#include <new>

uint32_t PersFace::TailleFixe() {
    return uint32_t(sizeof(PersFace) - sizeof(CoupFac));
}

uint32_t PersFace::EvalueTaille() {
    return Aligne(TailleFixe() + CoupFac::EvalueTaille(CoupFac::kMinCoupure));
}

PersFace::PersFace() {
    Init();
}

void PersFace::Init() {
    SetAttribut();
    fHachure.Init();
    fTexte.Init();
    InitCouleurs();
    fTypeFace = kFaceSimple;
    const XPoint3 origine[4] = {};
    InitRectangle(origine);
    fCoupe.Init(kCA);
    OublieTaille();
}

void PersFace::Init(const PersFace& other) {
    Init(other, other.fCoupe);
}

void PersFace::Init(const PersFace& other, const CoupFac& coupe) {
    CopieGeometrie(other);
    fHachure.Init(other.fHachure);
    fTexte.Init(other.fTexte);
    fTypeFace = other.fTypeFace;
    if (&coupe != &fCoupe) fCoupe.Init(coupe);
    OublieTaille();
}

uint32_t PersFace::CalculTaille() const {
    return StockeTaille(TailleFixe() + fCoupe.GetTaille());
}

void PersFace::SetTaille(uint32_t n) {
    PersObj::SetTaille(n);
    fCoupe.SetMaxCoupure(n > TailleFixe() ? CoupFac::GetNbCoupure(n - TailleFixe())
                                          : CoupFac::kMinCoupure);
}

void PersFace::SetVraieTaille() {
    fCoupe.SetVraieTaille();
    OublieTaille();
    PersObj::SetTaille(CalculTaille());
}

uint32_t PersFace::GetTailleCopie() const {
    if (EstVide()) return 0;
    return Aligne(TailleFixe() + CoupFac::EvalueTaille(fCoupe.GetNbCoupure()));
}

PersObj* PersFace::Copie(void* place, uint32_t capacite) const {
    if (capacite < EvalueTaille()) return nullptr;
    auto* copie = new (place) PersFace();
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

bool PersFace::SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const {
    return groupe.AjouteFace(*this, coupe);
}
