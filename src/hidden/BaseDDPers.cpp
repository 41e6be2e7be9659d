#include "hidden/BaseDDPers.h"

#include "foundation/AidePages.h"
#include "foundation/BilanPers.h"
#include "foundation/Envelope.h"
#include "foundation/KbArret.h"
#include "foundation/Parallele.h"
#include "foundation/TMemo.h"
#include "foundation/Visibilite.h"
#include "hidden/ActionBDD.h"
#include "hidden/EqListe.h"
#include "hidden/EqPers.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "hidden/VolGroupe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/lists/EnvListe.h"
#include "model/lists/LCalque.h"
#include "model/lists/SCotListe.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/STxtListe.h"
#include "model/settings/PersParam.h"
#include "platform/memory/Memory.h"

#include <algorithm>

namespace {

constexpr const char* kClasse = "BaseDD";

// Opens an interrupt-polling section for the life of the object.
class SectionArret {
public:
    SectionArret() { KbArretStart(0); }
    ~SectionArret() { KbArretEnd(); }
    SectionArret(const SectionArret&) = delete;
    SectionArret& operator=(const SectionArret&) = delete;
};

// The arena's containers (objects, masks, volumes) are filled from their starts, element after
// element. A page the process never used costs a fault at its first write, and on a virtual
// machine tens of microseconds: the pages just ahead of what each container holds are made
// present a megabyte at a time, in one call, which costs about half as much. Only what the
// containers reach is made present, a megabyte beyond at most.
//
// On some virtual machines the program's first touch of a page made present still costs about as
// much again: there, with more than one processor (AidePages::Utile), a helper thread keeps the
// pages a few megabytes ahead of each container present and touched, never within a megabyte of
// what the container holds, where the computation writes, so that the computation finds them ready;
// the computation makes its own megabyte present as before when the helper lags behind.
class PlacePreparee {
public:
    explicit PlacePreparee(const PrmPers* pers) {
        if (!pers) return;
        Ajoute(pers->GetObjet());
        Ajoute(pers->GetMasque());
        Ajoute(pers->GetVolume());
        // A section's objects are written in sub-groups that the containers' sizes do not show
        // until they are accepted: the helper would work where the computation writes, and
        // slows it down; it is for the plain hidden-line run.
        if (fNb > 0 && pers->IsCacheSansCoupe()) fAide.Demarrer();
    }
    PlacePreparee(const PlacePreparee&) = delete;
    PlacePreparee& operator=(const PlacePreparee&) = delete;

    // After each element: the pages ahead of each container's content.
    void Avancer() {
        const bool aide = fAide.EnMarche();
        for (int i = 0; i < fNb; ++i) {
            Zone& z = fZones[i];
            const uint64_t tenu = z.conteneur->GetTaille();
            if (aide) {
                fAide.Annoncer(z.aide, tenu);
                if (fAide.Touche(z.aide) >= tenu + kPas / 2) continue;
            }
            if (tenu + kPas / 2 <= z.prete || z.prete >= z.capacite) continue;
            const uint64_t jusque = std::min<uint64_t>(z.capacite, tenu + kPas);
            platform::memory::PrepareRange(Octet(z, z.prete), jusque - z.prete);
            z.prete = jusque;
        }
    }

private:
    static constexpr uint64_t kPas = 1u << 20;
    struct Zone {
        const PersElem* conteneur = nullptr;
        uint64_t capacite = 0;
        uint64_t prete = 0; // made present by the computation up to there
        int aide = -1;      // the zone of the helper
    };
    void Ajoute(const PersElem* conteneur) {
        if (!conteneur) return;
        Zone& z = fZones[fNb];
        z.conteneur = conteneur;
        z.capacite = conteneur->GetTailleMax();
        z.aide = fAide.Ajouter(Octet(z, 0), z.capacite);
        if (z.aide >= 0) ++fNb;
    }
    static char* Octet(const Zone& z, uint64_t decalage) {
        return const_cast<char*>(reinterpret_cast<const char*>(z.conteneur)) + decalage;
    }

    Zone fZones[AidePages::kMaxZones];
    int fNb = 0;
    AidePages fAide; // declared last: stopped first
};

} // namespace

bool IsGoodForPers(ElemBase& elem, EqPers* clip, bool all) {
    if (elem.GetFlags() & ElemBase::kMort) return false;
    if (!elem.Is(ElemBase::kTrace)) return false;
    if (elem.GetIDPere() != 0 || elem.GetIDMere() != 0) return false;
    if (!all && !elem.Is(ElemBase::kSelection | ElemBase::kPickable | ElemBase::kSelectionnable))
        return false;
    // The box brought up to date (computed now when it never was) before emptiness is asked.
    XPoint3 min;
    XPoint3 max;
    if (elem.GetEncombrement(&min, &max) == 0) return false;
    if (elem.EstVide()) return false;
    if (!clip) return true;
    Envelope boite;
    boite.InitMinMax(min, max);
    return clip->ExactVoir(boite) != kCA;
}

void FMAJTaillesC(ElemBase& elem, PrmPers& pers) {
    const uint64_t volume = elem.FGetTailleVolume();
    const uint64_t masque = elem.FGetTailleMasqueCoupe(pers);
    const uint64_t objet = std::max(elem.FGetTailleObj(pers), elem.FGetTailleObjCoupe(pers));
    pers.MAJTailles(volume + volume / 10, masque + masque / 10, objet + objet / 10);
}

