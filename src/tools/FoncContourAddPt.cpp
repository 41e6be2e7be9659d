/*
 * Inserts a vertex into a contour in two clicks, with fNbClickMax telling them apart: 1 while
 * picking, 2 while placing. The pick leaves an element id and a side number, which Reticule uses
 * for its preview and the second Do for the insertion. Recommencer returns to the pick after a
 * failed pick and before each insertion.
 */
#include "tools/FoncContourAddPt.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/services/Questions.h"
#include "tools/OutilsContour.h"

using namespace outils_contour;

FoncContourAddPt::FoncContourAddPt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

void FoncContourAddPt::Recommencer() {
    fNbClick = 0;
    fNbClickMax = 1;
    fContour = 0;
    fCote = 0;
}

int16_t FoncContourAddPt::Do() {
    if (!fBase) return -1;
    XPoint3 p = LastClickPt();
    if (fNbClickMax == 1) {
        bool historique = false;
        const uint32_t id = ContourAEditer(*this, p, true, &historique);
        if (!id) {
            Recommencer();
            if (historique) Question1(kMessageHistorique, "");
            return -1;
        }
        auto* c = static_cast<Contour*>(fBase->GetElem(id));
        const int16_t cote = c->CoteProche(&p);
        fBase->Unlock();
        if (cote < 1) {
            Recommencer();
            return -1;
        }
        fContour = id;
        fCote = cote;
        fNbClickMax = 2;
        return 0;
    }
    // Copied first, because Recommencer zeroes both fields.
    const uint32_t id = fContour;
    const auto s = uint32_t(uint16_t(fCote));
    Recommencer();
    EtapeAnnulable etape(fBase, NomEtape());
    TDessin* dessin = GetDessin();
    TracerFamilles(fBase, dessin, {id}, true);
    const int16_t code = Contour::InsererSommet(*fBase, id, s, p);
    // Any non-zero code from InsererSommet abandons the undo step; the contour is still traced
    // again and the code returned.
    if (code != 0) etape.Abandonner();
    TracerFamilles(fBase, dessin, {id}, false);
    return code;
}

void FoncContourAddPt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClickMax != 2 || !fBase || !dessin) return;
    auto* c = dynamic_cast<Contour*>(fBase->GetElem(fContour));
    const uint32_t n = c ? c->GetNbPt() : 0;
    const auto s = uint32_t(uint16_t(fCote));
    if (n == 0 || s < 1 || s > n) {
        // GetElem is paired with Unlock on this early way out too.
        fBase->Unlock();
        return;
    }
    XPoint3 avant(0, 0, 0), apres(0, 0, 0);
    c->GetPt(&avant, s - 1);
    // The last side closes the contour: with 4 vertices, side 4 runs from vertex 3 to vertex 0.
    c->GetPt(&apres, s < n ? s : 0);
    fBase->Unlock();
    TracerCoude(dessin, avant, LastPt(), apres);
}
