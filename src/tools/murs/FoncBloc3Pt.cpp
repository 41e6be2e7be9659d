#include "tools/murs/FoncBloc3Pt.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "tools/commun/OutilsBloc.h"

#include <utility>

FoncBloc3Pt::FoncBloc3Pt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 3;
    const bool plans = number == cmd::kBlocTriangulaire || number == cmd::kBandeBlocs;
    fNbPntCHisto = plans ? 5 : 4;
    fNbParamHisto = plans ? 1 : 3;
    // A chain ends by a double click, which must reach Do.
    fPointIdem = (number == cmd::kBandeDalles || number == cmd::kBandeBlocs) ? 1 : 0;
    fSauve = fPntC[0];
}

Bloc* FoncBloc3Pt::BlocOrdre(const PntC& a, const PntC& b, const PntC& c) {
    const PntC points[3] = {a, b, c};
    return CalculDalle(*this, points, 3,
                       fNumero == cmd::kBlocTriangulaire || fNumero == cmd::kBandeBlocs);
}

Bloc* FoncBloc3Pt::CalculBloc(const PntC& last) {
    const PntC p[3] = {fPntC[0], fPntC[1], last};
    for (int k = 0; k < 3; ++k)
        if (Bloc* block = BlocOrdre(p[k], p[(k + 1) % 3], p[(k + 2) % 3])) return block;
    return nullptr;
}

int16_t FoncBloc3Pt::Do() {
    if (!fBase) return -1;
    XPoint3 m2, m3;
    GetPnt3(&m2, 2);
    GetPnt3(&m3, 3);
    if (m2.x == m3.x && m2.y == m3.y && m2.z == m3.z) {
        // The click on the last point again: the chain ends.
        fNbClick = 0;
        return 0;
    }
    const PntC p[3] = {fPntC[0], fPntC[1], fPntC[2]};
    // No room for the first record: the clicks stay.
    const bool essai = fBase->Reserver(TailleBloc(uint32_t(fNbPntCHisto), uint32_t(fNbParamHisto)));
    fBase->Unlock();
    if (!essai) return -1;
    bool premier = true;
    TDessin* dessin = GetDessin();
    for (int k = 0; k < 3; ++k) {
        Bloc* block = BlocOrdre(p[k], p[(k + 1) % 3], p[(k + 2) % 3]);
        if (!block) continue;
        fBase->AjouterElement(block, premier ? 1 : 0, 0);
        premier = false;
        if (dessin) block->TraceUneFamille(dessin);
        fBase->Unlock();
    }
    const bool chaine = fNumero == cmd::kBandeDalles || fNumero == cmd::kBandeBlocs;
    if (chaine && fNbClick == 3) {
        fSauve = fPntC[0];
        fNbClick = 2;
        // Strip: the first click goes; fan: the second, so that the first stays the centre.
        if (fBande) {
            RetireClick1();
        } else if (fClicks.size() >= 2) {
            fClicks.erase(fClicks.begin() + 1);
        }
        DecalePntC();
    } else {
        fNbClick = 0;
    }
    return 0;
}

void FoncBloc3Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase || fNbClick < 1) return;
    // The corners given, then on to the cursor, as one path: a path is drawn when it ends.
    XPoint3 a, b;
    fPntC[0].GetPt(&a, fBase);
    dessin->StartPath();
    dessin->MoveTo(&a);
    if (fNbClick >= 2) {
        fPntC[1].GetPt(&b, fBase);
        dessin->LineTo(&b);
    }
    XPoint3 curseur = GetLastPnt3();
    dessin->LineTo(&curseur);
    dessin->EndPath();
    if (fNbClick == 2) {
        if (Bloc* block = CalculBloc(GetLastPntC())) {
            block->FlagON(ElemBase::kApercu);
            block->Trace(dessin);
        }
        fBase->Unlock();
    }
}

void FoncBloc3Pt::SwapParam1() {
    fBande = !fBande;
    std::swap(fPntC[0], fSauve);
}
