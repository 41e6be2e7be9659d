/*
 * Reads the block settings, builds block records directly in the base's room and shapes them from
 * their histories. A creation runs in a fixed order: NouveauBloc reserves the room, constructs the
 * record and attaches a history; the caller writes the points and parameters; RegenereBloc then
 * runs the history. CalculDalle follows this path from end to end for slabs. The other helpers
 * pick a block near a point, measure its footprint and step the reference line.
 */
#include "tools/commun/OutilsBloc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "foundation/XVecteur3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/BlocParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/Fonction.h"

#include <cmath>
#include <new>

ReglagesBloc LireReglagesBloc(Fonction& tool) {
    ReglagesBloc r;
    FonctionHote* doc = tool.GetDoc();
    r.prefs = doc ? doc->GetPreferences() : nullptr;
    if (!r.prefs) return r;
    r.bloc = r.prefs->GetBlocParam();
    r.raccord = r.prefs->GetRaccordParam();
    if (PrefSnap* snap = r.prefs->GetPrefSnap()) r.histoire = snap->fSwitch[PrefSnap::kHist] != 0;
    if (SelectParam* select = r.prefs->GetSelectParam())
        r.rayon = select->GetRayonCalage(tool.GetDessin());
    return r;
}

PntC NormalePlanTravail(TDessin* dessin, XPoint3* origine) {
    XPoint3 o(0, 0, 0);
    XVecteur3 n(0, 0, 1);
    if (dessin) dessin->GetPlanTravail(o, n);
    n.Normer(1000);
    if (origine) *origine = o;
    PntC p;
    p.Init(&n);
    return p;
}

PntC PointLibre(const XPoint3& p) {
    PntC c;
    XPoint3 q = p;
    c.Init(&q);
    return c;
}

uint32_t TailleBloc(uint32_t n, uint32_t m) {
    return uint32_t(sizeof(Bloc) + Historique::Taille(n, m));
}

Bloc* NouveauBloc(BaseDD* base, BlocParam* param, uint32_t function, uint32_t n, uint32_t m,
                  Historique** history) {
    if (!base) return nullptr;
    // One request covers the object and its history, which share the same record.
    const uint32_t size = TailleBloc(n, m);
    void* place = base->GetNouveau(size);
    if (!place) return nullptr;
    auto* block = ::new (place) Bloc;
    block->SetTaille(size);
    block->IBloc(base, param);
    if (param) {
        block->SetParamBloc(param->fBlocLong);
        block->SetCouleur(uint32_t(param->fCouleur));
    }
    *history = nullptr;
    // Both the answer and the pointer must be good. After the Unlock the room is given up, so the
    // record must not be touched again.
    if (block->GetNewHistorique(history, function, n, m) != 0 || !*history) {
        base->Unlock();
        return nullptr;
    }
    return block;
}

bool RegenereBloc(Bloc* block, BaseDD* base, bool histoire) {
    if (block->ExecuteHistos() != 0) {
        base->Unlock();
        return false;
    }
    // The history goes only after it has run, since the regeneration needs it; the size passed is
    // that of the object without it.
    if (!histoire) block->EffaceHistorique(uint32_t(sizeof(Bloc)));
    return true;
}

void RemplirHistoireMur(Historique* h, const PntC& p1, const PntC& p2, const PntC& normale,
                        BlocParam* param) {
    h->SetPntC(p1, 1);
    h->SetPntC(p2, 2);
    h->SetPntC(normale, 3);
    // The order is the history's parameter numbering, counted from 1: fLargeur is parameter 1 and
    // the tilt is parameter 7. A tilt of 2.5 degrees is stored as 250.
    const double params[7] = {double(param->fLargeur),
                              double(param->fBase),
                              double(param->fHauteur),
                              double(param->fAlignement),
                              double(param->fLongueur),
                              double(param->fVertical),
                              param->fAngle2.GetAngleDegres() * 100};
    for (uint32_t i = 0; i < 7; ++i)
        h->SetParam(params[i], i + 1);
}

uint32_t BlocProche(BaseDD* base, const XPoint3& p, double radius, uint32_t flags) {
    if (!base) return 0;
    XPoint3 q = p;
    ElemBase* e = ChercherUn(*base, &q, radius, flags, BaseDD::BlocSeul);
    // The ID is copied out before the Unlock, because the element pointer is not to be relied on
    // once the base is unlocked.
    const uint32_t id = e ? e->GetID() : 0;
    base->Unlock();
    return id;
}

double AirePlanBloc(const Bloc& block) {
    // The shoelace formula over the four bottom corners, projected on the horizontal.
    double deuxAires = 0;
    // The modulo closes the outline from corner 3 back to corner 0. Corners (0,0), (4,0), (4,3),
    // (0,3) give the terms 0, 12, 12 and 0, so the sum is 24 and the area 12.
    for (int32_t i = 0; i < 4; ++i) {
        const XPoint3 a = block.GetPtBas(i);
        const XPoint3 b = block.GetPtBas((i + 1) % 4);
        deuxAires += a.x * b.y - b.x * a.y;
    }
    // Corners that run clockwise give a negative sum, hence the absolute value.
    return std::fabs(deuxAires) / 2;
}

int32_t ReferenceSuivante(int32_t reference) {
    switch (reference) {
    case BlocParam::kGauche:
        return BlocParam::kCentre;
    case BlocParam::kCentre:
        return BlocParam::kDroite;
    case BlocParam::kDroite:
        return BlocParam::kGauche;
    default:
        return reference;
    }
}

void SwapReferenceBloc(Fonction& tool) {
    ReglagesBloc r = LireReglagesBloc(tool);
    if (r.bloc) r.bloc->fAlignement = ReferenceSuivante(r.bloc->fAlignement);
}

Bloc* CalculDalle(Fonction& tool, const PntC* points, uint32_t count, bool between) {
    ReglagesBloc r = LireReglagesBloc(tool);
    if (!r.bloc) return nullptr;
    XPoint3 origine;
    const PntC normale = NormalePlanTravail(tool.GetDessin(), &origine);
    BaseDD* base = tool.GetBase();
    Historique* h = nullptr;
    // The counts must match the SetPntC and SetParam calls below: four given points make 6 points
    // and 1 parameter with between, 5 points and 3 parameters without.
    Bloc* block =
        NouveauBloc(base, r.bloc, tool.GetNumero(), count + (between ? 2 : 1), between ? 1 : 3, &h);
    if (!block) return nullptr;
    for (uint32_t i = 0; i < count; ++i)
        h->SetPntC(points[i], i + 1);
    if (between) {
        h->SetPntC(PointLibre(origine), count + 1);
        h->SetPntC(normale, count + 2);
        h->SetParam(double(r.bloc->fVertical), 1);
    } else {
        h->SetPntC(normale, count + 1);
        h->SetParam(double(r.bloc->fBase), 1);
        h->SetParam(double(r.bloc->fHauteur), 2);
        h->SetParam(double(r.bloc->fVertical), 3);
    }
    // RegenereBloc has already unlocked the base when it fails, so nothing is left to release
    // here.
    return RegenereBloc(block, base, r.histoire) ? block : nullptr;
}

bool CoinDeFace1(int16_t corner) {
    return corner == 1 || corner == 2 || corner == 5 || corner == 6;
}
