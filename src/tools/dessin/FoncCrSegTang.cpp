/*
 * Builds a segment from a picked circle to a second click, alternating between the two states of
 * fAvecReference. The first click stores the circle in fReference, the second builds through
 * CalculnewSegment and sends the tool back to picking. Reticule uses the same builder, so the
 * preview follows the same history as the result.
 */
#include "tools/dessin/FoncCrSegTang.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"

FoncCrSegTang::FoncCrSegTang(int16_t number) : FoncCrSeg(number) {
    fNbClickMax = 1;
    fPointIdem = 0;
    fNbPntCHisto = 2;
    fNbParamHisto = 0;
}

Segment3* FoncCrSegTang::CalculnewSegment(const PntC& last) {
    if (!fBase) return nullptr;
    ReglagesTrace r = LireReglagesTrace(*this);
    fBase->Unlock();
    Historique* h = nullptr;
    Segment3* segment = NouveauSegment(fBase, r.segment, Segment3::kHistoSegTang, 2, 0, &h);
    if (!segment) return nullptr;
    h->SetPntC(fReference, 1);
    h->SetPntC(last, 2);
    if (!RegenereElement(segment, uint32_t(sizeof(Segment3)), fBase, r.histoire)) return nullptr;
    return segment;
}

int16_t FoncCrSegTang::Do() {
    if (!fBase) return -1;
    if (!fAvecReference) {
        ReglagesTrace r = LireReglagesTrace(*this);
        XPoint3 clic;
        GetPnt3(&clic, 1);
        const uint32_t cercle = ElementProche(fBase, clic, r.rayon, 0x7E0, BaseDD::CercleSeul);
        if (cercle == 0) {
            fNbClick = 0;
            return -1;
        }
        // Keeps the click with the circle's ID, since the place of the click is what selects one
        // of the two tangent points.
        fReference = PointSurElement(cercle, clic);
        fAvecReference = true;
        fNbClickMax = 2;
        return 0;
    }
    Segment3* segment = CalculnewSegment(fPntC[1]);
    // Reset before the result is tested: after a failure too, the next click picks a circle again.
    fAvecReference = false;
    fNbClickMax = 1;
    fNbClick = 0;
    if (!segment) return -1;
    fBase->AjouterElement(segment, 1, 0);
    if (TDessin* dessin = GetDessin()) segment->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

void FoncCrSegTang::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fAvecReference) return;
    TracerApercu(CalculnewSegment(GetLastPntC()), GetDessin());
    if (fBase) fBase->Unlock();
}
