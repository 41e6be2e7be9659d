/*
 * Moves a dimension's text by rewriting the offset stored in the dimension. Before the first
 * click, Reticule remembers the dimension under the cursor in fIdCot; after it, Reticule applies
 * RecalculCote to a copy, and Do applies the same method to the stored element. Do clears fIdCot
 * so that the next move starts with a fresh pick.
 */
#include "tools/cotation/FoncDepTextCot.h"

#include "drawing/TDessin.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "model/database/BaseDD.h"
#include "model/lists/StyleCotation.h"
#include "model/services/Questions.h"
#include "tools/cotation/OutilsCotation.h"

FoncDepTextCot::FoncDepTextCot(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 1;
    fWantsMouseUp = 0;
}

bool FoncDepTextCot::RecalculCote(Cotation& cotation, const XPoint3& pick, const XPoint3& place) {
    XVecteur3 x, y, z;
    cotation.GetPlan(x, y, z);
    if (auto* l = dynamic_cast<CotationL*>(&cotation)) {
        // Sub-dimensions count from 1 and points from 0, so sub-dimension i lies between points i
        // - 1 and i.
        const uint32_t i = l->ChercherSousCotLIndex(pick, 1);
        SousCotL* s = l->GetSousCotL(i);
        if (!s) return false;
        XPoint3 a, b;
        l->GetPt(&a, i - 1);
        l->GetPt(&b, i);
        StyleCotation style;
        l->GetStyleCotation(style);
        // The offset is relative to the end point for perpendicular text and to the middle
        // otherwise. With a = (0,0,0), b = (10,0,0), place = (7,3,0) and the plane axes along X
        // and Y, the middle is (5,0,0) and the offset becomes (2,3); with Option only the 2 is
        // stored.
        const XPoint3 reference = style.Is(StyleCotation::kTextePerpendiculaire)
                                      ? b
                                      : XPoint3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        const XVecteur3 v = place - reference;
        s->fDecalage.x = v * x;
        // With Option the text slides along the dimension only.
        if (!(fDoc && fDoc->IsOptionDown())) s->fDecalage.y = v * y;
        l->Modified();
        return true;
    }
    if (auto* a = dynamic_cast<CotationA*>(&cotation)) {
        XPoint3 centre;
        a->GetCentre(&centre);
        const XVecteur3 v = place - centre;
        // An angular dimension stores its text position from the centre, in plane coordinates, so
        // no sub-dimension is searched for.
        a->SeTextePos(XVecteur2(v * x, v * y));
        a->Modified();
        return true;
    }
    return false;
}

int16_t FoncDepTextCot::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 pick, place;
    GetPnt3(&pick, 1);
    GetPnt3(&place, 2);
    const uint32_t id = fIdCot ? fIdCot : CotationProche(*this, pick, false);
    fIdCot = 0;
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
    // The element is fetched again because the earlier pointer was obtained under a lock that has
    // since been released.
    c = dynamic_cast<Cotation*>(fBase->GetElem(id));
    // The old drawing has to be erased before RecalculCote changes the offset, while the element
    // still describes what is on screen.
    if (dessin && !dessin->UseOpenGL()) c->EffaceFamille(dessin);
    const bool fait = RecalculCote(*c, pick, place);
    if (dessin) c->TraceFamille(dessin);
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Modified(1);
    fBase->Unlock();
    return fait ? 0 : -1;
}

void FoncDepTextCot::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase) return;
    if (fNbClick == 0) {
        if (const uint32_t id = CotationProche(*this, point, false)) fIdCot = id;
        return;
    }
    TDessin* dessin = GetDessin();
    XPoint3 pick;
    if (!dessin || !GetPnt3(&pick, 1)) return;
    // Nothing was under the cursor before the click: the dimension nearest to it.
    if (fIdCot == 0) fIdCot = CotationProche(*this, pick, false);
    if (fIdCot == 0) return;
    fBase->Unlock();
    ElemBase* copie = nullptr;
    // The trial move is made on a duplicate, so the stored dimension is unchanged until the second
    // click.
    if (fBase->CreerDupliquer(fIdCot, &copie) == 0 && copie) {
        if (auto* c = dynamic_cast<Cotation*>(copie))
            if (RecalculCote(*c, pick, GetLastPnt3())) c->Trace(dessin);
    }
    fBase->Unlock();
}
