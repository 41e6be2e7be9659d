#include "tools/murs/FoncCrBloc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/XVecteur3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/BlocParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/murs/FoncRaccord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

Bloc* BlocDe(BaseDD* base, uint32_t id) {
    ElemBase* e = id ? base->GetElem(id) : nullptr;
    return e && e->GetType() == Bloc::kType ? static_cast<Bloc*>(e) : nullptr;
}

void Effacer(BaseDD* base, TDessin* dessin, uint32_t id) {
    if (ElemBase* e = dessin ? base->GetElem(id) : nullptr) e->EffaceFamille(dessin);
    base->Unlock();
}

void Tracer(BaseDD* base, TDessin* dessin, uint32_t id) {
    if (ElemBase* e = dessin ? base->GetElem(id) : nullptr) e->TraceFamille(dessin);
    base->Unlock();
}

// The distance in plan from p to the segment ab.
double DistanceSegmentPlan(const XPoint3& p, const XPoint3& a, const XPoint3& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The join an end of the new wall makes with the wall it lands on. The automatic mode (the
// default of new documents) joins in L when the click lands on one of the other wall's two end
// faces (within the snap radius), the walls then cornering there, and in T when it lands along a
// long face, away from the ends, where no corner can be made; the other modes are as chosen.
int32_t ModeRaccord(int32_t mode, const Bloc& mur, const XPoint3& p, double rayon) {
    if (mode != BlocParam::kRaccordAuto) return mode;
    const double fin1 = DistanceSegmentPlan(p, mur.GetPtBas(1), mur.GetPtBas(2));
    const double fin3 = DistanceSegmentPlan(p, mur.GetPtBas(0), mur.GetPtBas(3));
    return std::min(fin1, fin3) <= std::max(rayon, 1.0) ? BlocParam::kRaccordL
                                                        : BlocParam::kRaccordT;
}

// The heights a block spans: the lowest and highest of its eight corners.
struct Etendue {
    double bas = 0;
    double haut = 0;
};

Etendue EtendueBloc(const Bloc& bloc) {
    Etendue e{bloc.GetPtBas(0).z, bloc.GetPtBas(0).z};
    for (int32_t i = 0; i < 4; ++i)
        for (const XPoint3& c : {bloc.GetPtBas(i), bloc.GetPtHaut(i)}) {
            e.bas = std::min(e.bas, c.z);
            e.haut = std::max(e.haut, c.z);
        }
    return e;
}

// The heights the new wall will span from a click on the work plane: from its base elevation to
// its top along the plane's normal (the world vertical for a vertical wall).
Etendue EtendueMur(const XPoint3& clic, const BlocParam& param, TDessin* dessin) {
    XPoint3 origine(0, 0, 0);
    XVecteur3 n(0, 0, 1);
    if (dessin && !param.fVertical) dessin->GetPlanTravail(origine, n);
    n.Normer(1);
    const double z1 = clic.z + n.z * param.fBase.Get();
    const double z2 = clic.z + n.z * (param.fBase.Get() + param.fHauteur.Get());
    return {std::min(z1, z2), std::max(z1, z2)};
}

// The wall an end of the new wall joins. In the automatic join mode only a block that shares
// some height with the new wall is taken: a slab the wall stands on, or a wall of the storey
// below whose corner the click snapped to, only touches it and is no wall to join. The other
// modes take the nearest block, as chosen.
uint32_t MurAJoindre(BaseDD* base, const XPoint3& clic, double rayon, int32_t mode,
                     const Etendue& mur) {
    if (mode != BlocParam::kRaccordAuto) return BlocProche(base, clic, rayon);
    if (!base) return 0;
    constexpr double kToucher = 1.0;
    XPoint3 q = clic;
    std::vector<ElemProche> proches;
    ChercherTous(*base, &q, rayon, 0x87E2, proches, BaseDD::BlocSeul);
    uint32_t id = 0;
    double meilleure = 0;
    double aire = 0;
    for (const ElemProche& p : proches) {
        const Bloc& bloc = *static_cast<const Bloc*>(p.elem);
        const Etendue e = EtendueBloc(bloc);
        if (std::min(e.haut, mur.haut) - std::max(e.bas, mur.bas) <= kToucher) continue;
        // The nearest; at equal distances the one of the smaller footprint (the wall, not a slab
        // as high drawn round it), then the later one, as the nearest-element search does.
        const double a = AirePlanBloc(bloc);
        if (id == 0 || p.distance < meilleure || (p.distance == meilleure && a <= aire)) {
            id = p.elem->GetID();
            meilleure = p.distance;
            aire = a;
        }
    }
    if (!proches.empty()) base->Unlock();
    return id;
}

// The shown walls whose boxes touch the block's, in ID order (the block may not be in the base
// yet: it is none of them).
std::vector<uint32_t> MursTouches(const Bloc& bloc) {
    uint32_t ids[Bloc::kMaxTouchants];
    const int32_t n = bloc.Touchants(ids, Bloc::kMaxTouchants);
    return std::vector<uint32_t>(ids, ids + n);
}

} // namespace

FoncCrBloc::FoncCrBloc(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 1;
    fWantsMouseUp = 0;
    fNbPntCHisto = 3;
    fNbParamHisto = 7;
}

void FoncCrBloc::FinSaisie() {
    fNbClick = 0;
    fPrecedent = 0;
}

int16_t FoncCrBloc::Do() {
    if (!fBase) return -1;
    XPoint3 p1, p2;
    GetPnt3(&p1, 1);
    GetPnt3(&p2, 2);
    // A double click ends the input without a wall.
    if (IsSameClick()) {
        FinSaisie();
        return 0;
    }
    ReglagesBloc r = LireReglagesBloc(*this);
    if (!r.bloc) return -1;
    TDessin* dessin = GetDessin();

    // The walls at the two ends; in a chain the start is the previous wall's.
    const uint32_t debut = fPrecedent == 0 ? MurAJoindre(fBase, p1, r.rayon, r.bloc->fRaccordDebut,
                                                         EtendueMur(p1, *r.bloc, dessin))
                                           : 0;
    const uint32_t fin =
        MurAJoindre(fBase, p2, r.rayon, r.bloc->fRaccordFin, EtendueMur(p2, *r.bloc, dessin));
    fBase->Unlock();

    const PntC normale = NormalePlanTravail(dessin);
    Historique* h = nullptr;
    Bloc* mur = NouveauBloc(fBase, r.bloc, fNumero, 3, 7, &h);
    if (!mur) return -1;
    RemplirHistoireMur(h, fPntC[0], fPntC[1], normale, r.bloc);

    int16_t code = 0;
    bool joinFin = false;
    if (!RegenereBloc(mur, fBase, r.histoire)) {
        fPrecedent = 0;
        code = -1;
    } else {
        if (dessin) dessin->BeginDrawing(0);
        // The walls the new one reaches, and those it joins, change their outlines (their faces
        // open where it comes in): they are erased as they are drawn now, before it is added,
        // and drawn again once it is joined.
        std::vector<uint32_t> voisins = MursTouches(*mur);
        for (const uint32_t id : {debut, fin, fPrecedent})
            if (id != 0 && std::find(voisins.begin(), voisins.end(), id) == voisins.end())
                voisins.push_back(id);
        for (const uint32_t id : voisins)
            Effacer(fBase, dessin, id);
        fBase->AjouterElement(mur, 1, 0);
        const uint32_t n = mur->GetID();
        fBase->Unlock();
        const uint8_t keep = r.bloc->fActiveRaccords;

        // The join at the start.
        if (Bloc* s = BlocDe(fBase, debut)) {
            const int16_t codeS = CoinDeFace1(s->CoinProche8(&p1)) ? 0x001 : 0x203;
            const int32_t mode = ModeRaccord(r.bloc->fRaccordDebut, *s, p1, r.rayon);
            fBase->Unlock();
            if (mode == BlocParam::kRaccordL)
                code = JoindreEnL(debut, debut, codeS, n, 3, keep, r.raccord);
            else if (mode == BlocParam::kRaccordT)
                code = JoindreEnT(n, 3, debut, p1, 3, 2, keep, r.raccord);
        }
        fBase->Unlock();

        // The join at the end, which ends the input.
        if (Bloc* e = BlocDe(fBase, fin)) {
            const int16_t codeE = CoinDeFace1(e->CoinProche8(&p2)) ? 0x201 : 0x003;
            const int32_t mode = ModeRaccord(r.bloc->fRaccordFin, *e, p2, r.rayon);
            fBase->Unlock();
            if (mode == BlocParam::kRaccordL) {
                code = JoindreEnL(fin, n, 1, fin, codeE, keep, r.raccord);
                joinFin = true;
            } else if (mode == BlocParam::kRaccordT) {
                code = JoindreEnT(n, 1, fin, p2, 1, 0, keep, r.raccord);
                joinFin = true;
            }
        }
        fBase->Unlock();

        // The previous wall of the chain: its end onto the new wall's start.
        if (fPrecedent != 0) code = JoindreEnL(fPrecedent, fPrecedent, 1, n, 3, keep, r.raccord);
        for (const uint32_t id : voisins)
            Tracer(fBase, dessin, id);
        Tracer(fBase, dessin, n);
        fPrecedent = n;
        if (dessin) dessin->EndDrawing(fBase);
    }
    fBase->Unlock();

    // Joins that replaced older ones left those erased: the base is compacted now, within the
    // new wall's own undo step, and the wall and the points the chain goes on from follow the
    // renumbering.
    if (fRaccordsRetires) {
        const std::vector<uint32_t> numeros = fBase->NumerosApresCompactage();
        fBase->Compacter();
        fRaccordsRetires = 0;
        fPrecedent = fPrecedent < numeros.size() ? numeros[fPrecedent] : 0;
        RenumeroterPoints(numeros);
    }

    if (fNumero == cmd::kMur || joinFin) {
        FinSaisie();
        return 0;
    }
    // The chain goes on from the second click.
    fNbClick = 1;
    RetireClick1();
    DecalePntC();
    return code;
}

void FoncCrBloc::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClick < 1 || !fBase || !dessin) return;
    ReglagesBloc r = LireReglagesBloc(*this);
    if (!r.bloc) return;
    Historique* h = nullptr;
    Bloc* mur = NouveauBloc(fBase, r.bloc, cmd::kMur, 3, 7, &h);
    if (!mur) return;
    RemplirHistoireMur(h, fPntC[0], GetLastPntC(), NormalePlanTravail(dessin), r.bloc);
    if (RegenereBloc(mur, fBase, r.histoire)) {
        mur->FlagON(ElemBase::kApercu);
        mur->TraceFamille(dessin);
    }
    fBase->Unlock();
}

