#include "tools/cotation/FoncCrCotAuto.h"

#include "elements/drafting/CotationL.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/CotaParam.h"
#include "tools/commun/OutilsTrace.h"
#include "tools/cotation/OutilsCotation.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr uint32_t kPointsHisto = 4;
constexpr int16_t kCommandeAuto3Selection = cmd::kTroisCotationsAutoVisibles;

} // namespace

FoncCrCotAuto::FoncCrCotAuto(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 3;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int16_t FoncCrCotAuto::IFonction(FonctionHote* document, uint32_t number) {
    const int16_t err = FonctionT::IFonction(document, number);
    if (err != 0) return err;
    if (!fBase) return -1;
    fBase->Unlock();
    void* place = fBase->GetNouveau(kPlace);
    if (place) std::memset(place, 0, kPlace);
    fBase->Unlock();
    return place ? 0 : -1;
}

CotationL* FoncCrCotAuto::CalculNewCotation(const PntC& position) {
    if (!fBase) return nullptr;
    fBase->Unlock();
    const ReglagesCotation r = LireReglagesCotation(*this);
    void* place = fBase->GetNouveau(kPlace);
    if (!place) return nullptr;
    auto* c = ::new (place) CotationL;
    c->SetTaille(CotationL::Taille(1));
    c->SetTailleMax(kPlace);
    c->ICotationL(fBase, r.cota, 1);
    if (r.cota) c->SetCouleur(uint32_t(r.cota->fCouleur));
    c->SetStyleIndex(r.style);

    // The history is held outside the element while it is computed.
    std::vector<uint64_t> octets(size_t(Historique::Taille(kPointsHisto, 0) / 8 + 1));
    auto* h = reinterpret_cast<Historique*>(octets.data());
    h->Init(fNumero, kPointsHisto, 0);
    const PntC points[kPointsHisto] = {PointVecteur(NormaleTravail(*this)), fPntC[0], fPntC[1],
                                       position};
    for (uint32_t i = 0; i < kPointsHisto; ++i)
        h->SetPntC(points[i], i + 1);
    if (c->ExecuteHisto(h) != 0) {
        fBase->Unlock();
        return nullptr;
    }

    // The record cut to its sub-dimensions, with the same history when histories are kept.
    const uint32_t nu = CotationL::Taille(c->GetNbSousCotL());
    const uint32_t taille = r.histoire ? nu + uint32_t(Historique::Taille(kPointsHisto, 0)) : nu;
    c->SetTaille(taille);
    c->SetTailleMax(taille);
    if (r.histoire) {
        Historique* garde = nullptr;
        if (c->GetNewHistorique(&garde, fNumero, kPointsHisto, 0) != 0 || !garde) {
            fBase->Unlock();
            return nullptr;
        }
        for (uint32_t i = 0; i < kPointsHisto; ++i)
            garde->SetPntC(points[i], i + 1);
    }
    return c;
}

int16_t FoncCrCotAuto::Do() {
    fNbClick = 0;
    CotationL* c = CalculNewCotation(fPntC[2]);
    if (!c) return -1;
    AjouterCotation(fBase, c, 1, *this);
    return 0;
}

void FoncCrCotAuto::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClick < 2 || !fBase) return;
    TracerApercu(CalculNewCotation(GetLastPntC()), GetDessin());
    fBase->Unlock();
}

// ---- Three dimensions in a row

FoncCrCotAuto3::FoncCrCotAuto3(int16_t number)
    : FoncCrCotAuto(number), fSelection(number == kCommandeAuto3Selection) {}

uint32_t FoncCrCotAuto3::NumeroEtape(int etape, bool selection) {
    switch (etape) {
    case 1:
        return selection ? CotationL::kHistoAutoSel : CotationL::kHistoAuto;
    case 2:
        return selection ? CotationL::kHistoAutoSelSO : CotationL::kHistoAutoSO;
    default:
        return CotationL::kHistoAutoTotal;
    }
}

int16_t FoncCrCotAuto3::Do() {
    const uint32_t numero = fNumero;
    fNumero = NumeroEtape(fEtape, fSelection);
    CotationL* c = CalculNewCotation(fPntC[2]);
    fNumero = numero;
    int16_t code = -1;
    if (c) {
        // The row is one undo step: its first dimension takes the snapshot, the others join it
        // while it is the last step. A row whose first step built nothing, or whose step was
        // undone, redone or followed by another since, goes on in a step of its own.
        const bool seule = !(fRangee && fBase->GetMarqueUndo() == fMarque);
        AjouterCotation(fBase, c, seule ? 1 : 0, *this);
        fRangee = true;
        fMarque = fBase->GetMarqueUndo();
        code = 0;
    }
    // The first two clicks stay: each further click positions the next dimension.
    fEtape = fEtape >= 3 ? 1 : fEtape + 1;
    fNbClick = fEtape == 1 ? 0 : 2;
    if (fEtape == 1) fRangee = false;
    return code;
}

void FoncCrCotAuto3::Reticule(XPoint3& point) {
    const uint32_t numero = fNumero;
    fNumero = NumeroEtape(fEtape, fSelection);
    FoncCrCotAuto::Reticule(point);
    fNumero = numero;
}
