#include "hidden/PersGroupe.h"

#include "foundation/BilanPers.h"
#include "foundation/KbArret.h"
#include "foundation/Visibilite.h"
#include "hidden/EqPers.h"

#include <new>

namespace {

constexpr const char* kClasse = "PersGroupe";

} // namespace

PersGroupe::PersGroupe() {
    Init(0u);
}

uint32_t PersGroupe::EvalueTaille() {
    return Aligne(sizeof(PersGroupe));
}

void PersGroupe::Init() {
    fNb = 0;
    fEtat = kPA;
    fEnveloppe.Init();
    StockeTaille(EvalueTaille());
}

void PersGroupe::Init(uint32_t capacite) {
    Init();
    SetTaille(capacite);
}

namespace {

// The group a chain of single sub-groups comes down to.
const PersGroupe* Aplati(const PersGroupe* g) {
    while (g->GetNb() == 1 && g->GetFirst()->GetType() == PersObj::kTypeGroupe)
        g = static_cast<const PersGroupe*>(g->GetFirst());
    return g;
}

} // namespace

void PersGroupe::Init(const PersGroupe& other) {
    if (&other == this) return;
    const PersGroupe* source = Aplati(&other);
    Init();
    source->PourChaque([&](const PersObj& m) { Ajoute(m); });
}

template <class Fonction> void PersGroupe::PourChaque(Fonction f) const {
    PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb; ++i) {
        PersObj* suivant = Suivant(m);
        f(*m);
        m = suivant;
    }
}

uint32_t PersGroupe::CalculTaille() const {
    uint32_t total = EvalueTaille();
    const PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb; ++i) {
        uint32_t t = m->GetTaille();
        if (t == 0 || t > GetTailleMax() || total > GetTailleMax() - t)
            return StockeTaille(GetTailleMax()); // content that cannot be measured: full
        total += t;
        m = Suivant(m);
    }
    return StockeTaille(total);
}

uint32_t PersGroupe::GetTailleMini() const {
    return EvalueTaille();
}

uint32_t PersGroupe::GetTailleCopie() const {
    uint32_t total = EvalueTaille();
    Aplati(this)->PourChaque([&](const PersObj& m) { total += m.GetTailleCopie(); });
    return total;
}

PersObj* PersGroupe::Copie(void* place, uint32_t capacite) const {
    auto* copie = new (place) PersGroupe();
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

uint32_t PersGroupe::Libre() const {
    return GetTaille() == 0 ? 0 : GetTailleDispo();
}

void PersGroupe::Accepte(PersObj* membre, uint32_t n) {
    uint32_t taille = GetTaille();
    ++fNb;
    if (!fEnveloppe.EstNouvelle()) membre->MAJVolume(fEnveloppe);
    StockeTaille(taille + n);
    fEtat = kPA;
}

PersGroupe* PersGroupe::GetSGroupe() {
    uint32_t libre = Libre();
    if (libre < EvalueTaille()) {
        KOR_SET_BUG(272, kClasse);
        return nullptr;
    }
    auto* sous = new (GetSuivant()) PersGroupe();
    sous->Init(libre);
    return sous;
}

bool PersGroupe::AjouteLeSuivant() {
    uint32_t libre = Libre();
    if (libre < sizeof(PersObj)) {
        KOR_SET_BUG(298, kClasse);
        return false;
    }
    auto* m = reinterpret_cast<PersObj*>(GetSuivant());
    if (m->EstVide()) {
        KOR_SET_BUG(297, kClasse);
        return false;
    }
    m->SetVraieTaille();
    uint32_t n = m->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(298, kClasse);
        return false;
    }
    Accepte(m, n);
    return true;
}

bool PersGroupe::Ajoute(const PersObj& objet) {
    if (objet.EstVide()) return false;
    uint32_t libre = Libre();
    uint32_t t = objet.GetTailleCopie();
    if (t == 0 || t > libre) {
        KOR_SET_BUG(274, kClasse);
        return false;
    }
    PersObj* copie = objet.Copie(GetSuivant(), libre);
    if (!copie) {
        KOR_SET_BUG(274, kClasse);
        return false;
    }
    copie->SetVraieTaille();
    uint32_t n = copie->GetTaille();
    if (n == 0 || n > libre) {
        KOR_SET_BUG(274, kClasse);
        return false;
    }
    Accepte(copie, n);
    return true;
}

void PersGroupe::CalculVolume() const {
    fEnveloppe.InitVide();
    PourChaque([&](const PersObj& m) { m.MAJVolume(fEnveloppe); });
}

Envelope PersGroupe::GetVolume() const {
    if (fEnveloppe.EstNouvelle()) CalculVolume();
    return fEnveloppe;
}

void PersGroupe::MAJVolume(Envelope& boite) const {
    boite.Ajoute(GetVolume());
}

void PersGroupe::TestVide() {
    if (fEtat == kCA || fNb == 0) return;
    bool vide = true;
    PourChaque([&](PersObj& m) {
        if (!vide) return;
        m.TestVide();
        if (!m.EstVide()) vide = false;
    });
    fEtat = vide ? kCA : kPA;
}

bool PersGroupe::EstVide() const {
    return fNb == 0 || fEtat == kCA;
}

void PersGroupe::CacherTout() {
    PourChaque([](PersObj& m) { m.CacherTout(); });
    fEtat = kCA;
}

void PersGroupe::PartVisible(EqPers& masque) {
    if (fEtat == kCA) return;
    if (masque.Voir(GetVolume()) == kVI) return;
    PersObj* m = GetFirst();
    for (int32_t i = 0; i < fNb; ++i) {
        if (KbArret()) return;
        PersObj* suivant = Suivant(m);
        masque.PartVisible(*m);
        m = suivant;
    }
}

void PersGroupe::KillPetitSeg() {
    PourChaque([](PersObj& m) { m.KillPetitSeg(); });
}

void PersGroupe::Modifier(const ModifAttribut& modif) {
    PourChaque([&](PersObj& m) { m.Modifier(modif); });
}
