/*
 * Creates an angular dimension whose geometry comes from running a six-point history; Do adds the
 * result to the base, while Reticule builds one the same way just to draw it.
 */
#include "tools/cotation/FoncCrCotAngle.h"

#include "elements/drafting/CotationA.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "tools/commun/OutilsTrace.h"
#include "tools/cotation/OutilsCotation.h"

FoncCrCotAngle::FoncCrCotAngle(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 5;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

CotationA* FoncCrCotAngle::CalculNewCotation(const PntC& arc, const PntC& texte) {
    if (!fBase) return nullptr;
    fBase->Unlock();
    const ReglagesCotation r = LireReglagesCotation(*this);
    Historique* h = nullptr;
    CotationA* c = NouvelleCotationA(fBase, r, r.style, &h);
    if (!c) return nullptr;
    h->SetPntC(PointVecteur(NormaleTravail(*this)), 1);
    // Point 1 is the work plane's normal, so clicks 0 to 2 go to points 2 to 4, before the arc and
    // the text.
    for (uint32_t i = 0; i < 3; ++i)
        h->SetPntC(fPntC[i], i + 2);
    h->SetPntC(arc, 5);
    h->SetPntC(texte, 6);
    return RegenereCotation(c, r.histoire, fBase) ? c : nullptr;
}

int16_t FoncCrCotAngle::Do() {
    fNbClick = 0;
    CotationA* c = CalculNewCotation(fPntC[3], fPntC[4]);
    if (!c) return -1;
    AjouterCotation(fBase, c, 1, *this);
    return 0;
}

void FoncCrCotAngle::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick < 3 || !fBase) return;
    const PntC curseur = GetLastPntC();
    TracerApercu(CalculNewCotation(fNbClick == 3 ? curseur : fPntC[3], curseur), GetDessin());
    // The preview was not added, so releasing the base is all that remains to be done.
    fBase->Unlock();
}
