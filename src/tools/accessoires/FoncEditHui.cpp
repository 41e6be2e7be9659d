/*
 * Opens the dialog of the first door frame of the clicked opening. Do gets the opening from the
 * inherited picking, erases its family, runs the dialog, then finds both elements again by number
 * to redraw them. The two functions at the end add the tool to the command table and take it out.
 */
#include "tools/accessoires/FoncEditHui.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire3D.h"
#include "model/database/BaseDD.h"
#include "tools/commun/FabriqueFonction.h"

FoncEditHui::FoncEditHui() {
    fNumero = uint32_t(kCommande);
}

int16_t FoncEditHui::Do() {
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
    // The number outlives the dialog, while the frame pointer may not.
    const uint32_t id = frame->GetID();
    TDessin* dessin = GetDessin();
    if (dessin) {
        dessin->BeginDrawing(0);
        ouv->EffaceFamille(dessin);
        dessin->EndDrawing(fBase);
    }
    frame->HuiEdit(fDoc ? fDoc->GetDoc() : nullptr);
    // The dialog's undo snapshot may have moved the records: look them up again.
    ouv = fBase->GetElem(ouverture);
    // The bounds are recomputed before the redraw, whatever the dialog's outcome, as its answer is
    // not tested here.
    if (ElemBase* e = fBase->GetElem(id)) e->CalculEncombrement();
    if (dessin && ouv) ouv->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

void EnregistrerFoncEditHui() {
    EnregistreFonction(FoncEditHui::kCommande,
                       [](int16_t) { return std::make_unique<FoncEditHui>(); });
}

void OublierFoncEditHui() {
    EnregistreFonction(FoncEditHui::kCommande, {});
}
