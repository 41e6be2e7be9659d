// The 3D accessory in a hidden-line run: its hooks walk its copies and hand each library
// element that takes part, placed for the copy, to the element's own hook, into one sub-group of
// the run (objects, volumes or masks) that is then accepted by the run's group.

#include "elements/building/Accessoire3D.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolGroupe.h"
#include "model/database/BaseDD.h"

namespace {

constexpr const char* kClasse = "Accessoire3D";

} // namespace

template <class Fn> bool Accessoire3D::ParElementPers(Fn fn) const {
    auto* self = const_cast<Accessoire3D*>(this);
    uint8_t use = 0, couleurUse = 0;
    uint32_t couleur = 0;
    TMatrice4 m;
    XVecteur3 v;
    BaseDD* lib = self->BeforeLoop(use, m, v, couleurUse, couleur);
    if (!lib) {
        KOR_SET_BUG(874, kClasse);
        return false;
    }
    for (uint32_t i = 0; i < fNbRepX; ++i)
        for (uint32_t j = 0; j < fNbRepY; ++j) {
            self->InLoop(lib, i, j);
            const uint32_t n = lib->GetNbElem();
            for (uint32_t id = 1; id <= n; ++id) {
                ElemBase* e = lib->GetElem(id);
                if (e && e->IsGoodForPers()) fn(*e);
            }
            lib->Unlock();
        }
    self->AfterLoop(lib, use, m, v, couleurUse, couleur);
    return true;
}

template <class Fn> uint32_t Accessoire3D::TailleParCopie(uint32_t entete, Fn size) const {
    BaseDD* lib = const_cast<Accessoire3D*>(this)->Bibliotheque();
    if (!lib) return 0;
    uint64_t somme = entete;
    const uint32_t n = lib->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id)
        if (ElemBase* e = lib->GetElem(id)) somme += size(*e);
    lib->Unlock();
    const uint64_t total = somme * fNbRepX * fNbRepY;
    return total > UINT32_MAX ? UINT32_MAX : uint32_t(total);
}

uint32_t Accessoire3D::GetTailleSeg() const {
    return TailleParCopie(PersGroupe::EvalueTaille(), [](ElemBase& e) { return e.GetTailleSeg(); });
}

uint32_t Accessoire3D::GetTailleFac() const {
    return TailleParCopie(PersGroupe::EvalueTaille(), [](ElemBase& e) { return e.GetTailleFac(); });
}

uint32_t Accessoire3D::GetTailleCer() const {
    return TailleParCopie(PersGroupe::EvalueTaille(), [](ElemBase& e) { return e.GetTailleCer(); });
}

uint32_t Accessoire3D::GetTailleObj(PrmPers& prm) {
    return TailleParCopie(PersGroupe::EvalueTaille(),
                          [&](ElemBase& e) { return e.FGetTailleObj(prm); });
}

uint32_t Accessoire3D::GetTailleVolume() const {
    return TailleParCopie(VolGroupe::EvalueTaille(),
                          [](ElemBase& e) { return e.FGetTailleVolume(); });
}

uint32_t Accessoire3D::GetTailleMasque() const {
    return TailleParCopie(EqListe::EvalueTaille() + Faclip::EvalueTaille(11),
                          [](ElemBase& e) { return e.FGetTailleMasque(); });
}

void Accessoire3D::CreeSeg(PrmPers& prm) const {
    if (!prm.IsSeg()) return;
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(796, kClasse);
        return;
    }
    ParElementPers([&](ElemBase& e) { e.CreeSeg(sous); });
    prm.AjouteSousObjet();
}

void Accessoire3D::CreeFac(PrmPers& prm) const {
    if (!prm.IsFac()) return;
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(797, kClasse);
        return;
    }
    ParElementPers([&](ElemBase& e) { e.CreeFac(sous); });
    prm.AjouteSousObjet();
}

