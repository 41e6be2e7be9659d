/*
 * Turns one click into the print origin stored in the database. IFonction switches the frame
 * setting on and has the view redrawn, Reticule follows the cursor with the outlines, and Do
 * stores the clicked point between two drawings of the frame. The outlines are drawn only while
 * the document reports a print frame.
 */
#include "tools/vues/FoncCadrerPrint.h"

#include "drawing/TDessin.h"
#include "foundation/FourCC.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"

int16_t FoncCadrerPrint::IFonction(FonctionHote* document, uint32_t number) {
    const int16_t err = Fonction::IFonction(document, number);
    fNbClickMax = 1;
    if (!document) return err;
    PreferenceDoc* prefs = document->GetPreferences();
    if (PrintingParam* reglages = prefs ? prefs->GetPrintingParam() : nullptr)
        reglages->fCadre = 1;
    document->UpdatePalPref(FourCC("cadv"));
    // The outlines show from now on.
    document->RedessinerVue(3);
    return err;
}

void FoncCadrerPrint::Reticule(XPoint3&) {
    TDessin* dessin = GetDessin();
    if (!dessin || !fDoc || !fDoc->HasCadreImpression()) return;
    const XPoint2 p = GetLastPntP();
    fDoc->DrawCadreImpression(dessin, &p);
    // Each arm spans the full visible range, so the cross reaches both edges from any point in
    // view: with x visible from 0 to 100 and p.x = 30, it runs from -70 to 130.
    const double w = dessin->rectVisible.xMax - dessin->rectVisible.xMin;
    const double h = dessin->rectVisible.yMax - dessin->rectVisible.yMin;
    dessin->StartPath();
    dessin->MoveTo2(p.x - w, p.y, 1);
    dessin->LineTo2(p.x + w, p.y);
    dessin->MoveTo2(p.x, p.y - h, 1);
    dessin->LineTo2(p.x, p.y + h);
    dessin->EndPath();
}

int16_t FoncCadrerPrint::Do() {
    XPoint2 p;
    if (!GetPntP(&p, 1)) return -1;
    BaseDD* base = GetBase();
    if (fDoc) fDoc->UpdatePalPref(FourCC("cadv"));
    TDessin* dessin = GetDessin();
    // Read once, since the database changes between the two drawing blocks: BeginDrawing and
    // EndDrawing must both run or both be skipped.
    const bool cadre = fDoc && fDoc->HasCadreImpression();
    if (dessin && cadre) {
        dessin->BeginDrawing(0);
        dessin->SetWrMode(2);
        fDoc->DrawCadreImpression(dessin, nullptr);
    }
    if (base) {
        base->GetCadreX().Set(p.x);
        base->GetCadreY().Set(p.y);
        base->SetCadrePlace(true);
    }
    if (dessin && cadre) {
        dessin->SetWrMode(1);
        fDoc->DrawCadreImpression(dessin, &p);
        dessin->EndDrawing(base);
    }
    fNbClick = 0;
    return 0;
}
