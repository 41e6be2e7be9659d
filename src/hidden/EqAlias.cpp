/*
 * Passes each visibility test and cut, arguments unchanged, to the mask held in fCible, so the
 * answer is the target's own. That pointer is the alias's one piece of state: each forwarding
 * method checks it first, and the anomaly number tells which test or cut was called without a
 * target. Size and copy concern the alias alone and do not reach the target.
 */
#include "hidden/EqAlias.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"

#include <new>

namespace {

constexpr const char* kClasse = "EqAlias";

} // namespace

// The footprint does not depend on the target, so it can be stored before Init supplies one.
EqAlias::EqAlias() {
    CalculTaille();
}

uint32_t EqAlias::EvalueTaille() {
    return PersElem::Aligne(sizeof(EqAlias));
}

// EqConcave::Ajoute relies on this to refuse an alias without a target (anomaly 53); once
// accepted, its '__CA' answers would count as crossings and flip the parity.
bool EqAlias::EstVide() const {
    return fCible == nullptr;
}

uint32_t EqAlias::CalculTaille() const {
    return StockeTaille(sizeof(EqAlias));
}

uint32_t EqAlias::GetTailleMini() const {
    return EvalueTaille();
}

EqPers* EqAlias::Copie(void* place, uint32_t capacite) const {
    // The place must already have room for the alias; EqConcave::Ajoute, for one, compares the
    // size with its free space before calling.
    auto* copie = new (place) EqAlias();
    copie->SetTaille(capacite);
    copie->fCible = fCible;
    return copie;
}

int32_t EqAlias::Voir(const Envelope& boite) const {
    if (fCible) return fCible->Voir(boite);
    KOR_SET_BUG(37, kClasse);
    return kCA;
}

int32_t EqAlias::VoirP(const XPoint3& p) const {
    if (fCible) return fCible->VoirP(p);
    KOR_SET_BUG(38, kClasse);
    return kCA;
}

int32_t EqAlias::Voir4P(const XPoint3* points) const {
    if (fCible) return fCible->Voir4P(points);
    KOR_SET_BUG(39, kClasse);
    return kCA;
}

int32_t EqAlias::VoirB(const XPoint3* points) const {
    if (fCible) return fCible->VoirB(points);
    KOR_SET_BUG(40, kClasse);
    return kCA;
}

int32_t EqAlias::VoirC(const PCercle& cercle) const {
    if (fCible) return fCible->VoirC(cercle);
    KOR_SET_BUG(41, kClasse);
    return kCA;
}

int32_t EqAlias::VoirNP(int32_t n, const XPoint3* points) const {
    if (fCible) return fCible->VoirNP(n, points);
    KOR_SET_BUG(521, kClasse);
    return kCA;
}

// Forwarded to the target's exact test, not to its plain one, so a target that answers the two
// differently keeps that difference.
int32_t EqAlias::ExactVoir(const Envelope& boite) const {
    if (fCible) return fCible->ExactVoir(boite);
    KOR_SET_BUG(42, kClasse);
    return kCA;
}

int32_t EqAlias::ExactVoirP(const XPoint3& p) const {
    if (fCible) return fCible->ExactVoirP(p);
    KOR_SET_BUG(43, kClasse);
    return kCA;
}

int32_t EqAlias::ExactVoir4P(const XPoint3* points) const {
    if (fCible) return fCible->ExactVoir4P(points);
    KOR_SET_BUG(44, kClasse);
    return kCA;
}

int32_t EqAlias::ExactVoirB(const XPoint3* points) const {
    if (fCible) return fCible->ExactVoirB(points);
    KOR_SET_BUG(45, kClasse);
    return kCA;
}

int32_t EqAlias::ExactVoirC(const PCercle& cercle) const {
    if (fCible) return fCible->ExactVoirC(cercle);
    KOR_SET_BUG(46, kClasse);
    return kCA;
}

int32_t EqAlias::ExactVoirNP(int32_t n, const XPoint3* points) const {
    if (fCible) return fCible->ExactVoirNP(n, points);
    KOR_SET_BUG(522, kClasse);
    return kCA;
}

// Without a target this one falls back on the base class, and no anomaly is recorded here.
int32_t EqAlias::Coupe(const XPoint3* points, CoupSeg& coupe) const {
    return fCible ? fCible->Coupe(points, coupe) : EqPers::Coupe(points, coupe);
}

void EqAlias::Couper(const XPoint3* points, CoupSeg& coupe) const {
    if (fCible)
        fCible->Couper(points, coupe);
    else
        KOR_SET_BUG(47, kClasse);
}

void EqAlias::Couper(const PCercle& cercle, CoupSeg& coupe) const {
    if (fCible)
        fCible->Couper(cercle, coupe);
    else
        KOR_SET_BUG(48, kClasse);
}

void EqAlias::Couper(const XPoint3* coins, CoupFac& coupe) const {
    if (fCible)
        fCible->Couper(coins, coupe);
    else
        KOR_SET_BUG(49, kClasse);
}

// The target receives the object directly, so a mask that hands itself to the object, as EqConcave
// does, hands over the target and not the alias.
void EqAlias::PartVisible(PersObj& objet) {
    if (fCible)
        fCible->PartVisible(objet);
    else
        KOR_SET_BUG(50, kClasse);
}
