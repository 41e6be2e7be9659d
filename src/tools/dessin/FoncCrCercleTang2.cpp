/*
 * Picks two elements with the first two clicks, then builds the tangent circle from the clicks
 * that follow. fAvecElements separates the two stages, and fNbClickMax rises from 2 to 3 for the
 * circle or 4 for the arc, so Do runs once per stage. CalculNewCercle serves Do and the rubber
 * band alike, and relies on the click count to know which arc stage it is in.
 */
#include "tools/dessin/FoncCrCercleTang2.h"

#include "elements/drafting/Cercle.h"
#include "model/database/BaseDD.h"
#include "tools/commun/Chercher.h"

namespace {

// The segment or circle nearest to p within the radius; 0 when none.
uint32_t SegCerProche(BaseDD* base, const XPoint3& p, double radius) {
    XPoint3 q = p;
    ElemBase* premier = nullptr;
    ElemBase* second = nullptr;
    ChercherDeuxSegCer(*base, &q, &premier, &second, radius, 0x7E0);
    // The identifier is read before the Unlock; callers keep only this number, not the element's
    // pointer.
    const uint32_t id = premier ? premier->GetID() : 0;
    base->Unlock();
    return id;
}

} // namespace

FoncCrCercleTang2::FoncCrCercleTang2(int16_t number) : FoncCrCercle(number) {
    fNbClickMax = 2;
    fNbPntCHisto = number == Cercle::kHistoArcTang2 ? 5 : 4;
    fNbParamHisto = 0;
}

Cercle* FoncCrCercleTang2::CalculNewCercle(const PntC& last) {
    fAlignes = false;
    if (!fAvecElements) return nullptr;
    // With three clicks made, fPntC[2] places the circle and last chooses the part kept; with two,
    // last is still the placing point.
    if (fNumero == Cercle::kHistoArcTang2 && fNbClick >= 3)
        return Calcul(fNumero, {Normale(), fElement1, fElement2, fPntC[2], last}, {});
    // Before the click that places it, the arc shows as its whole circle.
    return Calcul(Cercle::kHistoTang2, {Normale(), fElement1, fElement2, last}, {});
}

int16_t FoncCrCercleTang2::Do() {
    if (!fBase) return -1;
    if (!fAvecElements) {
        ReglagesTrace r = LireReglagesTrace(*this);
        XPoint3 a, b;
        GetPnt3(&a, 1);
        GetPnt3(&b, 2);
        const uint32_t e1 = SegCerProche(fBase, a, r.rayon);
        const uint32_t e2 = SegCerProche(fBase, b, r.rayon);
        // Both clicks must find an element, and not the same one twice; otherwise both picks start
        // again.
        if (e1 == 0 || e2 == 0 || e1 == e2) {
            fNbClick = 0;
            return -1;
        }
        fElement1 = PointSurElement(e1, a);
        fElement2 = PointSurElement(e2, b);
        fAvecElements = true;
        fNbClickMax = fNumero == Cercle::kHistoArcTang2 ? 4 : 3;
        return 0;
    }
    // Must come before the resets below: CalculNewCercle reads fAvecElements and fNbClick, and
    // with the count at 0 an arc would be built as its whole circle.
    Cercle* cercle = CalculNewCercle(GetLastClickPntC());
    fAvecElements = false;
    fNbClickMax = 2;
    fNbClick = 0;
    if (!cercle) return -1;
    return Ajouter(cercle);
}

void FoncCrCercleTang2::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase || !fAvecElements) return;
    TracerApercu(CalculNewCercle(GetLastPntC()), GetDessin());
    fBase->Unlock();
}
