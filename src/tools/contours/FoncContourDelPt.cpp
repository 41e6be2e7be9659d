/*
 * Removes the vertex nearest to a single click, checking the contour first and opening the undo
 * step only when the removal may go ahead.
 */
#include "tools/contours/FoncContourDelPt.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/services/Questions.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncContourDelPt::FoncContourDelPt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int16_t FoncContourDelPt::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 p = LastClickPt();
    bool historique = false;
    const uint32_t id = ContourAEditer(*this, p, true, &historique);
    if (!id) {
        if (historique) Question1(kMessageHistorique, "");
        return -1;
    }
    auto* c = static_cast<Contour*>(fBase->GetElem(id));
    const uint32_t v = c->CoinProche(&p);
    // Four vertices pass and leave three, while three are refused. The vertex must also lie within
    // the count of GetNbPtPremier.
    const bool assez = c->GetNbPtPremier() > 3 && v < c->GetNbPtPremier();
    // The checks are finished with c here; from now on the contour is named by its ID.
    fBase->Unlock();
    if (!assez) return -1;
    EtapeAnnulable etape(fBase, NomEtape());
    TDessin* dessin = GetDessin();
    TracerFamilles(fBase, dessin, {id}, true);
    const int16_t code = Contour::RetirerSommet(*fBase, id, v);
    // A failed removal leaves no undo step, and the redraw below still brings the erased family
    // back.
    if (code != 0) etape.Abandonner();
    TracerFamilles(fBase, dessin, {id}, false);
    return code;
}
