/*
 * Gives masks their common count and defaults, builds the shared scratch list in a caller's
 * buffer, and keeps a container's count and byte size in step with members stored end to end.
 */
#include "hidden/EqPers.h"

#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"

#include <memory>
#include <new>

EqListe* EqPers::fAuxil = nullptr;

int32_t EqPers::Oppose(int32_t code) {
    if (code == kVI) return kCA;
    if (code == kCA) return kVI;
    return kND;
}

void EqPers::InitAuxil(void* area, uint32_t bytes) {
    fAuxil = nullptr;
    if (!area) return;
    void* debut = area;
    size_t reste = bytes;
    // Alignment moves debut and lowers reste: 100 bytes starting 4 past a boundary leave 96.
    if (!std::align(PersElem::kAlignement, EqListe::EvalueTaille(), debut, reste)) return;
    auto* liste = new (debut) EqListe();
    liste->Init(uint32_t(reste), kCA);
    fAuxil = liste;
}

EqPers::~EqPers() = default;

void EqPers::Init() {
    OublieTaille();
    fNb = 0;
}

void EqPers::Init(uint32_t capacite) {
    Init();
    SetTaille(capacite);
}

bool EqPers::EstVide() const {
    return fNb == 0;
}

int32_t EqPers::Coupe(const XPoint3*, CoupSeg&) const {
    return kND;
}

bool EqPers::SommeMembres(uint32_t entete, uint32_t& total) const {
    total = entete;
    const EqPers* m = Membre0(entete);
    for (int32_t i = 0; i < fNb; ++i) {
        uint32_t t = m->GetTaille();
        // Testing t first keeps the subtraction from wrapping; with capacity 100 and total 80, a
        // member of 30 fails since 80 > 70.
        if (t == 0 || t > GetTailleMax() || total > GetTailleMax() - t) return false;
        total += t;
        m = Suivant(m);
    }
    return true;
}

void EqPers::Accepte(EqPers* membre) {
    uint32_t t = membre->GetTaille();
    // Read before the count grows, so that the stored sum counts the new member once.
    uint32_t taille = GetTaille();
    membre->SetVraieTaille();
    ++fNb;
    StockeTaille(taille + t);
}

double EqPers::Eloignement(const XPoint3&) const {
    return 0;
}
