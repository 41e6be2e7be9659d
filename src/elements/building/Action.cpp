#include "elements/building/Action.h"

#include "elements/building/Bloc.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "foundation/Hooks.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemRelation.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/services/BlocServices.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int16_t SegmentParDefaut(Action&, Historique*) {
    return -1;
}

ActionSegment gActionSegment = SegmentParDefaut;

// A face or edge number read from a parameter: a value no 16-bit integer holds (only a damaged
// history has one) becomes -1, which every operation refuses, instead of an undefined
// conversion.
int16_t Numero(double x) {
    if (std::isnan(x) || x >= double(std::numeric_limits<int16_t>::max()) + 1.0 ||
        x <= double(std::numeric_limits<int16_t>::min()) - 1.0)
        return -1;
    return int16_t(x);
}

// The inputs of an edit: constrained point i and parameter i, each false when the history does
// not have it.
bool Point(Historique* h, uint32_t i, BaseDD* base, XPoint3* out) {
    if (i > h->GetNbPntC()) return false;
    h->GetPt(out, i, base);
    return true;
}

bool Param(Historique* h, uint32_t i, double* out) {
    return h->GetParam(out, i) == 0;
}

// The side of the bottom face's normal (corner 0 to 1 turned to corner 0 to 3) on which the top
// lies: its sign changes when the block is turned inside out.
double Orientation(const BlocGeo& b) {
    const XPoint3& o = b.GetPtBasStocke(0);
    const XVecteur3 u = b.GetPtBasStocke(1) - o;
    const XVecteur3 v = b.GetPtBasStocke(3) - o;
    const XVecteur3 w = b.GetPtHautStocke(0) - o;
    return (u ^ v) * w;
}

// A mesh prism (history 1800) one of whose corners lies on a face of block `bloc`.
bool PrismeSur(ElemBase& e, uint32_t bloc) {
    Historique* h = nullptr;
    if (e.GetHistorique(&h) != 0 || !h || h->GetNumFonction() != MultiFace::kHistoPrisme)
        return false;
    for (uint32_t i = 1; i <= h->GetNbPntC(); ++i) {
        PntC pc;
        if (h->GetPntC(&pc, i) == 0 && pc.GetType() == eReference && pc.GetId1() == bloc)
            return true;
    }
    return false;
}

// An opening's face lying on a face of its block (a wall's surface).
struct Appui {
    Ouv* ouv;
    int16_t faceOuv;
    int16_t faceBloc;
};
constexpr int kAppuisMax = 64;

// The faces 0 and 2 of the block's openings (those through the wall) that lie on one of the
// block's faces, up to kAppuisMax of them; answers how many.
int Appuis(const Bloc& bloc, Appui* out) {
    int n = 0;
    for (Ouv* o = bloc.GetFirstOuverture(); o && n < kAppuisMax; o = bloc.GetNextOuverture(o)) {
        for (int16_t k : {int16_t(0), int16_t(2)}) {
            XPoint3 centre;
            o->GetPtConst(&centre, uint32_t(21 + k));
            for (int16_t f = 0; f < BlocGeo::kNbFaces && n < kAppuisMax; ++f) {
                XPlan plan;
                bloc.GetPlanConst(plan, f);
                if (plan.Distance(centre) <= 1.0) {
                    out[n++] = Appui{o, k, f};
                    break;
                }
            }
        }
    }
    return n;
}

// Face faceOuv of the opening laid on the plane. When no corner moved by more than the rounding
// of the slide (ElemRelation::SeulementArrondi), the opening keeps its
// corners bit for bit: it lay on the plane already, as at each regeneration that rebuilds the
// block the same way, and sliding its corners again would move them a unit in the last place
// each time. Answers whether the face was laid.
bool Poser(Ouv& ouv, const XPlan& plan, int16_t faceOuv) {
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = ouv.GetPtBasStocke(i);
        haut[i] = ouv.GetPtHautStocke(i);
    }
    if (!ouv.AjusteSurPlan(&plan, faceOuv, 1)) return false;
    XPoint3 basPose[4], hautPose[4];
    for (int i = 0; i < 4; ++i) {
        basPose[i] = ouv.GetPtBasStocke(i);
        hautPose[i] = ouv.GetPtHautStocke(i);
    }
    if (ElemRelation::SeulementArrondi(bas, haut, basPose, hautPose)) ouv.SetPtBasHaut(bas, haut);
    return true;
}

} // namespace

void SetActionSegment(ActionSegment hook) {
    gActionSegment = hook ? hook : SegmentParDefaut;
    MarkHook(Hook::kActionSegment, hook != nullptr);
}

void ResetActionSegment() {
    SetActionSegment(nullptr);
}

Action::Action() {
    SetTaille(sizeof(Action));
}

