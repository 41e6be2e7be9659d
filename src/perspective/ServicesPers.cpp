#include "perspective/ServicesPers.h"

#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/KbArret.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDPers.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/ModifAttribut.h"
#include "hidden/PersFac.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "hidden/Viseur.h"
#include "hidden/VolGroupe.h"
#include "hidden/VolTrou.h"
#include "hidden/VolumesFaits.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/Element3D.h"
#include "perspective/CreePers.h"

#include <algorithm>
#include <array>
#include <new>

namespace {

constexpr const char* kClasseP = "ElemBase P";
constexpr const char* kClasseFamille = "ElemBase Famille";
// Planes of the clip mask a family head's masks may add.
constexpr int32_t kPlansClipFamille = 11;
// Deeper than any real family: a damaged chain of children that loops stops there.
constexpr int kProfondeurMax = 256;

void Anomalie(int32_t code, int line, const char* classe) {
    gBilanPers.SetBug(code, line, KorSourceName(__FILE__), classe);
}

// Counts the depth of nested family walks and estimates.
class Profondeur {
public:
    Profondeur() { ++gNiveau; }
    ~Profondeur() { --gNiveau; }
    Profondeur(const Profondeur&) = delete;
    Profondeur& operator=(const Profondeur&) = delete;
    bool TropProfond() const { return gNiveau > kProfondeurMax; }

private:
    static int gNiveau;
};

int Profondeur::gNiveau = 0;

// Calls f on each child of elem in chain order, at most as many steps as the base has elements.
template <class F> void PourChaqueEnfant(const ElemBase& elem, F f) {
    BaseDD* base = elem.GetBase();
    VerrouBase garde(base);
    uint32_t steps = base ? base->GetNbElem() + 1 : 0;
    for (ElemBase* e = elem.GetFirstEnfant(); e && steps > 0; e = elem.GetNextEnfant(e), --steps)
        f(e);
}

// An estimate summed in 64 bits and handed on in 32: a sum beyond the 32-bit range stays at the
// largest 32-bit figure instead of wrapping. No arena can hold that much, so the run that adds it
// is refused (PrmPers) rather than laid out from a wrapped size.
uint32_t Sature(uint64_t n) {
    return uint32_t(std::min<uint64_t>(n, UINT32_MAX));
}

// The element's own value, a header when it heads a family, every child's family value.
template <class Propre, class Famille>
uint32_t TailleFamille(ElemBase& elem, uint32_t entete, Propre propre, Famille famille) {
    Profondeur profondeur;
    if (profondeur.TropProfond()) return 0;
    uint64_t n = propre(elem);
    if (elem.IsChefDeFamille()) n += entete;
    PourChaqueEnfant(elem, [&](ElemBase* e) {
        // A family may hold a whole storey: polled along it during a run (the estimate is
        // finished all the same; the run's next poll answers a stop).
        if (gKbArretStartCount > 0) KbArret();
        n += famille(*e);
    });
    return Sature(n);
}

uint32_t EnteteMasques() {
    return EqListe::EvalueTaille() + Faclip::EvalueTaille(kPlansClipFamille);
}

// The mask of a box in the block's mask list: its hiding volume, or a constant '__PA' entry
// when the box is empty.
void MasqueBoite(const Envelope& box, PrmPers& prm, int line) {
    if (box.EstVide()) {
        if (!prm.GetMasque())
            Anomalie(146, line, kClasseP);
        else
            prm.GetMasque()->AjouteFixe(kPA);
        return;
    }
    box.CalculMasque(prm);
}

// The element's hiding volume built in the scratch volume group for a copy of the block, the
// masks derived from it by f into the mask list the copy shares with the block, the group
// emptied again and the observer-inside-material flag carried back.
template <class F> void MasquesParVolume(const ElemBase& elem, PrmPers& prm, F f) {
    VolGroupe* auxil = VolPers::fAuxil;
    if (!auxil) return; // no scratch volume group: no buffers, no run
    PrmPers copy;
    copy.Init(prm);
    copy.SetVolume(auxil);
    elem.CreeVolume(copy);
    f(copy);
    auxil->Init();
    prm.SetObsInStone(copy);
}

// The volume the element has made for the run (VolumesFaits), when the scratch volume group would
// make the same one: the group is empty, and a hole is refused for want of room in neither group
// or in both alike (the scratch group has no more room than the run's group had when the volume
// was begun and holds the volume, or both had room for the largest hole beyond the volume). Null
// otherwise: the volume is made again in the scratch group.
const VolPers* VolumeFait(const ElemBase& elem, const PrmPers& prm) {
    VolumesFaits* faits = prm.GetVolumesFaits();
    const VolGroupe* auxil = VolPers::fAuxil;
    if (!faits || !auxil || auxil->GetNb() != 0 || !prm.IsCacheSansCoupe()) return nullptr;
    const VolumesFaits::Volume v = faits->Chercher(elem, prm.GetClip(), !prm.IsOnlySelect());
    if (!v.volume) return nullptr;
    const uint64_t libre = auxil->GetTailleDispo();
    const uint64_t taille = v.volume->GetTaille();
    const uint64_t marge = taille + VolTrou::EvalueTaille(VolTrou::kMaxAretes);
    const bool memes =
        (v.place >= libre && taille <= libre) || (v.place >= marge && libre >= marge);
    return memes ? v.volume : nullptr;
}

// The element's masks added to the block's mask list, then its objects: straight into the block
// when it added none, else built in the scratch object group, cut against the masks it has just
// added and their visible parts appended to the block's group. Without a mask list or a scratch
// group, the objects as they are.
template <class Masques, class Objets>
void ObjetsSousSesMasques(PrmPers& prm, Masques masques, Objets objets) {
    EqListe* liste = prm.GetMasque();
    PersGroupe* auxil = PersObj::fAuxil;
    if (!liste || !auxil) {
        if (liste) masques(prm);
        objets(prm);
        return;
    }
    const int32_t avant = liste->GetNb();
    auto* position = reinterpret_cast<EqPers*>(liste->GetSuivant());
    masques(prm);
    if (liste->GetNb() == avant) {
        objets(prm);
        return;
    }
    PrmPers copy;
    copy.Init(prm);
    copy.SetObjet(auxil);
    objets(copy);
    copy.CalculVisibleOnce(position, prm.GetObjet());
    auxil->Vider();
    auxil->Init();
}

// The walk shared by both walkers (Strategy is CreePersK with a const element or CreePersM).
template <class Strategy, class Element>
void Famille(Element& elem, PrmPers& prm, Strategy& strategy, int line) {
    Profondeur profondeur;
    if (profondeur.TropProfond()) return;
    EqPers* clip = prm.GetClip();
    uint8_t all = prm.IsOnlySelect() ? 0 : 1;
    auto enfants = [&](PrmPers& bloc) {
        PourChaqueEnfant(elem, [&](ElemBase* e) {
            // A family may hold a whole storey: the interrupt key is polled child by child
            // during a run, and once it is seen the rest of the family is left out (the run is
            // given up).
            if (gKbArretStartCount > 0 && KbArret()) return;
            if (e->IsChildForPers(clip, all)) strategy.ActionEnf(bloc, e);
        });
    };
    if (!elem.IsChefDeFamille()) {
        strategy.ActionObj(prm, &elem);
        enfants(prm);
        return;
    }
    PrmPers sub;
    if (!strategy.NewPrm(sub, prm, &elem)) {
        Anomalie(0, line, kClasseFamille);
        return;
    }
    strategy.ActionObj(sub, &elem);
    enfants(sub);
    strategy.IncPrm(sub, prm);
}

} // namespace

