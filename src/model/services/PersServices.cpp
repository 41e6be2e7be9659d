/*
 * Supplies the default answers of the hidden-line and perspective services, used when no derived
 * set replaces them. Most bodies are empty or return 0 or false. A few family functions, whose
 * names start with F, forward to the element's own method instead. Where the element keeps the
 * root's default operation, that call comes back to the plain service of the same name, which ends
 * the chain by doing nothing. A plain service here must therefore not call the matching element
 * method, or the two would recurse without end.
 */
#include "model/services/PersServices.h"

#include "model/elements/ElemBase.h"

HookTable<PersServices, Hook::kPersServices> gPersServices;

PersServices::~PersServices() = default;

int32_t PersServices::VisibleGlobal(ElemBase& elem, EqListe& masks) {
    return elem.ExactVisibleGlobal(masks);
}

bool PersServices::IsIn(Element3D&, EqListe*) {
    return false;
}

// With 0 crossings returned, nothing in the output array has been written and none of it may be
// read.
int32_t PersServices::InterDroite2(ElemBase&, XDroite&, double*, int32_t) {
    return 0;
}

bool PersServices::IsInSight(ElemBase&, Viseur&) {
    return false;
}

// IsInSight answers false here, so this default-built point must not be taken for a hit.
XPoint3 PersServices::GetPointProche(ElemBase&, Viseur&) {
    return XPoint3();
}

// This and DistanceLat return the same constant, so comparing two elements by either distance
// cannot rank one before the other.
double PersServices::DistanceOeil(ElemBase&, Viseur&) {
    return ElemBase::kLoin;
}

double PersServices::DistanceLat(ElemBase&, Viseur&) {
    return ElemBase::kLoin;
}

void PersServices::MAJTailles(ElemBase&, PrmPers&) {}
void PersServices::MAJTaillesC(ElemBase&, PrmPers&) {}

// The zero sizes agree with the empty creation bodies below. An override that creates objects must
// override the matching size too, or the estimate falls short of what is built.
uint32_t PersServices::GetTailleObj(ElemBase&, PrmPers&) {
    return 0;
}

uint32_t PersServices::GetTailleObjCoupe(ElemBase&, PrmPers&) {
    return 0;
}

void PersServices::CreeObj(const ElemBase&, PrmPers&) {}
void PersServices::CreeObjOrient(ElemBase&, PrmPers&) {}
void PersServices::CreeMasque(const ElemBase&, PrmPers&) {}
void PersServices::CreeMasqueGlobal(const ElemBase&, PrmPers&) {}
void PersServices::CreeObjMasque(ElemBase&, PrmPers&) {}
void PersServices::CreeObjMasqueCoupe(ElemBase&, PrmPers&) {}

// False agrees with the empty CreeMasqueCoupe: no section mask is announced and none is made.
// IsObjCoupe and CreeObjCoupe pair up the same way.
bool PersServices::IsMasqueCoupe(ElemBase&, PrmPers&) {
    return false;
}

void PersServices::CreeMasqueCoupe(const ElemBase&, PrmPers&) {}
void PersServices::CreeMasqueSansCoupe(const ElemBase&, PrmPers&) {}
void PersServices::CreeMasqueInterCoupe(const ElemBase&, PrmPers&, int32_t) {}

bool PersServices::IsObjCoupe(const ElemBase&, PrmPers&) {
    return false;
}

