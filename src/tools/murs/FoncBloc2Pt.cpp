/*
 * Makes single blocks from one or two clicks, and shows them under the cursor before the last
 * click. Do and Apercu both get their block from CalculBloc, so the preview and the final block
 * are computed alike; only Do adds its block to the base. A block that was built comes back with
 * the base still locked, so each caller unlocks once it has finished with the pointer.
 */
#include "tools/murs/FoncBloc2Pt.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/BlocParam.h"
#include "tools/commun/OutilsBloc.h"

// ---- FoncBlocSimple

int16_t FoncBlocSimple::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    // fSlotDernier counts from 1: the two-click tool sets 2 and reads fPntC[1], the one-click tool
    // sets 1 and reads fPntC[0].
    Bloc* block = CalculBloc(fPntC[fSlotDernier - 1]);
    if (!block) return -1;
    fBase->AjouterElement(block, 1, 0);
    if (TDessin* dessin = GetDessin()) block->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

bool FoncBlocSimple::Apercu() {
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase) return false;
    Bloc* block = CalculBloc(GetLastPntC());
    if (block) {
        block->FlagON(ElemBase::kApercu);
        block->Trace(dessin);
    }
    fBase->Unlock();
    // After Unlock the pointer is only compared with null; the block itself must not be read here.
    return block != nullptr;
}

// ---- FoncBloc2Pt

FoncBloc2Pt::FoncBloc2Pt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fNbPntCHisto = 3;
    fNbParamHisto = 7;
    fSlotDernier = 2;
}

Bloc* FoncBloc2Pt::CalculBloc(const PntC& last) {
    ReglagesBloc r = LireReglagesBloc(*this);
    if (!r.bloc) return nullptr;
    const PntC normale = NormalePlanTravail(GetDessin());
    Historique* h = nullptr;
    // The 3 and 7 must agree with fNbPntCHisto and fNbParamHisto set in the constructor; the
    // points are the two clicks and the work-plane normal.
    Bloc* block = NouveauBloc(fBase, r.bloc, fNumero, 3, 7, &h);
    if (!block) return nullptr;
    RemplirHistoireMur(h, fPntC[0], last, normale, r.bloc);
    return RegenereBloc(block, fBase, r.histoire) ? block : nullptr;
}

void FoncBloc2Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick >= 1) Apercu();
}

void FoncBloc2Pt::SwapParam1() {
    SwapReferenceBloc(*this);
}

// ---- FoncBlocCentre

FoncBlocCentre::FoncBlocCentre(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fNbPntCHisto = 2;
    fNbParamHisto = 8;
    fSlotDernier = 1;
}

Bloc* FoncBlocCentre::CalculBloc(const PntC& last) {
    ReglagesBloc r = LireReglagesBloc(*this);
    if (!r.bloc) return nullptr;
    const PntC normale = NormalePlanTravail(GetDessin());
    Historique* h = nullptr;
    Bloc* block = NouveauBloc(fBase, r.bloc, fNumero, 2, 8, &h);
    if (!block) return nullptr;
    BlocParam* p = r.bloc;
    h->SetPntC(last, 1);
    h->SetPntC(normale, 2);
    // Angles are stored in hundredths of a degree, so 45 degrees becomes 4500. History parameters
    // are numbered from 1: params[0] goes to 1 and params[7] to 8.
    const double params[8] = {double(p->fLargeur),  double(p->fBase),
                              double(p->fHauteur),  double(int16_t(p->fModeCentre)),
                              double(p->fLongueur), p->fAngle.GetAngleDegres() * 100,
                              double(p->fVertical), p->fAngle2.GetAngleDegres() * 100};
    for (uint32_t i = 0; i < 8; ++i)
        h->SetParam(params[i], i + 1);
    return RegenereBloc(block, fBase, r.histoire) ? block : nullptr;
}

void FoncBlocCentre::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    Apercu();
}

void FoncBlocCentre::SwapParam1() {
    ReglagesBloc r = LireReglagesBloc(*this);
    if (r.bloc) r.bloc->SwapCentreMode();
}
