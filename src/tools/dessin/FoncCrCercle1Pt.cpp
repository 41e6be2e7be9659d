/*
 * Builds a circle or an arc from one click, the work-plane normal and the settings' numbers. The
 * inherited Do adds it through the CalculNewCercle overridden here.
 */
#include "tools/dessin/FoncCrCercle1Pt.h"

#include "elements/drafting/Cercle.h"
#include "model/database/BaseDD.h"
#include "model/settings/CercleParam.h"

FoncCrCercle1Pt::FoncCrCercle1Pt(int16_t number) : FoncCrCercle(number) {
    fNbClickMax = 1;
    fNbPntCHisto = 2;
    fNbParamHisto = number == Cercle::kHistoArcRayon ? 3 : 1;
}

Cercle* FoncCrCercle1Pt::CalculNewCercle(const PntC& last) {
    fAlignes = false;
    ReglagesTrace r = LireReglagesTrace(*this);
    const double rayon = r.cercle ? double(r.cercle->fRayon) : 100000;
    if (fNumero == Cercle::kHistoArcRayon) {
        const double debut = r.cercle ? double(r.cercle->fAngleDebut) : -90;
        const double fin = r.cercle ? double(r.cercle->fAngleFin) : 90;
        // The normal is history point 1 and the centre point 2, unlike the base class's radius
        // arcs, where the normal comes last; the parameters follow as radius, start, end.
        return Calcul(fNumero, {Normale(), last}, {rayon, debut, fin});
    }
    return Calcul(fNumero, {Normale(), last}, {rayon});
}

void FoncCrCercle1Pt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase) return;
    TracerApercu(CalculNewCercle(GetLastPntC()), GetDessin());
    fBase->Unlock();
}
