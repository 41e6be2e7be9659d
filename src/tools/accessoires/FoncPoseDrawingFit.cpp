/*
 * Places a 2D accessory in a frame given by two corners. Do passes the second point to
 * CalculNewDrawing, which writes the corners and settings into a history and runs it to build the
 * accessory; Do then adds the result to the base, computes its bounds and draws it. Reticule shows
 * the frame between the two clicks.
 */
#include "tools/accessoires/FoncPoseDrawingFit.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/FabriqueFonction.h"

#include <memory>

namespace {

// These two counts size the record and its history, so they must match the SetPntC and SetParam
// calls in CalculNewDrawing.
constexpr uint32_t kNbPoints = 2;
constexpr uint32_t kNbParametres = 4;

} // namespace

FoncPoseDrawingFit::FoncPoseDrawingFit() {
    fNumero = uint32_t(kCommande);
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 1;
    fNbPntCHisto = kNbPoints;
    fNbParamHisto = kNbParametres;
}

Accessoire2D* FoncPoseDrawingFit::CalculNewDrawing(const PntC& last) {
    if (!fBase) return nullptr;
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    Acc2Param* r = prefs ? prefs->GetAcc2Param() : nullptr;
    // The history is kept unless the snap preferences exist and their switch is 0; without
    // preferences it stays.
    const bool histoire = !(prefs && prefs->GetPrefSnap() &&
                            prefs->GetPrefSnap()->fSwitch[PrefSnap::kHist] == 0);
    const uint32_t bib = r ? uint32_t(r->fAccessoire) : 1;
    // The accessory and its history share one block, so room for two points and four parameters is
    // reserved up front.
    const uint32_t taille =
        uint32_t(sizeof(Accessoire2D) + Historique::Taille(kNbPoints, kNbParametres));
    void* place = fBase->GetNouveau(taille);
    if (!place) return nullptr;
    // Built in place in memory owned by the base, so it must not be deleted; the failure paths
    // below just unlock.
    auto* a = ::new (place) Accessoire2D;
    a->SetTaille(taille);
    a->IAccessoire2D(fBase, r, bib, Accessoire2D::kNbClip);
    Historique* h = nullptr;
    if (a->GetNewHistorique(&h, uint32_t(kCommande), kNbPoints, kNbParametres) != 0 || !h) {
        fBase->Unlock();
        return nullptr;
    }
    h->Init(uint32_t(kCommande), kNbPoints, kNbParametres);
    h->SetPntC(fPntC[0], 1);
    h->SetPntC(last, 2);
    // The angle is stored in thousandths: 30 becomes 30000. Without settings the four parameters
    // are 0, 1, 0 and 0.
    h->SetParam(r ? r->fAngle.Get() * 1000 : 0, 1);
    h->SetParam(r ? double(int16_t(r->fDessin)) : 1, 2);
    h->SetParam(r ? double(uint32_t(r->fCalqueSet)) : 0, 3);
    h->SetParam(r ? double(uint32_t(r->fValeur1)) : 0, 4);
    // Running the history is what shapes the accessory, so the points and parameters have to be
    // set before this.
    if (a->ExecuteHistos() != 0) {
        fBase->Unlock();
        return nullptr;
    }
    // Cut back to the bare object after the run, since the run needs the history.
    if (!histoire) a->EffaceHistorique(uint32_t(sizeof(Accessoire2D)));
    return a;
}

int16_t FoncPoseDrawingFit::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    Accessoire2D* a = CalculNewDrawing(fPntC[kNbPoints - 1]);
    if (!a) return -1;
    if (fBase->AjouterElement(a, 1, 0) != 0) {
        fBase->Unlock();
        return -1;
    }
    // The count right after the addition serves as the new element's number; the element is then
    // fetched by it and the earlier pointer is dropped.
    const uint32_t id = fBase->GetNbElem();
    fBase->Unlock();
    if (ElemBase* e = fBase->GetElem(id)) {
        e->CalculEncombrement();
        if (TDessin* dessin = GetDessin()) e->TraceUneFamille(dessin);
    }
    fBase->Modified(1);
    fBase->Unlock();
    return 0;
}

void FoncPoseDrawingFit::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClick < 1 || !dessin) return;
    XPoint3 a;
    GetPnt3(&a, 1);
    const XPoint3& b = point;
    // The sides follow X and Y: a press at (0, 0) and a cursor at (4, 3) give (0, 0), (0, 3), (4,
    // 3), (4, 0).
    const XPoint3 cadre[4] = {XPoint3(a.x, a.y, a.z), XPoint3(a.x, b.y, a.z),
                              XPoint3(b.x, b.y, b.z), XPoint3(b.x, a.y, a.z)};
    dessin->StartPath();
    dessin->DrawPLine(cadre, 4, true);
    dessin->EndPath();
}

void EnregistrerFoncPoseDrawingFit() {
    EnregistreFonction(FoncPoseDrawingFit::kCommande,
                       [](int16_t) { return std::make_unique<FoncPoseDrawingFit>(); });
}

void OublierFoncPoseDrawingFit() {
    EnregistreFonction(FoncPoseDrawingFit::kCommande, {});
}