// ---- Masks, sight and intersections

bool ServicesPers::ClipCacheBoite(EqPers& clip, const XPoint3& min, const XPoint3& max) {
    Envelope box;
    box.InitMinMax(min, max);
    return clip.ExactVoir(box) == kCA;
}

bool ServicesPers::IsIn(Element3D& elem, EqListe* masks) {
    EqPers* mask = masks ? masks->GetFirst() : nullptr;
    if (!mask) return false;
    XPoint3 min, max;
    if (!elem.GetEncombrement(&min, &max)) return false;
    return ClipCacheBoite(*mask, min, max);
}

int32_t ServicesPers::VisibleGlobal(ElemBase& elem, EqListe& masks) {
    int32_t r = masks.ExactVoir(elem.GetVolume());
    if (r == kPA) r = elem.ExactVisibleGlobal(masks);
    return r;
}

int32_t ServicesPers::InterDroite2(ElemBase& elem, XDroite& line, double* out, int32_t max) {
    XPlan plans[6];
    if (elem.GetVolume().CreeAntiEq(plans) != kPA) return 0;
    XDroite courte;
    courte.Init(line);
    for (const XPlan& plan : plans)
        courte.Raccourci(plan);
    if (courte.EstVide()) return 0;
    return elem.InterBip2(courte, out, max);
}

