/*
 * Finds the opening that a click means and deletes it with its family. Reticule keeps the opening
 * last snapped under the cursor in fOuverture, and OuvertureDuClic falls back on it when the click
 * itself names none. Do clears that target before it kills anything, since the compaction at the
 * end changes identifiers.
 */
#include "tools/ouvertures/FoncEffaceOuv.h"

#include "drawing/TDessin.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"

FoncEffaceOuv::FoncEffaceOuv() {
    fNbClickMax = 1;
}

FoncEffaceOuv::FoncEffaceOuv(int16_t number) : FoncEffaceOuv() {
    // The step through uint16_t stops a negative number from being sign-extended: -1 becomes
    // 65535, not 4294967295.
    fNumero = uint32_t(uint16_t(number));
}

bool FoncEffaceOuv::AvecSnapSpecial(uint32_t* mask) {
    *mask = 0x202;
    return true;
}

void FoncEffaceOuv::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    fOuverture = 0;
    if (!fBase) return;
    const uint32_t ref = GetLastPntC().GetId1();
    ElemBase* e = ref ? fBase->GetElem(ref) : nullptr;
    if (e && e->GetType() == Ouv::kType && !e->Is(ElemBase::kMort)) {
        fOuverture = ref;
        if (TDessin* dessin = GetDessin()) e->Trace(dessin);
    }
    fBase->Unlock();
}

uint32_t FoncEffaceOuv::OuvertureDuClic() {
    uint32_t ouverture = fBase ? OuvertureCliquee(*fBase, fPntC[0]) : 0;
    if (ouverture == 0 && fBase && fOuverture != 0) {
        ElemBase* e = fBase->GetElem(fOuverture);
        // The kept target dates from an earlier mouse move, so its type and its life are tested
        // again before it is used.
        if (e && e->GetType() == Ouv::kType && !e->Is(ElemBase::kMort)) ouverture = fOuverture;
        fBase->Unlock();
    }
    if (ouverture == 0 && fDoc) fDoc->AfficheMessageSon(kMessageSansOuverture, kSonEchec);
    return ouverture;
}

int16_t FoncEffaceOuv::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    fOuverture = 0;
    if (ouverture == 0) return 0;
    // The opening's removal, its wall's families run again and the renumbering are one undo step.
    EtapeAnnulable etape(fBase, NomEtape());
    const int16_t result = int16_t(etape.GetCode());
    TDessin* dessin = GetDessin();
    ElemBase* ouv = fBase->GetElem(ouverture);
    // The wall's identifier is read before the kill, because every later step works on the wall.
    const uint32_t bloc = ouv ? ouv->GetIDPere() : 0;
    if (dessin) dessin->BeginDrawing(0);
    ElemBase* b = bloc ? fBase->GetElem(bloc) : nullptr;
    // The erase comes while the wall still has its opening, so that it covers what is on the
    // screen.
    if (b && dessin) b->EffaceFamille(dessin);
    if (ouv) ouv->TuerFamille(fNumero);
    if (b) {
        b->MiseAJourFamille(0);
        b->Modified();
    }
    fBase->Unlock();
    if (bloc) fBase->ExecuteAllEnfantMultiFaceHistorique(bloc);
    fBase->Unlock();
    // The wall is reached again by its identifier, since the base was unlocked after b was
    // obtained.
    if (ElemBase* e = bloc && dessin ? fBase->GetElem(bloc) : nullptr) e->TraceFamille(dessin);
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Unlock();
    fBase->Modified(1);
    // The killed records go and the identifiers after them are renumbered.
    fBase->Compacter();
    return result;
}

uint32_t OuvertureCliquee(BaseDD& base, const PntC& point) {
    // The opening the point was snapped to.
    const uint32_t ref = point.GetId1();
    if (ref != 0) {
        ElemBase* e = base.GetElem(ref);
        const bool ouv = e && e->GetType() == Ouv::kType && !e->Is(ElemBase::kMort);
        base.Unlock();
        if (ouv) return ref;
    }
    XPoint3 clic;
    point.GetPt(&clic, &base);
    // Else the opening whose box holds the point (the last one drawn over the others).
    uint32_t ouverture = 0;
    // Identifiers run from 1 to GetNbElem inclusive, and a later match replaces an earlier one: if
    // openings 4 and 9 both hold the point, 9 is returned.
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
        ElemBase* e = base.GetElem(id);
        XPoint3 min, max;
        if (!e || e->GetType() != Ouv::kType || e->Is(ElemBase::kMort) ||
            !e->GetEncombrement(&min, &max))
            continue;
        if (clic.x >= min.x && clic.x <= max.x && clic.y >= min.y && clic.y <= max.y &&
            clic.z >= min.z && clic.z <= max.z)
            ouverture = id;
    }
    base.Unlock();
    return ouverture;
}
