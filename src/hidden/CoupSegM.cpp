#include "hidden/CoupSegM.h"

#include "foundation/BilanPers.h"
#include "hidden/CoupSeg.h"

#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace {
constexpr const char* kClasse = "CoupSegM";

// The sharing of the pool (one at a time): the lock, and the elements freed before or during it.
bool gPartage = false;
std::mutex gVerrou;
std::vector<int32_t> gLibres;
} // namespace

void CoupSegM::InitElement(int32_t i) {
    void* place = Adresse(i, kTailleElt);
    std::memset(place, 0, sizeof(CoupSegE));
    CoupSegE* e = new (place) CoupSegE();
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
    // Shared, an element asked for is one handed out, built when it was.
    if (gPartage) return reinterpret_cast<CoupSegE*>(Adresse(i, kTailleElt));
    return reinterpret_cast<CoupSegE*>(Element(i, kTailleElt));
}

int32_t CoupSegM::Set(const CoupSeg& cut) {
    if (gPartage) {
        std::unique_lock<std::mutex> verrou(gVerrou);
        // The element a cut goes to does not change the cut.
        const int32_t i = PrendrePartage(gLibres);
        if (i < 0) {
            Epuise();
            return -1;
        }
        auto* e = reinterpret_cast<CoupSegE*>(Element(i, kTailleElt));
        verrou.unlock();
        e->InitTable(cut.Tab(), cut.NbLu());
        return i;
    }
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
    if (gPartage) {
        std::lock_guard<std::mutex> verrou(gVerrou);
        gLibres.push_back(i);
        return;
    }
    Libere(i);
}

void CoupSegM::OuvrirPartage() {
    ListerLibres(gLibres);
    gPartage = true;
}

void CoupSegM::FermerPartage() {
    gPartage = false;
    RendreLibres(gLibres);
}