void Action::IAction(BaseDD* base, ElemParam* p, uint32_t pere, uint32_t mere) {
    IElemBase(base, p);
    SetIDPere(pere);
    SetIDMere(mere);
    FlagOFF(kPickable);
    FlagOFF(kTrace);
}

bool Action::SurElementReconstruit(uint32_t fonction) {
    switch (fonction) {
    case kElargirPoint:
    case kElargirDist:
    case kForceLargeur:
    case kChangeCoin:
    case kRotFacePoint:
    case kElargirDistNeg:
    case kRotFaceAngle:
    case kFaceAngDeux:
    case kFaceAngUne:
    case kForceLargeurSym:
    case kOuvElargir:
    case kOuvDeplacer:
    case kOuvDep4Faces:
        return true;
    default:
        return false;
    }
}

int16_t Action::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    VerrouBase garde(GetBase());
    // In a regeneration, a block or opening edit is applied to its element as the element's
    // history has just built it. An element not rebuilt so (it keeps no history, or its rebuild
    // failed) already holds the edit: applied again, an edit by an amount would move it once
    // more, and one to a place or a size would work it out again from its own faces, a few units
    // in the last place off each time.
    if (BaseDD* base = GetBase(); base && base->RegenerationEnCours() &&
                                  SurElementReconstruit(history->GetNumFonction()) &&
                                  !base->ReconstruitDepuisHistoire(GetIDPere()))
        return 0;
    switch (history->GetNumFonction()) {
    case kElargirPoint:
    case kElargirDist:
    case kForceLargeur:
    case kChangeCoin:
    case kRotFacePoint:
    case kElargirDistNeg:
    case kRotFaceAngle:
    case kFaceAngDeux:
    case kFaceAngUne:
    case kForceLargeurSym:
        return SurBloc(history);
    case kOuvElargir:
    case kOuvDeplacer:
    case kOuvDep4Faces:
        return SurOuv(history);
    case kRaccordTSeg:
        return RaccordTSeg(history);
    case kRaccordLSeg:
        return RaccordLSeg(history);
    case kAllongerSeg:
    case kBoutSeg:
    case kBoutCommunSeg:
        return DeformerSeg(history);
    default:
        return -1;
    }
}

int16_t Action::SurBloc(Historique* h) {
    ElemBase* pere = GetPere();
    auto* bloc = pere && pere->GetType() == Bloc::kType ? dynamic_cast<Bloc*>(pere) : nullptr;
    if (!bloc) return -1;
    // The openings through the block stay through it: the faces that lay on a face of the block
    // are laid on that face again once it moved.
    Appui appuis[kAppuisMax];
    const int n = Appuis(*bloc, appuis);
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = bloc->GetPtBasStocke(i);
        haut[i] = bloc->GetPtHautStocke(i);
    }
    const double sens = Orientation(*bloc);
    const int16_t code = ChangerBloc(*bloc, h);
    if (code != 0) return code;
    // A change that turned the block inside out (a face pushed through its opposite face) is
    // refused: the corners may still form a convex block, but its faces now look inward.
    if (sens * Orientation(*bloc) <= 0) {
        bloc->SetPtBasHaut(bas, haut);
        return -1;
    }
    for (int i = 0; i < n; ++i) {
        XPlan plan;
        bloc->GetPlanConst(plan, appuis[i].faceBloc);
        if (Poser(*appuis[i].ouv, plan, appuis[i].faceOuv)) appuis[i].ouv->Modified();
    }
    // An end moved in past an opening leaves it out of the block: it goes, with its family.
    TuerOuverturesHorsBloc(*bloc);
    // The L and T joins of the block run again, so that the blocks joined to it meet its new
    // faces (a join made before the edit would otherwise keep the old ones at every
    // regeneration, the edit coming after it in ID order); so do the prisms standing on its
    // faces, which keep their size.
    BaseDD* base = GetBase();
    const uint32_t id = bloc->GetID();
    const uint32_t nb = base ? base->GetNbElem() : 0;
    for (uint32_t k = 1; k <= nb; ++k) {
        ElemBase* e = base->GetElem(k);
        if (!e || e == this || e->Is(kMort)) continue;
        if (e->GetType() == MultiFace::kType) {
            if (PrismeSur(*e, id)) e->ExecuteHistos();
            continue;
        }
        if (e->GetType() != Bloc::kTypeRaccordL && e->GetType() != Bloc::kTypeRaccordT) continue;
        if (e->GetIDPere() == id || e->GetIDMere() == id) e->ExecuteHistos();
    }
    return 0;
}

