/*
 * Builds a block from four points: three stored clicks and a last one handed to CalculBloc. They
 * are written into a history, and the block is then regenerated from it. Reticule draws a path
 * through the clicks to the cursor, and leaves the drawing to Apercu from the third click on.
 */
#include "tools/FoncBloc4Pt.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/BaseDD.h"
#include "model/BlocParam.h"
#include "model/Historique.h"
#include "tools/OutilsBloc.h"

FoncBloc4Pt::FoncBloc4Pt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 4;
    fNbPntCHisto = number == 1024 ? 6 : 5;
    fNbParamHisto = number == 1024 ? 1 : 3;
    fSlotDernier = 4;
}

Bloc* FoncBloc4Pt::CalculBloc(const PntC& last) {
    ReglagesBloc r = LireReglagesBloc(*this);
    if (!r.bloc) return nullptr;
    XPoint3 origine;
    const PntC normale = NormalePlanTravail(GetDessin(), &origine);
    Historique* h = nullptr;
    Bloc* block = NouveauBloc(fBase, r.bloc, fNumero, uint32_t(fNbPntCHisto),
                              uint32_t(fNbParamHisto), &h);
    if (!block) return nullptr;
    // History points count from 1 and fPntC from 0, so fPntC[0] to fPntC[2] fill points 1 to 3,
    // leaving 4 for `last`.
    for (int16_t i = 1; i <= 3; ++i)
        h->SetPntC(fPntC[i - 1], uint32_t(i));
    h->SetPntC(last, 4);
    RemplirHistoireDalle(h, 5, fNumero == 1024, origine, normale, r.bloc);
    return RegenereBloc(block, fBase, r.histoire) ? block : nullptr;
}

void FoncBloc4Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || fNbClick < 1) return;
    if (fNbClick >= 3) {
        Apercu();
        return;
    }
    XPoint3 a, b;
    GetPnt3(&a, 1);
    dessin->MoveTo(&a);
    if (fNbClick == 2) {
        GetPnt3(&b, 2);
        dessin->LineTo(&b);
    }
    XPoint3 curseur = GetLastPnt3();
    dessin->LineTo(&curseur);
}
