/*
 * Builds a linear dimension from three clicks, by filling a construction history and running it to
 * compute the geometry. Do adds the result, while Reticule draws the same result at the cursor and
 * drops it, so the preview and the final dimension come from one calculation.
 */
#include "tools/cotation/FoncCrCotation.h"

#include "elements/drafting/CotationL.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "tools/commun/OutilsTrace.h"
#include "tools/cotation/OutilsCotation.h"

FoncCrCotation::FoncCrCotation(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 3;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

CotationL* FoncCrCotation::CalculNewCotation(const PntC& position) {
    if (!fBase) return nullptr;
    fBase->Unlock();
    const ReglagesCotation r = LireReglagesCotation(*this);
    Historique* h = nullptr;
    CotationL* c = NouvelleCotationL(fBase, r, 1, r.style, kMessageTexteCote,
                                     CotationL::kHistoLineaire, 4, &h);
    if (!c) return nullptr;
    // The 4 points reserved above are filled in a fixed order: plane normal, the two measured
    // points, position.
    h->SetPntC(PointVecteur(NormaleTravail(*this)), 1);
    h->SetPntC(fPntC[0], 2);
    h->SetPntC(fPntC[1], 3);
    h->SetPntC(position, 4);
    return RegenereCotation(c, r.histoire, fBase) ? c : nullptr;
}

int16_t FoncCrCotation::Do() {
    fNbClick = 0;
    CotationL* c = CalculNewCotation(fPntC[2]);
    if (!c) return -1;
    AjouterCotation(fBase, c, 1, *this);
    return 0;
}

void FoncCrCotation::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick < 2 || !fBase) return;
    TracerApercu(CalculNewCotation(GetLastPntC()), GetDessin());
    // The previewed element was never added, so releasing the base is all that is left to do.
    fBase->Unlock();
}
