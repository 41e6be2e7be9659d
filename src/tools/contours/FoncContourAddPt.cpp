/*
 * Inserts a vertex in the side of a contour picked by the first click, using the click sequence of
 * FoncContourSommet.
 */
#include "tools/contours/FoncContourAddPt.h"

#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncContourAddPt::FoncContourAddPt(int16_t number) : FoncContourSommet(number) {}

int16_t FoncContourAddPt::Choisir(Contour& contour, XPoint3& p) {
    const int16_t cote = contour.CoteProche(&p);
    // Sides count from 1, so 0 is no side and becomes the -1 that Do takes as a refusal.
    return cote < 1 ? int16_t(-1) : cote;
}

int16_t FoncContourAddPt::Modifier(uint32_t id, int16_t side, const XPoint3& p) {
    const auto s = uint32_t(uint16_t(side));
    EtapeAnnulable etape(fBase, NomEtape());
    TDessin* dessin = GetDessin();
    TracerFamilles(fBase, dessin, {id}, true);
    const int16_t code = Contour::InsererSommet(*fBase, id, s, p);
    // A failed insertion drops the undo step, but the family is still drawn again because it was
    // erased above.
    if (code != 0) etape.Abandonner();
    TracerFamilles(fBase, dessin, {id}, false);
    return code;
}

bool FoncContourAddPt::Voisins(uint32_t n, int16_t side, uint32_t& avant, uint32_t& apres) const {
    const auto s = uint32_t(uint16_t(side));
    if (s < 1 || s > n) return false;
    // With n = 4, side 2 joins vertices 1 and 2, and side 4 closes the contour from 3 to 0.
    avant = s - 1;
    apres = s < n ? s : 0;
    return true;
}
