/*
 * Resets the text positions of linear dimensions, either for one sub-dimension or for those in a
 * box. Do compares the press and release points: equal points pick the nearest sub-dimension,
 * different ones span a box that ModifCota tests against each element of the base. Both paths call
 * ReserveData before changing anything and Modified afterwards. Reticule draws the same box during
 * the drag.
 */
#include "tools/cotation/FoncCentreTextCot.h"

#include "drawing/TDessin.h"
#include "elements/drafting/CotationL.h"
#include "model/database/BaseDD.h"
#include "model/services/Questions.h"
#include "tools/cotation/OutilsCotation.h"

namespace {

// The display flags and the selectable and pickable flags a dimension needs to be reset by box.
constexpr uint32_t kFlagsAffichage = 0x3E0;
constexpr uint32_t kFlagsSelection = 0x8002;

} // namespace

FoncCentreTextCot::FoncCentreTextCot(int16_t number) {
    // Going through uint16_t keeps the sign from spreading: -1 would give 65535.
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    // A press and its release are the two clicks, at one place or not.
    fPointIdem = 1;
    fWantsMouseUp = 1;
}

uint32_t FoncCentreTextCot::ModifCota(ElemBase* element, const BoiteLasso& boite) {
    auto* c = dynamic_cast<CotationL*>(element);
    if (!c || c->GetType() != CotationL::kType || c->Is(ElemBase::kHistorique) ||
        c->Is(ElemBase::kMort) || !c->Is(kFlagsAffichage) || !c->Is(kFlagsSelection))
        return 0;
    uint32_t n = 0;
    // Sub-dimensions count from 1 and points from 0, so sub-dimension i lies between points i - 1
    // and i; three of them use points 0 to 3.
    for (uint32_t i = 1; i <= c->GetNbSousCotL(); ++i) {
        XPoint3 a, b;
        c->GetPt(&a, i - 1);
        c->GetPt(&b, i);
        if (boite.Contient(a) && boite.Contient(b)) {
            c->ResetTextePosition(i);
            ++n;
        }
    }
    return n;
}

int16_t FoncCentreTextCot::Do() {
    // Reset first, so that every return below leaves the tool ready for a new press.
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 a, b;
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    TDessin* dessin = GetDessin();
    if (a == b) {
        // A click: the sub-dimension nearest to it.
        const uint32_t id = CotationProche(*this, a, true);
        if (id == 0) return -1;
        auto* c = dynamic_cast<CotationL*>(fBase->GetElem(id));
        if (!c || c->Is(ElemBase::kHistorique)) {
            fBase->Unlock();
            if (c) Question1(kMessageCotationHistorique, {});
            return -1;
        }
        fBase->Unlock();
        fBase->ReserveData();
        if (dessin) dessin->BeginDrawing(0);
        // Fetched again by ID, since the earlier pointer was taken before the unlock and
        // ReserveData.
        c = dynamic_cast<CotationL*>(fBase->GetElem(id));
        // Erased before the reset, while the text is still where it was drawn.
        if (dessin && !dessin->UseOpenGL()) c->EffaceFamille(dessin);
        c->ResetTextePosition(c->ChercherSousCotLIndex(a, 2));
        if (dessin) c->TraceFamille(dessin);
        if (dessin) dessin->EndDrawing(fBase);
        fBase->Modified(1);
        fBase->Unlock();
        return 0;
    }

    // A drag: every sub-dimension inside the box.
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i)
        bas[i] = haut[i] = a;
    InitLasso(a, b, bas, haut);
    const BoiteLasso boite(bas, haut);
    // An empty box stops here, before the base is reserved or marked as modified.
    if (boite.EstVide()) return -1;
    fBase->ReserveData();
    const uint32_t nb = fBase->GetNbElem();
    for (uint32_t id = 1; id <= nb; ++id)
        if (ElemBase* e = fBase->GetElem(id)) ModifCota(e, boite);
    fBase->Unlock();
    fBase->Modified(1);
    const ReglagesCotation r = LireReglagesCotation(*this);
    if (r.histoireAuto) fBase->ExecuteAllHistorique(1);
    fBase->Unlock();
    if (fDoc) fDoc->RedessinerVue(2);
    return 0;
}

void FoncCentreTextCot::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    XPoint3 a;
    if (fNbClick < 1 || !dessin || !GetPnt3(&a, 1)) return;
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i)
        bas[i] = haut[i] = a;
    InitLasso(a, point, bas, haut);
    XPoint3 coins[8];
    for (int i = 0; i < 4; ++i) {
        coins[i] = bas[i];
        coins[4 + i] = haut[i];
    }
    dessin->DrawOptBlocTrav(coins);
}
