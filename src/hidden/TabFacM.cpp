#include "hidden/TabFacM.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"

#include <algorithm>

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
    return t ? t->ElementLocal(i) : nullptr;
}

int32_t TabFacM::Set(const CoupFac& cut) {
    int32_t i = Cherche();
    Affecte(cut, i);
    return i;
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
    CoupFac* e = t->ElementLocal(local);
    if (e->fEtat == kRF) e->Liberer();
    e->fEtat = kDI;
    e->fIndex = 0;
    const_cast<TabFacM*>(t)->Libere(local);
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
