#include "hidden/CoupSegM.h"

#include "foundation/BilanPers.h"
#include "hidden/CoupSeg.h"

#include <new>

namespace {
constexpr const char* kClasse = "CoupSegM";
}

void CoupSegM::InitElement(int32_t i) {
    CoupSegE* e = new (Adresse(i, kTailleElt)) CoupSegE();
    e->fNb = -1;
}

uint32_t CoupSegM::EvalueTaille(int32_t n) const {
    return kTailleEntete + kTailleElt * uint32_t(n < 1 ? 1 : n);
}

int32_t CoupSegM::GetNbTab(uint32_t bytes) const {
    if (bytes < kTailleEntete + kTailleElt) return 0;
    return int32_t((bytes - kTailleEntete) / kTailleElt);
}

int32_t CoupSegM::GetTailleElt() const {
    return CoupSegE::kNbCoupure;
}

bool CoupSegM::IsDisponible(int32_t i) const {
    const CoupSegE* e = Get(i);
    return e && e->fNb == -1;
}

CoupSegE* CoupSegM::Get(int32_t i) const {
    if (i < 0 || i >= GetNbElement()) return nullptr;
    return reinterpret_cast<CoupSegE*>(Element(i, kTailleElt));
}

int32_t CoupSegM::Set(const CoupSeg& cut) {
    int32_t i = Cherche();
    CoupSegE* e = Get(i);
    if (!e) return -1;
    e->InitTable(cut.Tab(), cut.NbLu());
    return i;
}

void CoupSegM::UnSet(int32_t i) {
    CoupSegE* e = Get(i);
    if (!e) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    e->fNb = -1;
    Libere(i);
}
