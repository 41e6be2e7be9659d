/*
 * Moves one vertex of a contour in two clicks, with fNbClickMax at 1 for the pick and 2 for the
 * placing. The pick keeps only an id and a vertex index, never a pointer, so Do and Reticule look
 * the contour up again and check the index before using it. Recommencer puts the tool back to its
 * pick.
 */
#include "tools/FoncContourMovePt.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/services/Questions.h"
#include "tools/OutilsContour.h"

using namespace outils_contour;

FoncContourMovePt::FoncContourMovePt(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

void FoncContourMovePt::Recommencer() {
    fNbClick = 0;
    fNbClickMax = 1;
    fContour = 0;
    fIndex = 0;
}

int16_t FoncContourMovePt::Do() {
    if (!fBase) return -1;
    XPoint3 p = LastClickPt();
    if (fNbClickMax == 1) {
        bool historique = false;
        const uint32_t id = ContourAEditer(*this, p, true, &historique);
        if (!id) {
            Recommencer();
            if (historique) Question1(kMessageHistorique, "");
            return -1;
        }
        auto* c = static_cast<Contour*>(fBase->GetElem(id));
        fIndex = int16_t(c->CoinProche(&p));
        fBase->Unlock();
        fContour = id;
        fNbClickMax = 2;
        return 0;
    }
    const uint32_t id = fContour;
    const auto v = uint32_t(uint16_t(fIndex));
    Recommencer();
    auto* c = dynamic_cast<Contour*>(fBase->GetElem(id));
    // Tested again since the pick was made at an earlier click: the id must still give a contour,
    // the index must be in range and no history may be present. This comes before the undo step is
    // opened, so a refusal creates none.
    const bool ok = c && v < c->GetNbPt() && !c->Is(ElemBase::kHistorique);
    fBase->Unlock();
    if (!ok) return -1;
    EtapeAnnulable etape(fBase, NomEtape());
    TDessin* dessin = GetDessin();
    // Runs while the contour still has its old vertex; the matching call with false must follow
    // the change.
    TracerFamilles(fBase, dessin, {id}, true);
    c = static_cast<Contour*>(fBase->GetElem(id));
    c->SetPt(&p, v);
    c->Modified();
    c->CalculEncombrement();
    fBase->Unlock();
    TracerFamilles(fBase, dessin, {id}, false);
    return 0;
}

void FoncContourMovePt::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClickMax != 2 || !fBase || !dessin) return;
    auto* c = dynamic_cast<Contour*>(fBase->GetElem(fContour));
    const uint32_t n = c ? c->GetNbPt() : 0;
    const auto v = uint32_t(uint16_t(fIndex));
    if (n == 0 || v >= n) {
        fBase->Unlock();
        return;
    }
    XPoint3 avant(0, 0, 0), apres(0, 0, 0);
    // Neighbours wrap round the ends: with 4 vertices, vertex 0 lies between 3 and 1, and vertex 3
    // between 2 and 0.
    c->GetPt(&avant, v > 0 ? v - 1 : n - 1);
    c->GetPt(&apres, v + 1 < n ? v + 1 : 0);
    fBase->Unlock();
    TracerCoude(dessin, avant, LastPt(), apres);
}
