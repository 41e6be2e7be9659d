/*
 * Builds a four-point contour from the segments under two clicks. Do finds both segments before it
 * creates anything, records them as references in the new contour's history, and sets no vertex
 * itself: the outline comes from the regeneration.
 */
#include "tools/contours/FoncCrContour2Seg.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/ContourParam.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncCrContour2Seg::FoncCrContour2Seg(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fWantsMouseUp = 0;
    fNbPntCHisto = 2;
    fNbParamHisto = 0;
}

int16_t FoncCrContour2Seg::Do() {
    if (!fBase) return -1;
    const Reglages r = LireReglages(*this);
    XPoint3 clics[2] = {XPoint3(0, 0, 0), XPoint3(0, 0, 0)};
    GetPnt3(&clics[0], 1);
    GetPnt3(&clics[1], 2);
    uint32_t segments[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        segments[k] = ElementProche(fBase, clics[k], r.rayon, BaseDD::SegmentSeul);
    // A missing segment leaves the count at its maximum: the next click replaces the second.
    if (!segments[0] || !segments[1]) return -1;
    Historique* h = nullptr;
    Contour* c = NouveauContour(fBase, false, r.contour, 4, cmd::kContour2Segments, 2, 0, &h);
    if (!c) return -1;
    AppliquerReglages(c, r.contour, true);
    for (int k = 0; k < 2; ++k) {
        PntC reference;
        // The reference keeps the click position along with the segment's ID; slots 1 and 2 follow
        // the click order.
        reference.Init(eReference, &clics[k], segments[k], 0, 0, 0, nullptr, 0, 0);
        h->SetPntC(reference, uint32_t(k + 1));
    }
    if (!Regenere(c, fBase, GetDessin(), r.histoire)) return -1;
    fBase->AjouterElement(c, 1, 0);
    if (TDessin* dessin = GetDessin()) c->TraceUneFamille(dessin);
    fBase->Unlock();
    // The count is cleared only after success, so a contour that could not be built also leaves
    // the tool waiting for a replacement second click.
    fNbClick = 0;
    return 0;
}
