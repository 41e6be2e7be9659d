// The 3D accessory in a hidden-line run: its hooks walk its copies and hand each library
// element that takes part, placed for the copy, to the element's own hook, into one sub-group of
// the run (objects, volumes or masks) that is then accepted by the run's group.

#include "elements/building/Accessoire3D.h"

#include "elements/building/PersAcc.h"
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

// The hooks are const, but walking moves the library's placement, hence the cast. What BeforeLoop
// saves in the locals must go back through AfterLoop, so no path may leave the loops early; the
// only return comes before any copy is placed.
void Accessoire3D::Parcours(PersAcc& visiteur, int32_t anomalie, int line) const {
    auto* self = const_cast<Accessoire3D*>(this);
    uint8_t use = 0, couleurUse = 0;
    uint32_t couleur = 0;
    TMatrice4 m;
    XVecteur3 v;
    BaseDD* lib = self->BeforeLoop(use, m, v, couleurUse, couleur);
    if (!lib) {
        gBilanPers.SetBug(anomalie, line, KorSourceName(__FILE__), kClasse);
        return;
    }
    for (uint32_t i = 0; i < fNbRepX; ++i)
        for (uint32_t j = 0; j < fNbRepY; ++j) {
            // The library must be placed before its elements are visited, since the same elements
            // serve for every copy and only the placement tells one copy from another.
            self->InLoop(lib, i, j);
            const uint32_t n = lib->GetNbElem();
            // Identifiers start at 1, and an identifier may have no element, so the pointer is
            // tested.
            for (uint32_t id = 1; id <= n; ++id) {
                ElemBase* e = lib->GetElem(id);
                if (e && e->IsGoodForPers()) visiteur.ActionSousObjet(*e);
            }
            lib->Unlock();
        }
    self->AfterLoop(lib, use, m, v, couleurUse, couleur);
}

void Accessoire3D::DoLoop(PersAcc& visiteur) {
    // The line is taken here so that the anomaly names the entry point used and not the shared
    // walk.
    Parcours(visiteur, 873, __LINE__);
}

void Accessoire3D::DoLoopK(PersAcc& visiteur) const {
    Parcours(visiteur, 874, __LINE__);
}

// Sums without placing the library, and counts elements that Parcours would skip, so the estimate
// does not depend on IsGoodForPers. Without a library it is 0, with no anomaly reported.
template <class Fn> uint32_t Accessoire3D::TailleParCopie(uint32_t entete, Fn size) const {
    BaseDD* lib = const_cast<Accessoire3D*>(this)->Bibliotheque();
    if (!lib) return 0;
    uint64_t somme = entete;
    const uint32_t n = lib->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id)
        if (ElemBase* e = lib->GetElem(id)) somme += size(*e);
    lib->Unlock();
    // The product is formed in 64 bits and capped: 5000000000 bytes gives 4294967295, where a
    // plain 32-bit conversion would wrap to 705032704 and announce far too little room.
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
    // The fixed part is a mask list with its Faclip instead of a group header; like the other
    // fixed parts it is multiplied by the number of copies.
    return TailleParCopie(EqListe::EvalueTaille() + Faclip::EvalueTaille(11),
                          [](ElemBase& e) { return e.FGetTailleMasque(); });
}

namespace {

// The hook's visitor: Init, the walk, then Termine; nothing when Init fails.
template <class V, class Walk, class... Args> void Visite(Walk walk, PrmPers& prm, Args&&... args) {
    V visiteur;
    // A failed Init skips both the walk and Termine, so Termine only closes what Init opened.
    if (!visiteur.Init(prm, args...)) return;
    walk(visiteur);
    visiteur.Termine();
}

} // namespace

void Accessoire3D::CreeSeg(PrmPers& prm) const {
    Visite<PersAccCreeSeg>([this](PersAcc& v) { DoLoopK(v); }, prm);
}

void Accessoire3D::CreeFac(PrmPers& prm) const {
    Visite<PersAccCreeFac>([this](PersAcc& v) { DoLoopK(v); }, prm);
}

void Accessoire3D::CreeCer(PrmPers& prm) const {
    Visite<PersAccCreeCer>([this](PersAcc& v) { DoLoopK(v); }, prm);
}

// Written out instead of going through Visite because the layer must be set between Init and the
// walk, before the first element is visited.
void Accessoire3D::CreeObj(PrmPers& prm) const {
    PersAccCreeObj visiteur;
    if (!visiteur.Init(prm)) return;
    visiteur.SetLayer(GetCalque());
    DoLoopK(visiteur);
    visiteur.Termine();
}

void Accessoire3D::CreeObjOrient(PrmPers& prm) {
    Visite<PersAccCreeObjOrient>([this](PersAcc& v) { DoLoop(v); }, prm);
}

void Accessoire3D::CreeVolume(PrmPers& prm) const {
    Visite<PersAccCreeVolume>([this](PersAcc& v) { DoLoopK(v); }, prm);
}

void Accessoire3D::CreeMasque(PrmPers& prm) const {
    Visite<PersAccCreeMasque>([this](PersAcc& v) { DoLoopK(v); }, prm, *this);
}

void Accessoire3D::CreeObjMasque(PrmPers& prm) {
    Visite<PersAccCreeObjMasque>([this](PersAcc& v) { DoLoop(v); }, prm, *this);
}

