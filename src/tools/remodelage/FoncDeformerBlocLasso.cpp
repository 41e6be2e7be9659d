/*
 * Stretches elements by moving only those of their points that lie in a lasso volume. Do reads the
 * four clicks, builds the volume from the first two and the displacement from the last two, then
 * passes each element of the base to ModifElem. Most kinds are handled there point by point, while
 * walls go through EtirerBloc, which carries on to their openings and the frames in those. Walls
 * flagged as modified are noted by ID during the walk, and their faces are rebuilt only once it is
 * over.
 */
#include "tools/remodelage/FoncDeformerBlocLasso.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Cotation.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "model/database/BaseDD.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/MasqueLasso.h"

#include <vector>

namespace {

// Shown, pickable and selectable, and without a history: the elements the stretch moves.
constexpr uint32_t kAffiche = ElemBase::kExplosion;
constexpr uint32_t kPrenable = ElemBase::kPickable | ElemBase::kSelectionnable;

bool Libre(const ElemBase* e) {
    return e && !e->Is(ElemBase::kHistorique) && !e->Is(ElemBase::kMort) && e->Is(kAffiche);
}

// The point moved when it lies inside; answers whether it moved.
bool Deplacer(XPoint3& p, const XVecteur3& v, const MasqueLasso& masque) {
    if (!masque.Contient(p)) return false;
    p = p + v;
    return true;
}

// The side of the bottom face's normal (corner 0 to 1 turned to corner 0 to 3) on which top
// corner 0 lies: its sign changes when the block is turned inside out.
double Orientation(const XPoint3* bas, const XPoint3* haut) {
    // With corners 0, 1 and 3 at (0,0,0), (1,0,0) and (0,1,0), the cross product is (0,0,1). A top
    // corner 0 at height 3 then gives 3, and one pushed down to height -1 gives -1.
    return ((bas[1] - bas[0]) ^ (bas[3] - bas[0])) * (haut[0] - bas[0]);
}

// The eight corners moved where they lie inside; the geometry taken when something moved and
// the result is coherent and not turned inside out. Answers whether it was taken.
bool EtirerCoins(BlocGeo& geo, const XVecteur3& v, const MasqueLasso& masque) {
    // The work is done on copies of the corners, so a refused stretch leaves geo exactly as it
    // was.
    XPoint3 bas[4], haut[4];
    bool bouge = false;
    for (int i = 0; i < 4; ++i) {
        bas[i] = geo.GetPtBasStocke(i);
        haut[i] = geo.GetPtHautStocke(i);
    }
    const double sens = Orientation(bas, haut);
    for (int i = 0; i < 4; ++i) {
        // Deplacer stands to the left of the || so that it runs for every corner. With bouge
        // first, the short circuit would skip every corner after the first one moved.
        bouge = Deplacer(bas[i], v, masque) || bouge;
        bouge = Deplacer(haut[i], v, masque) || bouge;
    }
    if (!bouge || !BlocGeo::IsCoherent(bas, haut)) return false;
    // The product is positive only when both orientations have the same sign. Lowering a top of
    // height 3 by 4 over a unit base gives 3 * -1 = -3 and is refused, and a block flattened to 0
    // is refused too.
    if (sens * Orientation(bas, haut) <= 0) return false;
    geo.SetPtBasHaut(bas, haut);
    geo.Modified();
    return true;
}

// The children of father of that type that the stretch may move.
std::vector<ElemBase*> Enfants(BaseDD& base, uint32_t pere, uint32_t type) {
    std::vector<ElemBase*> enfants;
    // Element IDs start at 1, so the last valid one equals the count and the loop includes it.
    const uint32_t n = base.GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        if (e && e->GetIDPere() == pere && e->GetType() == type && Libre(e)) enfants.push_back(e);
    }
    return enfants;
}

void EtirerBloc(Bloc& bloc, const XVecteur3& v, const MasqueLasso& masque) {
    // The openings are reached only after the wall's own new corners have been taken. A wall that
    // is refused, or has no corner inside, leaves its openings where they are.
    if (!EtirerCoins(bloc, v, masque)) return;
    BaseDD* base = bloc.GetBase();
    if (!base) return;
    // The openings follow where their corners lie inside, and the door frames in them.
    for (ElemBase* e : Enfants(*base, bloc.GetID(), Ouv::kType)) {
        auto* ouv = static_cast<Ouv*>(e);
        if (!EtirerCoins(*ouv, v, masque)) continue;
        for (ElemBase* f : Enfants(*base, ouv->GetID(), Accessoire3D::kType)) {
            // A frame is judged by its origin alone and shifts whole. It is marked modified even
            // when the origin stays, because the opening that holds it has just changed.
            XPoint3 o = static_cast<Accessoire*>(f)->GetOrigineStockee();
            if (Deplacer(o, v, masque)) static_cast<Accessoire*>(f)->SetOrigine(o);
            f->Modified();
        }
    }
}

} // namespace

FoncDeformerBlocLasso::FoncDeformerBlocLasso(int16_t number) {
    fNumero = uint32_t(number);
    // Releases count as clicks here, so the two press-drag-release gestures give the four points
    // that Do reads.
    fNbClickMax = 4;
    fWantsMouseUp = 1;
    fNbPntCHisto = 0;
    fNbParamHisto = 0;
}

void FoncDeformerBlocLasso::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    if (fNbClick == 1) {
        XPoint3 p1 = point;
        GetPnt3(&p1, 1);
        XPoint3 coins[8];
        for (XPoint3& c : coins)
            c = point;
        // The eight corners are one array for the drawing call: the first four are the bottom and
        // the last four the top.
        InitLasso(p1, point, coins, coins + 4);
        dessin->DrawOptBlocTrav(coins);
    } else if (fNbClick == 3) {
        XPoint3 p3 = point;
        GetPnt3(&p3, 3);
        dessin->DrawSegTrav(p3, point);
    }
}

