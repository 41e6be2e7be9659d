/*
 * Records a four-corner opening as history, four points and two parameters, then has it
 * regenerated, and draws the path of corners while the outline is still incomplete.
 */
#include "tools/ouvertures/FoncCrOuv4Pt.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/OuvParam.h"
#include "tools/commun/OutilsOuv.h"

FoncCrOuv4Pt::FoncCrOuv4Pt(int16_t number) : FoncCrOuvOnFace(number) {
    fNbClickMax = 4;
    fNbPntCHisto = 4;
    fNbParamHisto = 2;
}

Ouv* FoncCrOuv4Pt::CalculOuv(const PntC& last, Bloc** block) {
    *block = nullptr;
    // No block is looked for here: fBloc must already be set by the first click.
    if (!fBase || fBloc == 0) return nullptr;
    const ReglagesOuv r = LireReglagesOuv(*this);
    Historique* h = nullptr;
    Ouv* ouv = NouvelleOuv(fBase, fBloc, r.ouv, Ouv::kHistoOuv4Pt, 4, 2, &h);
    if (!ouv) return nullptr;
    for (uint32_t i = 0; i < 3; ++i)
        h->SetPntC(fPntC[i], i + 1);
    h->SetPntC(last, 4);
    h->SetParam(fFace, 1);
    h->SetParam(r.ouv ? r.ouv->fVertical : 0, 2);
    if (!RegenereOuv(ouv, fBase, r.histoire)) return nullptr;
    *block = BlocVivant(*fBase, fBloc);
    return ouv;
}

void FoncCrOuv4Pt::Reticule(XPoint3& point) {
    if (fNbClick == fNbClickMax - 1) {
        FoncCrOuv::Reticule(point);
        return;
    }
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClick < 1 || !dessin) return;
    // The corners given so far, then the cursor.
    XPoint3 chemin[4];
    int32_t n = 0;
    // Clicks count from 1 here, from 0 in fPntC; n < 3 keeps the fourth slot for the cursor. After
    // two clicks, chemin holds both, then the cursor, and n ends at 3.
    for (int32_t i = 1; i <= fNbClick && n < 3; ++i)
        GetPnt3(&chemin[n++], uint32_t(i));
    chemin[n++] = GetLastPnt3();
    TracerElastique(dessin, chemin, n, false);
}
