/*
 * Answers every visibility test with one stored code and every cut with a second one, without
 * looking at the geometry passed in. Init sets both codes together and Copie carries both over, so
 * tests and cuts stay in step; until Init is called both are 0.
 */
#include "hidden/EqFixe.h"

#include "foundation/Visibilite.h"
#include "hidden/CoupFac.h"
#include "hidden/CoupSeg.h"
#include "hidden/PersObj.h"

#include <new>

uint32_t EqFixe::EvalueTaille() {
    return PersElem::Aligne(sizeof(EqFixe));
}

void EqFixe::Init(int32_t code) {
    fCode = code;
    fCodeCoupe = code == kPA ? kVI : code;
}

// EqListe drops or refuses an empty mask, so answering false lets a constant be appended whatever
// its code.
bool EqFixe::EstVide() const {
    return false;
}

uint32_t EqFixe::CalculTaille() const {
    return StockeTaille(sizeof(EqFixe));
}

uint32_t EqFixe::GetTailleMini() const {
    return EvalueTaille();
}

EqPers* EqFixe::Copie(void* place, uint32_t capacite) const {
    auto* copie = new (place) EqFixe();
    copie->SetTaille(capacite);
    copie->fCode = fCode;
    copie->fCodeCoupe = fCodeCoupe;
    return copie;
}

int32_t EqFixe::Voir(const Envelope&) const {
    return fCode;
}
int32_t EqFixe::VoirP(const XPoint3&) const {
    return fCode;
}
int32_t EqFixe::Voir4P(const XPoint3*) const {
    return fCode;
}
int32_t EqFixe::VoirNP(int32_t, const XPoint3*) const {
    return fCode;
}
int32_t EqFixe::VoirB(const XPoint3*) const {
    return fCode;
}
int32_t EqFixe::VoirC(const PCercle&) const {
    return fCode;
}
int32_t EqFixe::ExactVoir(const Envelope&) const {
    return fCode;
}
int32_t EqFixe::ExactVoirP(const XPoint3&) const {
    return fCode;
}
int32_t EqFixe::ExactVoir4P(const XPoint3*) const {
    return fCode;
}
int32_t EqFixe::ExactVoirNP(int32_t, const XPoint3*) const {
    return fCode;
}
int32_t EqFixe::ExactVoirB(const XPoint3*) const {
    return fCode;
}
int32_t EqFixe::ExactVoirC(const PCercle&) const {
    return fCode;
}

void EqFixe::Couper(const XPoint3*, CoupSeg& coupe) const {
    coupe.Init(fCodeCoupe);
}

void EqFixe::Couper(const PCercle&, CoupSeg& coupe) const {
    coupe.Init(fCodeCoupe);
}

void EqFixe::Couper(const XPoint3*, CoupFac& coupe) const {
    coupe.Init(fCodeCoupe);
}

// The answer code decides here, not the cut code: a kPA mask hides the whole object, although its
// cuts come out as kVI.
void EqFixe::PartVisible(PersObj& objet) {
    if (fCode != kVI) objet.CacherTout();
}
