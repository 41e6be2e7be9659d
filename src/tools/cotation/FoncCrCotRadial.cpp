/*
 * Builds a radius or diameter dimension in two clicks. Do1 turns the first click into a point
 * attached to a circle, then Do places the dimension at the second. Do and Reticule share
 * CalculNewCotation, which hands back an element that is not yet added, in a base still locked.
 * The caller must release that lock: Do through AjouterCotation, Reticule directly.
 */
#include "tools/cotation/FoncCrCotRadial.h"

#include "elements/drafting/CotationL.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "tools/commun/OutilsTrace.h"
#include "tools/cotation/OutilsCotation.h"

namespace {

// The display flags of the circle pick.
constexpr uint32_t kFlagsCercle = 0x7E0;

} // namespace

FoncCrCotRadial::FoncCrCotRadial(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int16_t FoncCrCotRadial::Do1() {
    const ReglagesCotation r = LireReglagesCotation(*this);
    const XPoint3 clic = GetLastPnt3();
    const uint32_t id = ElementProche(fBase, clic, r.rayon, kFlagsCercle, &BaseDD::CercleSeul);
    if (id == 0) {
        // The count goes back to 0 so that the next click picks a circle again instead of placing
        // a dimension that has none.
        fNbClick = 0;
        return 0;
    }
    fPntC[0] = PointSurElement(id, clic);
    fLastClickPntC = fPntC[0];
    return 0;
}

CotationL* FoncCrCotRadial::CalculNewCotation(const PntC& position) {
    if (!fBase) return nullptr;
    fBase->Unlock();
    const ReglagesCotation r = LireReglagesCotation(*this);
    // The styles 5 to 8 and the texts follow the command: radius or diameter.
    const auto style = int16_t(5 + (fNumero - CotationL::kHistoRayonInt));
    const bool diametre =
        fNumero == CotationL::kHistoDiametreInt || fNumero == CotationL::kHistoDiametre;
    Historique* h = nullptr;
    CotationL* c = NouvelleCotationL(
        fBase, r, 1, style, diametre ? kMessageTexteDiametre : kMessageTexteRayon, fNumero, 3, &h);
    if (!c) return nullptr;
    // History slots count from 1 and must fill the 3 points reserved above: plane normal, circle,
    // position.
    h->SetPntC(PointVecteur(NormaleTravail(*this)), 1);
    h->SetPntC(fPntC[0], 2);
    h->SetPntC(position, 3);
    return RegenereCotation(c, r.histoire, fBase) ? c : nullptr;
}

int16_t FoncCrCotRadial::Do() {
    fNbClick = 0;
    CotationL* c = CalculNewCotation(fPntC[1]);
    if (!c) return -1;
    AjouterCotation(fBase, c, 1, *this);
    return 0;
}

void FoncCrCotRadial::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick < 1 || !fBase) return;
    TracerApercu(CalculNewCotation(GetLastPntC()), GetDessin());
    fBase->Unlock();
}
