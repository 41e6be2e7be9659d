#include "hidden/BaseDDPers.h"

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
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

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
// The program's first touch of a page made present still costs about as much again on this kind
// of machine, and the touch of any thread of the process spares it to the others. With more than
// one processor a helper thread keeps the pages a few megabytes ahead of each container present
// and touched (read: it writes nothing, and never within a megabyte of what the container holds,
// where the computation writes), so that the computation finds them ready; the computation makes
// its own megabyte present as before when the helper lags behind.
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
        if (fNb > 0 && parallele::NbFils() > 1 && pers->IsCacheSansCoupe())
            fAide = std::thread([this] { Aider(); });
    }
    ~PlacePreparee() {
        if (!fAide.joinable()) return;
        {
            std::lock_guard<std::mutex> verrou(fVerrou);
            fFin = true;
        }
        fReveil.notify_one();
        fAide.join();
    }
    PlacePreparee(const PlacePreparee&) = delete;
    PlacePreparee& operator=(const PlacePreparee&) = delete;

    // After each element: the pages ahead of each container's content.
    void Avancer() {
        bool signaler = false;
        for (int i = 0; i < fNb; ++i) {
            Zone& z = fZones[i];
            const uint64_t tenu = z.conteneur->GetTaille();
            if (fAide.joinable()) {
                z.tenu.store(tenu, std::memory_order_relaxed);
                if (tenu >= z.signale + kSignal) {
                    z.signale = tenu;
                    signaler = true;
                }
                if (z.touche.load(std::memory_order_acquire) >= tenu + kPas / 2) continue;
            }
            if (tenu + kPas / 2 <= z.prete || z.prete >= z.capacite) continue;
            const uint64_t jusque = std::min<uint64_t>(z.capacite, tenu + kPas);
            platform::memory::PrepareRange(Octet(z, z.prete), jusque - z.prete);
            z.prete = jusque;
        }
        if (signaler) fReveil.notify_one();
    }

private:
    static constexpr uint64_t kPas = 1u << 20;
    // How far ahead of a container the helper keeps the pages ready, from how far beyond its
    // content, by steps of how much; the computation wakes it every kSignal bytes.
    static constexpr uint64_t kAvance = 8u << 20;
    static constexpr uint64_t kMarge = 1u << 20;
    static constexpr uint64_t kTranche = 256u << 10;
    static constexpr uint64_t kSignal = 256u << 10;
    static constexpr uint64_t kPage = 4096;
    struct Zone {
        const PersElem* conteneur = nullptr;
        uint64_t capacite = 0;
        uint64_t prete = 0;              // made present by the computation up to there
        uint64_t signale = 0;            // the content when the helper was last woken
        std::atomic<uint64_t> tenu{0};   // the content, for the helper
        std::atomic<uint64_t> touche{0}; // made present and touched by the helper up to there
    };
    void Ajoute(const PersElem* conteneur) {
        if (!conteneur) return;
        Zone& z = fZones[fNb++];
        z.conteneur = conteneur;
        z.capacite = conteneur->GetTailleMax();
    }
    static char* Octet(const Zone& z, uint64_t decalage) {
        return const_cast<char*>(reinterpret_cast<const char*>(z.conteneur)) + decalage;
    }

    // The helper: a step at a time on the container that needs it, asleep when none does.
    void Aider() {
        for (;;) {
            bool travail = false;
            for (int i = 0; i < fNb; ++i) {
                Zone& z = fZones[i];
                const uint64_t tenu = z.tenu.load(std::memory_order_relaxed);
                const uint64_t fin = std::min<uint64_t>(z.capacite, tenu + kAvance);
                // Never at or just beyond the content, where the computation writes.
                uint64_t debut = std::max(z.touche.load(std::memory_order_relaxed), tenu + kMarge);
                debut = (debut + kPage - 1) & ~(kPage - 1);
                if (debut >= fin) continue;
                const uint64_t jusque = std::min(fin, debut + kTranche);
                platform::memory::PrepareRange(Octet(z, debut), jusque - debut);
                uint8_t somme = 0;
                for (uint64_t o = debut; o < jusque; o += kPage)
                    somme += *reinterpret_cast<const volatile uint8_t*>(Octet(z, o));
                fSomme += somme;
                z.touche.store(jusque, std::memory_order_release);
                travail = true;
            }
            std::unique_lock<std::mutex> verrou(fVerrou);
            if (fFin) return;
            if (!travail) fReveil.wait_for(verrou, std::chrono::milliseconds(2));
        }
    }

    Zone fZones[3];
    int fNb = 0;
    std::thread fAide;
    std::mutex fVerrou;
    std::condition_variable fReveil;
    bool fFin = false;
    uint32_t fSomme = 0; // what the touches read, kept so that they are made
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
        if (!target.GetNouveau(taille)) return -1;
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
        if (!target.GetNouveau(taille)) return -1;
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