bool ServicesPers::IsInSight(ElemBase& elem, Viseur& sight) {
    if (!sight.IsReady()) {
        Anomalie(144, __LINE__, kClasseP);
        return false;
    }
    EqListe* mask = sight.GetMasque();
    if (!mask) {
        Anomalie(526, __LINE__, kClasseP);
        return false;
    }
    return elem.VisibleGlobal(*mask) != kVI;
}

XPoint3 ServicesPers::GetPointProche(ElemBase& elem, Viseur& sight) {
    return sight.GetPointProche(elem.GetVolume());
}

double ServicesPers::DistanceOeil(ElemBase& elem, Viseur& sight) {
    return sight.DistanceOeil(elem.GetVolume());
}

double ServicesPers::DistanceLat(ElemBase& elem, Viseur& sight) {
    return sight.DistanceLat(elem.GetVolume());
}

// ---- Sizes

void ServicesPers::MAJTailles(ElemBase& elem, PrmPers& prm) {
    prm.MAJTailles(elem.GetTailleVolume(), elem.GetTailleMasque(), elem.GetTailleObj(prm));
}

void ServicesPers::MAJTaillesC(ElemBase& elem, PrmPers& prm) {
    prm.MAJTailles(elem.GetTailleVolume(), elem.GetTailleMasqueCoupe(prm), elem.GetTailleObj(prm));
}

uint32_t ServicesPers::GetTailleObj(ElemBase& elem, PrmPers& prm) {
    uint64_t n = PersGroupe::EvalueTaille();
    if (prm.IsSeg()) n += elem.GetTailleSeg();
    if (prm.IsFac()) n += elem.GetTailleFac();
    if (prm.IsCer()) n += elem.GetTailleCer();
    if (prm.IsPnt()) n += elem.GetTaillePnt();
    return Sature(n);
}

uint32_t ServicesPers::GetTailleObjCoupe(ElemBase& elem, PrmPers& prm) {
    const uint64_t o = elem.GetTailleObj(prm);
    if (prm.IsCacheSansCoupe()) return Sature(o + PersGroupe::EvalueTaille());
    const int32_t n = prm.GetCoupe()->GetNbDomaine3D(elem.GetVolume());
    if (n <= 0) return 0;
    return Sature(uint64_t(n) * o + PersGroupe::EvalueTaille());
}

uint32_t ServicesPers::FGetTailleObj(ElemBase& elem, PrmPers& prm) {
    return TailleFamille(
        elem, PersGroupe::EvalueTaille(), [&](ElemBase& e) { return e.GetTailleObj(prm); },
        [&](ElemBase& e) { return e.FGetTailleObj(prm); });
}