uint32_t GetTaillePers(BaseDD& base, PrmPers& pers) {
    bool all = !pers.IsOnlySelect();
    EqPers* clip = pers.GetClip();
    uint32_t nb = 0;
    pers.RAZTailles();
    if (!pers.IsRien()) {
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            if (KbArret()) break; // the caller's next poll ends the run
            ElemBase* e = base.GetElem(id);
            if (!e || !IsGoodForPers(*e, clip, all)) continue;
            FMAJTaillesC(*e, pers);
            ++nb;
        }
    }
    pers.AjusteTailles();
    base.Unlock();
    return nb;
}

void GetEltPers(BaseDD& base, PrmPers* pers) {
    if (!pers || pers->IsRien()) return;
    if (!pers->IsObjet()) {
        KOR_SET_BUG(692, kClasse);
        return;
    }
    ActionBDD action;
    action.Init(pers);
    if (pers->IsCacheSansCoupe()) {
        action.SetPers();
    } else if (pers->ExistePlanCoupe()) {
        action.SetCoupe();
    } else {
        KOR_SET_BUG(693, kClasse);
        action.SetPers();
    }
    DoPers(base, action);
}

void DoPers(BaseDD& base, ActionBDD& action) {
    action.InitGrisaille();
    EqPers* clip = action.GetClip();
    bool all = !action.GetOnlySelection();
    PlacePreparee place(action.GetPers());
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        if (KbArret()) break;
        ElemBase* e = base.GetElem(id);
        if (!e || !IsGoodForPers(*e, clip, all)) continue;
        place.Avancer();
        const uint64_t avant = action.GetTailleObjet();
        const uint64_t estimation = action.GetTailleObjet(e);
        action.ActionObj(*e);
        if (action.GetTailleObjet() > avant + estimation) KOR_SET_BUG(691, kClasse);
    }
    action.Cliper();
    base.Unlock();
    if (!KbArret()) action.TermineGrisaille();
}

int16_t CalculPers(BaseDD& base, PrmPers* pers, TMemo* memo, int32_t* count, uint8_t visible) {
    return CalculPers(base, pers, memo, count, nullptr, visible);
}

int16_t CalculPers(BaseDD& base, PrmPers* pers, TMemo* memo, int32_t* count, SuiviPers* suivi,
                   uint8_t visible) {
    if (count) *count = 0;
    if (!pers || !memo) return 2;
    SectionArret section;
    if (suivi) suivi->Phase(1);
    base.ExecuteAllHistorique(1);
    uint32_t nb = GetTaillePers(base, *pers);
    if (count) *count = int32_t(nb);
    if (KbArret()) return 1;
    // Estimates beyond what a memory block holds are refused like a failed allocation.
    const uint32_t taille = pers->GetTaillePlaceBloc();
    uint32_t sale = 0;
    if (taille == 0 || memo->InitSansEffacer(taille, &sale) != 0) return 2;
    // Memory kept from an earlier run (tens of megabytes) is cleared a few megabytes at a time,
    // the interrupt key polled between.
    constexpr uint32_t kTranche = 4u << 20;
    for (uint32_t debut = 0; debut < sale; debut += std::min(kTranche, sale - debut)) {
        memo->Effacer(debut, debut + std::min(kTranche, sale - debut));
        if (KbArret()) return 1;
    }
    void* place = nullptr;
    if (memo->Lock(&place) != 0 || !place) return 2;
    pers->SetPlace(place, taille);
    if (KbArret()) return 1;
    GetEltPers(base, pers);
    if (KbArret()) return 1;
    pers->AppliqueClippingConique();
    if (KbArret()) return 1;
    if (suivi) suivi->Phase(2);
    if (visible) pers->CalculVisible();
    if (suivi) suivi->Phase(3);
    return KbArret() ? 1 : 0;
}

int16_t EcritResultat(BaseDD& target, PrmPers& prm, uint8_t lit, Projection& projection) {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return -1;
    const uint32_t taille = groupe->GetTailleBDDSeg();
    if (taille > 0) {
        if (!target.Reserver(taille)) return -1;
        target.Unlock();
    }
    target.Modified(1);
    // Every kind the result holds, flattened onto the projection plane at z = 0: the lines as
    // the view shows them, arcs as chords, points, faces as meshes (lit ones in their light's
    // colour when lit), hatched section faces as contours, texts and dimensions.
    groupe->GetBDDLum(&target, &projection, lit);
    target.Unlock();
    return 0;
}

long PersToBaseDD(BaseDD& source, BaseDD& target, PrmPers& prm, PersParam* settings,
                  Projection& projection) {
    PersGroupe* groupe = prm.GetObjet();
    if (!groupe) return -1;
    if (const uint32_t taille = groupe->GetTailleBDDSeg()) {
        if (!target.Reserver(taille)) return -1;
        target.Unlock();
    }
    target.Modified(1);
    // The lists the drawing needs, each when both databases have it.
    const auto copie = [](Liste* de, Liste* vers) {
        if (de && vers) de->LClone(vers);
    };
    copie(source.GetListeEnvTrv(), target.GetListeEnvTrv());
    copie(source.GetListeCalque(), target.GetListeCalque());
    if (LCalque* calques = target.GetListeCalque()) {
        for (uint32_t n = 1; n <= calques->GetNbElem(); ++n)
            if (auto* c = calques->GetElement<ECalque>(n)) c->SetState(ECalque::kActif);
        calques->Unlock();
    }
    copie(source.GetListeHachure(), target.GetListeHachure());
    copie(source.GetListeStyleCot(), target.GetListeStyleCot());
    copie(source.GetListeStyleTxt(), target.GetListeStyleTxt());
    target.SetUniteLongeur(source.GetUniteLongeurIndex());
    const uint8_t lit = settings && settings->fOmbre != 0;
    EcritResultat(target, prm, lit, projection);
    source.Unlock();
    return 0;
}
