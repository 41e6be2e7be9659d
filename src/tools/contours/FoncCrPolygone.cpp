/*
 * Builds a regular polygon from its centre and one vertex, inheriting the two-click sequence, the
 * preview and the final addition from the rectangle tool.
 */
#include "tools/contours/FoncCrPolygone.h"

#include "elements/drafting/Contour.h"
#include "model/elements/Historique.h"
#include "model/settings/ContourParam.h"
#include "tools/commun/OutilsContour.h"

FoncCrPolygone::FoncCrPolygone(int16_t number) : FoncCrContourRect(number) {
    fNbPntCHisto = 3;
    fNbParamHisto = 1;
}

Contour* FoncCrPolygone::CalculNewContour(const PntC& last) {
    const outils_contour::Reglages r = outils_contour::LireReglages(*this);
    const uint32_t cotes = r.contour ? uint32_t(r.contour->fCotes) : 6;
    // A count a contour cannot hold makes no polygon.
    if (cotes < 1 || cotes > 32767) return nullptr;
    Historique* h = nullptr;
    Contour* c = Nouveau(cotes, 3, 1, fNumero == cmd::kPolygone, &h);
    if (!c) return nullptr;
    h->SetPntC(fPntC[0], 2);
    h->SetPntC(last, 3);
    // The side count goes into the history as well, since regeneration works from the history's
    // points and parameters.
    h->SetParam(double(cotes), 1);
    return Finir(c);
}
