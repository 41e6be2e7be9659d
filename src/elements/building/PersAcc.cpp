/*
 * Gathers what the library elements of a 3D accessory produce into one sub-block of the enclosing
 * hidden-line block, or adds up their mask sizes. Init keeps the enclosing block in fPers and
 * opens fSous, ActionSousObjet passes fSous to one hook of the element, and Termine closes it on
 * the enclosing block. A failed opening is reported and leaves fPers null, which makes Termine do
 * nothing. ActionSousObjet has no such test, so it must follow an Init that answered true. The
 * size estimate opens no sub-block and keeps a running total.
 */
#include "elements/building/PersAcc.h"

#include "elements/building/Accessoire3D.h"
#include "foundation/BilanPers.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersGroupe.h"

#include <algorithm>

namespace {

// The line comes from the caller's __LINE__ while the file name is taken here, so the two agree
// only as long as the Init methods stay in the same source file as this helper.
void Anomalie(int32_t code, int line, const char* classe) {
    gBilanPers.SetBug(code, line, KorSourceName(__FILE__), classe);
}

} // namespace

// ---- Sub-block kinds

bool PersAccObjets::Ouvre(PrmPers& prm, int32_t code, int line, const char* classe) {
    fPers = &prm;
    if (fSous.InitSousObjet(prm)) return true;
    Anomalie(code, line, classe);
    // Back to null so that a Termine called after the failure adds no unopened sub-block to the
    // enclosing block.
    fPers = nullptr;
    return false;
}

void PersAccObjets::Termine() {
    if (fPers) fPers->AjouteSousObjet();
}

// The layer is applied while the group is still held by fSous, before the sub-block is closed.
// Without a group the layer step is skipped but the sub-block is still closed. Termine is not
// virtual: a call through a PersAccObjets reference would close the sub-block without this step.
void PersAccObjets::TermineCalque() {
    if (!fPers) return;
    if (PersGroupe* objets = fSous.GetObjet()) {
        ModifAttribut calque;
        calque.Init();
        calque.SetFlagsVariable();
        calque.SetLayerFixe(fValeur);
        objets->Modifier(calque);
    }
    fPers->AjouteSousObjet();
}

bool PersAccVolumes::Ouvre(PrmPers& prm, int32_t code, int line, const char* classe) {
    fPers = &prm;
    if (fSous.InitSousVolume(prm)) return true;
    Anomalie(code, line, classe);
    fPers = nullptr;
    return false;
}

void PersAccVolumes::Termine() {
    if (fPers) fPers->AjouteSousVolume();
}

bool PersAccMasques::Ouvre(PrmPers& prm, const Accessoire3D& accessoire, int32_t code, int line,
                           const char* classe) {
    fPers = &prm;
    if (!fSous.InitSousMasque(prm, prm.GetCacheInt())) {
        Anomalie(code, line, classe);
        fPers = nullptr;
        return false;
    }
    accessoire.CreeMasqueGlobal(fSous);
    return true;
}

void PersAccMasques::Termine() {
    if (!fPers) return;
    fPers->AjouteSousMasque();
    // Reads fSous after it has been added, so the visitor must outlive this call.
    fPers->SetObsInStone(fSous);
}

// Must stay paired with the Termine of this class: the opening and the closing are both of the
// object-with-mask kind, unlike those of PersAccMasques.
bool PersAccObjMasques::Ouvre(PrmPers& prm, const Accessoire3D& accessoire, int32_t code, int line,
                              const char* classe) {
    fPers = &prm;
    if (!fSous.InitSousObjMasque(prm, prm.GetCacheInt())) {
        Anomalie(code, line, classe);
        fPers = nullptr;
        return false;
    }
    accessoire.CreeMasqueGlobal(fSous);
    return true;
}

void PersAccObjMasques::Termine() {
    if (!fPers) return;
    fPers->AjouteSousObjMasque();
    fPers->SetObsInStone(fSous);
}

// ---- The visitors

bool PersAccCreeSeg::Init(PrmPers& prm) {
    // The kind test comes first, so a run without segments opens nothing and reports nothing; on a
    // fresh visitor fPers then stays null.
    return prm.IsSeg() && Ouvre(prm, 796, __LINE__, "PersAccCreeSeg");
}

void PersAccCreeSeg::ActionSousObjet(ElemBase& element) {
    element.CreeSeg(fSous);
}

bool PersAccCreeFac::Init(PrmPers& prm) {
    return prm.IsFac() && Ouvre(prm, 797, __LINE__, "PersAccCreeFac");
}

void PersAccCreeFac::ActionSousObjet(ElemBase& element) {
    element.CreeFac(fSous);
}

bool PersAccCreeCer::Init(PrmPers& prm) {
    return prm.IsCer() && Ouvre(prm, 798, __LINE__, "PersAccCreeCer");
}

void PersAccCreeCer::ActionSousObjet(ElemBase& element) {
    element.CreeCer(fSous);
}

bool PersAccCreeObj::Init(PrmPers& prm) {
    return Ouvre(prm, 799, __LINE__, "PersAccCreeObj");
}

void PersAccCreeObj::ActionSousObjet(ElemBase& element) {
    element.FCreeObj(fSous, 1);
}