// Unlike the other estimates this one makes the full placed walk and lets the visitor add up the
// sizes, so only elements that take part are counted. Nothing is created, so there is no Termine.
uint32_t Accessoire3D::GetTailleMasqueCoupe(PrmPers& prm) const {
    PersAccTMasqueCoupe visiteur;
    visiteur.Init(prm);
    DoLoopK(visiteur);
    return visiteur.GetTaille();
}

void Accessoire3D::CreeMasqueCoupe(PrmPers& prm) const {
    Visite<PersAccCreeMasqueCoupe>([this](PersAcc& v) { DoLoopK(v); }, prm, *this);
}

void Accessoire3D::CreeMasqueSansCoupe(PrmPers& prm) const {
    Visite<PersAccCMasqueSansCoupe>([this](PersAcc& v) { DoLoopK(v); }, prm, *this);
}

void Accessoire3D::CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const {
    Visite<PersAccCMasqueInterCoupe>([this](PersAcc& v) { DoLoopK(v); }, prm, *this, slab);
}

// Same order as CreeObj: the layer is given to the visitor after Init and before any element.
void Accessoire3D::CreeObjCoupe(PrmPers& prm) const {
    PersAccCObjCoupe visiteur;
    if (!visiteur.Init(prm)) return;
    visiteur.SetLayer(GetCalque());
    DoLoopK(visiteur);
    visiteur.Termine();
}

void Accessoire3D::CreeObjSansCoupe(PrmPers& prm) const {
    Visite<PersAccCObjSansCoupe>([this](PersAcc& v) { DoLoopK(v); }, prm);
}

void Accessoire3D::CreeFaceCoupe(PrmPers& prm, int32_t plane) const {
    Visite<PersAccCFaceCoupe>([this](PersAcc& v) { DoLoopK(v); }, prm, plane);
}

void Accessoire3D::CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const {
    Visite<PersAccCFaceCoupeSeule>([this](PersAcc& v) { DoLoopK(v); }, prm, plane);
}

void Accessoire3D::CreeObjInterCoupe(PrmPers& prm, int32_t slab) const {
    Visite<PersAccCObjInterCoupe>([this](PersAcc& v) { DoLoopK(v); }, prm, slab);
}

// Has its own loops instead of using Parcours because something must be opened and closed around
// each copy, which a visitor called once per element cannot do. Without a library it returns
// without an anomaly.
void Accessoire3D::CreeObjMasqueCoupe(PrmPers& prm) {
    // Each copy in a sub-block of its own, with its own box mask.
    uint8_t use = 0, couleurUse = 0;
    uint32_t couleur = 0;
    TMatrice4 m;
    XVecteur3 v;
    BaseDD* lib = BeforeLoop(use, m, v, couleurUse, couleur);
    if (!lib) return;
    // Stops both loops instead of returning, so that AfterLoop still gives the library its
    // placement back.
    bool arret = false;
    for (uint32_t i = 0; i < fNbRepX && !arret; ++i)
        for (uint32_t j = 0; j < fNbRepY && !arret; ++j) {
            InLoop(lib, i, j);
            // A new sub-block for every copy, so the masks of one copy do not mix with those of
            // the next.
            PrmPers sous;
            if (!sous.InitSousObjMasque(prm, prm.GetCacheInt())) {
                KOR_SET_BUG(875, kClasse);
                arret = true;
                break;
            }
            CreeMasqueGlobal(sous);
            const uint32_t n = lib->GetNbElem();
            for (uint32_t id = 1; id <= n; ++id) {
                ElemBase* e = lib->GetElem(id);
                if (e && e->IsGoodForPers()) e->FCreeObjMasqueCoupe(sous, nullptr, 1);
            }
            lib->Unlock();
            // The sub-block joins the run only once all its elements are in. A copy whose
            // sub-block could not be opened leaves the loop before this point, so nothing half
            // made is added.
            prm.AjouteSousObjMasque();
            prm.SetObsInStone(sous);
        }
    // Also covers the stopped walk, whose break skips the Unlock inside the loop.
    lib->Unlock();
    AfterLoop(lib, use, m, v, couleurUse, couleur);
}

// Asks the library's elements in turn and keeps one answer as long as they agree.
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
    // Here kND means that no answer has been kept yet, so the first element's answer is taken
    // without comparison.
    int32_t reponse = kND;
    const uint32_t n = lib->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = lib->GetElem(id);
        if (!e) continue;
        const int32_t d = e->ExactVisibleGlobal(masks);
        // One partial answer or one disagreement settles the result, so the remaining elements are
        // not asked: for answers A, A, B the loop ends at the third with kPA.
        if (d == kPA || (reponse != kND && reponse != d)) {
            reponse = kPA;
            break;
        }
        reponse = d;
    }
    lib->Unlock();
    // Reached when the library has identifiers but none gave a usable answer; it is reported, then
    // treated like an empty library.
    if (reponse == kND) {
        KOR_SET_BUG(184, kClasse);
        return kVI;
    }
    return reponse;
}

bool Accessoire3D::IsChefDeFamille() const {
    BaseDD* b = GetBase();
    // The lock state is noted before looking for a child, and the base is unlocked afterwards only
    // if it was not locked on entry; otherwise a caller still working under its own lock would
    // lose it.
    const bool verrouillee = b && b->IsLocked();
    const bool chef = GetFirstEnfant() != nullptr;
    if (b && !verrouillee) b->Unlock();
    return chef;
}
