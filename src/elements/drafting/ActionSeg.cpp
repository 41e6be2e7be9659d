#include "elements/drafting/ActionSeg.h"

#include "elements/building/Action.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Segment3.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "foundation/XVecteur3.h"
#include "hidden/PCercle.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"

#include <algorithm>
#include <cmath>

XPoint3 gNewPt;
XPoint3 gOldPt;

void ResetActionSurSeg() {
    gNewPt = XPoint3();
    gOldPt = XPoint3();
}

namespace {

Segment3* EnSegment(ElemBase* e) {
    return e && e->GetType() == Segment3::kType ? dynamic_cast<Segment3*>(e) : nullptr;
}

bool Fini(const XPoint3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Where the line through a along d meets the plane through o spanned by u and v; false when the
// plane is degenerate (u and v parallel or null), the line parallel to it, or the point not
// finite.
bool Rencontre(const XPoint3& a, const XVecteur3& d, const XPoint3& o, const XVecteur3& u,
               const XVecteur3& v, XPoint3& out) {
    const XVecteur3 normale = u ^ v;
    if (!(normale.Norme() > 0) || !(d.Norme() > 0)) return false;
    XDroite ligne;
    ligne.Init(a, d);
    return ligne.Intersection(XPlan(o, normale), out) && Fini(out);
}

// The end a parameter chooses: 0 the first, anything else the second.
bool Second(Historique* h, uint32_t i) {
    double p = 0;
    h->GetParam(&p, i);
    return p != 0;
}

const XPoint3& Bout(const Segment3& s, bool second) {
    return second ? s.GetPt2Stocke() : s.GetPt1Stocke();
}

// A join or an end edit applied again to a segment it already placed computes its place anew
// from lines that pass through it, a few units in the last place off: where it lies within that
// rounding of the end (Segment3::AuMemeEndroit), the end stays. A join whose meeting point is the
// fixed end, found through a slanted line, would leave a segment of one point within that rounding
// (Segment3::EstUnPoint): refused.
void Remettre(Segment3& s, bool second, const XPoint3& p) {
    if (second)
        s.SetPt2(&p);
    else
        s.SetPt1(&p);
}

// Where an edit that computed p for an end puts it, so that the edit applied again by each
// regeneration leaves the same bytes. In a full regeneration, the end as it stood before, when p
// lies there within rounding: the segment's own history has placed its ends afresh, and the
// element an end is placed on may be read as a later pass leaves it (the meshes of a block are
// rebuilt after the joins), so that p comes out a few units in the last place apart from one
// regeneration to the next. Otherwise the end as it stands (actuel), when p lies there within
// rounding; else p.
XPoint3 Retenu(const Segment3& s, bool second, const XPoint3& actuel, const XPoint3& p) {
    XPoint3 avant[2];
    BaseDD* base = s.GetBase();
    if (base && base->GetBoutsAvantRegeneration(s.GetID(), &avant[0], &avant[1]) &&
        Segment3::AuMemeEndroit(avant[second ? 1 : 0], p))
        return avant[second ? 1 : 0];
    return Segment3::AuMemeEndroit(actuel, p) ? actuel : p;
}

// The end put at p, or where it already stood within rounding (Retenu).
void PoseBout(Segment3& s, bool second, const XPoint3& p) {
    Remettre(s, second, Retenu(s, second, Bout(s, second), p));
}

// Both ends given back unless the segment is coherent and more than a point.
class Essai {
public:
    explicit Essai(Segment3& s) : fSeg(s), fPt1(s.GetPt1Stocke()), fPt2(s.GetPt2Stocke()) {}
    int16_t Conclure() {
        if (fSeg.IsCoherent() && !fSeg.EstUnPoint()) {
            fSeg.Modified();
            return 0;
        }
        fSeg.SetPt1(&fPt1);
        fSeg.SetPt2(&fPt2);
        return -1;
    }

private:
    Segment3& fSeg;
    XPoint3 fPt1;
    XPoint3 fPt2;
};

int16_t RaccordL(Action& a, Historique* h) {
    Segment3* s1 = EnSegment(a.GetPere());
    Segment3* s2 = EnSegment(a.GetMere());
    if (!s1 || !s2) return -1;
    const XVecteur3 d1 = s1->GetPt2Stocke() - s1->GetPt1Stocke();
    const XVecteur3 d2 = s2->GetPt2Stocke() - s2->GetPt1Stocke();
    const XVecteur3 n = d1 ^ d2;
    XPoint3 i1, i2;
    if (!Rencontre(s1->GetPt1Stocke(), d1, s2->GetPt1Stocke(), d2, n, i1) ||
        !Rencontre(s2->GetPt1Stocke(), d2, s1->GetPt1Stocke(), d1, n, i2))
        return -1;
    const bool b1 = Second(h, 1);
    const bool b2 = Second(h, 2);
    const XPoint3 ancien1 = Bout(*s1, b1);
    const XPoint3 ancien2 = Bout(*s2, b2);
    PoseBout(*s1, b1, i1);
    PoseBout(*s2, b2, i2);
    if (s1->IsCoherent() && s2->IsCoherent() && !s1->EstUnPoint() && !s2->EstUnPoint()) {
        s1->Modified();
        s2->Modified();
        return 0;
    }
    Remettre(*s1, b1, ancien1);
    Remettre(*s2, b2, ancien2);
    return -1;
}

// The moving end b of a segment from a stopped on circle or arc m: the circle through m's start,
// end and middle points cut by the plane through a spanned by b - a and m's normal. With two
// crossings: from outside the circle the one nearer to a; from inside the one ahead of a towards
// b. False when a or b lies off m's plane or nothing is crossed.
bool SurCercle(const XPoint3& a, const XPoint3& b, Cercle& m, XPoint3& out) {
    XPlan plan;
    m.GetPlan(plan, 0);
    if (!plan.ContientPresque(a) || !plan.ContientPresque(b)) return false;
    PCercle cercle;
    cercle.Init(m.GetPDepStocke(), m.GetPFinStocke(), m.GetPInterStocke());
    if (cercle.EstVide()) return false;
    const XVecteur3 ab = b - a;
    const XVecteur3 normale = ab ^ m.GetNormale();
    if (!(normale.Norme() > 0)) return false;
    XPoint3 q[2];
    const int32_t n = cercle.CoupeEntier(XPlan(a, normale), q);
    if (n <= 0) return false;
    if (n == 1) {
        out = q[0];
    } else if ((b - cercle.GetCentre()).Norme() > cercle.GetRayon() + 1e-9) {
        out = (q[0] - a).Norme() < (q[1] - a).Norme() ? q[0] : q[1];
    } else {
        const XVecteur3 v = q[0] - a;
        const bool devant = !q[0].EstProcheDe(a) && v.x * ab.x + v.y * ab.y + v.z * ab.z > 0;
        out = devant ? q[0] : q[1];
    }
    return Fini(out);
}

// The moving end b of a segment from a stopped on block m: of the crossings of the line a b with
// the faces of m and its family (at most kMaxCroisements), the one nearest to a. False when the
// line crosses none.
constexpr int32_t kMaxCroisements = 20;
bool SurBloc(XPoint3 a, XPoint3 b, ElemBase& m, XPoint3& out) {
    XVecteur3 u = b - a;
    if (u.EstVide()) return false;
    double t[kMaxCroisements];
    const int32_t n = m.FInterDroite(a, b, t, kMaxCroisements);
    if (n <= 0) return false;
    double plusProche = t[0];
    for (int32_t i = 1; i < n && i < kMaxCroisements; ++i)
        if (std::fabs(t[i]) < std::fabs(plusProche)) plusProche = t[i];
    u.Normer(1);
    out = a + u * plusProche;
    return Fini(out);
}

int16_t RaccordT(Action& a, Historique* h) {
    Segment3* s = EnSegment(a.GetPere());
    ElemBase* m = a.GetMere();
    if (!s || !m) return -1;
    const bool second = Second(h, 1);
    XPoint3 point;
    if (Segment3* cible = EnSegment(m)) {
        const XVecteur3 d = s->GetPt2Stocke() - s->GetPt1Stocke();
        const XVecteur3 dm = cible->GetPt2Stocke() - cible->GetPt1Stocke();
        if (!Rencontre(s->GetPt1Stocke(), d, cible->GetPt1Stocke(), dm, d ^ dm, point)) return -1;
    } else if (m->GetType() == Cercle::kType && dynamic_cast<Cercle*>(m)) {
        if (!SurCercle(Bout(*s, !second), Bout(*s, second), *dynamic_cast<Cercle*>(m), point))
            return -1;
    } else if (m->GetType() == BaseDD::kTypeBloc) {
        if (!SurBloc(Bout(*s, !second), Bout(*s, second), *m, point)) return -1;
    } else {
        return -1;
    }
    Essai essai(*s);
    PoseBout(*s, second, point);
    return essai.Conclure();
}

int16_t Deformer(Action& a, Historique* h) {
    Segment3* s = EnSegment(a.GetPere());
    if (!s) return -1;
    if (h->GetNbPntC() < 1) return -1;
    XPoint3 p1;
    h->GetPt(&p1, 1, a.GetBase());
    const bool second = Second(h, 1);
    switch (h->GetNumFonction()) {
    case Action::kAllongerSeg: {
        Essai essai(*s);
        const XPoint3 avant = Bout(*s, second);
        if (s->Allonger(p1, second ? 1 : 0) != 0) return -1;
        // Lengthened to where it already was, or stood before the regeneration: left so.
        Remettre(*s, second, Retenu(*s, second, avant, Bout(*s, second)));
        return essai.Conclure();
    }
    case Action::kBoutSeg: {
        Essai essai(*s);
        PoseBout(*s, second, p1);
        return essai.Conclure();
    }
    case Action::kBoutCommunSeg: {
        // The end placed on the segment's other end would leave a segment of one point.
        if (Bout(*s, !second).EstProcheDe(p1)) return -1;
        gNewPt = p1;
        gOldPt = Bout(*s, second);
        BaseDD* base = a.GetBase();
        if (!base) return -1;
        VerrouBase garde(base);
        for (uint32_t id = 1; id <= base->GetNbElem(); ++id)
            if (Segment3* t = EnSegment(base->GetElem(id))) ActionSurSeg(t);
        return 0;
    }
    default:
        return -1;
    }
}

} // namespace

void ActionSurSeg(Segment3* segment) {
    if (!segment) return;
    // A segment whose other end lies at the new place keeps its end: it would shrink to a point.
    if (segment->GetPt1Stocke().EstProcheDe(gOldPt)) {
        if (!segment->GetPt2Stocke().EstProcheDe(gNewPt)) segment->SetPt1(&gNewPt);
    } else if (segment->GetPt2Stocke().EstProcheDe(gOldPt)) {
        if (!segment->GetPt1Stocke().EstProcheDe(gNewPt)) segment->SetPt2(&gNewPt);
    }
    segment->Modified();
}

int16_t ActionSurSegment(Action& action, Historique* history) {
    if (!history) return -1;
    switch (history->GetNumFonction()) {
    case Action::kRaccordTSeg:
        return RaccordT(action, history);
    case Action::kRaccordLSeg:
        return RaccordL(action, history);
    case Action::kAllongerSeg:
    case Action::kBoutSeg:
    case Action::kBoutCommunSeg:
        return Deformer(action, history);
    default:
        return -1;
    }
}
