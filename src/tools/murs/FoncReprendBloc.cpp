/*
 * Copies the properties of the block nearest to the click into the document's block settings, and
 * traces that block while the mouse moves. Do and Reticule search with the same radius and the
 * same kTrace filter, so a click takes the block shown for that point.
 */
#include "tools/murs/FoncReprendBloc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/settings/BlocParam.h"
#include "tools/commun/OutilsBloc.h"

FoncReprendBloc::FoncReprendBloc(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fWantsMouseUp = 0;
    fPointIdem = 1;
}

int16_t FoncReprendBloc::Do() {
    fNbClick = 0;
    if (!fBase) return 0;
    XPoint3 click;
    GetPnt3(&click, 1);
    ReglagesBloc r = LireReglagesBloc(*this);
    const uint32_t id = BlocProche(fBase, click, r.rayon, ElemBase::kTrace);
    ElemBase* e = id ? fBase->GetElem(id) : nullptr;
    // The type is tested before the cast, and with no block in reach or no block settings the copy
    // is skipped as a whole.
    if (e && r.bloc && e->GetType() == Bloc::kType) {
        auto* b = static_cast<Bloc*>(e);
        BlocParam* p = r.bloc;
        p->fLargeur.Set(b->GetLargeur());
        p->fHauteur.Set(b->GetHauteur());
        p->fBlocLong = b->GetParamBloc();
        p->fCouleur.Set(b->GetCouleur(1));
        p->fFlagBloc = b->Is(Bloc::kSansFaces) ? 1 : 0;
        p->fCalque.Set(uint16_t(b->GetCalque()));
        p->fDessins = b->GetDrawingFlag();
        p->fReference.Set(b->GetReference());
    }
    fBase->Unlock();
    return 0;
}

void FoncReprendBloc::Reticule(XPoint3& point) {
    // The base version runs first; the search then uses the tool's last point, not the point
    // argument.
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin || !fBase) return;
    ReglagesBloc r = LireReglagesBloc(*this);
    XPoint3 p = GetLastPnt3();
    const uint32_t id = BlocProche(fBase, p, r.rayon, ElemBase::kTrace);
    if (ElemBase* e = id ? fBase->GetElem(id) : nullptr) {
        e->Trace(dessin);
        e->Trace(dessin);
    }
    fBase->Unlock();
}
