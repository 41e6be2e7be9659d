/*
 * Cuts a contour along the chord between two of its vertices by handing two complementary vertex
 * ranges to the inherited Couper.
 */
#include "tools/contours/FoncCoupeContour2.h"

#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncCoupeContour2::FoncCoupeContour2(int16_t number) : FoncCoupeContour1(number) {
    fNbClickMax = 2;
}

int16_t FoncCoupeContour2::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 p1(0, 0, 0), p2(0, 0, 0);
    GetPnt3(&p1, 1);
    GetPnt3(&p2, 2);
    // Only the first click picks the contour; the second merely selects the vertex of that contour
    // nearest to it.
    const uint32_t id = ContourAEditer(*this, p1, false, nullptr);
    if (!id) return -1;
    auto* c = static_cast<Contour*>(fBase->GetElem(id));
    const uint32_t n = c->GetNbPt();
    const bool ferme = c->EstFerme();
    const uint32_t b = c->CoinProche(&p1);
    const uint32_t d = c->CoinProche(&p2);
    fBase->Unlock();
    const uint32_t ecart = b > d ? b - d : d - b;
    // Neighbouring vertices cut nothing off; on a closed outline the first and the last vertex
    // are neighbours too.
    if (ecart <= 1 || (ferme && ecart == n - 1)) return -1;
    // With n = 6, b = 1 and d = 4 the pieces are 1, 2, 3, 4 and 4, 5, 0, 1, the second wrapping in
    // ExtraireContour.
    return Couper(id, b, d, d, b);
}
