#include "tools/commun/OutilsOuv.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/Visibilite.h"
#include "hidden/Attribut.h"
#include "hidden/EqListe.h"
#include "hidden/PersGroupe.h"
#include "hidden/VolBloc.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/services/BlocServices.h"
#include "model/settings/ElemParam.h"
#include "model/settings/OuvParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Fonction.h"

#include <array>
#include <new>

ReglagesOuv LireReglagesOuv(Fonction& tool) {
    ReglagesOuv r;
    FonctionHote* doc = tool.GetDoc();
    r.prefs = doc ? doc->GetPreferences() : nullptr;
    if (!r.prefs) return r;
    r.ouv = r.prefs->GetOuvParam();
    r.hui = r.prefs->GetHuiParam();
    if (PrefSnap* snap = r.prefs->GetPrefSnap()) {
        r.histoire = snap->fSwitch[PrefSnap::kHist] != 0;
        r.autoHistoire = snap->fSwitch[PrefSnap::kAutoHist] != 0;
    }
    if (SelectParam* select = r.prefs->GetSelectParam())
        r.rayon = select->GetRayonCalage(tool.GetDessin());
    return r;
}

Bloc* BlocVivant(BaseDD& base, uint32_t id) {
    ElemBase* e = id ? base.GetElem(id) : nullptr;
    if (e && e->GetType() == Bloc::kType && !e->Is(ElemBase::kMort)) return static_cast<Bloc*>(e);
    return nullptr;
}

Ouv* OuvVivante(BaseDD& base, uint32_t id) {
    ElemBase* e = id ? base.GetElem(id) : nullptr;
    if (e && e->GetType() == Ouv::kType && !e->Is(ElemBase::kMort)) return static_cast<Ouv*>(e);
    return nullptr;
}

uint32_t TailleOuv(uint32_t n, uint32_t m) {
    return uint32_t(sizeof(Ouv) + Historique::Taille(n, m));
}

Ouv* NouvelleOuv(BaseDD* base, uint32_t bloc, OuvParam* param, uint32_t function, uint32_t n,
                 uint32_t m, Historique** history) {
    *history = nullptr;
    if (!base) return nullptr;
    const uint32_t size = TailleOuv(n, m);
    // The room first: the base may move while it grows, so the block is reached after.
    void* place = base->GetNouveau(size);
    if (!place) return nullptr;
    Bloc* b = BlocVivant(*base, bloc);
    if (!b) {
        base->Unlock();
        return nullptr;
    }
    ElemParam commun;
    b->GetElemParam(&commun);
    const uint32_t dernier = b->GetLastEnfantID();
    auto* ouv = ::new (place) Ouv;
    ouv->SetTaille(size);
    ouv->IOuv(base, &commun, dernier, bloc);
    ouv->SetOuvSansTab(param && param->fStab ? 1 : 0);
    if (ouv->GetNewHistorique(history, function, n, m) != 0 || !*history) {
        base->Unlock();
        return nullptr;
    }
    return ouv;
}

bool RegenereOuv(Ouv* ouv, BaseDD* base, bool histoire) {
    if (ouv->ExecuteHistos() != 0) {
        base->Unlock();
        return false;
    }
    if (!histoire) ouv->EffaceHistorique(uint32_t(sizeof(Ouv)));
    return true;
}

namespace {

// The volume of a block with the holes of many openings, the mask list of its stone and the
// outline's twelve segments with their cuts.
constexpr uint32_t kTailleVolume = 32768;
constexpr uint32_t kTailleMasque = 16384;
constexpr uint32_t kTailleContour = 8192;

template <uint32_t N> struct Zone {
    alignas(8) std::array<unsigned char, N> octets{};
    void* Debut() { return octets.data(); }
};

} // namespace

bool ContourDansBloc(const Bloc& bloc, const Ouv& ouv, TDessin* dessin) {
    Zone<kTailleVolume> zoneVolume;
    Zone<kTailleMasque> zoneMasque;
    Zone<kTailleContour> zoneContour;
    // The block's volume with the holes of its openings (the new one is not its child yet).
    auto* volume = ::new (zoneVolume.Debut()) VolBloc();
    volume->SetTaille(kTailleVolume);
    bloc.CreeVolOuv(*volume);
    // What lies in the stone, slightly widened, is seen; the rest (outside, or in a hole) not.
    auto* masque = ::new (zoneMasque.Debut()) EqListe();
    masque->Init(kTailleMasque, kVI);
    masque->AjouteFixe(kPA);
    volume->CalculAntiEqLarge(*masque);

    auto* contour = ::new (zoneContour.Debut()) PersGroupe();
    contour->Init(kTailleContour);
    Attribut attribut;
    attribut.Init();
    XPoint3 segments[12][2];
    const int32_t n = ouv.GetReticule(segments);
    for (int32_t i = 0; i < n; ++i)
        contour->AjouteSeg(segments[i][0], segments[i][1], attribut);
    contour->PartVisible(*masque);
    contour->TestVide();
    const bool dedans = !contour->EstVide();
    if (dedans && dessin) contour->Trace2(dessin);
    return dedans;
}

uint32_t AjouterOuverture(BaseDD& base, Ouv* ouv, uint32_t bloc, TDessin* dessin) {
    if (dessin) dessin->BeginDrawing(0);
    if (ElemBase* b = dessin ? base.GetElem(bloc) : nullptr) b->EffaceFamille(dessin);
    // An addition that failed leaves the record without an ID.
    base.AjouterElement(ouv, 1, 0);
    const uint32_t id = ouv->GetID();
    base.Unlock();
    if (id) {
        base.Modified(1);
        if (ElemBase* b = base.GetElem(bloc)) {
            b->MiseAJourFamille(1);
            // An opening of the wall that the new one takes wholly into its hole is a hole in
            // nothing: it goes, with its family, within the addition's undo step.
            TuerOuverturesHorsBloc(*b);
            b->Modified();
            if (dessin) b->TraceFamille(dessin);
        }
        base.Unlock();
    }
    if (dessin) dessin->EndDrawing(&base);
    if (id) base.ExecuteAllEnfantMultiFaceHistorique(bloc);
    base.Unlock();
    return id;
}

void TracerFamille(BaseDD& base, TDessin* dessin, uint32_t id, bool efface) {
    if (ElemBase* e = dessin ? base.GetElem(id) : nullptr) {
        if (efface)
            e->EffaceUneFamille(dessin);
        else
            e->TraceUneFamille(dessin);
    }
    base.Unlock();
}
