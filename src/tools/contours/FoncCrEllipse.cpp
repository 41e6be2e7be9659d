/*
 * Builds an ellipse as a many-sided contour from three points, using the rectangle tool's Nouveau
 * and Finir and its Do, which passes the third click as the last point.
 */
#include "tools/contours/FoncCrEllipse.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "foundation/ClutColors.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/ContourParam.h"
#include "tools/commun/OutilsContour.h"

FoncCrEllipse::FoncCrEllipse(int16_t number) : FoncCrContourRect(number) {
    fNbClickMax = 3;
    fNbPntCHisto = 4;
    fNbParamHisto = 1;
    fSlotDernier = 3;
}

Contour* FoncCrEllipse::CalculNewContour(const PntC& last) {
    const outils_contour::Reglages r = outils_contour::LireReglages(*this);
    const uint32_t points = r.contour ? uint32_t(r.contour->fCotes) : 6;
    // Checked before Nouveau, so a refused count leaves nothing to undo: 0 and 32768 are refused,
    // 1 and 32767 pass. Without settings the count is 6.
    if (points < 1 || points > 32767) return nullptr;
    Historique* h = nullptr;
    Contour* c = Nouveau(points, 4, 1, fNumero == cmd::kEllipse, &h);
    if (!c) return nullptr;
    h->SetPntC(fPntC[0], 2);
    h->SetPntC(fPntC[1], 3);
    h->SetPntC(last, 4);
    h->SetParam(double(points), 1);
    return Finir(c);
}

void FoncCrEllipse::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClick < 1 || !dessin || !fBase) return;
    // One click fixes only the centre, too little for an ellipse. No contour is built in this
    // branch, so it returns before the Unlock below.
    if (fNbClick == 1) {
        XPoint3 centre(0, 0, 0);
        fPntC[0].GetPt(&centre, fBase);
        dessin->SelectPen(2, 0, ColorFromClut(0));
        dessin->DrawSeg(centre, LastPt(), 0);
        return;
    }
    if (Contour* c = CalculNewContour(GetLastPntC())) outils_contour::TracerApercu(c, dessin);
    fBase->Unlock();
}
