#include "hidden/ActionBDD.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "hidden/PersGroupe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

namespace {

constexpr const char* kClasse = "ActionBDD";
// Deeper than any real family: a damaged chain that loops stops there.
constexpr int32_t kProfondeurMax = 64;

} // namespace

void ActionBDD::Init(PrmPers* pers) {
    fPers = pers;
    fFiltre = pers ? pers->GetFiltreBDD() : PrmFiltre();
    fVolume = fMasque = fMasqueCoupe = 0;
}

void ActionBDD::SetPers() {
    fVolume = 1;
    fMasque = 1;
    fMasqueCoupe = 0;
}

void ActionBDD::SetCoupe() {
    fVolume = 1;
    fMasque = 0;
    fMasqueCoupe = 1;
}

void ActionBDD::InitGrisaille() {
    if (fPers) fPers->UnSetObsInStone();
}

EqPers* ActionBDD::GetClip() const {
    return fPers ? fPers->GetClip() : nullptr;
}

uint32_t ActionBDD::GetTailleObjet() const {
    return fPers && fPers->GetObjet() ? fPers->GetObjet()->GetTaille() : 0;
}

uint64_t ActionBDD::TailleFamille(ElemBase& elem, int32_t profondeur, uint32_t& pas) const {
    // Two group headers for each element (its sub-block and the one its creation opens), one
    // more for a family head's member group.
    uint64_t n = 2 * uint64_t(PersGroupe::EvalueTaille());
    if (elem.IsChefDeFamille()) n += PersGroupe::EvalueTaille();
    if (fFiltre.IsSeg()) n += elem.GetTailleSeg();
    if (fFiltre.IsFac()) n += elem.GetTailleFac();
    if (fFiltre.IsCer()) n += elem.GetTailleCer();
    if (fFiltre.IsPnt()) n += elem.GetTaillePnt();
    if (fVolume) n += elem.GetTailleVolume();
    if (fMasque) n += elem.GetTailleMasque();
    if (fMasqueCoupe) n += elem.GetTailleMasqueCoupe(*fPers);
    if (profondeur >= kProfondeurMax) return n;
    for (ElemBase* e = elem.GetFirstEnfant(); e && pas > 0; e = elem.GetNextEnfant(e)) {
        --pas;
        n += TailleFamille(*e, profondeur + 1, pas);
    }
    return n;
}

uint64_t ActionBDD::GetTailleObjet(ElemBase& elem) const {
    if (!fPers) return 0;
    BaseDD* base = elem.GetBase();
    uint32_t pas = base ? base->GetNbElem() + 1 : 0;
    const uint64_t n = TailleFamille(elem, 0, pas);
    XPoint3 min;
    XPoint3 max;
    if (elem.GetEncombrement(&min, &max) == 0) return n;
    Envelope boite;
    boite.InitMinMax(min, max);
    const int32_t domaines = fPers->GetCoupe()->GetNbDomaine3D(boite);
    return domaines > 0 ? n * uint64_t(domaines) : 0;
}

void ActionBDD::ActionObj(ElemBase& elem) const {
    if (!fPers) return;
    // The whole family: the element's own volume and masks, then its children's.
    if (!elem.Is(ElemBase::kTransparent)) {
        if (fVolume) elem.FCreeVolume(*fPers);
        if (fMasque)
            elem.FCreeMasque(*fPers);
        else if (fMasqueCoupe)
            elem.FCreeMasqueCoupe(*fPers);
    }
    // Its objects, section objects in a section run, as one member group of the run's group.
    PrmPers sous;
    if (!sous.InitSousObjet(*fPers)) {
        KOR_SET_BUG(791, kClasse);
        return;
    }
    if (fMasqueCoupe)
        elem.FCreeObjCoupe(sous);
    else
        elem.FCreeObj(sous, sous.IsOnlySelect() ? 0 : 1);
    fPers->AjouteSousObjet();
}

void ActionBDD::Cliper() {
    if (fPers) fPers->AppliqueClipping();
}

void ActionBDD::TermineGrisaille() {
    if (fPers) fPers->AppliqueGrisaille();
}