bool FoncDeformerBlocLasso::ModifElem(ElemBase* e, const XVecteur3& v, const MasqueLasso& masque) {
    if (!Libre(e) || !e->Is(kPrenable)) return false;
    const uint32_t type = e->GetType();
    // A wall returns before the Modified call at the end of this method. EtirerCoins marks it
    // instead, and only when the new corners were taken, which is why Do can look at kModifie to
    // find the walls to rebuild.
    if (type == Bloc::kType) {
        EtirerBloc(*static_cast<Bloc*>(e), v, masque);
        return true;
    }
    XPoint3 p, q;
    switch (type) {
    case Segment3::kType: {
        auto* s = static_cast<Segment3*>(e);
        p = s->GetPt1Stocke();
        q = s->GetPt2Stocke();
        // Each end is tested by itself: with one end inside the segment changes length and
        // direction, with both inside it shifts whole.
        if (Deplacer(p, v, masque)) s->SetPt1(&p);
        if (Deplacer(q, v, masque)) s->SetPt2(&q);
        break;
    }
    case PntB::kType: {
        auto* b = static_cast<PntB*>(e);
        p = b->GetPntStocke();
        if (Deplacer(p, v, masque)) b->SetPnt(p);
        break;
    }
    case Contour::kType:
    case ContourPiece::kType: {
        auto* c = static_cast<Contour*>(e);
        const uint32_t n = c->GetNbPt();
        for (uint32_t i = 0; i < n; ++i) {
            p = c->GetPtStocke(i);
            if (Deplacer(p, v, masque)) c->SetPt(&p, i);
        }
        break;
    }
    case Cercle::kType: {
        auto* c = static_cast<Cercle*>(e);
        c->GetPDep(&p);
        if (Deplacer(p, v, masque)) c->SetPDep(p);
        c->GetPFin(&p);
        if (Deplacer(p, v, masque)) c->SetPFin(p);
        c->GetPInter(&p);
        if (Deplacer(p, v, masque)) c->SetPInter(p);
        break;
    }
    case MultiFace::kType: {
        auto* m = static_cast<MultiFace*>(e);
        for (uint32_t i = 0; i < m->GetNbPoint(); ++i) {
            p = m->GetPoint(i);
            if (Deplacer(p, v, masque)) m->SetPoint(i, p);
        }
        break;
    }
    case Texte::kType:
    case Accessoire3D::kType:
    case Accessoire2D::kType: {
        // Moved whole, and only when its whole box lies inside.
        if (!e->GetEncombrement(&p, &q) || !masque.Contient(p) || !masque.Contient(q)) break;
        if (type == Texte::kType) {
            auto* t = static_cast<Texte*>(e);
            XPoint3 o = t->GetOrigineStockee() + v;
            t->SetOrigine(&o);
        } else {
            auto* a = static_cast<Accessoire*>(e);
            a->SetOrigine(a->GetOrigineStockee() + v);
        }
        break;
    }
    default:
        // The dimension kinds share 12 as the low byte of their type: 0x10C and 0x1000020C both
        // give 0x0C. The cast then confirms the class before its points are used.
        if ((type & 0xFF) != 12) return false;
        {
            // The dimensions: their origin and their extremity.
            auto* c = dynamic_cast<Cotation*>(e);
            if (!c) return false;
            p = c->GetOrigineStockee();
            q = c->GetExtremiteStockee();
            if (Deplacer(p, v, masque)) c->SetOrigine(p);
            if (Deplacer(q, v, masque)) c->SetExtremite(q);
        }
        break;
    }
    e->Modified();
    // True means that the element was of a handled kind, even if none of its points lay inside.
    return true;
}

int16_t FoncDeformerBlocLasso::Do() {
    fNbClick = 0;
    fNbClickMax = 4;
    if (!fBase) return 0;
    // The undo snapshot has to be reserved before the first element is touched, and its code is
    // what the method returns at the end.
    const int16_t code = fBase->ReserveData();
    XPoint3 p[4];
    for (uint32_t i = 0; i < 4; ++i)
        GetPnt3(&p[i], i + 1);
    // A third click at (2,0,0) and a fourth at (5,1,0) move the points by (3,1,0).
    const XVecteur3 v = p[3] - p[2];
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i)
        bas[i] = haut[i] = p[0];
    InitLasso(p[0], p[1], bas, haut);
    MasqueLasso masque(bas, haut);
    if (masque.EstVide()) return -1;

    bool visite = false;
    // IDs are kept rather than pointers because the rebuilding runs after the base has been
    // unlocked.
    std::vector<uint32_t> blocs;
    const uint32_t n = fBase->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = fBase->GetElem(id);
        if (!e) continue;
        if (ModifElem(e, v, masque)) {
            visite = true;
            if (e->GetType() == Bloc::kType && e->Is(ElemBase::kModifie)) blocs.push_back(id);
        }
    }
    fBase->Unlock();
    // The faces rebuilt around the openings of the walls that changed.
    for (uint32_t id : blocs)
        fBase->ExecuteAllEnfantMultiFaceHistorique(id);
    if (visite) {
        fBase->Modified(1);
        PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
        PrefSnap* snap = prefs ? prefs->GetPrefSnap() : nullptr;
        // Elements with a history were skipped by the walk. When the automatic history setting is
        // on, running the histories here lets them catch up with what they depend on.
        if (snap && snap->fSwitch[PrefSnap::kAutoHist]) fBase->ExecuteAllHistorique(1);
        fBase->Unlock();
    }
    if (fDoc) fDoc->RedessinerVue(2);
    return code;
}
