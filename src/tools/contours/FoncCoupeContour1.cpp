/*
 * Splits a contour by building two new contours whose histories refer to it, then kills the
 * original. Do picks the contour and the vertex, Couper runs the undo step, and ExtraireContour
 * makes one piece at a time; the two-click cut tool reuses both helpers with other vertex ranges.
 * Each GetElem is paired with an Unlock, and element pointers are used only between the two.
 */
#include "tools/contours/FoncCoupeContour1.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/elements/Historique.h"
#include "model/settings/ElemParam.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncCoupeContour1::FoncCoupeContour1(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int32_t FoncCoupeContour1::ExtraireContour(uint32_t id, uint32_t first, uint32_t last,
                                           bool snapshot) {
    if (!fBase) return -1;
    auto* source = dynamic_cast<Contour*>(fBase->GetElem(id));
    const uint32_t n = source ? source->GetNbPt() : 0;
    if (!source || first >= n || last >= n) {
        fBase->Unlock();
        return -1;
    }
    // The count includes both ends, and the range wraps when last is not greater than first. With
    // n = 5, 1 to 3 gives 3 vertices, while 3 to 1 gives 5 - 3 + 1 + 1 = 4 (vertices 3, 4, 0, 1).
    const uint32_t count = last > first ? last - first + 1 : n - first + last + 1;
    // Everything the piece takes from the source is read before the base hands out new room,
    // which may move the records.
    ElemParam param;
    source->GetElemParam(&param);
    Contour modele;
    modele.CopierAttributs(*source);
    const uint32_t flags = source->GetFlags() & ~ElemBase::kHistorique;
    fBase->Unlock();
    const Reglages r = LireReglages(*this);
    Historique* h = nullptr;
    Contour* piece = NouveauContour(fBase, false, &param, count, cmd::kCouperContour, 1, 2, &h);
    if (!piece) return -1;
    piece->CopierAttributs(modele);
    // Clears every flag except the piece's own history flag; the source's flags, already stripped
    // of that bit, then fill in the rest without touching it.
    piece->FlagOFF(~ElemBase::kHistorique);
    piece->FlagON(flags);
    const XPoint3 zero(0, 0, 0);
    PntC reference;
    reference.Init(eReference, &zero, id, 0, 0, 0, nullptr, 0, 0);
    h->SetPntC(reference, 1);
    h->SetParam(double(first), 1);
    h->SetParam(double(last), 2);
    if (!Regenere(piece, fBase, GetDessin(), r.histoire)) return 0;
    fBase->AjouterElement(piece, snapshot ? 1 : 0, 0);
    const uint32_t nouveau = piece->GetID();
    fBase->Unlock();
    return int32_t(nouveau);
}

int16_t FoncCoupeContour1::Couper(uint32_t id, uint32_t debut1, uint32_t fin1, uint32_t debut2,
                                  uint32_t fin2) {
    EtapeAnnulable etape(fBase, NomEtape());
    const int32_t a = ExtraireContour(id, debut1, fin1, true);
    // Only the first piece asks for the snapshot, and the second is tried only once the first
    // exists. A failure of either abandons the whole step.
    const int32_t b = a > 0 ? ExtraireContour(id, debut2, fin2, false) : 0;
    if (a <= 0 || b <= 0) {
        etape.Abandonner();
        return -1;
    }
    TDessin* dessin = GetDessin();
    TracerFamilles(fBase, dessin, {id}, true);
    const uint32_t naissance = fBase->GetElem(uint32_t(a))->GetNaissance();
    fBase->GetElem(id)->Tuer(naissance);
    fBase->Unlock();
    fBase->Unlock();
    TracerFamilles(fBase, dessin, {uint32_t(a), uint32_t(b)}, false);
    return 0;
}

int16_t FoncCoupeContour1::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 p(0, 0, 0);
    GetPnt3(&p, 1);
    const uint32_t id = ContourAEditer(*this, p, false, nullptr);
    if (!id) return -1;
    auto* c = static_cast<Contour*>(fBase->GetElem(id));
    const uint32_t n = c->GetNbPt();
    const uint32_t v = c->CoinProche(&p);
    fBase->Unlock();
    // At the first or the last vertex one piece would be the whole contour.
    if (n < 3 || v == 0 || v >= n - 1) return -1;
    // With n = 5 and v = 2 the pieces run from 0 to 2 and from 2 to 4, three vertices each, vertex
    // 2 being in both.
    return Couper(id, 0, v, v, n - 1);
}
