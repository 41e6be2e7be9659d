/*
 * Joins two elements picked by successive clicks, and offers the join itself as FaireRaccordSeg,
 * which the segment chain also calls. Do fills fSeg1 then fElem2, each with the end nearest its
 * click, and runs the join once both are known. FaireRaccordSeg creates an Action with its
 * history, runs it, and adds it to the base only when it succeeded and is to be kept.
 */
#include "tools/dessin/FoncRaccordSeg.h"

#include "elements/building/Action.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/Historique.h"
#include "model/settings/RaccordParam.h"
#include "platform/events/KeyMap.h"
#include "tools/commun/OutilsTrace.h"

#include <new>

FoncRaccordSeg::FoncRaccordSeg(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int16_t FoncRaccordSeg::FaireRaccordSeg(uint32_t command, BaseDD* base, RaccordParam* param,
                                        uint32_t segment1, int16_t end1, uint32_t element2,
                                        int16_t end2, uint8_t keep, uint8_t first) {
    if (!base) return -1;
    // A T join stores one end and an L join both; other commands store none, so end1 and end2 have
    // no effect on them. The count sizes the block and the history alike.
    const uint32_t nbParam =
        command == Action::kRaccordTSeg ? 1 : (command == Action::kRaccordLSeg ? 2 : 0);
    base->Unlock();
    const uint64_t size = sizeof(Action) + Historique::Taille(0, nbParam);
    void* place = base->GetNouveau(uint32_t(size));
    if (!place) return -1;
    auto* action = ::new (place) Action;
    action->SetTaille(uint32_t(size));
    action->IAction(base, param, segment1, element2);
    Historique* h = nullptr;
    if (action->GetNewHistorique(&h, command, 0, nbParam) != 0 || !h) {
        base->Unlock();
        return -1;
    }
    if (nbParam >= 1) h->SetParam(double(end1), 1);
    if (nbParam >= 2) h->SetParam(double(end2), 2);
    const int16_t code = action->ExecuteHistos();
    if (code == 0 && keep) {
        // The first join of an operation takes the undo snapshot; a caller already inside one,
        // such as the chain, passes 0 to stay in the same step.
        if (first)
            AjouterApresSnapshot(base, action);
        else
            base->AjouterElement(action, 0, 0);
        if (ElemBase* s = base->GetElem(segment1)) s->MiseAJourFamille(1);
    }
    base->Unlock();
    return code;
}

int16_t FoncRaccordSeg::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    ReglagesTrace r = LireReglagesTrace(*this);
    XPoint3 clic;
    GetPnt3(&clic, 1);
    // With Shift held the second element of the last join stays chosen.
    if (!platform::events::IsKeyDown(platform::events::kKeyShift)) fElem2 = 0;

    if (fSeg1 == 0) {
        fSeg1 = ElementProche(fBase, clic, r.rayon, 0x87E2, BaseDD::SegmentSeul);
        if (fSeg1 == 0) return -1;
        if (ElemBase* s = fBase->GetElem(fSeg1)) fCoin1 = int16_t(s->CoinProche(&clic));
        fBase->Unlock();
        // A second element held over with Shift is enough to join at once, after this single
        // click, using the end remembered from its own pick.
        if (fElem2 == 0) return 0;
        // An L join always takes its second segment after its first.
        if (fNumero == Action::kRaccordLSeg) {
            fElem2 = 0;
            return 0;
        }
    } else {
        fElem2 = ElementProche(fBase, clic, r.rayon, 0x87E2,
                               fNumero == Action::kRaccordTSeg ? BaseDD::SegmentBlocCercle
                                                               : BaseDD::SegmentSeul);
        // A miss here leaves fSeg1 set, so the next click tries again for the second element.
        if (fElem2 == 0) return -1;
        if (ElemBase* e = fBase->GetElem(fElem2)) fCoin2 = int16_t(e->CoinProche(&clic));
        fBase->Unlock();
    }
    // An element cannot be joined to itself: both picks are dropped and no error is reported.
    if (fSeg1 == fElem2) {
        fSeg1 = fElem2 = 0;
        return 0;
    }

    TDessin* dessin = GetDessin();
    TracerFamilles(fBase, dessin, {fSeg1, fElem2}, true);
    // The join and the families it rebuilds are one undo step.
    EtapeAnnulable etape(fBase, NomEtape());
    const int16_t code = FaireRaccordSeg(fNumero, fBase, r.raccord, fSeg1, fCoin1, fElem2, fCoin2,
                                         r.histoire ? 1 : 0, 1);
    TracerFamilles(fBase, dessin, {fSeg1, fElem2}, false);
    fSeg1 = 0;
    // After a success the second element stays for a possible Shift click; after a failure it is
    // dropped, so Shift cannot bring it back.
    if (code != 0) fElem2 = 0;
    return code;
}
