#include "hidden/PrmPers.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "foundation/XVecteur3.h"
#include "hidden/EqFixe.h"
#include "hidden/EqListe.h"
#include "hidden/PersGroupe.h"
#include "hidden/VolClip.h"
#include "hidden/VolGroupe.h"

#include <cmath>
#include <new>

namespace {

constexpr const char* kClasse = "PrmPers";

constexpr uint32_t Arrondi8(uint32_t n) {
    return n & ~uint32_t(7);
}

// a + b, or the largest 64-bit figure when the sum does not fit: estimates never wrap.
constexpr uint64_t Somme(uint64_t a, uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

} // namespace

void PrmPers::Init() {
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
    fMasque = nullptr;
    fCacheInt = 1;
    fModeFace = fModeBord = fModeSFace = fModeSBord = 0;
    fCacheCoupe = 0;
    fCoupe.Init();
}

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
    fCumulVolumes = other.fCumulVolumes;
    fMasque = other.fMasque;
    fCacheInt = other.fCacheInt;
    fModeFace = other.fModeFace;
    fModeBord = other.fModeBord;
    fModeSFace = other.fModeSFace;
    fModeSBord = other.fModeSBord;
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
    fTailleObjets = 2 * PersGroupe::EvalueTaille();
    fTailleVolumes = VolGroupe::EvalueTaille();
    fTailleMasques = EqListe::EvalueTaille() + EqFixe::EvalueTaille();
}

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

uint64_t PrmPers::AjusteTailles() {
    uint64_t t = Somme(fTailleObjets, fTailleObjets / 5);
    fTailleObjets = t > kTailleMarge ? t : kTailleMarge;
    return fTailleObjets;
}

uint64_t PrmPers::GetTaillePlace() const {
    return Somme(Somme(Somme(fTailleObjets, fTailleVolumes), fTailleMasques), kTailleMarge);
}

uint32_t PrmPers::GetTaillePlaceBloc() const {
    const uint64_t besoin = GetTaillePlace();
    if (besoin > kTaillePlaceMax) {
        KOR_SET_BUG(99, kClasse);
        return 0;
    }
    return uint32_t(besoin);
}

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
        uint32_t tiers = longueur / 3;
        SetPlace(place, tiers, tiers, tiers);
        return;
    }
    // Each estimate is below the length here.
    SetPlace(place, uint32_t(fTailleObjets), uint32_t(fTailleVolumes), uint32_t(fTailleMasques));
}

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
    liste->AjouteFixe(kPA);
    fMasque = liste;
}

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
    PersGroupe* sous = parent.fObjet->GetSGroupe();
    if (!sous) {
        KOR_SET_BUG(115, kClasse);
        return false;
    }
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

void PrmPers::AjouteSousObjet() {
    if (!fObjet) {
        KOR_SET_BUG(116, kClasse);
        return;
    }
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

void PrmPers::AjouteSousVolume() {
    if (!fVolume) {
        KOR_SET_BUG(112, kClasse);
        return;
    }
    if (fVolume->GetTailleDispo() < sizeof(VolPers)) return; // nothing can have been built
    auto* suivant = reinterpret_cast<VolPers*>(fVolume->GetSuivant());
    if (!suivant->EstVide()) fVolume->AjouteLeSuivant();
}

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

void PrmPers::AjouteSousObjMasque() {
    AjouteSousObjet();
    AjouteSousMasque();
}

// ---- Passes

void PrmPers::CalculMasque() {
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
    if (fMasque && !fMasque->EstVide()) fObjet->PartVisible(*fMasque);
    fObjet->KillPetitSeg();
}

void PrmPers::CalculVisibleOnce(PersGroupe* target) {
    CalculVisibleOnce(fMasque ? fMasque->GetFirst() : nullptr, target);
}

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
    if (fObjet->GetNb() == 0) return;
    PersObj* m = fObjet->GetFirst();
    for (int32_t i = 0; i < fObjet->GetNb(); ++i, m = PersGroupe::Suivant(m)) {
        m->TestVide();
        if (!m->EstVide()) target->Ajoute(*m);
    }
}

void PrmPers::AppliqueClippingConique() {
    // A pyramid list without window (parallel views) clips nothing.
    if (fClipConique && fObjet && !fClipConique->EstVide()) fObjet->PartVisible(*fClipConique);
}

void PrmPers::AppliqueClipping() {
    if (!fObjet) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    if (fClip) fObjet->PartVisible(*fClip);
}

void PrmPers::AppliqueGrisaille() {
    if (!fObjet) {
        KOR_SET_BUG(113, kClasse);
        return;
    }
    if (fObsInStone) fObjet->Modifier(fGrisaille);
}

// ---- Sight pyramid

void PrmPers::InitClipConique() {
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
    if (d.x == 0 && d.y == 0) {
        u.Init(0, 1, 0);
        w.Init(1, 0, 0);
    } else {
        u = XVecteur3(0, 0, 1) ^ d;
        w = u ^ d;
    }
    double r = d.Norme() * std::tan(angle * 0.5);
    u.Normer(r);
    w.Normer(r);
    const XPoint3 coins[4] = {cible + u + w, cible + u - w, cible - u - w, cible - u + w};
    VolClip fenetre;
    fenetre.Init(coins, 4);
    fenetre.SetClip();
    PVec3 oeil;
    oeil.Init(obs);
    fenetre.CalculEqV(*fClipConique, oeil);
}
