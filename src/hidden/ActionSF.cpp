#include "hidden/ActionSF.h"

#include "hidden/BaseDDResultat.h"
#include "hidden/GenresResultat.h"
#include "model/BaseDD.h"
#include "model/ElemBase.h"

ActionSF::~ActionSF() = default;

ActionSFMultiFace::~ActionSFMultiFace() {
    Abandonne();
}

void ActionSFMultiFace::Abandonne() {
    // The record was given but never registered: its room is simply reused; the list taken for
    // it is released.
    if (fMesh && fBase) fBase->Unlock();
    fMesh = nullptr;
}

bool ActionSFMultiFace::Init(BaseDD* base, const Attribut& attribut, int32_t n) {
    Abandonne();
    fBase = base;
    const GenresResultat& g = gGenresResultat;
    if (!base || n < 0 || !g.tailleMultiFace) return false;
    const uint32_t nq = uint32_t(n);
    fMesh = GetMultiFace(*base, g.tailleMultiFace(4 * nq, 0, 0, nq), attribut);
    return fMesh != nullptr;
}

bool ActionSFMultiFace::ActionFace4(const XPoint3* coins) {
    const GenresResultat& g = gGenresResultat;
    if (!fMesh || !g.ajouterFacette4) return false;
    return g.ajouterFacette4(*fMesh, coins[0], coins[1], coins[2], coins[3]);
}

void ActionSFMultiFace::Termine() {
    if (!fMesh || !fBase) return;
    fMesh->SetTailleMax(fMesh->GetTaille());
    fBase->AjouterElement(fMesh, 0, 0);
    fBase->Unlock();
    fMesh = nullptr;
}

bool ActionSFHachure::ActionFace4(const XPoint3* coins) {
    return fBase && AjouterContour34(*fBase, coins, fAttribut, fStyle) != 0;
}
