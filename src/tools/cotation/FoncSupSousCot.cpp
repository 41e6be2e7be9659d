/*
 * Removes one measured point from a linear dimension in a single click. Do finds the dimension,
 * refuses one with a history, erases its drawing, removes the nearest point, redraws, and finally
 * shrinks the element's storage. The base is locked while the element is used and released before
 * its size changes.
 */
#include "tools/cotation/FoncSupSousCot.h"

#include "drawing/TDessin.h"
#include "elements/drafting/CotationL.h"
#include "foundation/Helpers.h"
#include "model/database/BaseDD.h"
#include "model/services/Questions.h"
#include "tools/cotation/OutilsCotation.h"

FoncSupSousCot::FoncSupSousCot(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

int16_t FoncSupSousCot::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 clic;
    GetPnt3(&clic, 1);
    const uint32_t id = CotationProche(*this, clic, false);
    if (id == 0) return -1;
    auto* c = dynamic_cast<Cotation*>(fBase->GetElem(id));
    if (!c || c->Is(ElemBase::kHistorique)) {
        fBase->Unlock();
        if (c) Question1(kMessageCotationHistorique, {});
        return -1;
    }
    fBase->Unlock();
    fBase->ReserveData();
    TDessin* dessin = GetDessin();
    if (dessin) dessin->BeginDrawing(0);
    c = dynamic_cast<Cotation*>(fBase->GetElem(id));
    if (dessin && !dessin->UseOpenGL()) c->EffaceFamille(dessin);
    bool retire = false;
    if (auto* l = dynamic_cast<CotationL*>(c)) {
        // The nearest point; the first of equals wins.
        double meilleure = 1e300;
        uint32_t k = 0;
        // The bound is inclusive because n sub-dimensions have n + 1 points: 3 of them give points
        // 0 to 3.
        for (uint32_t i = 0; i <= l->GetNbSousCotL(); ++i) {
            XPoint3 p;
            l->GetPt(&p, i);
            const double d = Distance(p, clic);
            if (d < meilleure) {
                meilleure = d;
                k = i;
            }
        }
        retire = l->SuppressionSousCot(k);
    }
    c->Modified();
    if (dessin) c->TraceFamille(dessin);
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Unlock();
    // Removing a point leaves one sub-dimension fewer, so the element gives back exactly that much
    // room, and only when the removal succeeded.
    if (retire) fBase->AgrandirElement(id, -CotationL::kTailleSousCotL, 0);
    fBase->Modified(1);
    return retire ? 0 : -1;
}
