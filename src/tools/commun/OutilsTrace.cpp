/*
 * Builds new drafting elements in the room at the end of the base, runs their histories, picks
 * elements near a point and draws previews and families. A builder goes through Place, which
 * constructs the record, then copies the settings, then Histoire, which attaches the history;
 * RegenereElement later runs that history. The lock on the base ties these steps together: an
 * element pointer is good only while it holds, and a step that fails releases it and so gives up
 * the element.
 */
#include "tools/commun/OutilsTrace.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/CercleParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SegParam.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Fonction.h"

#include <new>

ReglagesTrace LireReglagesTrace(Fonction& tool) {
    ReglagesTrace r;
    FonctionHote* doc = tool.GetDoc();
    r.prefs = doc ? doc->GetPreferences() : nullptr;
    if (!r.prefs) return r;
    r.segment = r.prefs->GetSegParam();
    r.cercle = r.prefs->GetCercleParam();
    r.point = r.prefs->GetPntBParam();
    r.raccord = r.prefs->GetRaccordParam();
    // Without a snap record the two switches keep their defaults, histoire on and histoireAuto
    // off.
    if (PrefSnap* snap = r.prefs->GetPrefSnap()) {
        r.histoire = snap->fSwitch[PrefSnap::kHist] != 0;
        r.histoireAuto = snap->fSwitch[PrefSnap::kAutoHist] != 0;
    }
    if (SelectParam* select = r.prefs->GetSelectParam())
        r.rayon = select->GetRayonCalage(tool.GetDessin());
    return r;
}

namespace {

// Room for an element of kind K with a history of n points and m parameters, K built there with
// its size; null when the base has none.
template <class K> K* Place(BaseDD* base, uint32_t n, uint32_t m) {
    if (!base) return nullptr;
    const uint64_t size = sizeof(K) + Historique::Taille(n, m);
    // A total above 2147483647 bytes is refused here, before the casts to uint32_t below could cut
    // it.
    if (size > UINT32_MAX / 2) return nullptr;
    void* place = base->GetNouveau(uint32_t(size));
    if (!place) return nullptr;
    // Construction happens in memory that belongs to the base, so the element must never be
    // deleted; it is either added or given up with Unlock.
    auto* element = ::new (place) K;
    // The recorded size covers the history as well as K, since both share one record.
    element->SetTaille(uint32_t(size));
    return element;
}

// The history of the new element; false (the base unlocked) when it cannot be made.
bool Histoire(ElemBase* element, BaseDD* base, uint32_t function, uint32_t n, uint32_t m,
              Historique** history) {
    *history = nullptr;
    // An error code and a null history both count as failure. The unlock gives up the room, so the
    // builders answer null and drop their pointer.
    if (element->GetNewHistorique(history, function, n, m) != 0 || !*history) {
        base->Unlock();
        return false;
    }
    return true;
}

} // namespace

Segment3* NouveauSegment(BaseDD* base, SegParam* param, uint32_t function, uint32_t n, uint32_t m,
                         Historique** history) {
    Segment3* segment = Place<Segment3>(base, n, m);
    if (!segment) return nullptr;
    segment->IElement3D(base, param);
    if (param) {
        segment->SetTexture(int16_t(param->fTexture));
        segment->SetEpaisseur(int16_t(param->fEpaisseur));
        segment->SetCouleur(uint32_t(param->fCouleur));
    }
    return Histoire(segment, base, function, n, m, history) ? segment : nullptr;
}

Cercle* NouveauCercle(BaseDD* base, CercleParam* param, uint32_t function, uint32_t n, uint32_t m,
                      Historique** history) {
    Cercle* cercle = Place<Cercle>(base, n, m);
    if (!cercle) return nullptr;
    cercle->IElement3D(base, param);
    if (param) {
        cercle->SetTexture(int16_t(param->fTexture));
        cercle->SetEpaisseur(int16_t(param->fEpaisseur));
        cercle->SetCouleur(uint32_t(param->fCouleur));
    }
    return Histoire(cercle, base, function, n, m, history) ? cercle : nullptr;
}

PntB* NouveauPntB(BaseDD* base, PntBParam* param, uint32_t function, uint32_t n, uint32_t m,
                  Historique** history) {
    PntB* point = Place<PntB>(base, n, m);
    if (!point) return nullptr;
    // A point is set up through IElemBase, not IElement3D as segments and circles are, and takes a
    // force in place of line type and thickness.
    point->IElemBase(base, param);
    if (param) {
        point->SetCouleur(uint32_t(param->fCouleur));
        point->SetForce(double(param->fForce));
    }
    return Histoire(point, base, function, n, m, history) ? point : nullptr;
}

bool RegenereElement(ElemBase* element, uint32_t bareSize, BaseDD* base, bool histoire) {
    // After a failure the caller must not touch the element again, because the unlock has given up
    // its room.
    if (element->ExecuteHistos() != 0) {
        base->Unlock();
        return false;
    }
    // The history can go only once it has been executed, as the regeneration reads it.
    if (!histoire) element->EffaceHistorique(bareSize);
    return true;
}

uint32_t ElementProche(BaseDD* base, const XPoint3& p, double radius, uint32_t flags,
                       FiltrePick filtre) {
    if (!base) return 0;
    // The search takes a pointer it may write through, so it works on a copy and the caller's
    // point stays as it was.
    XPoint3 q = p;
    ElemBase* e = ChercherUn(*base, &q, radius, flags, filtre);
    // The ID is read before the unlock, after which the pointer can no longer be relied on.
    const uint32_t id = e ? e->GetID() : 0;
    base->Unlock();
    return id;
}

PntC PointSurElement(uint32_t id, const XPoint3& p) {
    PntC c;
    c.Init(eReference, &p, id, 0, 0, 0, nullptr, 0, 0);
    return c;
}

int16_t AjouterApresSnapshot(BaseDD* base, ElemBase* element) {
    base->IncNOFonc();
    return base->AjouterElement(element, 0, 0);
}

void TracerApercu(ElemBase* element, TDessin* dessin) {
    if (!element || !dessin) return;
    // The flag, line type and thickness are not put back, which suits an element that is thrown
    // away. One that lives in the base needs its flag restored, as FoncContourSurface::Reticule
    // does.
    element->FlagON(ElemBase::kApercu);
    element->SetTexture(0);
    element->SetEpaisseur(0);
    element->Trace(dessin);
}

void TracerFamilles(BaseDD* base, TDessin* dessin, std::initializer_list<uint32_t> ids,
                    bool effacer) {
    if (!base || !dessin || (effacer && dessin->UseOpenGL())) return;
    dessin->BeginDrawing(0);
    for (uint32_t id : ids) {
        // An ID of 0 or one that finds no element is passed over: {12, 0, 15} draws 12 and 15.
        ElemBase* e = id ? base->GetElem(id) : nullptr;
        if (e && effacer)
            e->EffaceFamille(dessin);
        else if (e)
            e->TraceFamille(dessin);
    }
    dessin->EndDrawing(base);
    base->Unlock();
}
