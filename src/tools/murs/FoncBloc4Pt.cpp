#include "tools/murs/FoncBloc4Pt.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "tools/commun/OutilsBloc.h"

FoncBloc4Pt::FoncBloc4Pt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 4;
    fNbPntCHisto = number == cmd::kBlocSous4Points ? 6 : 5;
    fNbParamHisto = number == cmd::kBlocSous4Points ? 1 : 3;
    fSlotDernier = 4;
}

Bloc* FoncBloc4Pt::CalculBloc(const PntC& last) {
    const PntC points[4] = {fPntC[0], fPntC[1], fPntC[2], last};
    return CalculDalle(*this, points, 4, fNumero == cmd::kBlocSous4Points);
}

void FoncBloc4Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || fNbClick < 1) return;
    // With three corners, the block the cursor would make; where it makes none (the four points
    // do not outline a block), the corners are shown all the same.
    if (fNbClick >= 3 && Apercu()) return;
    // The open outline of the corners given, then on to the cursor, as one path: a path is
    // drawn when it ends, whether the corners were clicked or typed.
    dessin->StartPath();
    for (int32_t i = 1; i <= fNbClick && i <= 3; ++i) {
        XPoint3 coin;
        GetPnt3(&coin, uint32_t(i));
        if (i == 1)
            dessin->MoveTo(&coin);
        else
            dessin->LineTo(&coin);
    }
    XPoint3 curseur = GetLastPnt3();
    dessin->LineTo(&curseur);
    dessin->EndPath();
}
