/*
 * Builds the two-click circles from the normal, the first click and the last point. Do also runs
 * the concentric series, by leaving the click count at 1 so that the centre stays in place and the
 * next click is again the second one.
 */
#include "tools/dessin/FoncCrCercle2Pt.h"

#include "elements/drafting/Cercle.h"
#include "model/database/BaseDD.h"
#include "model/settings/CercleParam.h"

FoncCrCercle2Pt::FoncCrCercle2Pt(int16_t number) : FoncCrCercle(number) {
    fNbClickMax = 2;
    fNbPntCHisto = 3;
    fNbParamHisto = number == Cercle::kHistoArcCentre ? 2 : 0;
}

Cercle* FoncCrCercle2Pt::CalculNewCercle(const PntC& last) {
    fAlignes = false;
    if (fNumero == Cercle::kHistoArcCentre) {
        ReglagesTrace r = LireReglagesTrace(*this);
        const double debut = r.cercle ? double(r.cercle->fAngleDebut) : -90;
        const double fin = r.cercle ? double(r.cercle->fAngleFin) : 90;
        return Calcul(fNumero, {Normale(), fPntC[0], last}, {debut, fin});
    }
    return Calcul(fNumero, {Normale(), fPntC[0], last}, {});
}

int16_t FoncCrCercle2Pt::Do() {
    if (!fBase) return -1;
    const bool serie = fNumero == Cercle::kHistoCentrePt2;
    XPoint3 second;
    fPntC[1].GetPt(&second, fBase);
    // Clicks C, P, Q, Q give the circles through P and Q, then the fourth click only ends the
    // series.
    if (serie && fAvecDernier && second == fDernier) {
        // The last point again: the series ends.
        fAvecDernier = false;
        fNbClick = 0;
        return 0;
    }
    // Recorded before the circle is built, so clicking the same point again ends the series even
    // if this circle fails.
    fDernier = second;
    fAvecDernier = serie;
    // A series keeps its centre for the next circle.
    fNbClick = serie ? 1 : 0;
    Cercle* cercle = CalculNewCercle(fPntC[1]);
    if (!cercle) return -1;
    return Ajouter(cercle);
}

void FoncCrCercle2Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase || fNbClick < 1) return;
    TracerApercu(CalculNewCercle(GetLastPntC()), GetDessin());
    fBase->Unlock();
}
