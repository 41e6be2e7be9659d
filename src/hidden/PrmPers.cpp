/*
 * Carries the state of one hidden-part computation: viewpoint, filters, masking modes, section and
 * pointers to three containers (objects, masks, volumes) that live in one block of memory supplied
 * by the caller. Size estimates are gathered first, then the block is carved up by SetPlace, the
 * volumes produce masks, the masks cut the objects, and clipping and grey overrides act on what
 * remains. Sub-copies take over the parent's settings but work in a sub-container obtained from
 * the parent's container; the matching AjouteSous... call then keeps the result. The various Init
 * methods reset everything before they set their own values, so their order of assignments
 * matters.
 */
#include "hidden/PrmPers.h"

#include "hidden/ArbreObjets.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "foundation/XVecteur3.h"
#include "hidden/CoupFac.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/PersGroupe.h"
#include "hidden/TabFacM.h"
#include "hidden/VolClip.h"
#include "hidden/VolGroupe.h"
#include "model/database/BaseDD.h"
#include "model/lists/CoupeListe.h"
#include "model/lists/ElemCoupe.h"
#include "model/lists/EnvListe.h"
#include "model/lists/EnvironnementTrv.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/PersParam.h"

#include <cmath>
#include <new>

namespace {

constexpr const char* kClasse = "PrmPers";

// Rounds down to a multiple of 8, so 29 gives 24. Rounding down rather than up keeps the sum of
// the parts within the block.
constexpr uint32_t Arrondi8(uint32_t n) {
    return n & ~uint32_t(7);
}

// a + b, or the largest 64-bit figure when the sum does not fit: estimates never wrap.
constexpr uint64_t Somme(uint64_t a, uint64_t b) {
    // The comparison is made by subtraction because a + b could already have wrapped. With a =
    // UINT64_MAX - 2 and b = 5, a exceeds UINT64_MAX - 5 and the largest figure is returned.
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

} // namespace

void PrmPers::Init() {
    InitHorsCoupe();
    fCoupe.Init();
}

// Resets all but the section, which keeps its planes and overrides. The sight pyramid and the
// fCumulVolumes switch are not touched either; the set-ups that need them assign them themselves.
void PrmPers::InitHorsCoupe() {
    RAZTailles();
    fObs.Init();
    fObsInStone = 0;
    fGrisaille.Init();
    fGrisaille.InitGrisaille();
    fClip = nullptr;
    fObjet = nullptr;
    fOnlySelect = 0;
    fSeg = 1;
    fFac = 0;
    fCer = 1;
    fPnt = 1;
    fCouleurSegFixe = 0;
    fVolume = nullptr;
    fVolumesFaits = nullptr;
    fMasque = nullptr;
    fCacheInt = 1;
    fModeFace = fModeBord = fModeSFace = fModeSBord = 0;
    fCacheCoupe = 0;
}

// The call to Init() has to come first, since it clears the mask list, the volumes and the
// viewpoint assigned below. A null mask list is accepted.
void PrmPers::InitSp7(VolGroupe* volumes, EqListe* masque, const PVec3& lumiere) {
    Init();
    fMasque = masque;
    if (fMasque) fMasque->SetVue(kCA);
    fVolume = volumes;
    fObs = lumiere;
    fClip = nullptr;
    fCacheInt = 1;
    SetModes(1, 2, 1, 2);
    fCacheCoupe = 0;
}

// Copies the container pointers, not the containers, so both objects then work on the same
// objects, masks and volumes. fClipConique is left out because it points into storage held inside
// each PrmPers; a copied pointer would depend on the lifetime of the source.
void PrmPers::Init(const PrmPers& other) {
    if (&other == this) return;
    fTailleObjets = other.fTailleObjets;
    fTailleVolumes = other.fTailleVolumes;
    fTailleMasques = other.fTailleMasques;
    fObs = other.fObs;
    fObsInStone = other.fObsInStone;
    fGrisaille = other.fGrisaille;
    fClip = other.fClip;
    fObjet = other.fObjet;
    fOnlySelect = other.fOnlySelect;
    fSeg = other.fSeg;
    fFac = other.fFac;
    fCer = other.fCer;
    fPnt = other.fPnt;
    fCouleurSegFixe = other.fCouleurSegFixe;
    fCouleurSeg = other.fCouleurSeg;
    fVolume = other.fVolume;
    fVolumesFaits = other.fVolumesFaits;
    fCumulVolumes = other.fCumulVolumes;
    fMasque = other.fMasque;
    fCacheInt = other.fCacheInt;
    fModeFace = other.fModeFace;
    fModeBord = other.fModeBord;
    fModeSFace = other.fModeSFace;
    fModeSBord = other.fModeSBord;
    fCacheCoupe = other.fCacheCoupe;
    fCoupe.Init(other.fCoupe);
}

void PrmPers::SetFiltre(uint8_t seg, uint8_t fac, uint8_t cer, uint8_t pnt) {
    fSeg = seg;
    fFac = fac;
    fCer = cer;
    fPnt = pnt;
}

PrmFiltre PrmPers::GetFiltreBDD() const {
    PrmFiltre f;
    f.onlySelect = fOnlySelect;
    f.seg = fSeg;
    f.fac = fFac;
    f.cer = fCer;
    f.pnt = fPnt;
    f.couleurSegFixe = fCouleurSegFixe;
    f.couleurSeg = fCouleurSeg;
    return f;
}

void PrmPers::SetCouleurSegFixe(uint8_t fixe, uint32_t couleur) {
    fCouleurSegFixe = fixe;
    fCouleurSeg = couleur;
}

// This and GetCacheExt give opposite codes from the one switch: a non-zero fCacheInt gives '__CA'
// for the inside and '__VI' for the outside, and zero swaps them.
int32_t PrmPers::GetCacheInt() const {
    return fCacheInt ? kCA : kVI;
}

int32_t PrmPers::GetCacheExt() const {
    return fCacheInt ? kVI : kCA;
}

void PrmPers::SetModes(int32_t face, int32_t bord, int32_t sFace, int32_t sBord) {
    fModeFace = face;
    fModeBord = bord;
    fModeSFace = sFace;
    fModeSBord = sBord;
}

// ---- Arena sizes

void PrmPers::RAZTailles() {
    // The estimates start from the empty containers, not from zero. The mask figure also counts
    // one fixed entry, the one that SetMasque puts into each new list.
    fTailleObjets = 2 * PersGroupe::EvalueTaille();
    fTailleVolumes = VolGroupe::EvalueTaille();
    fTailleMasques = EqListe::EvalueTaille() + EqFixe::EvalueTaille();
}

// Objects and masks add up over the calls, while volumes add up only when fCumulVolumes is set;
// otherwise the largest single figure is kept, as when one volume area is reused. Volume figures
// of 100, 300 and 200 thus add 600 in the first case and raise the estimate to at least 300 in the
// second. The answer is the object figure passed in, not a total.
uint64_t PrmPers::MAJTailles(uint64_t volumes, uint64_t masques, uint64_t objets) {
    if (fCumulVolumes)
        fTailleVolumes = Somme(fTailleVolumes, volumes);
    else if (volumes > fTailleVolumes)
        fTailleVolumes = volumes;
    fTailleMasques = Somme(fTailleMasques, masques);
    fTailleObjets = Somme(fTailleObjets, objets);
    return objets;
}

uint64_t PrmPers::MAJTaiObj(uint64_t objets) {
    fTailleObjets = Somme(fTailleObjets, objets);
    return objets;
}

// Adds a fifth to the object estimate, with kTailleMarge as the least value: 1000 becomes 1200 if
// the margin is no larger. Each call adds a further fifth, so it belongs once, after the last
// MAJTailles or MAJTaiObj.
uint64_t PrmPers::AjusteTailles() {
    uint64_t t = Somme(fTailleObjets, fTailleObjets / 5);
    fTailleObjets = t > kTailleMarge ? t : kTailleMarge;
    return fTailleObjets;
}

uint64_t PrmPers::GetTaillePlace() const {
    return Somme(Somme(Somme(fTailleObjets, fTailleVolumes), fTailleMasques), kTailleMarge);
}

// The need is compared with the limit while still in 64 bits, before it is narrowed. A result of 0
// means that no block can be sized, and the caller must test for it.
uint32_t PrmPers::GetTaillePlaceBloc() const {
    const uint64_t besoin = GetTaillePlace();
    if (besoin > kTaillePlaceMax) {
        KOR_SET_BUG(99, kClasse);
        return 0;
    }
    return uint32_t(besoin);
}

// Sums what the containers report; one that was never placed counts for nothing.
uint32_t PrmPers::GetTailleActuelle() const {
    uint32_t n = 0;
    if (fObjet) n += fObjet->GetTaille();
    if (fVolume) n += fVolume->GetTaille();
    if (fMasque) n += fMasque->GetTaille();
    return n;
}

// ---- Arena placement

void PrmPers::SetPlace(void* place, uint32_t longueur) {
    const uint64_t besoin = GetTaillePlace();
    if (besoin > kTaillePlaceMax || besoin > longueur) {
        if (besoin > kTaillePlaceMax)
            KOR_SET_BUG(99, kClasse);
        else
            KOR_SET_BUG(100, kClasse);
        // When the estimates do not fit, the block is still shared out, in equal thirds. A length
        // of 1000 gives 333 each, which the other overload rounds to 328, so 984 bytes are used.
        uint32_t tiers = longueur / 3;
        SetPlace(place, tiers, tiers, tiers);
        return;
    }
    // Each estimate is below the length here.
    SetPlace(place, uint32_t(fTailleObjets), uint32_t(fTailleVolumes), uint32_t(fTailleMasques));
}

// In memory the order is objects, masks, volumes, which differs from the order of the parameters.
// Since each length is a multiple of 8, the three areas are aligned to 8 bytes provided that the
// block itself is.
void PrmPers::SetPlace(void* place, uint32_t objets, uint32_t volumes, uint32_t masques) {
    objets = Arrondi8(objets);
    volumes = Arrondi8(volumes);
    masques = Arrondi8(masques);
    char* debut = static_cast<char*>(place);
    SetObjet(debut, objets);
    SetMasqueCA(debut + objets, masques);
    SetVolume(debut + objets + masques, volumes);
}

// An area too small for its container's header gets no container: nothing is ever built past
// the end of the arena.

void PrmPers::SetObjet(void* place, uint32_t longueur) {
    // The pointer is cleared before the tests, so a refused area leaves no container rather than
    // the previous one. The object is built in place: the memory stays the caller's and must
    // outlive its use here.
    fObjet = nullptr;
    if (!place || longueur < PersGroupe::EvalueTaille()) return;
    auto* groupe = new (place) PersGroupe();
    groupe->Init(longueur);
    fObjet = groupe;
}

void PrmPers::SetMasque(void* place, uint32_t longueur) {
    fMasque = nullptr;
    if (!place || longueur < EqListe::EvalueTaille()) return;
    auto* liste = new (place) EqListe();
    liste->Init();
    liste->SetTaille(longueur);
    // Every list made here opens with a constant '__PA' entry. RAZTailles reserves its size, so
    // the two must change together.
    liste->AjouteFixe(kPA);
    fMasque = liste;
}

// The decisive code can be set only once the list exists, and SetMasque may have refused the area,
// hence the test.
void PrmPers::SetMasqueCA(void* place, uint32_t longueur) {
    SetMasque(place, longueur);
    if (fMasque) fMasque->SetVue(kCA);
}

void PrmPers::SetVolume(void* place, uint32_t longueur) {
    fVolume = nullptr;
    if (!place || longueur < VolGroupe::EvalueTaille()) return;
    auto* groupe = new (place) VolGroupe();
    groupe->Init(longueur);
    fVolume = groupe;
}

// ---- Sub-copies

bool PrmPers::InitSousObjet(PrmPers& parent) {
    if (!parent.fObjet) {
        KOR_SET_BUG(114, kClasse);
        return false;
    }
    // The sub-group is obtained before anything is copied, so a failure leaves this object as it
    // was.
    PersGroupe* sous = parent.fObjet->GetSGroupe();
    if (!sous) {
        KOR_SET_BUG(115, kClasse);
        return false;
    }
    // Init(parent) also copies the parent's object pointer, so the sub-group must be assigned
    // after it. Masks and volumes stay shared with the parent.
    Init(parent);
    fObjet = sous;
    return true;
}

bool PrmPers::InitSousMasque(PrmPers& parent, int32_t code) {
    if (!parent.fMasque) {
        KOR_SET_BUG(101, kClasse);
        return false;
    }
    EqListe* sous = parent.fMasque->GetSGroupe(code);
    if (!sous) {
        KOR_SET_BUG(102, kClasse);
        return false;
    }
    Init(parent);
    fMasque = sous;
    return true;
}

// The last parameter is ignored. The work is the same as in the two-parameter form, and only the
// anomaly numbers differ (103 and 104 instead of 101 and 102).
bool PrmPers::InitSousMasque(PrmPers& parent, int32_t code, uint32_t) {
    if (!parent.fMasque) {
        KOR_SET_BUG(103, kClasse);
        return false;
    }
    EqListe* sous = parent.fMasque->GetSGroupe(code);
    if (!sous) {
        KOR_SET_BUG(104, kClasse);
        return false;
    }
    Init(parent);
    fMasque = sous;
    return true;
}

bool PrmPers::InitSousVolume(PrmPers& parent) {
    if (!parent.fVolume) {
        KOR_SET_BUG(110, kClasse);
        return false;
    }
    VolGroupe* sous = parent.fVolume->GetSGroupe();
    if (!sous) {
        KOR_SET_BUG(111, kClasse);
        return false;
    }
    Init(parent);
    fVolume = sous;
    return true;
}

// To be called on the parent once the sub-copy is filled. It looks at the place just after the
// group's last object and takes the sub-group in only if something remains there; an empty one is
// not added.
void PrmPers::AjouteSousObjet() {
    if (!fObjet) {
        KOR_SET_BUG(116, kClasse);
        return;
    }
    // This size test must precede the cast below, which would otherwise read an object header
    // beyond the group's area.
    if (fObjet->GetTailleDispo() < sizeof(PersObj)) return; // nothing can have been built
    auto* suivant = reinterpret_cast<PersObj*>(fObjet->GetSuivant());
    suivant->TestVide();
    if (!suivant->EstVide()) fObjet->AjouteLeSuivant();
}

void PrmPers::AjouteSousMasque() {
    if (!fMasque) {
        KOR_SET_BUG(105, kClasse);
        return;
    }
    // The list drops an empty sub-list silently.
    fMasque->AjouteLeSuivant();
}

// Follows the same course as AjouteSousObjet, with the size test again guarding the read of the
// next header.
void PrmPers::AjouteSousVolume() {
    if (!fVolume) {
        KOR_SET_BUG(112, kClasse);
        return;
    }
    if (fVolume->GetTailleDispo() < sizeof(VolPers)) return; // nothing can have been built
    auto* suivant = reinterpret_cast<VolPers*>(fVolume->GetSuivant());
    if (!suivant->EstVide()) fVolume->AjouteLeSuivant();
}

// Both sub-containers must be obtained before this object changes, so any of the four failures
// leaves it untouched. Each failure has its own number: 106 and 107 for objects, 108 and 109 for
// masks.
bool PrmPers::InitSousObjMasque(PrmPers& parent, int32_t code) {
    if (!parent.fObjet) {
        KOR_SET_BUG(106, kClasse);
        return false;
    }
    if (!parent.fMasque) {
        KOR_SET_BUG(108, kClasse);
        return false;
    }
    PersGroupe* objets = parent.fObjet->GetSGroupe();
    if (!objets) {
        KOR_SET_BUG(107, kClasse);
        return false;
    }
    EqListe* masques = parent.fMasque->GetSGroupe(code);
    if (!masques) {
        KOR_SET_BUG(109, kClasse);
        return false;
    }
    Init(parent);
    fObjet = objets;
    fMasque = masques;
    return true;
}

// The two halves are independent: an empty object group does not prevent the masks from being
// kept, nor the reverse.
void PrmPers::AjouteSousObjMasque() {
    AjouteSousObjet();
    AjouteSousMasque();
}

// ---- Passes

void PrmPers::CalculMasque() {
    // Having no volumes is a normal case and passes silently, unlike a missing object group in the
    // passes below, most of which record an anomaly.
    if (fVolume) fVolume->CalculMasque(*this);
}

void PrmPers::CalculMasqueInterCoupe(int32_t k) {
    if (fVolume) fVolume->CalculMasqueInterCoupe(*this, k);
}

void PrmPers::CalculVisible() {
    if (!fObjet) {
        KOR_SET_BUG(122, kClasse);
        return;
    }
    // The run's box, which the pass tests first, made on several processors when it is new (a
    // stop there leaves the pass out).
    if (fMasque && !fMasque->EstVide() && fObjet->PreparerVolume()) {
        // The observer is a local object, so it exists just for the duration of the cut that
        // follows; moving it out of this block would extend its effect.
        ArbreObjets::Observateur observateur(fObs, *fObjet);
        fObjet->PartVisible(*fMasque);
    }
    // Runs even when there was no mask to apply, so small segments are treated in either case.
    fObjet->KillPetitSeg();
}

void PrmPers::CalculVisibleOnce(PersGroupe* target) {
    CalculVisibleOnce(fMasque ? fMasque->GetFirst() : nullptr, target);
}

// Cuts this object's own group in place, then adds the objects that are left to the target. With
// masks A, B, C and from = B, B and C are applied. A null start, or one that is not in the list,
// applies no mask and the non-empty objects are still handed over.
void PrmPers::CalculVisibleOnce(EqPers* from, PersGroupe* target) {
    if (!fObjet) {
        KOR_SET_BUG(118, kClasse);
        return;
    }
    if (!target) {
        KOR_SET_BUG(119, kClasse);
        return;
    }
    // The masks from `from` to the end of the list, each cutting what the previous left.
    if (fMasque && from) {
        bool dedans = false;
        for (int32_t i = 0; i < fMasque->GetNb(); ++i) {
            EqPers* m = fMasque->GetMembre(i);
            if (m == from) dedans = true;
            if (dedans && !fObjet->EstVide()) fObjet->PartVisible(*m);
        }
    }
    // Leaves before GetFirst, so that no first member is asked of an empty group.
    if (fObjet->GetNb() == 0) return;
    PersObj* m = fObjet->GetFirst();
    for (int32_t i = 0; i < fObjet->GetNb(); ++i, m = PersGroupe::Suivant(m)) {
        m->TestVide();
        if (!m->EstVide()) target->Ajoute(*m);
    }
}

void PrmPers::AppliqueClippingConique() {
    // A pyramid list without window (parallel views) clips nothing.
    // The pyramid meets each element's objects alone: on several processors for a large run.
    if (fClipConique && fObjet && !fClipConique->EstVide())
        fObjet->PartVisibleParMembres(*fClipConique);
}

void PrmPers::AppliqueClipping() {
    if (!fObjet) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    if (fClip) fObjet->PartVisible(*fClip);
}

// The object group is required even when the grey override is off, since the anomaly is tested
// first. The override itself acts only while fObsInStone is set.
void PrmPers::AppliqueGrisaille() {
    if (!fObjet) {
        KOR_SET_BUG(113, kClasse);
        return;
    }
    if (fObsInStone) fObjet->Modifier(fGrisaille);
}

// ---- Sight pyramid

void PrmPers::InitClipConique() {
    // The list is built in storage inside this object, not in the arena, so it needs no estimate.
    // Each call starts it again on the same bytes and discards the previous pyramid.
    auto* liste = new (fZoneClipConique) EqListe();
    liste->Init();
    liste->SetTaille(kTailleClipConique);
    liste->AjouteFixe(kPA);
    fClipConique = liste;
}

void PrmPers::InitClipConique(const XPoint3& obs, const XPoint3& cible, double angle) {
    InitClipConique();
    XVecteur3 d = cible - obs;
    XVecteur3 u;
    XVecteur3 w;
    // For a vertical line of sight the cross product of (0, 0, 1) and d is null and gives no
    // direction, so fixed horizontal axes are used. Otherwise u is horizontal and w is
    // perpendicular to both u and d.
    if (d.x == 0 && d.y == 0) {
        u.Init(0, 1, 0);
        w.Init(1, 0, 0);
    } else {
        u = XVecteur3(0, 0, 1) ^ d;
        w = u ^ d;
    }
    // The angle is the full opening in radians, and r is half the side of the square window
    // centred on the target. At a distance of 10 and an opening of pi / 2, r = 10 * tan(pi / 4) =
    // 10, a window of 20 by 20.
    double r = d.Norme() * std::tan(angle * 0.5);
    u.Normer(r);
    w.Normer(r);
    // The corners go round the square in order; exchanging two neighbours would make the outline
    // cross itself.
    const XPoint3 coins[4] = {cible + u + w, cible + u - w, cible - u - w, cible - u + w};
    VolClip fenetre;
    fenetre.Init(coins, 4);
    fenetre.SetClip();
    PVec3 oeil;
    oeil.Init(obs);
    fenetre.CalculEqV(*fClipConique, oeil);
}

// ---- Set-ups

void PrmPers::SetGrisaille(uint32_t couleur) {
    // Everything is released first and the colour is fixed last, so that the override bears on
    // colour alone.
    fGrisaille.Init();
    fGrisaille.SetFlagsVariable();
    fGrisaille.SetCouleurFixe(couleur);
}

void PrmPers::Init(PersParam& reglages) {
    Init();
    SetFiltre(reglages.fSegments, reglages.fFaces, reglages.fDessin1, reglages.fDessin2);
    // Only the value 1 selects the single segment colour; any other value leaves the segments
    // their own.
    if (reglages.fMono == 1)
        SetCouleurSegFixe(1, uint32_t(reglages.fCouleur));
    else
        fCouleurSegFixe = 0;
    SetGrisaille(uint32_t(reglages.fCouleur2));
    fOnlySelect = reglages.fSelection;
}

void PrmPers::InitStandard(const VuePers& vue, PersParam& reglages) {
    Init(reglages);
    fObs = vue.obs;
    // Only a viewpoint at a finite position has a pyramid. Otherwise the list is still made, with
    // its constant entry alone, which replaces any pyramid from an earlier set-up.
    if (fObs.IsPoint())
        InitClipConique(fObs.GetPoint(), vue.cible, double(reglages.fVisee));
    else
        InitClipConique();
    fCacheInt = 1;
    SetModes(1, 2, 1, 2);
    fCacheCoupe = 0;
    // The default section is laid on the working plane, with its outer planes 50000 above and
    // 18000 below it along the normal. It comes after Init(reglages), which resets the section.
    fCoupe.Init(vue.planTravail, 18000, 50000);
    fCumulVolumes = 0;
}

void PrmPers::InitStandardCoupe(const VuePers& vue, PersParam& reglages) {
    InitStandard(vue, reglages);
    fCacheCoupe = 1;
}

namespace {

// The section settings of definition n of the database, when it has one.
bool ChercheCoupe(BaseDD* base, uint32_t n, CoupeParam& param) {
    CoupeListe* liste = base ? base->GetCoupeListe() : nullptr;
    if (!liste || n == 0) return false;
    auto* definition = static_cast<ElemCoupe*>(liste->GetElement(n));
    // The settings are copied while the list is still held, before Unlock. If nothing is found,
    // param keeps the caller's values.
    if (definition) param = definition->GetParam();
    liste->Unlock();
    return definition != nullptr;
}

// The plane of working environment n of the database, when it has one.
bool ChercheEnvironnement(BaseDD* base, uint32_t n, bool inverse, XPlan& plan) {
    EnvListe* liste = base ? base->GetListeEnvTrv() : nullptr;
    if (!liste || n == 0) return false;
    EnvironnementTrv* env = liste->GetEnvironnement(n);
    if (env) {
        XVecteur3 normale = env->GetPlanNormale();
        // Reversing the normal exchanges the hidden and visible sides, and with them the order of
        // the slabs and the direction of the plane offsets.
        if (inverse) normale = XVecteur3(-normale.x, -normale.y, -normale.z);
        plan.Init(env->GetPlanPoint(), normale);
    }
    liste->Unlock();
    return env != nullptr;
}

// An override fixed or variable by a switch.
void Couleur(ModifAttribut& m, uint8_t fixe, EULong& valeur) {
    if (fixe)
        m.SetCouleurFixe(uint32_t(valeur));
    else
        m.CouleurVariable();
}
void Texture(ModifAttribut& m, uint8_t fixe, EShort& valeur) {
    if (fixe)
        m.SetTextureFixe(int16_t(valeur));
    else
        m.TextureVariable();
}
void Epaisseur(ModifAttribut& m, uint8_t fixe, EShort& valeur) {
    if (fixe)
        m.SetEpaisFixe(int16_t(valeur));
    else
        m.EpaisVariable();
}

} // namespace

void PrmPers::Init(BaseDD* base, const VuePers& vue, EqPers* clip, PersParam* reglages,
                   CoupeParam* coupe) {
    PersParam defaut;
    PersParam& r = reglages ? *reglages : defaut;
    if (r.fModeVuePers == 1 && coupe) {
        // Works on a copy, so a definition found in the database replaces the settings here
        // without altering the caller's. The result of the search is not needed: on failure the
        // copy already holds the fallback.
        CoupeParam param = *coupe;
        ChercheCoupe(base, uint16_t(r.fCoupe), param);
        InitStandardCoupe(vue, r);
        XPlan plan;
        // The fSens reversal applies only to a plane found in the database; the fallback working
        // plane is used as it stands.
        if (!ChercheEnvironnement(base, uint16_t(r.fEnvironnement), r.fSens != 0, plan))
            plan = vue.planTravail;
        const int32_t n = param.GetNbPlans();
        PrmCoupe section;
        section.SetReference(plan);
        XPlan plans[PrmCoupe::kNbPlanMax];
        // The planes are all parallel to the reference plane, each moved by its own offset. All
        // four are prepared, but SetPlan keeps just the first n.
        for (int32_t i = 0; i < PrmCoupe::kNbPlanMax; ++i) {
            plans[i] = plan;
            plans[i].Ecarter(double(param.fDecalPl[i]));
        }
        // Principal index 1 is a request: SetPlan limits it to n - 1, so a single plane gets 0.
        section.SetPlan(plans, n, 1);
        section.SetMode(2);
        for (int32_t i = 0; i < n; ++i) {
            ModifAttribut m;
            m.Init();
            Couleur(m, param.fSCouleurPl[i], param.fCouleurPl[i]);
            Texture(m, param.fSTraitPl[i], param.fTraitPl[i]);
            Epaisseur(m, param.fSEpaisPl[i], param.fEpaisPl[i]);
            m.SetHachureFixe(param.fSHachPl[i] ? uint32_t(param.fHachPl[i]) : 0, base);
            // Must follow the call to Texture, whose choice it replaces: a plane that is not
            // active gets texture -1 and is not drawn.
            if (!param.fActifPl[i]) m.SetTextureFixe(-1);
            section.SetAttributPlan(i, m);
        }
        // The loop includes n because n planes bound n + 1 slabs: two planes give slabs 0, 1 and
        // 2.
        for (int32_t i = 0; i <= n; ++i) {
            ModifAttribut m;
            m.Init();
            m.LayerVariable();
            const int32_t mode = param.fModeTr[i];
            // Mode 1 fixes the thickness at -1 and leaves the slab not opaque. Any other mode
            // takes the colour, texture and thickness settings, and 3 alone also makes the slab
            // opaque.
            if (mode == 1) {
                m.SetEpaisFixe(-1);
                section.SetOpaque(i, false);
            } else {
                Couleur(m, param.fSCouleurTr[i], param.fCouleurTr[i]);
                Texture(m, param.fSTraitTr[i], param.fTraitTr[i]);
                Epaisseur(m, param.fSEpaisTr[i], param.fEpaisTr[i]);
                section.SetOpaque(i, mode == 3);
            }
            section.SetAttributInter(i, m);
        }
        fCoupe.Init(section);
    } else {
        InitStandard(vue, r);
    }
    // Set after both branches, because InitStandard puts 0 here and clears the clip. From now on
    // MAJTailles adds the volume estimates together.
    fCumulVolumes = 1;
    fClip = clip;
    fOnlySelect = r.fSelection;
    SetGrisaille(uint32_t(r.fCouleur2));
}

namespace {

// Decisive code '__CA' for the list of a special set-up.
void ListeCA(EqListe* masque) {
    if (masque) masque->SetVue(kCA);
}

} // namespace

// Differs from InitSp2 only by the constant '__PA' entry, which is added after the decisive code
// has been set.
void PrmPers::InitSp1(const PrmPers& other, EqListe* masque) {
    InitSp2(other, masque);
    if (masque) masque->AjouteFixe(kPA);
}

// Starts from a full copy, then replaces the mask list, resets the viewpoint and makes the inside
// answer '__VI'. The two edge modes (fModeBord, fModeSBord) keep the values of the source, as do
// its objects, volumes and section.
void PrmPers::InitSp2(const PrmPers& other, EqListe* masque) {
    Init(other);
    ListeCA(masque);
    fMasque = masque;
    fObs.Init();
    fCacheInt = 0;
    fModeFace = 2;
    fModeSFace = 1;
}

void PrmPers::InitSp3(const PrmPers& other, EqListe* masque) {
    InitSp2(other, masque);
    fModeSFace = 2;
}

// Builds on InitSp3, so both face modes are 2; turning fCacheInt back on makes the inside answer
// '__CA' again.
void PrmPers::InitSp4(const PrmPers& other, EqListe* masque) {
    InitSp3(other, masque);
    fCacheInt = 1;
}

void PrmPers::InitSp5(const PrmPers& other, EqListe* masque) {
    InitSp2(other, masque);
}

// Uses the same face modes as InitSp2 but starts from a full reset instead of a copy: there is no
// object group, the edge modes are 0 and the section is the default one.
void PrmPers::InitSp6(VolGroupe* volumes, EqListe* masque) {
    Init();
    ListeCA(masque);
    fMasque = masque;
    fVolume = volumes;
    fClip = nullptr;
    fCacheInt = 0;
    fModeFace = 2;
    fModeSFace = 1;
    fCacheCoupe = 0;
}

// ---- Overrides and tables

void PrmPers::ModifierSeg(const ModifAttribut& modif) {
    if (!fObjet) {
        KOR_SET_BUG(790, kClasse);
        return;
    }
    fObjet->ModifierSeg(modif);
}

void PrmPers::ModifierObjet(const ModifAttribut& modif) {
    if (!fObjet) {
        KOR_SET_BUG(117, kClasse);
        return;
    }
    // With a single segment colour in force, the override goes through the group's separate
    // ModifierSegFixe path; the choice is made for the whole group, not for each object.
    if (fCouleurSegFixe)
        fObjet->ModifierSegFixe(modif);
    else
        fObjet->Modifier(modif);
}

void PrmPers::LibereTableFac() {
    if (!fObjet) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    // fSurplu is shared by all computations and may be absent. The address just after the group's
    // last object is passed as the mark for the chain removal, so call this while the group still
    // has the extent concerned.
    if (CoupFac::fSurplu)
        CoupFac::fSurplu->SuprimeChainageSuivant(
            reinterpret_cast<const TableM*>(fObjet->GetSuivant()));
}
