/*
 * Runs the two clicks shared by the vertex tools and the preview between them. Do stores the
 * contour's ID and the place answered by Choisir, Reticule asks Voisins which vertices to join
 * through the cursor, and the second click hands the stored values to Modifier. No element pointer
 * is kept between clicks.
 */
#include "tools/contours/FoncContourSommet.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/services/Questions.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncContourSommet::FoncContourSommet(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

void FoncContourSommet::Recommencer() {
    fNbClick = 0;
    fNbClickMax = 1;
    fContour = 0;
    fPlace = 0;
}

int16_t FoncContourSommet::Do() {
    if (!fBase) return -1;
    XPoint3 p = LastClickPt();
    // fNbClickMax also holds the state: 1 while a contour is to be picked, 2 once its place is
    // known.
    if (fNbClickMax == 1) {
        bool historique = false;
        const uint32_t id = ContourAEditer(*this, p, true, &historique);
        if (!id) {
            Recommencer();
            if (historique) Question1(kMessageHistorique, "");
            return -1;
        }
        auto* c = static_cast<Contour*>(fBase->GetElem(id));
        const int16_t place = Choisir(*c, p);
        fBase->Unlock();
        if (place < 0) {
            Recommencer();
            return -1;
        }
        fContour = id;
        fPlace = place;
        fNbClickMax = 2;
        return 0;
    }
    // The values are copied because Recommencer clears them. Resetting first brings the tool back
    // to its pick even when Modifier fails.
    const uint32_t id = fContour;
    const int16_t place = fPlace;
    Recommencer();
    return Modifier(id, place, p);
}

void FoncContourSommet::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClickMax != 2 || !fBase || !dessin) return;
    // A contour gone since the click gives n = 0, and no path is drawn.
    auto* c = dynamic_cast<Contour*>(fBase->GetElem(fContour));
    const uint32_t n = c ? c->GetNbPt() : 0;
    uint32_t i = 0, j = 0;
    if (n == 0 || !Voisins(n, fPlace, i, j)) {
        fBase->Unlock();
        return;
    }
    XPoint3 avant(0, 0, 0), apres(0, 0, 0);
    // Both points are copied while the base is locked, so the drawing needs nothing from c.
    c->GetPt(&avant, i);
    c->GetPt(&apres, j);
    fBase->Unlock();
    TracerCoude(dessin, avant, LastPt(), apres);
}
