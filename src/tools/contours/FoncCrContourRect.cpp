/*
 * Builds rectangles, plain or rounded, from two corner points, and provides the steps the polygon
 * and ellipse tools share. A contour is made in three stages: Nouveau creates it with its settings
 * and the plane normal, CalculNewContour fills the remaining history slots, and Finir regenerates
 * it. Do and Reticule both go through the virtual CalculNewContour, so the preview and the final
 * contour differ only in the last point passed in.
 */
#include "tools/contours/FoncCrContourRect.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/ContourParam.h"
#include "model/settings/Trame.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsContour.h"

#include <cmath>

using namespace outils_contour;

namespace {

bool Arrondi(uint32_t numero) {
    return numero == cmd::kRectangleArrondi || numero == cmd::kRectangleArrondiVide;
}

bool Rempli(uint32_t numero) {
    switch (numero) {
    case cmd::kRectangle:
    case cmd::kRectangleArrondi:
    case cmd::kPolygone:
    case cmd::kEllipse:
        return true;
    default:
        return false;
    }
}

} // namespace

FoncCrContourRect::FoncCrContourRect(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 1;
    fNbPntCHisto = 4;
    fNbParamHisto = Arrondi(fNumero) ? 1 : 0;
    fSlotDernier = 2;
}

Contour* FoncCrContourRect::Nouveau(uint32_t n, uint32_t np, uint32_t nr, bool rempli,
                                    Historique** h) {
    if (!fBase) return nullptr;
    const Reglages r = LireReglages(*this);
    // The command number is stored as the history's function, so each shape is regenerated by its
    // own rule.
    Contour* c = NouveauContour(fBase, false, r.contour, n, fNumero, np, nr, h);
    if (!c) return nullptr;
    AppliquerReglages(c, r.contour, rempli);
    (*h)->SetPntC(NormalePlanTravail(GetDessin()), 1);
    return c;
}

Contour* FoncCrContourRect::Finir(Contour* c) {
    const Reglages r = LireReglages(*this);
    return Regenere(c, fBase, GetDessin(), r.histoire) ? c : nullptr;
}

Contour* FoncCrContourRect::CalculNewContour(const PntC& last) {
    const bool arrondi = Arrondi(fNumero);
    Historique* h = nullptr;
    // A rounded rectangle needs 4 corners of 7 points, 28 in all, and one extra parameter for the
    // radius.
    Contour* c = Nouveau(arrondi ? 28 : 4, 4, arrondi ? 1 : 0, Rempli(fNumero), &h);
    if (!c) return nullptr;
    h->SetPntC(fPntC[0], 2);
    h->SetPntC(last, 3);
    // The first side along the grid's direction in the work plane.
    XVecteur3 hor(1, 0, 0), ver(0, 1, 0), w(0, 0, 1);
    XPlan plan;
    if (TDessin* dessin = GetDessin(); dessin && dessin->GetPlanTravail(plan))
        plan.GetVecDirH(hor, ver, w);
    hor.Normer(1);
    ver.Normer(1);
    Trame* trame = fDoc ? fDoc->GetTrameHote() : nullptr;
    const double a = trame ? trame->fAngle.Get() : 0.0;
    // Turns the plane's horizontal direction by the grid angle, in radians. With hor (1,0,0), ver
    // (0,1,0) and an angle of pi/6, the sum is about (0.866, 0.5, 0); without a grid the angle is
    // 0 and the side follows hor.
    XVecteur3 cote = hor * std::cos(a) + ver * std::sin(a);
    cote.Normer(1000);
    PntC direction;
    direction.Init(&cote);
    h->SetPntC(direction, 4);
    if (arrondi) {
        const Reglages r = LireReglages(*this);
        // Without contour settings the radius falls back to 40000.
        h->SetParam(r.contour ? double(r.contour->fRayon) : 40000.0, 1);
    }
    return Finir(c);
}

int16_t FoncCrContourRect::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    // Slots count from 1 and the array from 0: slot 2 reads fPntC[1] for a rectangle, and slot 3
    // reads fPntC[2] for an ellipse.
    Contour* c = CalculNewContour(fPntC[fSlotDernier - 1]);
    if (!c) return -1;
    fBase->AjouterElement(c, 1, 0);
    if (TDessin* dessin = GetDessin()) c->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

void FoncCrContourRect::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClick < 1 || !dessin || !fBase) return;
    if (Contour* c = CalculNewContour(GetLastPntC())) TracerApercu(c, dessin);
    fBase->Unlock();
}
