/*
 * Runs the picked opening's own dialog, with its wall erased beforehand and drawn again
 * afterwards. Across the dialog the opening and its wall are held only as identifiers.
 */
#include "tools/ouvertures/FoncEditOuv.h"

#include "drawing/TDessin.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "tools/commun/OutilsOuv.h"

FoncEditOuv::FoncEditOuv(int16_t number) : FoncEffaceOuv(number) {}

int16_t FoncEditOuv::Do() {
    fNbClick = 0;
    const uint32_t ouverture = OuvertureDuClic();
    fOuverture = 0;
    if (ouverture == 0) return 0;
    TDessin* dessin = GetDessin();
    Ouv* ouv = OuvVivante(*fBase, ouverture);
    const uint32_t bloc = ouv ? ouv->GetIDPere() : 0;
    fBase->Unlock();
    if (dessin) {
        dessin->BeginDrawing(0);
        TracerFamille(*fBase, dessin, bloc, true);
        dessin->EndDrawing(fBase);
    }
    // The dialog may add or remove records: the opening is reached again after it.
    ouv = OuvVivante(*fBase, ouverture);
    const bool change = ouv && ouv->Edit(fDoc ? fDoc->GetDoc() : nullptr) != 0;
    fBase->Unlock();
    // The wall is marked modified only when Edit answers non-zero. The redraw below runs either
    // way, because the wall was erased before the dialog.
    if (change) {
        if (ElemBase* b = fBase->GetElem(bloc)) b->Modified();
        fBase->Unlock();
    }
    TracerFamille(*fBase, dessin, bloc);
    return 0;
}