void PersServices::CreeObjCoupe(const ElemBase&, PrmPers&) {}
void PersServices::CreeObjSansCoupe(const ElemBase&, PrmPers&) {}
void PersServices::CreeFaceCoupe(const ElemBase&, PrmPers&, int32_t) {}
void PersServices::CreeFaceCoupeSeule(const ElemBase&, PrmPers&, int32_t) {}
void PersServices::CoupeFace(const ElemBase&, PersFac&) {}
void PersServices::CreeObjInterCoupe(const ElemBase&, PrmPers&, int32_t) {}
// The last flag is ignored, since no children are walked whatever its value.
void PersServices::FCreeObj(const ElemBase& elem, PrmPers& prm, uint8_t) {
    elem.CreeObj(prm);
}
// Unlike FCreeObj, the two masked variants do not forward to the element, so even the head creates
// nothing.
void PersServices::FCreeObjMasque(ElemBase&, PrmPers&, EqPers*, uint8_t) {}
void PersServices::FCreeObjMasqueCoupe(ElemBase&, PrmPers&, EqPers*, uint8_t) {}
void PersServices::FCreeObjCoupe(const ElemBase& elem, PrmPers& prm) {
    elem.CreeObjCoupe(prm);
}
void PersServices::CreeObjCoupePlat(const ElementPlat&, PrmPers&) {}
void PersServices::CreeFaceCoupeSeulePlat(const ElementPlat&, PrmPers&, int32_t) {}
void PersServices::CreeObjCoupeTx(const ElementTx&, PrmPers&) {}

uint32_t PersServices::TailleEnteteObjets() {
    return 0;
}

// ---- Perspective protocol of the element root

bool PersServices::ClipCacheBoite(EqPers&, const XPoint3&, const XPoint3&) {
    // False is the cautious answer: a box not shown to be hidden is kept.
    return false;
}
// Without the perspective construction a family is its head alone: its own estimates and
// operations.
uint32_t PersServices::FGetTailleObj(ElemBase& elem, PrmPers& prm) {
    // The result is the element's own estimate: if that is 120, this returns 120 whatever children
    // it has.
    return elem.GetTailleObj(prm);
}
uint32_t PersServices::FGetTailleObjCoupe(ElemBase& elem, PrmPers& prm) {
    return elem.GetTailleObjCoupe(prm);
}
uint32_t PersServices::FGetTailleVolume(ElemBase& elem) {
    return elem.GetTailleVolume();
}
uint32_t PersServices::FGetTailleMasque(ElemBase& elem) {
    return elem.GetTailleMasque();
}
uint32_t PersServices::FGetTailleMasqueCoupe(ElemBase& elem, PrmPers& prm) {
    return elem.GetTailleMasqueCoupe(prm);
}
void PersServices::FMAJTaillesC(ElemBase&, PrmPers&) {}
// The strategy is not called even for the head, so a caller gets none of its effects from either
// walker.
void PersServices::DoFamillePK(const ElemBase&, PrmPers&, CreePersK&) {}
void PersServices::DoFamilleP(ElemBase&, PrmPers&, CreePersM&) {}
void PersServices::FCreeVolume(const ElemBase& elem, PrmPers& prm) {
    elem.CreeVolume(prm);
}
void PersServices::FCreeMasque(const ElemBase& elem, PrmPers& prm) {
    elem.CreeMasque(prm);
}
void PersServices::FCreeMasqueCoupe(const ElemBase& elem, PrmPers& prm) {
    elem.CreeMasqueCoupe(prm);
}
// From here to the end the steps are empty even for the head, unlike the three forwarding ones
// just above.
void PersServices::FCreeObjOrient(ElemBase&, PrmPers&) {}
void PersServices::FCreeObjSansCoupe(ElemBase&, PrmPers&) {}
void PersServices::FCreeMasqueSansCoupe(ElemBase&, PrmPers&) {}
void PersServices::FCreeObjInterCoupe(ElemBase&, PrmPers&, int32_t) {}
void PersServices::FCreeFaceCoupe(ElemBase&, PrmPers&, int32_t) {}
void PersServices::FCreeMasqueInterCoupe(ElemBase&, PrmPers&, int32_t) {}
void PersServices::FCreeMasqueGlobal(const ElemBase&, PrmPers&) {}
void PersServices::CreeMasqueGlobalSimple(const ElemBase&, PrmPers&) {}
