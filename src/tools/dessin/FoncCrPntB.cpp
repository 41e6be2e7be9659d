/*
 * Makes one construction point by filling a history and regenerating it. CalculNewPntB does this
 * for both the last click and the rubber band, and hands the point back locked in the base and not
 * added. Do then adds, draws and unlocks it, while the rubber band draws it and drops it with an
 * Unlock.
 */
#include "tools/dessin/FoncCrPntB.h"

#include "drawing/TDessin.h"
#include "elements/drafting/PntB.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/PntBParam.h"
#include "tools/commun/OutilsTrace.h"

FoncCrPntB::FoncCrPntB(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    // The single-point command stores one click and the size; the others store two clicks and,
    // after the size, a second parameter.
    const bool un = number == int16_t(PntB::kHistoPoint);
    fNbClickMax = un ? 1 : 2;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fNbPntCHisto = un ? 1 : 2;
    fNbParamHisto = un ? 1 : 2;
}

PntB* FoncCrPntB::CalculNewPntB(const PntC& last) {
    if (!fBase) return nullptr;
    ReglagesTrace r = LireReglagesTrace(*this);
    fBase->Unlock();
    const bool un = fNumero == PntB::kHistoPoint;
    Historique* h = nullptr;
    PntB* point = NouveauPntB(fBase, r.point, fNumero, un ? 1 : 2, un ? 1 : 2, &h);
    if (!point) return nullptr;
    const double taille = r.point ? double(r.point->fForce) : 20000;
    // The size is parameter 1 for every command, so the placing value below is always parameter 2.
    h->SetParam(taille, 1);
    if (un) {
        h->SetPntC(last, 1);
    } else {
        h->SetPntC(fPntC[0], 1);
        h->SetPntC(last, 2);
        // The command decides which setting places the point: a distance, a per cent or, for the
        // remaining commands, the count. Without settings these are 100000, 50 and 4.
        double valeur = 0;
        if (fNumero == PntB::kHistoDistance)
            valeur = r.point ? double(r.point->fPosition) : 100000;
        else if (fNumero == PntB::kHistoPourcent)
            valeur = r.point ? double(r.point->fProportion) : 50;
        else
            valeur = r.point ? double(uint32_t(r.point->fNombre)) : 4;
        h->SetParam(valeur, 2);
    }
    if (!RegenereElement(point, uint32_t(sizeof(PntB)), fBase, r.histoire)) return nullptr;
    return point;
}

int16_t FoncCrPntB::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    PntB* point = CalculNewPntB(GetLastClickPntC());
    // A failure to build returns 1, while -1 is kept for a tool without a base.
    if (!point) return 1;
    fBase->AjouterElement(point, 1, 0);
    if (TDessin* dessin = GetDessin()) point->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

void FoncCrPntB::Reticule(XPoint3& point) {
    // The single-point command shows no preview, and the others wait for the first click because
    // CalculNewPntB reads fPntC[0].
    if (fNbClick >= 1 && fNumero != PntB::kHistoPoint && fBase) {
        TracerApercu(CalculNewPntB(GetLastPntC()), GetDessin());
        fBase->Unlock();
    }
    FonctionT::Reticule(point);
}
