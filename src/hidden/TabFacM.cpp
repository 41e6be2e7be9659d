#include "hidden/TabFacM.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// The sharing of the chain (one at a time): the lock, and for each table of the chain the
// elements (local indices) freed before or during it.
bool gPartage = false;
std::mutex gVerrou;
std::vector<std::vector<int32_t>> gLibres;

} // namespace

void TabFacM::Affecte(const CoupFac& cut, int32_t i) {
    if (i == -1) return;
    if (CoupFac* e = Get(i)) e->Init(cut);
}

const TabFacM* TabFacM::Trouve(int32_t& i) const {
    const TabFacM* t = this;
    while (t && i >= t->GetNbElement()) {
        i -= t->GetNbElement();
        t = t->SuivanteFac();
    }
    return t;
}

CoupFac* TabFacM::Get(int32_t i) const {
    if (i < 0) {
        KOR_SET_BUG(247, GetNomClasse());
        return nullptr;
    }
    const TabFacM* t = Trouve(i);
    if (!t) return nullptr;
    // Shared, an element asked for is one handed out, built when it was.
    if (gPartage) return reinterpret_cast<CoupFac*>(t->Adresse(i, t->GetTailleOctetsElt()));
    return t->ElementLocal(i);
}

int32_t TabFacM::Set(const CoupFac& cut) {
    int32_t i = Prendre(0);
    Affecte(cut, i);
    return i;
}

int32_t TabFacM::Prendre(int32_t n) {
    if (!gPartage) return n > 0 ? Cherche(n) : Cherche();
    const size_t rang = Rang();
    std::lock_guard<std::mutex> verrou(gVerrou);
    return n > 0 ? ChercheParTaillePartage(n, rang) : CherchePartage(rang);
}

size_t TabFacM::Rang() const {
    size_t rang = 0;
    for (const TabFacM* t = CoupFac::fSurplu; t && t != this; t = t->SuivanteFac())
        ++rang;
    return rang;
}

int32_t TabFacM::ChercheParTaillePartage(int32_t n, size_t rang) {
    // As Cherche(n): a table of smaller elements asks the next table first.
    if (SuivanteFac() && GetTailleElt() < n) {
        const int32_t i = SuivanteFac()->ChercheParTaillePartage(n, rang + 1);
        if (i != -1) return i + GetNbElement();
    }
    return CherchePartage(rang);
}

int32_t TabFacM::CherchePartage(size_t rang) {
    // This table's element, or the next table's, as Cherche goes on to it.
    const int32_t i = PrendrePartage(gLibres[rang]);
    if (i >= 0) {
        ElementLocal(i); // built here, under the lock
        return i;
    }
    if (!SuivanteFac()) {
        Epuise();
        return -1;
    }
    const int32_t j = SuivanteFac()->CherchePartage(rang + 1);
    return j == -1 ? -1 : j + GetNbElement();
}

void TabFacM::UnSet(int32_t i) {
    int32_t local = i;
    const TabFacM* t = i < 0 ? nullptr : Trouve(local);
    if (!t) {
        const TabFacM* dernier = this;
        while (dernier->SuivanteFac())
            dernier = dernier->SuivanteFac();
        KOR_SET_BUG(0, dernier->GetNomClasse());
        return;
    }
    if (gPartage) {
        // The element is its owner's alone until it is in the free list: what it refers to is
        // freed first, outside the lock, which that takes again.
        auto* e = reinterpret_cast<CoupFac*>(t->Adresse(local, t->GetTailleOctetsElt()));
        if (e->fEtat == kRF) e->Liberer();
        e->fEtat = kDI;
        e->fIndex = 0;
        const size_t rang = t->Rang();
        std::lock_guard<std::mutex> verrou(gVerrou);
        gLibres[rang].push_back(local);
        return;
    }
    CoupFac* e = t->ElementLocal(local);
    if (e->fEtat == kRF) e->Liberer();
    e->fEtat = kDI;
    e->fIndex = 0;
    const_cast<TabFacM*>(t)->Libere(local);
}

void TabFacM::OuvrirPartage() {
    size_t tables = 0;
    for (const TabFacM* t = this; t; t = t->SuivanteFac())
        ++tables;
    gLibres.resize(tables);
    size_t rang = 0;
    for (const TabFacM* t = this; t; t = t->SuivanteFac(), ++rang)
        t->ListerLibres(gLibres[rang]);
    gPartage = true;
}

void TabFacM::FermerPartage() {
    gPartage = false;
    size_t rang = 0;
    for (TabFacM* t = this; t && rang < gLibres.size(); t = t->SuivanteFac(), ++rang)
        t->RendreLibres(gLibres[rang]);
}

void TabFacM::InitElement(int32_t i) {
    CoupFac* e = ConstruitElement(Adresse(i, GetTailleOctetsElt()));
    e->fEtat = kDI;
}

uint32_t TabFacM::EvalueTaille(int32_t n) const {
    return kTailleEntete + GetTailleOctetsElt() * uint32_t(std::max(1, n));
}

int32_t TabFacM::GetNbTab(uint32_t bytes) const {
    uint32_t taille = GetTailleOctetsElt();
    if (bytes < kTailleEntete + taille) return 0;
    return int32_t((bytes - kTailleEntete) / taille);
}

bool TabFacM::IsDisponible(int32_t i) const {
    return i >= 0 && i < GetNbElement() && ElementLocal(i)->fEtat == kDI;
}

CoupFac* TabFacM::ElementLocal(int32_t i) const {
    return reinterpret_cast<CoupFac*>(Element(i, GetTailleOctetsElt()));
}

TabFacM* TabFacM::Chaine(TabFacM* table, uint32_t bytes) {
    table->SetNbElement(table->GetNbTab(bytes));
    table->Init();
    SetChainageSuivant(table);
    return table;
}

TabFacM* TabFacM::SetChainageSuivant2(void* place, uint32_t bytes) {
    return Chaine(new (place) CoupFacM2(), bytes);
}

TabFacM* TabFacM::SetChainageSuivant3(void* place, uint32_t bytes) {
    return Chaine(new (place) CoupFacM3(), bytes);
}
