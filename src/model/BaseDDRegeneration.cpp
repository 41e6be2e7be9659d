// Regeneration of the histories of a database, one element at a time in a work buffer and all of
// them in four ordered passes, and the removal of histories.

#include "model/BaseDD.h"

#include "foundation/TmpBuffer.h"
#include "model/BlocServices.h"
#include "model/ElemBase.h"

#include <cstring>
#include <vector>

// The stored corners of the blocks, by ID, as a full regeneration found them.
struct BaseDD::CoinsRegeneration {
    struct Coins {
        bool present = false;
        XPoint3 bas[4];
        XPoint3 haut[4];
    };
    std::vector<Coins> parId; // index ID - 1
};

namespace {

bool EstCotation(const ElemBase* e) {
    return (e->GetType() & 0xFF) == BaseDD::kTypeCotation;
}

bool EstAccessoire(const ElemBase* e) {
    return (e->GetType() & 0xFF) == BaseDD::kTypeAcc3D;
}

bool EstPiece(const ElemBase* e) {
    return e->GetType() == BaseDD::kTypeContourPiece;
}

// The four passes, in order.
bool Passe1(const ElemBase* e) {
    return !e->Is(ElemBase::kFaceDependante) && !EstPiece(e) && !EstCotation(e) &&
           !EstAccessoire(e);
}

bool Passe2(const ElemBase* e) {
    return e->GetType() == BaseDD::kTypeAcc3D;
}

bool Passe3(const ElemBase* e) {
    return e->Is(ElemBase::kFaceDependante);
}

bool Passe4(const ElemBase* e) {
    return EstCotation(e) || EstPiece(e);
}

} // namespace

int16_t BaseDD::ExecuteHistorique(uint32_t id) {
    ElemBase* elem = GetElem(id);
    if (!elem) return 0;
    if (elem->Is(ElemBase::kMort) || elem->GetNaissance() > fNOFonc || elem->GetDeces() != 0)
        return 0;

    // Room for the element to grow later without the base failing; the room itself is not used.
    Unlock();
    if (!GetNouveau(gBuffer0Size)) {
        Unlock();
        return -1;
    }
    AnnuleNouveau();
    elem = GetElem(id); // the block may have moved
    const uint32_t ancienne = elem->GetTaille();
    const uint32_t historique = elem->GetTailleHistorique();
    elem->ChangeTaille();
    const uint32_t taille = ancienne;

    // The copy is rebuilt in work buffer 0, or in a buffer of exactly its size when larger.
    TmpBuffer temporaire;
    void* buffer = nullptr;
    uint32_t capacite = 0;
    bool pris = false; // work buffer 0 taken by this rebuild
    if (taille <= gBuffer0Size) {
        pris = gBuffer0Ptr && !gBuffer0Occupe;
        buffer = pris ? gBuffer0Ptr : temporaire.Init(gBuffer0Size);
        capacite = gBuffer0Size;
    } else {
        buffer = temporaire.Init(taille);
        capacite = taille;
    }
    if (!buffer) {
        Unlock();
        return -1;
    }
    std::memcpy(buffer, static_cast<const void*>(elem), taille);
    auto* copie = static_cast<ElemBase*>(buffer);
    copie->SetTailleMax(capacite);
    if (pris) gBuffer0Occupe = true;
    int16_t code = copie->ExecuteHistos();
    copie->SetTailleMax(copie->GetTaille());
    const uint32_t nouvelle = copie->GetTaille();
    // A kind that claims more than its room has overrun the buffer's promise: nothing is kept.
    if (code == 0 && (nouvelle > capacite || nouvelle < sizeof(ElemBase))) code = -1;
    Unlock();
    if (code == 0) {
        int32_t resize = 0;
        if (nouvelle != ancienne)
            resize = AgrandirElement(id, int32_t(nouvelle) - int32_t(ancienne), historique);
        if (resize == 0) {
            std::memcpy(static_cast<void*>(GetElem(id)), buffer, nouvelle);
            Unlock();
        } else {
            code = int16_t(resize);
        }
    }
    if (pris) gBuffer0Occupe = false;
    return code;
}

int16_t BaseDD::ExecuteAllHistorique(uint8_t automatic) {
    if (!automatic) return 0;
    CoinsRegeneration notes;
    notes.parId.resize(GetNbElem());
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        CoinsRegeneration::Coins& c = notes.parId[id - 1];
        c.present = gBlocServices->GetCoinsStockes(*GetElem(id), c.bas, c.haut);
    }
    // Noted for the length of the passes; a regeneration run from within one notes afresh.
    const CoinsRegeneration* englobante = fCoinsAvant;
    fCoinsAvant = &notes;
    int16_t code = 0;
    for (bool (*passe)(const ElemBase*) : {Passe1, Passe2, Passe3, Passe4}) {
        for (uint32_t id = 1; id <= GetNbElem(); ++id) {
            if (passe(GetElem(id))) code = int16_t(code | ExecuteHistorique(id));
        }
    }
    fCoinsAvant = englobante;
    Unlock();
    return code;
}

bool BaseDD::GetCoinsAvantRegeneration(uint32_t id, XPoint3* bas, XPoint3* haut) const {
    if (!fCoinsAvant || id == 0 || id > fCoinsAvant->parId.size()) return false;
    const CoinsRegeneration::Coins& c = fCoinsAvant->parId[id - 1];
    if (!c.present) return false;
    for (int i = 0; i < 4; ++i) {
        bas[i] = c.bas[i];
        haut[i] = c.haut[i];
    }
    return true;
}

int16_t BaseDD::ExecuteAllEnfantMultiFaceHistorique(uint32_t id) {
    int16_t code = 0;
    ElemBase* elem = GetElem(id);
    ElemBase* child = elem ? elem->GetFirstEnfant(kTypeMultiFace) : nullptr;
    uint32_t steps = GetNbElem();
    while (child && steps-- > 0) {
        uint32_t childId = child->GetID();
        code = int16_t(code | ExecuteHistorique(childId));
        // The block may have moved: the parent and the child are fetched again.
        elem = GetElem(id);
        child = GetElem(childId);
        child = elem && child ? elem->GetNextEnfant(child, kTypeMultiFace) : nullptr;
    }
    Unlock();
    return code;
}

uint32_t BaseDD::EffaceAllHist() {
    for (uint32_t id = 1; id <= GetNbElem(); ++id)
        GetElem(id)->EffaceHist(fNOFonc);
    Unlock();
    return Compacter();
}

uint32_t BaseDD::EffaceHist() {
    for (uint32_t id = 1; id <= GetNbElem(); ++id) {
        ElemBase* e = GetElem(id);
        if (e->Is(ElemBase::kOperable)) e->EffaceHist(fNOFonc);
    }
    Unlock();
    return Compacter();
}