bool PersAccCreeObjOrient::Init(PrmPers& prm) {
    return Ouvre(prm, 800, __LINE__, "PersAccCreeObjOrient");
}

void PersAccCreeObjOrient::ActionSousObjet(ElemBase& element) {
    element.FCreeObjOrient(fSous);
}

bool PersAccCreeVolume::Init(PrmPers& prm) {
    return Ouvre(prm, 801, __LINE__, "PersAccCreeVolume");
}

void PersAccCreeVolume::ActionSousObjet(ElemBase& element) {
    element.FCreeVolume(fSous);
}

bool PersAccCreeMasque::Init(PrmPers& prm, const Accessoire3D& accessoire) {
    return Ouvre(prm, accessoire, 802, __LINE__, "PersAccCreeMasque");
}

void PersAccCreeMasque::ActionSousObjet(ElemBase& element) {
    element.FCreeMasque(fSous);
}

bool PersAccCreeObjMasque::Init(PrmPers& prm, const Accessoire3D& accessoire) {
    return Ouvre(prm, accessoire, 803, __LINE__, "PersAccCreeObjMasque");
}

void PersAccCreeObjMasque::ActionSousObjet(ElemBase& element) {
    element.FCreeObjMasque(fSous, nullptr, 1);
}

bool PersAccCreeMasqueCoupe::Init(PrmPers& prm, const Accessoire3D& accessoire) {
    return Ouvre(prm, accessoire, 804, __LINE__, "PersAccCreeMasqueCoupe");
}

void PersAccCreeMasqueCoupe::ActionSousObjet(ElemBase& element) {
    element.FCreeMasqueCoupe(fSous);
}

bool PersAccCMasqueSansCoupe::Init(PrmPers& prm, const Accessoire3D& accessoire) {
    return Ouvre(prm, accessoire, 805, __LINE__, "PersAccCMasqueSansCoupe");
}

void PersAccCMasqueSansCoupe::ActionSousObjet(ElemBase& element) {
    element.FCreeMasqueSansCoupe(fSous);
}

bool PersAccCMasqueInterCoupe::Init(PrmPers& prm, const Accessoire3D& accessoire, int32_t slab) {
    // Stored unsigned and cast back in ActionSousObjet, so a negative value survives: -1 is held
    // as 4294967295 and reaches the element as -1.
    fValeur = uint32_t(slab);
    return Ouvre(prm, accessoire, 806, __LINE__, "PersAccCMasqueInterCoupe");
}

void PersAccCMasqueInterCoupe::ActionSousObjet(ElemBase& element) {
    element.FCreeMasqueInterCoupe(fSous, int32_t(fValeur));
}

bool PersAccCObjCoupe::Init(PrmPers& prm) {
    return Ouvre(prm, 807, __LINE__, "PersAccCObjCoupe");
}

void PersAccCObjCoupe::ActionSousObjet(ElemBase& element) {
    element.FCreeObjCoupe(fSous);
}

bool PersAccCObjSansCoupe::Init(PrmPers& prm) {
    return Ouvre(prm, 808, __LINE__, "PersAccCObjSansCoupe");
}

void PersAccCObjSansCoupe::ActionSousObjet(ElemBase& element) {
    element.FCreeObjSansCoupe(fSous);
}

bool PersAccCFaceCoupe::Init(PrmPers& prm, int32_t plane) {
    // Here fValeur is a plane; the class keeps the inherited Termine, so the value is not applied
    // as a layer.
    fValeur = uint32_t(plane);
    return Ouvre(prm, 809, __LINE__, "PersAccCFaceCoupe");
}

void PersAccCFaceCoupe::ActionSousObjet(ElemBase& element) {
    element.FCreeFaceCoupe(fSous, int32_t(fValeur));
}

bool PersAccCFaceCoupeSeule::Init(PrmPers& prm, int32_t plane) {
    fValeur = uint32_t(plane);
    return Ouvre(prm, 810, __LINE__, "PersAccCFaceCoupeSeule");
}

void PersAccCFaceCoupeSeule::ActionSousObjet(ElemBase& element) {
    element.CreeFaceCoupeSeule(fSous, int32_t(fValeur));
}

bool PersAccCObjInterCoupe::Init(PrmPers& prm, int32_t slab) {
    fValeur = uint32_t(slab);
    return Ouvre(prm, 811, __LINE__, "PersAccCObjInterCoupe");
}

void PersAccCObjInterCoupe::ActionSousObjet(ElemBase& element) {
    element.FCreeObjInterCoupe(fSous, int32_t(fValeur));
}

bool PersAccTMasqueCoupe::Init(PrmPers& prm) {
    fPers = &prm;
    // Widened before the addition so that the sum is made in 64 bits. The assignment also restarts
    // the total when a visitor is initialised again.
    fTotal = uint64_t(EqListe::EvalueTaille()) + Faclip::EvalueTaille(11);
    return true;
}

void PersAccTMasqueCoupe::ActionSousObjet(ElemBase& element) {
    fTotal += element.FGetTailleMasqueCoupe(*fPers);
}

uint32_t PersAccTMasqueCoupe::GetTaille() const {
    // Caps the total instead of letting it wrap: 5000000000 gives 4294967295, where a plain cast
    // would give 705032704, a far too small estimate.
    return uint32_t(std::min<uint64_t>(fTotal, UINT32_MAX));
}