uint32_t ServicesPers::FGetTailleObjCoupe(ElemBase& elem, PrmPers& prm) {
    return TailleFamille(
        elem, PersGroupe::EvalueTaille(), [&](ElemBase& e) { return e.GetTailleObjCoupe(prm); },
        [&](ElemBase& e) { return e.FGetTailleObjCoupe(prm); });
}

uint32_t ServicesPers::FGetTailleVolume(ElemBase& elem) {
    return TailleFamille(
        elem, VolGroupe::EvalueTaille(), [](ElemBase& e) { return e.GetTailleVolume(); },
        [](ElemBase& e) { return e.FGetTailleVolume(); });
}

uint32_t ServicesPers::FGetTailleMasque(ElemBase& elem) {
    return TailleFamille(
        elem, EnteteMasques(), [](ElemBase& e) { return e.GetTailleMasque(); },
        [](ElemBase& e) { return e.FGetTailleMasque(); });
}

uint32_t ServicesPers::FGetTailleMasqueCoupe(ElemBase& elem, PrmPers& prm) {
    return TailleFamille(
        elem, EnteteMasques(), [&](ElemBase& e) { return e.GetTailleMasqueCoupe(prm); },
        [&](ElemBase& e) { return e.FGetTailleMasqueCoupe(prm); });
}

void ServicesPers::FMAJTaillesC(ElemBase& elem, PrmPers& prm) {
    ::FMAJTaillesC(elem, prm);
}

// ---- Creation

void ServicesPers::CreeObj(const ElemBase& elem, PrmPers& prm) {
    PrmPers sub;
    if (!sub.InitSousObjet(prm)) {
        Anomalie(145, __LINE__, kClasseP);
        return;
    }
    if (prm.IsSeg()) elem.CreeSeg(sub);
    if (prm.IsFac()) elem.CreeFac(sub);
    if (prm.IsCer()) elem.CreeCer(sub);
    if (prm.IsPnt()) elem.CreePnt(sub);
    prm.AjouteSousObjet();
}

void ServicesPers::CreeMasque(const ElemBase& elem, PrmPers& prm) {
    if (const VolPers* fait = VolumeFait(elem, prm)) {
        // The scratch group would hold this volume alone, whose masks it would hand on.
        PrmPers copy;
        copy.Init(prm);
        copy.SetVolume(VolPers::fAuxil);
        fait->CalculMasque(copy);
        prm.SetObsInStone(copy);
        ++VolumesFaits::fNbReprises;
        return;
    }
    MasquesParVolume(elem, prm, [](PrmPers& copy) { copy.CalculMasque(); });
}

void ServicesPers::CreeMasqueGlobal(const ElemBase& elem, PrmPers& prm) {
    MasqueBoite(elem.GetVolume(), prm, __LINE__);
}

void ServicesPers::FCreeMasqueGlobal(const ElemBase& elem, PrmPers& prm) {
    Envelope box;
    box.InitVide();
    elem.FGetEncombrement(box);
    MasqueBoite(box, prm, __LINE__);
}

void ServicesPers::CreeMasqueGlobalSimple(const ElemBase&, PrmPers& prm) {
    if (!prm.GetMasque()) {
        Anomalie(882, __LINE__, kClasseP);
        return;
    }
    prm.GetMasque()->AjouteFixe(kPA);
}

void ServicesPers::CreeObjMasque(ElemBase& elem, PrmPers& prm) {
    ObjetsSousSesMasques(
        prm, [&](PrmPers& p) { elem.CreeMasque(p); }, [&](PrmPers& p) { elem.CreeObj(p); });
}

