#include "elements/building/Action.h"

#include "elements/building/Bloc.h"
#include "elements/building/Ouv.h"
#include "foundation/Hooks.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"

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

int16_t Action::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    VerrouBase garde(GetBase());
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