int16_t Action::ChangerBloc(Bloc& blocPere, Historique* h) {
    Bloc* bloc = &blocPere;
    bloc->Modified();
    XPoint3 p1;
    double face = 0, valeur = 0, angle = 0;
    const uint32_t fonction = h->GetNumFonction();
    switch (fonction) {
    case kElargirPoint:
        if (!Point(h, 1, GetBase(), &p1) || !Param(h, 1, &face)) return -1;
        return bloc->Elargir(&p1, 0, Numero(face), 0);
    case kElargirDist:
    case kElargirDistNeg:
        if (!Param(h, 1, &face) || !Param(h, 2, &valeur)) return -1;
        // The point is not used when the distance is not 0; a distance 0 moves nothing.
        Point(h, 1, GetBase(), &p1);
        return bloc->Elargir(&p1, valeur, Numero(face), 0);
    case kForceLargeur:
        if (!Param(h, 1, &face) || !Param(h, 2, &valeur)) return -1;
        return bloc->ForceLargeur(valeur, Numero(face));
    case kForceLargeurSym:
        if (!Param(h, 1, &face) || !Param(h, 2, &valeur)) return -1;
        return bloc->ForceLargeurSym(valeur, Numero(face));
    case kChangeCoin:
        if (!Point(h, 1, GetBase(), &p1) || !Param(h, 1, &valeur)) return -1;
        return bloc->ChangeCoin(&p1, Numero(valeur));
    case kRotFacePoint:
        if (!Point(h, 1, GetBase(), &p1) || !Param(h, 1, &valeur) || !Param(h, 2, &face)) return -1;
        return bloc->RotFace(&p1, Numero(valeur), Numero(face));
    case kRotFaceAngle:
        if (!Param(h, 1, &valeur) || !Param(h, 2, &face) || !Param(h, 3, &angle)) return -1;
        return bloc->RotFace(&angle, Numero(valeur), Numero(face));
    case kFaceAngDeux:
    case kFaceAngUne:
        if (!Param(h, 1, &valeur) || !Param(h, 2, &face) || !Param(h, 3, &angle)) return -1;
        return bloc->ForceFaceAng(&angle, Numero(valeur), Numero(face),
                                  fonction == kFaceAngDeux ? 1 : 0);
    default:
        return -1;
    }
}

int16_t Action::SurOuv(Historique* h) {
    ElemBase* pere = GetPere();
    auto* ouv = pere && pere->GetType() == Ouv::kType ? dynamic_cast<Ouv*>(pere) : nullptr;
    if (!ouv) return -1;
    ouv->Modified();
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = ouv->GetPtBasStocke(i);
        haut[i] = ouv->GetPtHautStocke(i);
    }
    const int16_t code = ChangerOuv(*ouv, h);
    if (code != 0) return code;
    // An opening moved or shrunk wholly out of its wall would be a hole in nothing: the change is
    // refused, the opening keeps its place.
    ElemBase* mur = ouv->GetPere();
    if (mur && gBlocServices->OuvertureHorsBloc(*ouv, *mur)) {
        ouv->SetPtBasHaut(bas, haut);
        return -1;
    }
    // An opening moved or widened over another one of its wall leaves that one in its hole, a
    // hole in nothing: it goes, with its family, within the operation under way.
    if (mur) TuerOuverturesHorsBloc(*mur);
    return 0;
}

int16_t Action::ChangerOuv(Ouv& ouvPere, Historique* h) {
    Ouv* ouv = &ouvPere;
    XPoint3 p1, p2;
    double face = 0, ensemble = 0;
    switch (h->GetNumFonction()) {
    case kOuvElargir:
        if (!Point(h, 1, GetBase(), &p1) || !Param(h, 1, &face) || !Param(h, 2, &ensemble))
            return -1;
        return ouv->Elargir(&p1, 0, Numero(face), ensemble != 0 ? 1 : 0);
    case kOuvDeplacer:
        if (!Point(h, 1, GetBase(), &p1) || !Param(h, 1, &face)) return -1;
        return ouv->Elargir(&p1, 0, Numero(face), 1);
    case kOuvDep4Faces:
        if (!Point(h, 1, GetBase(), &p1) || !Point(h, 2, GetBase(), &p2)) return -1;
        return ouv->Dep4Faces(&p1, &p2);
    default:
        return -1;
    }
}

int16_t Action::RaccordTSeg(Historique* h) {
    return gActionSegment(*this, h);
}

int16_t Action::RaccordLSeg(Historique* h) {
    return gActionSegment(*this, h);
}

int16_t Action::DeformerSeg(Historique* h) {
    return gActionSegment(*this, h);
}

bool Action::ClnAutorisationMere() const {
    Historique* h = nullptr;
    if (const_cast<Action*>(this)->GetHistorique(&h) == 0 && h &&
        h->GetNumFonction() == kRaccordTSeg)
        return true;
    return ElemBase::ClnAutorisationMere();
}