void ServicesPers::CreeObjOrient(ElemBase& elem, PrmPers& prm) {
    EqListe* masques = EqPers::fAuxil;
    PersGroupe* objets = PersObj::fAuxil;
    if (!masques || !objets) {
        elem.CreeObj(prm);
        return;
    }
    PrmPers copy;
    copy.Init(prm);
    copy.SetMasque(masques);
    masques->AjouteFixe(kPA);
    elem.CreeMasque(copy);
    if (masques->EstVide()) {
        elem.CreeObj(prm);
    } else {
        copy.SetObjet(objets);
        elem.CreeObj(copy);
        copy.CalculVisibleOnce(prm.GetObjet());
        objets->Init();
    }
    masques->Init();
}

// ---- Walkers

void ServicesPers::DoFamillePK(const ElemBase& elem, PrmPers& prm, CreePersK& strategy) {
    Famille(elem, prm, strategy, __LINE__);
}

void ServicesPers::DoFamilleP(ElemBase& elem, PrmPers& prm, CreePersM& strategy) {
    Famille(elem, prm, strategy, __LINE__);
}

// ---- Family entry points

void ServicesPers::FCreeObj(const ElemBase& elem, PrmPers& prm, uint8_t all) {
    CreePersObj strategy;
    strategy.Init(all);
    elem.DoFamillePK(prm, strategy);
}

void ServicesPers::FCreeObjMasque(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all) {
    CreePersObjMasque strategy;
    strategy.Init(mask, all);
    elem.DoFamilleP(prm, strategy);
}

void ServicesPers::FCreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm, EqPers* mask, uint8_t all) {
    CreePersObjMasqueCoupe strategy;
    strategy.Init(mask, all);
    elem.DoFamilleP(prm, strategy);
}

void ServicesPers::FCreeObjCoupe(const ElemBase& elem, PrmPers& prm) {
    CreePersObjCoupe strategy;
    elem.DoFamillePK(prm, strategy);
}

void ServicesPers::FCreeVolume(const ElemBase& elem, PrmPers& prm) {
    CreePersVolume strategy;
    elem.DoFamillePK(prm, strategy);
}

void ServicesPers::FCreeMasque(const ElemBase& elem, PrmPers& prm) {
    CreePersMasque strategy;
    elem.DoFamillePK(prm, strategy);
}

void ServicesPers::FCreeMasqueCoupe(const ElemBase& elem, PrmPers& prm) {
    CreePersMasqueCoupe strategy;
    elem.DoFamillePK(prm, strategy);
}

void ServicesPers::FCreeObjOrient(ElemBase& elem, PrmPers& prm) {
    CreePersObjOrient strategy;
    elem.DoFamilleP(prm, strategy);
}

void ServicesPers::FCreeObjSansCoupe(ElemBase& elem, PrmPers& prm) {
    CreePersObjSansCoupe strategy;
    elem.DoFamilleP(prm, strategy);
}

void ServicesPers::FCreeMasqueSansCoupe(ElemBase& elem, PrmPers& prm) {
    CreePersMasqueSansCoupe strategy;
    elem.DoFamilleP(prm, strategy);
}

void ServicesPers::FCreeObjInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab) {
    CreePersObjInterCoupe strategy;
    strategy.Init(slab);
    elem.DoFamilleP(prm, strategy);
}

void ServicesPers::FCreeFaceCoupe(ElemBase& elem, PrmPers& prm, int32_t plane) {
    CreePersFaceCoupe strategy;
    strategy.Init(plane);
    elem.DoFamilleP(prm, strategy);
}

void ServicesPers::FCreeMasqueInterCoupe(ElemBase& elem, PrmPers& prm, int32_t slab) {
    CreePersMasqueInterCoupe strategy;
    strategy.Init(slab);
    elem.DoFamilleP(prm, strategy);
}

// ---- Render attributes

// ---- Sections

bool ServicesPers::IsMasqueCoupe(ElemBase& elem, PrmPers& prm) {
    return prm.GetCoupe()->IsOpaque(elem.GetVolume()) != kVI;
}

