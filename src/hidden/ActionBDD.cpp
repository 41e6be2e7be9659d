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
    return fPers ? fPers->GetTailleActuelle() : 0;
}

SizeBufPers ActionBDD::TailleFamille(const ElemBase& elem, int32_t profondeur,
                                     uint32_t& pas) const {
    SizeBufPers t;
    if (fFiltre.IsSeg()) t.SetTailleSeg(elem.GetTailleSeg());
    if (fFiltre.IsFac()) t.SetTailleFac(elem.GetTailleFac());
    if (fFiltre.IsCer()) t.SetTailleCer(elem.GetTailleCer());
    if (fFiltre.IsPnt()) t.SetTaillePnt(elem.GetTaillePnt());
    // The element's sub-block and the group its creation opens.
    t.RAZTailleGroupe();
    t.IncTailleGroupe();
    t.IncTailleGroupe();
    if (fVolume) t.SetTailleVol(elem.GetTailleVolume());
    if (fMasque)
        t.SetTailleMasque(elem.GetTailleMasque());
    else if (fMasqueCoupe)
        t.SetTailleCoupe(elem.GetTailleMasqueCoupe(*fPers));
    // A family head's member group.
    if (elem.IsChefDeFamille()) t.IncTailleGroupe();
    if (profondeur >= kProfondeurMax) return t;
    for (ElemBase* e = elem.GetFirstEnfant(); e && pas > 0; e = elem.GetNextEnfant(e)) {
        --pas;
        t.Inc(TailleFamille(*e, profondeur + 1, pas));
    }
    return t;
}

SizeBufPers ActionBDD::FGetTailleObjet(const ElemBase* elem) const {
    if (!fPers || !elem) return SizeBufPers();
    BaseDD* base = elem->GetBase();
    uint32_t pas = base ? base->GetNbElem() + 1 : 0;
    return TailleFamille(*elem, 0, pas);
}

SizeBufPers ActionBDD::CalculeTailleObjet(const ElemBase* elem) const {
    if (!fPers || !elem || fFiltre.IsRien()) return SizeBufPers();
    SizeBufPers t = FGetTailleObjet(elem);
    if (fPers->IsCacheSansCoupe()) return t;
    // A hiding section makes the element's objects once for each section domain its box spans.
    XPoint3 min;
    XPoint3 max;
    if (const_cast<ElemBase*>(elem)->GetEncombrement(&min, &max) == 0) return t;
    Envelope boite;
    boite.InitMinMax(min, max);
    t.Multiplie(fPers->GetCoupe()->GetNbDomaine(boite));
    return t;
}

uint64_t ActionBDD::GetTailleObjet(const ElemBase* elem) const {
    return CalculeTailleObjet(elem).GetSize();
}

namespace {

// The parameters bound to the volumes of one turn, unbound again on every way out.
class Liaison {
public:
    Liaison(PrmPers& pers, VolumesFaits& faits) : fPers(pers), fAvant(pers.GetVolumesFaits()) {
        faits.Vider();
        fPers.SetVolumesFaits(&faits);
    }
    ~Liaison() { fPers.SetVolumesFaits(fAvant); }
    Liaison(const Liaison&) = delete;
    Liaison& operator=(const Liaison&) = delete;

private:
    PrmPers& fPers;
    VolumesFaits* fAvant;
};

} // namespace

void ActionBDD::ActionObj(ElemBase& elem) const {
    if (!fPers) return;
    Liaison liaison(*fPers, fFaits);
    // The whole family: the element's own volume and masks, then its children's. The volumes
    // made are noted, and the masks that follow (the run's, then those that cut the objects)
    // derive from them.
    if (!elem.Is(ElemBase::kTransparent)) {
        if (fVolume) {
            fFaits.Ouvrir();
            elem.FCreeVolume(*fPers);
            fFaits.Fermer();
        }
        if (fMasque)
            elem.FCreeMasque(*fPers);
        else if (fMasqueCoupe)
            elem.FCreeMasqueCoupe(*fPers);
    }
    // Its objects, section objects in a section run, as one member group of the run's group;
    // none when the filter lets nothing through.
    if (fFiltre.IsRien()) return;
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
