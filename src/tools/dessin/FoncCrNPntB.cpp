/*
 * Divides the line between two clicks by making one construction point per inner division. Do and
 * the rubber band both ask NombreParties for the count, which a derived tool overrides to divide
 * by another rule. Do gives every point its own history on the two clicks; the rubber band only
 * draws temporary marks at interpolated positions.
 */
#include "tools/dessin/FoncCrNPntB.h"

#include "drawing/TDessin.h"
#include "elements/drafting/PntB.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/PntBParam.h"
#include "tools/commun/OutilsTrace.h"

FoncCrNPntB::FoncCrNPntB(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fNbPntCHisto = 2;
    fNbParamHisto = 2;
}

int32_t FoncCrNPntB::NombreParties(const XPoint3&, const XPoint3&) {
    ReglagesTrace r = LireReglagesTrace(*this);
    return r.point ? int32_t(uint32_t(r.point->fNombre)) : 4;
}

int16_t FoncCrNPntB::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    ReglagesTrace r = LireReglagesTrace(*this);
    XPoint3 a, b;
    fPntC[0].GetPt(&a, fBase);
    fPntC[1].GetPt(&b, fBase);
    // Asked after both points are resolved, since an override may depend on the distance between
    // them.
    const int32_t n = NombreParties(a, b);
    if (n < 1) return -1;
    // The step is in per cent: n = 4 gives 25, and the loop makes points at 25, 50 and 75. The
    // clicks themselves get none, so n = 1 makes no point and still returns 0.
    const double pas = 100.0 / n;
    const double taille = r.point ? double(r.point->fForce) : 20000;
    TDessin* dessin = GetDessin();
    if (dessin) dessin->BeginDrawing(0);
    bool premier = true;
    for (int32_t i = 1; i < n; ++i) {
        fBase->Unlock();
        Historique* h = nullptr;
        PntB* point = NouveauPntB(fBase, r.point, PntB::kHistoPourcent, 2, 2, &h);
        // No room: the points made so far stay.
        if (!point) break;
        h->SetPntC(fPntC[0], 1);
        h->SetPntC(fPntC[1], 2);
        h->SetParam(taille, 1);
        h->SetParam(i * pas, 2);
        // A failed point leaves the flag premier as it was, so the next point that succeeds still
        // opens the undo step.
        if (!RegenereElement(point, uint32_t(sizeof(PntB)), fBase, r.histoire)) continue;
        fBase->AjouterElement(point, premier ? 1 : 0, 0);
        premier = false;
        if (dessin) point->TraceFamille(dessin);
        fBase->Unlock();
    }
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Unlock();
    return 0;
}

void FoncCrNPntB::Reticule(XPoint3& point) {
    TDessin* dessin = GetDessin();
    if (fNbClick >= 1 && fBase && dessin) {
        ReglagesTrace r = LireReglagesTrace(*this);
        XPoint3 a, b;
        fPntC[0].GetPt(&a, fBase);
        GetLastPntC().GetPt(&b, fBase);
        // Counted again at each move, because the moving end changes the length a spacing depends
        // on.
        const int32_t n = NombreParties(a, b);
        const double taille = r.point ? double(r.point->fForce) : 20000;
        for (int32_t i = 1; i < n; ++i) {
            PntB marque;
            // The division is done in floating point, as i / n in integers would be 0 for every
            // mark; for i = 1 and n = 4 the mark lies a quarter of the way from a to b.
            marque.IPntB(a + (b - a) * (double(i) / n), fBase, r.point, taille);
            TracerApercu(&marque, dessin);
        }
    }
    FonctionT::Reticule(point);
}