void Accessoire3D::CreeCer(PrmPers& prm) const {
    if (!prm.IsCer()) return;
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(798, kClasse);
        return;
    }
    ParElementPers([&](ElemBase& e) { e.CreeCer(sous); });
    prm.AjouteSousObjet();
}

void Accessoire3D::CreeObj(PrmPers& prm) const {
    PrmPers sous;
    if (!sous.InitSousObjet(prm)) {
        KOR_SET_BUG(799, kClasse);
        return;
    }
    ParElementPers([&](ElemBase& e) { e.FCreeObj(sous, 1); });
    prm.AjouteSousObjet();
}

void Accessoire3D::CreeVolume(PrmPers& prm) const {
    PrmPers sous;
    if (!sous.InitSousVolume(prm)) {
        KOR_SET_BUG(801, kClasse);
        return;
    }
    ParElementPers([&](ElemBase& e) { e.FCreeVolume(sous); });
    prm.AjouteSousVolume();
}

void Accessoire3D::CreeMasque(PrmPers& prm) const {
    PrmPers sous;
    if (!sous.InitSousMasque(prm, prm.GetCacheInt())) {
        KOR_SET_BUG(802, kClasse);
        return;
    }
    CreeMasqueGlobal(sous);
    ParElementPers([&](ElemBase& e) { e.FCreeMasque(sous); });
    prm.AjouteSousMasque();
    prm.SetObsInStone(sous);
}

void Accessoire3D::CreeObjMasque(PrmPers& prm) {
    PrmPers sous;
    if (!sous.InitSousObjMasque(prm, prm.GetCacheInt())) {
        KOR_SET_BUG(803, kClasse);
        return;
    }
    CreeMasqueGlobal(sous);
    ParElementPers([&](ElemBase& e) { e.FCreeObjMasque(sous, nullptr, 1); });
    prm.AjouteSousObjMasque();
    prm.SetObsInStone(sous);
}

uint32_t Accessoire3D::GetTailleMasqueCoupe(PrmPers& prm) const {
    // The mask header once, then every taking-part element at every copy where it stands.
    uint64_t total = EqListe::EvalueTaille() + Faclip::EvalueTaille(11);
    ParElementPers([&](ElemBase& e) { total += e.FGetTailleMasqueCoupe(prm); });
    return total > UINT32_MAX ? UINT32_MAX : uint32_t(total);
}

void Accessoire3D::CreeMasqueCoupe(PrmPers& prm) const {
    PrmPers sous;
    if (!sous.InitSousMasque(prm, prm.GetCacheInt())) {
        KOR_SET_BUG(804, kClasse);
        return;
    }
    CreeMasqueGlobal(sous);
    ParElementPers([&](ElemBase& e) { e.FCreeMasqueCoupe(sous); });
    prm.AjouteSousMasque();
    prm.SetObsInStone(sous);
}

int32_t Accessoire3D::ExactVisibleGlobal(EqListe& masks) {
    if (EstVide()) {
        KOR_SET_BUG(183, kClasse);
        return kVI;
    }
    BaseDD* lib = Bibliotheque();
    if (!lib || lib->GetNbElem() == 0) {
        if (lib) lib->Unlock();
        return kVI;
    }
    int32_t reponse = kND;
    const uint32_t n = lib->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = lib->GetElem(id);
        if (!e) continue;
        const int32_t d = e->ExactVisibleGlobal(masks);
        if (d == kPA || (reponse != kND && reponse != d)) {
            reponse = kPA;
            break;
        }
        reponse = d;
    }
    lib->Unlock();
    if (reponse == kND) {
        KOR_SET_BUG(184, kClasse);
        return kVI;
    }
    return reponse;
}

bool Accessoire3D::IsChefDeFamille() const {
    BaseDD* b = GetBase();
    const bool verrouillee = b && b->IsLocked();
    const bool chef = GetFirstEnfant() != nullptr;
    if (b && !verrouillee) b->Unlock();
    return chef;
}
