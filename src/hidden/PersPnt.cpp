#include "hidden/PersPnt.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/ActionSF.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/ColorLight.h"
#include "hidden/EqPers.h"
#include "hidden/GenresResultat.h"
#include "hidden/PersGroupe.h"
#include "model/settings/ElemParam.h"
#include "model/services/TraceServices.h"

#include <new>

PersPnt::PersPnt() {
    Init();
}

void PersPnt::Init() {
    Init(XPoint3());
}

void PersPnt::Init(const XPoint3& p) {
    SetAttribut();
    fPoint = p;
    fForce = 0;
    fVisibilite = kVI;
    StockeTaille(EvalueTaille());
}

void PersPnt::Init(const PersPnt& other) {
    SetAttribut(other);
    fPoint = other.fPoint;
    fForce = other.fForce;
    fVisibilite = other.fVisibilite;
    StockeTaille(EvalueTaille());
}

uint32_t PersPnt::CalculTaille() const {
    return StockeTaille(EvalueTaille());
}

PersObj* PersPnt::Copie(void* place, uint32_t capacite) const {
    if (capacite < EvalueTaille()) return nullptr;
    auto* copie = new (place) PersPnt();
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

Envelope PersPnt::GetVolume() const {
    Envelope e;
    e.Init(fPoint, fPoint);
    return e;
}

void PersPnt::MAJVolume(Envelope& boite) const {
    boite.Ajoute(1, &fPoint);
}

bool PersPnt::EstVide() const {
    return fVisibilite == kCA;
}

void PersPnt::CacherTout() {
    fVisibilite = kCA;
}

void PersPnt::PartVisible(EqPers& masque) {
    if (fVisibilite == kCA) return;
    if (masque.VoirP(fPoint) == kCA) fVisibilite = kCA;
}

void PersPnt::PartieVisibleCache(PersGroupe& visible, PersGroupe& cache, EqPers& masque) const {
    if (masque.VoirP(fPoint) == kVI)
        visible.Ajoute(*this);
    else
        cache.Ajoute(*this);
}

void PersPnt::Colorer(const ColorLight& lumiere) {
    fCouleur = lumiere.GetCouleur(fPoint, fCouleur, fAttribut.GetCouleurSeg());
}

void PersPnt::LumiereSimple() {
    fCouleur = fAttribut.GetCouleurSeg();
}

void PersPnt::GetBDD(BaseDD* base) const {
    GetBDD(base, nullptr);
}

void PersPnt::GetBDD(BaseDD* base, Projection* projection) const {
    if (!base || fVisibilite == kCA) return;
    ElemParam param = fAttribut.GetElemParam();
    AjoutePntB(*base, ProjeteZ0(projection, fPoint), fForce, fAttribut, param);
}

uint32_t PersPnt::GetTailleBDD() const {
    const GenresResultat& g = gGenresResultat;
    return fVisibilite == kCA || !g.taillePntB ? 0 : g.taillePntB();
}

void PersPnt::Trace(TDessin* dessin) const {
    if (fAttribut.EstVide()) {
        KOR_SET_BUG(591, "PersPnt");
        return;
    }
    if (fVisibilite == kCA) return;
    fAttribut.SelectPen(dessin);
    gTraceServices->DrawPntB(dessin, fPoint, fForce);
}

void PersPnt::PartieVisible(PersGroupe& groupe, EqPers& masque) const {
    if (fVisibilite != kCA && masque.VoirP(fPoint) == kVI) groupe.Ajoute(*this);
}

void PersPnt::PartieCache(PersGroupe& groupe, EqPers& masque) const {
    if (fVisibilite != kCA && masque.VoirP(fPoint) == kCA) groupe.Ajoute(*this);
}

bool PersPnt::EstPlein() const {
    return fVisibilite == kVI;
}

void PersPnt::Intersection(PersGroupe& groupe, const XPlan& plan) const {
    if (plan.Distance(fPoint) <= fForce) groupe.Ajoute(*this);
}
