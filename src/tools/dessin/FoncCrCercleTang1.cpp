/*
 * Works in two stages told apart by fAvecReference: Do first picks the element, then builds the
 * circle from it and the second click. Raising fNbClickMax to 2 after the pick is what makes Do
 * serve both clicks.
 */
#include "tools/dessin/FoncCrCercleTang1.h"

#include "elements/drafting/Cercle.h"
#include "model/database/BaseDD.h"

FoncCrCercleTang1::FoncCrCercleTang1(int16_t number) : FoncCrCercle(number) {
    fNbClickMax = 1;
    fNbPntCHisto = 3;
    fNbParamHisto = 0;
}

Cercle* FoncCrCercleTang1::CalculNewCercle(const PntC& last) {
    fAlignes = false;
    if (!fAvecReference) return nullptr;
    return Calcul(fNumero, {Normale(), fReference, last}, {});
}

int16_t FoncCrCercleTang1::Do() {
    if (!fBase) return -1;
    if (!fAvecReference) {
        ReglagesTrace r = LireReglagesTrace(*this);
        XPoint3 clic;
        GetPnt3(&clic, 1);
        const uint32_t id = ElementProche(fBase, clic, r.rayon, 0x7E0, BaseDD::SegmentOuCercle);
        if (id == 0) {
            // Nothing was picked: the count goes back to 0 so that the next click is again a first
            // click.
            fNbClick = 0;
            return -1;
        }
        fReference = PointSurElement(id, clic);
        fAvecReference = true;
        fNbClickMax = 2;
        return 0;
    }
    // Built before the flag is cleared, because CalculNewCercle answers null without a reference.
    // The state is then reset whether or not the circle was built.
    Cercle* cercle = CalculNewCercle(fPntC[1]);
    fAvecReference = false;
    fNbClickMax = 1;
    fNbClick = 0;
    if (!cercle) return -1;
    return Ajouter(cercle);
}

void FoncCrCercleTang1::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase || !fAvecReference) return;
    TracerApercu(CalculNewCercle(GetLastPntC()), GetDessin());
    fBase->Unlock();
}
