/*
 * Edits one end of an existing segment in two clicks, with fIdElem as the state: 0 while a segment
 * is to be picked, its ID once it is highlighted. The first click also fixes the end in fBout. The
 * second builds an Action whose history holds the new position and the end, and running that
 * history makes the change. Reticule imitates the edit on a local copy, so the segment in the base
 * is untouched until the second click.
 */
#include "tools/dessin/FoncDeformerSeg.h"

#include "drawing/TDessin.h"
#include "elements/building/Action.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/Historique.h"
#include "model/settings/RaccordParam.h"
#include "tools/commun/OutilsTrace.h"

#include <new>

FoncDeformerSeg::FoncDeformerSeg(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
}

int16_t FoncDeformerSeg::Do() {
    if (!fBase) return -1;
    ReglagesTrace r = LireReglagesTrace(*this);
    TDessin* dessin = GetDessin();
    if (fIdElem == 0) {
        XPoint3 clic;
        GetPnt3(&clic, 1);
        const uint32_t id = ElementProche(fBase, clic, r.rayon, 0x87E2, BaseDD::SegmentSeul);
        if (id == 0) {
            fNbClick = 0;
            if (fDoc) fDoc->AfficheMessageSon(kMessagePasDeSegment, 0);
            return 0;
        }
        if (ElemBase* s = fBase->GetElem(id)) fBout = s->CoinProche(&clic) == 0 ? 0 : 1;
        fBase->Unlock();
        TracerFamilles(fBase, dessin, {id}, true);
        fIdElem = id;
        fNbClickMax = 2;
        return 0;
    }

    // The ID is copied and the state cleared first, so that the early return for want of room also
    // leaves the tool waiting for a new segment.
    const uint32_t segment = fIdElem;
    fIdElem = 0;
    fNbClickMax = 1;
    fNbClick = 0;
    // The edit, the segments it moves and the histories run after it are one undo step.
    EtapeAnnulable etape(fBase, NomEtape());
    // One block holds the Action and, behind it, room for a history of one point and one
    // parameter; these counts must match those given to GetNewHistorique.
    const uint64_t size = sizeof(Action) + Historique::Taille(1, 1);
    fBase->Unlock();
    void* place = fBase->GetNouveau(uint32_t(size));
    if (!place) {
        etape.Abandonner();
        TracerFamilles(fBase, dessin, {segment}, false);
        return -1;
    }
    auto* action = ::new (place) Action;
    action->SetTaille(uint32_t(size));
    action->IAction(fBase, r.raccord, segment, 0);
    Historique* h = nullptr;
    int16_t code = -1;
    if (action->GetNewHistorique(&h, fNumero, 1, 1) == 0 && h) {
        h->SetPntC(fPntC[1], 1);
        h->SetParam(double(fBout), 1);
        code = action->ExecuteHistos();
        // The edit has already run at this point. Without histories the Action is simply not
        // added, and the segment keeps its new shape but no record of the operation.
        if (code == 0 && r.histoire) {
            AjouterApresSnapshot(fBase, action);
            if (ElemBase* s = fBase->GetElem(segment)) s->MiseAJourFamille(1);
        }
    } else {
        // No history could be had: the edit did not run.
        etape.Abandonner();
    }
    fBase->Unlock();
    if (r.histoireAuto) fBase->ExecuteAllHistorique(1);
    if (fNumero == Action::kBoutCommunSeg) {
        // Other segments moved too: the whole view is drawn again.
        if (fDoc) fDoc->RedessinerVue(3);
    } else {
        TracerFamilles(fBase, dessin, {segment}, false);
    }
    return code;
}

void FoncDeformerSeg::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fIdElem == 0 || !fBase || !dessin) return;
    auto* s = dynamic_cast<Segment3*>(fBase->GetElem(fIdElem));
    if (!s) {
        fBase->Unlock();
        return;
    }
    // A copy of the segment's ends changed as the edit would change them.
    Segment3 copie;
    const XPoint3 a = s->GetPt1Stocke();
    const XPoint3 b = s->GetPt2Stocke();
    // The ends are copied by value before the Unlock, after which s is no longer used.
    copie.ISegment3(&a, &b, fBase, nullptr);
    fBase->Unlock();
    XPoint3 p;
    GetLastPntC().GetPt(&p, fBase);
    if (fNumero == Action::kAllongerSeg) {
        // A point to which the copy cannot be lengthened shows no preview for this move.
        if (copie.Allonger(p, fBout) != 0) return;
    } else if (fBout == 0) {
        copie.SetPt1(&p);
    } else {
        copie.SetPt2(&p);
    }
    if (!copie.IsCoherent()) return;
    TracerApercu(&copie, dessin);
}
