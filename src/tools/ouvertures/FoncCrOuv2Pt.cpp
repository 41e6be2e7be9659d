/*
 * Records a two-corner opening as history, two points and three parameters, then has it
 * regenerated; block, face and edge come from the selection the base class makes at the first
 * click.
 */
#include "tools/ouvertures/FoncCrOuv2Pt.h"

#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/OuvParam.h"
#include "tools/commun/OutilsOuv.h"

FoncCrOuv2Pt::FoncCrOuv2Pt(int16_t number) : FoncCrOuvOnFace(number) {
    fNbClickMax = 2;
    fNbPntCHisto = 2;
    fNbParamHisto = 3;
}

Ouv* FoncCrOuv2Pt::CalculOuv(const PntC& last, Bloc** block) {
    *block = nullptr;
    if (!fBase) return nullptr;
    // A block already chosen keeps its face and edge; otherwise this call sets fFace and fArete,
    // which are stored below.
    if (fBloc == 0 && SelectionnerFaceSeg(last) == 0) return nullptr;
    const ReglagesOuv r = LireReglagesOuv(*this);
    Historique* h = nullptr;
    Ouv* ouv = NouvelleOuv(fBase, fBloc, r.ouv, Ouv::kHistoOuv2Pt, 2, 3, &h);
    if (!ouv) return nullptr;
    h->SetPntC(fPntC[0], 1);
    h->SetPntC(last, 2);
    h->SetParam(fFace, 1);
    h->SetParam(fArete, 2);
    h->SetParam(r.ouv ? r.ouv->fVertical : 0, 3);
    if (!RegenereOuv(ouv, fBase, r.histoire)) return nullptr;
    *block = BlocVivant(*fBase, fBloc);
    return ouv;
}