void ServicesPers::CreeMasqueCoupe(const ElemBase& elem, PrmPers& prm) {
    const int32_t r = prm.GetCoupe()->IsOpaque(elem.GetVolume());
    if (r == kVI) return;
    if (r == kCA) {
        elem.CreeMasqueSansCoupe(prm);
        return;
    }
    const PrmCoupe& coupe = *prm.GetCoupe();
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        if (coupe.IsOpaque(i)) elem.CreeMasqueInterCoupe(prm, i);
}

void ServicesPers::CreeMasqueSansCoupe(const ElemBase& elem, PrmPers& prm) {
    MasquesParVolume(elem, prm, [](PrmPers& copy) {
        copy.UnSetCoupe();
        copy.CalculMasque();
    });
}

void ServicesPers::CreeMasqueInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab) {
    MasquesParVolume(elem, prm, [slab](PrmPers& copy) { copy.CalculMasqueInterCoupe(slab); });
}

void ServicesPers::CreeObjMasqueCoupe(ElemBase& elem, PrmPers& prm) {
    ObjetsSousSesMasques(
        prm, [&](PrmPers& p) { elem.CreeMasqueCoupe(p); },
        [&](PrmPers& p) { elem.CreeObjCoupe(p); });
}

bool ServicesPers::IsObjCoupe(const ElemBase& elem, PrmPers& prm) {
    return prm.GetCoupe()->IsAffichable(elem.GetVolume()) != kVI;
}

void ServicesPers::CreeObjCoupe(const ElemBase& elem, PrmPers& prm) {
    PrmPers sub;
    if (!sub.InitSousObjet(prm)) {
        Anomalie(147, __LINE__, kClasseP);
        return;
    }
    const PrmCoupe& coupe = *prm.GetCoupe();
    for (int32_t i = 0; i < coupe.GetNbPlan(); ++i)
        if (coupe.IsUtilePlan(i)) elem.CreeFaceCoupe(sub, i);
    for (int32_t i = 0; i < coupe.GetNbInterPlan(); ++i)
        if (coupe.IsUtileInterPlan(i)) elem.CreeObjInterCoupe(sub, i);
    prm.AjouteSousObjet();
}

void ServicesPers::CreeObjSansCoupe(const ElemBase& elem, PrmPers& prm) {
    PrmPers copy;
    copy.Init(prm);
    copy.UnSetCoupe();
    elem.CreeObj(copy);
}

void ServicesPers::CreeFaceCoupe(const ElemBase& elem, PrmPers& prm, int32_t plane) {
    if (!prm.GetCoupe()->IsUtilePlan(plane)) {
        Anomalie(148, __LINE__, kClasseP);
        return;
    }
    elem.CreeFaceCoupeSeule(prm, plane);
}

namespace {

// Room of the cut face of a solid while it is trimmed, and of the mask list that trims it.
constexpr uint32_t kTailleFaceCoupe = 8192;
constexpr uint32_t kTailleMasquesCoupe = 8192;

} // namespace

void ServicesPers::CreeFaceCoupeSeule(const ElemBase& elem, PrmPers& prm, int32_t plane) {
    if (!prm.ExistePlanCoupe()) {
        Anomalie(149, __LINE__, kClasseP);
        return;
    }
    const PrmCoupe& coupe = *prm.GetCoupe();
    XPlan plan;
    coupe.GetPlan(plan, plane);
    const Envelope box = elem.GetVolume();
    alignas(8) std::array<unsigned char, kTailleFaceCoupe> zone{};
    auto* face = new (zone.data()) PersFac();
    // The cut may own an element of the overflow pool: the facet is destroyed on every way out.
    struct Destruction {
        PersFac* face;
        ~Destruction() { face->~PersFac(); }
    } destruction{face};
    face->SetTaille(kTailleFaceCoupe);
    if (box.GrandeFaceCoupe(*face, plan) == 0) return;
    elem.CoupeFace(*face);
    ModifAttribut modif;
    coupe.GetAttributPlan(modif, plane);
    face->Modifier(modif);
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return;
    if (prm.IsFac()) groupe->Ajoute(*face);
    if (prm.IsSeg()) face->GetSegContour(*groupe);
}

