/*
 * Moves the picked vertex of a contour to the second click, with the clicks and the preview
 * handled by FoncContourSommet.
 */
#include "tools/contours/FoncContourMovePt.h"

#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncContourMovePt::FoncContourMovePt(int16_t number) : FoncContourSommet(number) {}

int16_t FoncContourMovePt::Choisir(Contour& contour, XPoint3& p) {
    return int16_t(contour.CoinProche(&p));
}

int16_t FoncContourMovePt::Modifier(uint32_t id, int16_t vertex, const XPoint3& point) {
    const auto v = uint32_t(uint16_t(vertex));
    // The contour may have changed since the first click, so its existence, vertex count and
    // history are tested again before an undo step opens.
    auto* c = dynamic_cast<Contour*>(fBase->GetElem(id));
    const bool ok = c && v < c->GetNbPt() && !c->Is(ElemBase::kHistorique);
    fBase->Unlock();
    if (!ok) return -1;
    EtapeAnnulable etape(fBase, NomEtape());
    TDessin* dessin = GetDessin();
    TracerFamilles(fBase, dessin, {id}, true);
    // The base was unlocked in between, so the contour is fetched again and the earlier pointer is
    // not reused.
    c = static_cast<Contour*>(fBase->GetElem(id));
    XPoint3 p = point;
    c->SetPt(&p, v);
    c->Modified();
    // The extents depend on the points, so they are computed again after the move.
    c->CalculEncombrement();
    fBase->Unlock();
    TracerFamilles(fBase, dessin, {id}, false);
    return 0;
}

bool FoncContourMovePt::Voisins(uint32_t n, int16_t vertex, uint32_t& avant,
                                uint32_t& apres) const {
    const auto v = uint32_t(uint16_t(vertex));
    if (v >= n) return false;
    // The neighbours wrap around: with n = 5, vertex 0 gives 4 and 1, and vertex 4 gives 3 and 0.
    avant = v > 0 ? v - 1 : n - 1;
    apres = v + 1 < n ? v + 1 : 0;
    return true;
}