void FoncCrBloc::SwapParam1() {
    SwapReferenceBloc(*this);
}

int16_t FoncCrBloc::JoindreEnL(uint32_t autre, uint32_t b1, int16_t c1, uint32_t b2, int16_t c2,
                               uint8_t keep, RaccordParam* param) {
    TDessin* dessin = GetDessin();
    Effacer(fBase, dessin, autre);
    uint8_t retires = 0;
    const int16_t code = FaireRaccordL(fBase, param, b1, c1, b2, c2, keep, &retires, 0, fDoc);
    if (retires) fRaccordsRetires = 1;
    Tracer(fBase, dessin, autre);
    return code;
}

int16_t FoncCrBloc::JoindreEnT(uint32_t n, int16_t fin, uint32_t autre, XPoint3 clic, int32_t a,
                               int32_t b, uint8_t keep, RaccordParam* param) {
    TDessin* dessin = GetDessin();
    Bloc* o = BlocDe(fBase, autre);
    Bloc* nouveau = BlocDe(fBase, n);
    if (!o || !nouveau) {
        fBase->Unlock();
        return -1;
    }
    int16_t f = int16_t(o->FaceProche(&clic, dessin, 0));
    const XPoint3 pa = nouveau->GetPtBas(a);
    const XPoint3 pb = nouveau->GetPtBas(b);
    f = FaceVersLigne(fBase, autre, f, pa, pb, false);
    Effacer(fBase, dessin, autre);
    const int16_t code = FaireRaccordT(fBase, param, n, fin, autre, f, keep, fDoc);
    Tracer(fBase, dessin, autre);
    return code;
}
