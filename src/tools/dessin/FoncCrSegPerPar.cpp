/*
 * Builds segments against a reference segment that the first click picks. fAvecReference splits Do
 * in two: the first successful call fills fReference, and later calls build from it and a pair of
 * clicks. Do and the preview share CalculnewSegment, whose element stays locked until their
 * closing Unlock.
 */
#include "tools/dessin/FoncCrSegPerPar.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"

FoncCrSegPerPar::FoncCrSegPerPar(int16_t number) : FoncCrSeg(number) {
    fNbClickMax = 1;
    fPointIdem = 1;
    fNbPntCHisto = 3;
    fNbParamHisto = 0;
}

Segment3* FoncCrSegPerPar::CalculnewSegment(const PntC& last) {
    if (!fBase) return nullptr;
    ReglagesTrace r = LireReglagesTrace(*this);
    fBase->Unlock();
    Historique* h = nullptr;
    // The tool's own number goes in as the history function, so it alone separates 1202 from 1203
    // here; the three point slots are the same for both.
    Segment3* segment = NouveauSegment(fBase, r.segment, fNumero, 3, 0, &h);
    if (!segment) return nullptr;
    h->SetPntC(fReference, 1);
    h->SetPntC(fPntC[1], 2);
    h->SetPntC(last, 3);
    if (!RegenereElement(segment, uint32_t(sizeof(Segment3)), fBase, r.histoire)) return nullptr;
    return segment;
}

int16_t FoncCrSegPerPar::Do() {
    if (!fBase) return -1;
    if (!fAvecReference) {
        ReglagesTrace r = LireReglagesTrace(*this);
        XPoint3 clic;
        GetPnt3(&clic, 1);
        const uint32_t segment = ElementProche(fBase, clic, r.rayon, 0x7E0, BaseDD::SegmentSeul);
        if (segment == 0) {
            fNbClick = 0;
            return -1;
        }
        fReference = PointSurElement(segment, clic);
        fAvecReference = true;
        // The reference keeps counting as the first click, so that each pair lands in fPntC[1] and
        // fPntC[2].
        fNbClickMax = 3;
        return 0;
    }
    // The reference stays: the next pair of clicks makes another segment.
    fNbClick = 1;
    Segment3* segment = CalculnewSegment(fPntC[2]);
    if (!segment) return -1;
    fBase->AjouterElement(segment, 1, 0);
    if (TDessin* dessin = GetDessin()) segment->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

void FoncCrSegPerPar::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fAvecReference || fNbClick < 2) return;
    TracerApercu(CalculnewSegment(GetLastPntC()), GetDessin());
    if (fBase) fBase->Unlock();
}