void ServicesPers::CoupeFace(const ElemBase& elem, PersFac& face) {
    VolGroupe* auxil = VolPers::fAuxil;
    if (!auxil) return;
    alignas(8) std::array<unsigned char, kTailleMasquesCoupe> zone{};
    auto* liste = new (zone.data()) EqListe();
    liste->Init(kTailleMasquesCoupe, kCA);
    liste->AjouteFixe(kPA);
    PrmPers local;
    local.InitSp6(auxil, liste);
    elem.CreeVolume(local);
    local.CalculMasque();
    auxil->Init();
    // An element that makes no volume leaves the face as it was.
    if (!liste->EstVide()) face.PartVisible(*liste);
}

void ServicesPers::CreeObjInterCoupe(const ElemBase& elem, PrmPers& prm, int32_t slab) {
    const PrmCoupe& coupe = *prm.GetCoupe();
    if (!coupe.IsUtileInterPlan(slab)) {
        Anomalie(150, __LINE__, kClasseP);
        return;
    }
    PrmPers sub;
    if (!sub.InitSousObjet(prm)) {
        Anomalie(151, __LINE__, kClasseP);
        return;
    }
    if (!coupe.IsOpaque(slab)) sub.UnSetFac();
    elem.CreeObjSansCoupe(sub);
    if (EqListe* masques = EqPers::fAuxil) {
        sub.SetMasque(masques);
        masques->Init(kCA);
        masques->AjouteFixe(kPA);
        coupe.CreeMasqueInterPlan(sub, slab);
        sub.CalculVisible();
        masques->Init();
    }
    ModifAttribut modif;
    coupe.GetAttributInter(modif, slab);
    sub.ModifierObjet(modif);
    prm.AjouteSousObjet();
}

void ServicesPers::CreeObjCoupePlat(const ElementPlat& elem, PrmPers& prm) {
    PrmPers sub;
    if (!sub.InitSousObjet(prm)) {
        Anomalie(685, __LINE__, "ElementPlat");
        return;
    }
    const PrmCoupe& coupe = *prm.GetCoupe();
    bool surUnPlan = false;
    for (int32_t i = 0; i < coupe.GetNbPlan() && !surUnPlan; ++i) {
        if (!coupe.IsUtilePlan(i)) continue;
        XPlan plan;
        coupe.GetPlan(plan, i);
        surUnPlan = elem.IsOnPlan(plan);
    }
    if (surUnPlan) {
        elem.CreeObj(sub);
    } else {
        for (int32_t j = 0; j < coupe.GetNbInterPlan(); ++j)
            if (coupe.IsUtileInterPlan(j)) elem.CreeObjInterCoupe(sub, j);
    }
    prm.AjouteSousObjet();
}

void ServicesPers::CreeFaceCoupeSeulePlat(const ElementPlat& elem, PrmPers& prm, int32_t plane) {
    XPlan plan;
    prm.GetCoupe()->GetPlan(plan, plane);
    if (!elem.IsOnPlan(plan)) return;
    PrmPers sub;
    if (!sub.InitSousObjet(prm)) {
        Anomalie(205, __LINE__, "ElementPlat");
        return;
    }
    elem.CreeObj(sub);
    prm.AjouteSousObjet();
}

void ServicesPers::CreeObjCoupeTx(const ElementTx& elem, PrmPers& prm) {
    PrmPers sub;
    if (!sub.InitSousObjet(prm)) {
        Anomalie(884, __LINE__, "ElementTx");
        return;
    }
    elem.CreeObj(sub);
    prm.AjouteSousObjet();
}

uint32_t ServicesPers::TailleEnteteObjets() {
    return PersGroupe::EvalueTaille();
}
