/*
 * Applies one click to the door frames of an opening: delete them, copy their settings, or turn
 * them. Each Do starts with OuvertureDuClic and stops when it returns 0. The tools that change the
 * model erase the old drawing first, then modify, recompute and redraw, and unlock the base at the
 * end. Deletion alone opens an undo step; the turns share one Do and differ only in the virtual
 * Tourner.
 */
#include "tools/accessoires/OutilHuisserie.h"
#include "tools/accessoires/FoncEditHui.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/accessoires/OutilAccessoire.h"
#include "tools/commun/FabriqueFonction.h"

#include <vector>

// ---- Removing the door frames (1751)

FoncEffaceHui::FoncEffaceHui() {
    fNumero = uint32_t(kCommande);
}

int16_t FoncEffaceHui::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    if (ouverture == 0) return 0;
    // The undo step is opened before anything changes, so that it covers the deletion. Its code is
    // what Do returns at the end.
    EtapeAnnulable etape(fBase, NomEtape());
    const int16_t result = int16_t(etape.GetCode());
    TDessin* dessin = GetDessin();
    ElemBase* ouv = fBase->GetElem(ouverture);
    ElemBase* mur = ouv->GetPere();
    if (dessin) {
        dessin->BeginDrawing(0);
        // The wall is erased and redrawn rather than the opening alone, within one BeginDrawing
        // and EndDrawing pair. An opening without a parent skips both.
        if (mur) mur->EffaceFamille(dessin);
    }
    // Every child goes, whatever its kind; their IDs first, as killing unlinks the chain.
    std::vector<uint32_t> enfants;
    // The size test bounds the walk by the number of elements in the base, so a chain that loops
    // back on itself cannot run forever.
    for (ElemBase* e = ouv->GetFirstEnfant(); e && enfants.size() < fBase->GetNbElem();
         e = ouv->GetNextEnfant(e))
        enfants.push_back(e->GetID());
    for (uint32_t id : enfants)
        if (ElemBase* e = fBase->GetElem(id)) e->Tuer(fNumero);
    // The opening is fetched again after the kills, and its family updated before the wall is
    // redrawn from it.
    ouv = fBase->GetElem(ouverture);
    ouv->MiseAJourFamille(0);
    mur = ouv->GetPere();
    if (mur) {
        mur->Modified();
        if (dessin) mur->TraceFamille(dessin);
    }
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Unlock();
    fBase->Modified(1);
    // Compacting comes last, once the base is unlocked and no element pointer is used any more.
    fBase->Compacter();
    return result;
}

// ---- Taking a door frame's settings back (1752)

FoncReprendHui::FoncReprendHui() {
    fNumero = uint32_t(kCommande);
}

int16_t FoncReprendHui::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    if (ouverture == 0) return 0;
    auto* frame =
        dynamic_cast<Accessoire3D*>(fBase->GetElem(ouverture)->GetFirstEnfant(Accessoire3D::kType));
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    HuiParam* reglages = prefs ? prefs->GetHuiParam() : nullptr;
    // Without a frame or settings the click does nothing and shows no message. Non-null reglages
    // implies a non-null fDoc, so the palette update needs no test of its own. The base is only
    // read, hence no Modified.
    if (frame && reglages) {
        reglages->fHuisserie.Set(frame->GetBibID());
        reglages->fCalque.Set(frame->GetCalque());
        reglages->fDessins = frame->GetDrawingFlag();
        reglages->fReference.Set(frame->GetReference());
        fDoc->UpdatePalKor(1022);
    }
    fBase->Unlock();
    return 0;
}

// ---- Turning a door frame (1754, 1758)

FoncRotHui::FoncRotHui() {
    fNumero = uint32_t(kCommande);
}

void FoncRotHui::Tourner(Accessoire3D& frame, uint32_t step) {
    frame.RotHui(step);
}

// Also serves FoncRot2Hui, whose Tourner is called in its place. A click that finds no frame
// leaves the step unchanged.
int16_t FoncRotHui::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    if (ouverture == 0) return 0;
    ElemBase* ouv = fBase->GetElem(ouverture);
    auto* frame = dynamic_cast<Accessoire3D*>(ouv->GetFirstEnfant(Accessoire3D::kType));
    if (!frame) {
        fBase->Unlock();
        if (fDoc) fDoc->AfficheMessageSon(kMessageSansHuisserie, kSonEchec);
        return 0;
    }
    TDessin* dessin = GetDessin();
    if (dessin) {
        dessin->BeginDrawing(0);
        ouv->EffaceFamille(dessin);
        dessin->EndDrawing(fBase);
    }
    Tourner(*frame, uint32_t(fEtape));
    // The step belongs to the tool, not to the frame: after step 0 on one frame, a click on
    // another applies step 1. After step 3 it returns to 0.
    fEtape = int16_t(fEtape >= 3 ? 0 : fEtape + 1);
    frame->Modified();
    frame->CalculEncombrement();
    fBase->Modified(1);
    if (dessin) ouv->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

FoncRot2Hui::FoncRot2Hui() {
    // Replaces the number that the FoncRotHui constructor has just set.
    fNumero = uint32_t(kCommande);
}

void FoncRot2Hui::Tourner(Accessoire3D& frame, uint32_t step) {
    frame.Rot2Hui(step);
}

// These factories ignore the number they receive, since each constructor sets its own kCommande.
void EnregistrerOutilsHuisseries() {
    EnregistreFonction(FoncEffaceHui::kCommande,
                       [](int16_t) { return std::make_unique<FoncEffaceHui>(); });
    EnregistreFonction(FoncReprendHui::kCommande,
                       [](int16_t) { return std::make_unique<FoncReprendHui>(); });
    EnregistreFonction(FoncRotHui::kCommande,
                       [](int16_t) { return std::make_unique<FoncRotHui>(); });
    EnregistreFonction(FoncRot2Hui::kCommande,
                       [](int16_t) { return std::make_unique<FoncRot2Hui>(); });
    EnregistrerFoncEditHui();
}

void OublierOutilsHuisseries() {
    for (int16_t n : {FoncEffaceHui::kCommande, FoncReprendHui::kCommande, FoncRotHui::kCommande,
                      FoncRot2Hui::kCommande})
        EnregistreFonction(n, {});
    OublierFoncEditHui();
}
