#include "tools/cotation/FoncCrCotChaine.h"

#include "drawing/TDessin.h"
#include "elements/drafting/CotationL.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "tools/commun/OutilsTrace.h"
#include "tools/cotation/OutilsCotation.h"

namespace {

constexpr int16_t kCommandeTotale = cmd::kCotationsChaineesTotale;
// The style 1503 always takes ("Cumulative").
constexpr int16_t kStyleCumule = 4;

} // namespace

FoncCrCotChaine::FoncCrCotChaine(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fMode = number == kCommandeTotale ? 1 : 0;
    fWantsMouseUp = 0;
    Recommencer();
}

void FoncCrCotChaine::Recommencer() {
    fNbClick = 0;
    fNbClickMax = 1;
    fPointIdem = 0;
}

CotationL* FoncCrCotChaine::CalculNewCotation(const PntC& position) {
    if (!fBase || fPoints.size() < 2) return nullptr;
    fBase->Unlock();
    XPoint3 dernier, p;
    fPoints.back().GetPt(&dernier, fBase);
    position.GetPt(&p, fBase);
    if (p == dernier) return nullptr;
    // The measured direction: across the offset, in the work plane.
    XVecteur3 decalage = p - dernier;
    decalage.Normer(1000);
    XVecteur3 normale = NormaleTravail(*this);
    normale.Normer(1000);
    XVecteur3 direction = decalage ^ normale;
    if (direction.EstVide()) return nullptr;
    direction.Normer(1000);

    const ReglagesCotation r = LireReglagesCotation(*this);
    const bool cumulee = fNumero == CotationL::kHistoChaine2;
    const uint32_t fonction = cumulee ? CotationL::kHistoChaine2 : CotationL::kHistoChaine;
    const auto n = uint32_t(fPoints.size());
    Historique* h = nullptr;
    CotationL* c = NouvelleCotationL(fBase, r, n - 1, cumulee ? kStyleCumule : r.style,
                                     kMessageTexteCote, fonction, n + 3, &h);
    if (!c) return nullptr;
    h->SetPntC(PointVecteur(NormaleTravail(*this)), 1);
    h->SetPntC(PointVecteur(direction), 2);
    for (uint32_t i = 0; i < n; ++i)
        h->SetPntC(fPoints[i], i + 3);
    h->SetPntC(position, n + 3);
    return RegenereCotation(c, r.histoire, fBase) ? c : nullptr;
}

int16_t FoncCrCotChaine::Do() {
    if (!fBase) return -1;
    if (fNbClickMax == 1) {
        // The first point: from now on a click on the same place ends the collection.
        fPoints.clear();
        fPoints.push_back(GetLastClickPntC());
        fNbClickMax = 2;
        fPointIdem = 1;
        return 0;
    }
    if (fNbClickMax == 2) {
        XPoint3 precedent, point;
        fPoints.back().GetPt(&precedent, fBase);
        GetLastClickPntC().GetPt(&point, fBase);
        fBase->Unlock();
        if (!(point == precedent)) {
            fPoints.push_back(GetLastClickPntC());
            fNbClick = 1;
            RetireClick1();
            return 0;
        }
        // The same point again: the next click places the dimension (a single point measures
        // nothing: the tool starts over).
        if (fPoints.size() < 2) {
            Recommencer();
            return 0;
        }
        fNbClickMax = 3;
        fPointIdem = 0;
        return 0;
    }

    // The position.
    CotationL* c = CalculNewCotation(GetLastClickPntC());
    // The overall dimension joins the chain's undo step while that step is still the last one;
    // after a step taken, undone or redone meanwhile (the user went on with other commands
    // before placing it) it takes a step of its own.
    const bool premier = fMode != 2 || !(fBase->GetMarqueUndo() == fMarque);
    int16_t code = -1;
    if (c) {
        AjouterCotation(fBase, c, premier ? 1 : 0, *this);
        code = 0;
    }
    if (fMode == 1 && code == 0) {
        // The overall dimension from the first to the last point comes next.
        fMarque = fBase->GetMarqueUndo();
        fPoints.erase(fPoints.begin() + 1, fPoints.end() - 1);
        fMode = 2;
        fNbClick = 2;
        fLastClickPntC = fPntC[1];
        return code;
    }
    if (fMode == 2) fMode = 1;
    fPoints.clear();
    Recommencer();
    return code;
}

void FoncCrCotChaine::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!fBase || !dessin || fPoints.empty()) return;
    if (fNbClickMax == 3) {
        TracerApercu(CalculNewCotation(GetLastPntC()), dessin);
        fBase->Unlock();
        return;
    }
    // The path from the cursor back through the points collected.
    XPoint3 a;
    GetLastPntC().GetPt(&a, fBase);
    for (auto it = fPoints.rbegin(); it != fPoints.rend(); ++it) {
        XPoint3 b;
        it->GetPt(&b, fBase);
        dessin->DrawSeg(a, b, 1);
        a = b;
    }
    fBase->Unlock();
}
