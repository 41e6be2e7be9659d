// The construction functions of the circle: the circle tools record the number of their command,
// their clicks as constrained points and their numbers as parameters; the database replays them
// here whenever the circle or an element it was built on changes. Also the four solvers of a
// circle tangent to two segments or circles.

#include "elements/drafting/Cercle.h"

#include "elements/drafting/Segment3.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"
#include "foundation/TAngle.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <cmath>

namespace {

// Where the infinite line through p along v meets the plane through o of normal n; false when
// they do not meet (parallel within 1e-6, or a null direction or normal).
bool Rencontre(const XPoint3& p, const XVecteur3& v, const XPoint3& o, const XVecteur3& n,
               XPoint3& out) {
    XDroite ligne;
    ligne.Init(p, v);
    return ligne.Intersection(XPlan(o, n), out);
}

XVecteur3 Norme(XVecteur3 v, double length) {
    return v.Normer(length);
}

XVecteur3 Limite(XVecteur3 v) {
    return v.Limiter(1000);
}

XPoint3 Mil(const XPoint3& a, const XPoint3& b) {
    return XPoint3((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// The point of the circle of centre o and radius r along a + b, the bisector of the two radii a
// and b (the middle of the shorter way round). When the radii are opposite, their sum vanishes
// and the point would fall on the centre: the direction repli stands in.
XPoint3 SurBissectrice(const XPoint3& o, const XVecteur3& a, const XVecteur3& b, double r,
                       const XVecteur3& repli) {
    XVecteur3 s = a + b;
    if (s.Norme() <= 1e-9 * r) s = repli;
    return o + s.Normer(r);
}

// The frame of a circle of normal n and radius r: u and v in its plane, of length r, turning
// counter-clockwise about n; angle 0 along (0, 0, 1) ^ n, or along +x for a vertical normal.
void Repere(const XVecteur3& n, double r, XVecteur3& u, XVecteur3& v) {
    u = XVecteur3(0, 0, 1) ^ n;
    if (u.EstVide()) {
        v = XVecteur3(0, 1, 0);
        u = v ^ n;
    } else {
        u.Normer(r);
        v = n ^ u;
    }
    u.Normer(r);
    v.Normer(r);
}

constexpr double kDegre = 3.141592653589793 / 180;

// The element of constrained point i of the history: the one its first reference names. Null
// without a base or such an element. The base is locked meanwhile (the guard of the caller
// restores it).
ElemBase* ElementDe(const Historique* history, uint32_t i, BaseDD* base) {
    PntC point;
    if (!base || history->GetPntC(&point, i) != 0) return nullptr;
    return base->GetElem(point.GetId1());
}

} // namespace

int16_t Cercle::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    if (history->GetNumFonction() - kHistoRayon > 13) return -1;
    return FCreaCercle(history);
}

int16_t Cercle::FCreaCercle(Historique* history) {
    Modified();
    const uint32_t fonction = history->GetNumFonction();
    BaseDD* base = GetBase();
    int16_t code = -1;

    // The three points at angles d1, intermediate (d1 + d2) / 2 and d2 of the circle of centre
    // o in the frame u, v; a full circle (-90, 0, +90) when the angles are equal or a turn apart.
    auto arc = [&](const XPoint3& o, const XVecteur3& u, const XVecteur3& v, double d1, double d2,
                   bool plein) {
        if (plein || d1 == d2 || std::fabs(d1 - d2) == 360) {
            d1 = -90;
            d2 = 90;
            plein = true;
        }
        auto point = [&](double degres) {
            const double a = degres * kDegre;
            return o + u * std::cos(a) + v * std::sin(a);
        };
        fDebut = point(d1);
        fInter = point((d1 + d2) / 2);
        fFin = point(d2);
        SetFlag(kPlein, plein);
    };

    switch (fonction) {
    case kHistoRayon:
    case kHistoArcRayon: {
        XVecteur3 n;
        XPoint3 o;
        double r = 0, d1 = 0, d2 = 0;
        code = OrErr(
            {history->GetVec(&n, 1, base), history->GetPt(&o, 2, base), history->GetParam(&r, 1)});
        if (fonction == kHistoArcRayon)
            code = OrErr({code, history->GetParam(&d1, 2), history->GetParam(&d2, 3)});
        // Without a normal the circle has no plane.
        if (n.EstVide()) return -1;
        XVecteur3 u, v;
        Repere(n, r, u, v);
        arc(o, u, v, d1, d2, fonction == kHistoRayon);
        break;
    }
    case kHistoArcCentre: {
        XVecteur3 n;
        XPoint3 o, p;
        double d1 = 0, d2 = 0;
        code = OrErr({history->GetVec(&n, 1, base), history->GetPt(&o, 2, base),
                      history->GetPt(&p, 3, base), history->GetParam(&d1, 1),
                      history->GetParam(&d2, 2)});
        if (n.EstVide()) return -1;
        XVecteur3 u, v;
        Repere(n, Distance(p, o), u, v);
        arc(o, u, v, d1, d2, false);
        break;
    }
    case kHistoDiametre:
    case kHistoCentrePt:
    case kHistoCentrePt2: {
        XVecteur3 n;
        XPoint3 o;
        code = history->GetVec(&n, 1, base);
        if (fonction == kHistoDiametre) {
            code = OrErr({code, history->GetPt(&fDebut, 2, base), history->GetPt(&fFin, 3, base)});
            o = Mil(fDebut, fFin);
        } else {
            code = OrErr({code, history->GetPt(&o, 2, base), history->GetPt(&fDebut, 3, base)});
            fFin = o - (fDebut - o);
        }
        const XVecteur3 u = fDebut - o;
        const XVecteur3 w = n ^ u;
        // A normal along the radius (or none) leaves the circle without a plane: its three
        // points would be aligned.
        if (w.EstVide()) return -1;
        fInter = o - Norme(w, u.Norme());
        FlagON(kPlein);
        break;
    }
    case kHisto3Pt:
    case kHistoArc3Pt:
        code = OrErr({history->GetPt(&fDebut, 1, base), history->GetPt(&fInter, 2, base),
                      history->GetPt(&fFin, 3, base)});
        SetFlag(kPlein, fonction == kHisto3Pt);
        break;
    case kHistoTang1:
    case kHistoArcTang1: {
        VerrouBase garde(base);
        XVecteur3 n;
        code = history->GetVec(&n, 1, base);
        ElemBase* e = ElementDe(history, 2, base);
        if (!e) return -1;
        code = OrErr({code, history->GetPt(&fDebut, 2, base), history->GetPt(&fFin, 3, base)});
        e->PointProche(&fDebut);
        // The element's normal at the tangent point in the plane of n: across a segment, along
        // the radius of a circle.
        const auto* segment = dynamic_cast<const Segment3*>(e);
        const XVecteur3 t =
            segment ? segment->VecteurNormal(n, &fDebut) : e->VecteurNormal(&fDebut);
        XPoint3 o;
        if (!Rencontre(fDebut, t, Mil(fDebut, fFin), fDebut - fFin, o)) return -1;
        const double r = Distance(fFin, o);
        if (r > 1e20) return -1;
        // A point 3 diametrically opposite the tangent point: the quarter turn about n.
        fInter = SurBissectrice(o, Norme(fDebut - o, r), fFin - o, r, n ^ (fDebut - o));
        SetFlag(kPlein, fonction == kHistoTang1);
        break;
    }
    case kHistoTang2:
    case kHistoArcTang2: {
        VerrouBase garde(base);
        XVecteur3 n;
        code = history->GetVec(&n, 1, base);
        ElemBase* a = ElementDe(history, 2, base);
        ElemBase* b = ElementDe(history, 3, base);
        if (!a || !b) return -1;
        code = OrErr({code, history->GetPt(&fDebut, 2, base), history->GetPt(&fFin, 3, base),
                      history->GetPt(&fInter, 4, base)});
        XPoint3 hint = fInter;
        if (b->DistPtElem(&hint) < a->DistPtElem(&hint)) std::swap(a, b);
        auto* sa = a->GetType() == Segment3::kType ? dynamic_cast<Segment3*>(a) : nullptr;
        auto* sb = b->GetType() == Segment3::kType ? dynamic_cast<Segment3*>(b) : nullptr;
        auto* ca = a->GetType() == kType ? dynamic_cast<Cercle*>(a) : nullptr;
        auto* cb = b->GetType() == kType ? dynamic_cast<Cercle*>(b) : nullptr;
        if (sa && sb)
            code = TangSegSeg(hint, *sa, *sb);
        else if (ca && sb)
            code = TangCerSeg(hint, *ca, *sb);
        else if (sa && cb)
            code = TangSegCer(hint, *sa, *cb);
        else if (ca && cb)
            code = TangCerCer(hint, *ca, *cb);
        if (fonction == kHistoArcTang2) {
            // The side point; a failed read leaves the intermediate point in its place.
            XPoint3 cote = fInter;
            history->GetPt(&cote, 5, base);
            XDroite corde;
            corde.Init(fDebut, fFin);
            const XPoint3 h1 = corde.PlusProche(fInter);
            const XPoint3 h2 = corde.PlusProche(cote);
            if (!(fInter - h1).EstDeMemeSens(cote - h2)) {
                // The other side of the chord: the mirror of the intermediate point through the
                // centre.
                XPoint3 o;
                CentreCercle3Pt(fDebut, fFin, fInter, o);
                fInter = o + (o - fInter);
            }
        }
        SetFlag(kPlein, fonction == kHistoTang2);
        break;
    }
    case kHistoArcRayons:
    case kHistoArcRayons2: {
        XPoint3 o;
        XVecteur3 k;
        code = OrErr({history->GetPt(&o, 1, base), history->GetPt(&fFin, 2, base),
                      history->GetPt(&fDebut, 3, base), history->GetVec(&k, 4, base)});
        const XVecteur3 premier = fDebut - o;
        XVecteur3 a = premier;
        XVecteur3 b = fFin - o;
        XVecteur3 s = a + b;
        if (fonction == kHistoArcRayons2) {
            double rayon = 0;
            const int16_t lu = history->GetParam(&rayon, 1);
            code = int16_t(code | lu);
            if (lu == 0) {
                a.Normer(rayon);
                fDebut = o + a;
            }
        }
        const double r = a.Norme();
        b.Normer(r);
        s.Normer(r);
        fFin = o + b;
        const XVecteur3 w = b ^ s;
        if (w.EstVide())
            fInter = o + Norme(k ^ premier, r);
        else if (w.EstDeMemeSens(k))
            fInter = o - s;
        else
            fInter = o + s;
        FlagOFF(kPlein);
        break;
    }
    default:
        return -1;
    }

    Modified();
    return IsCoherent() ? code : -1;
}

// ---- Tangent circles

int16_t Cercle::TangSegSeg(XPoint3 P, Segment3& S1, Segment3& S2) {
    XPoint3 T1 = P, T2 = P;
    S1.PointProche(&T1);
    S2.PointProche(&T2);
    XVecteur3 d1 = Limite(S1.GetDir());
    XVecteur3 d2 = Limite(S2.GetDir());
    const XVecteur3 n = Limite(d1 ^ d2);
    XPoint3 I, O;
    XVecteur3 e1, e2;
    if (Rencontre(T1, d1, T2, Limite(n ^ d2), I)) {
        // The lines cross at I: T2 as far from the corner as T1, on the hint's side of S1.
        const double L = Distance(T1, I);
        d2 = d2 * double(Signe(d2 * (P - T1)));
        d2.Normer(L);
        T2 = I + d2;
        // The hint on the first segment's line leaves no side: no centre.
        if (!Rencontre(P, Limite(n ^ d1), T2, d2, O)) return -1;
        e1 = T1 - O;
        e2 = T2 - O;
    } else {
        // Parallel segments: the centre halfway across.
        if (!Rencontre(S2.GetPt1(), S2.GetDir(), P, d1, T2)) return -1;
        O = Mil(T1, T2);
        e1 = d1;
        e2 = d2;
    }
    const double R = Distance(T1, O);
    fDebut = T1;
    fFin = T2;
    fInter = SurBissectrice(O, e1, e2, R, d1);
    return 0;
}

int16_t Cercle::TangCerCer(XPoint3 P, Cercle& C1, Cercle& C2) {
    XPoint3 T1 = P;
    C1.PointProche(&T1);
    XPoint3 O1, O2;
    C1.GetCentre(&O1);
    C2.GetCentre(&O2);
    const double R1 = C1.GetRayon();
    const double R2 = C2.GetRayon();
    const XVecteur3 k = Norme(O1 - T1, R2);
    const XPoint3 Q = Distance(P, O1) < R1 ? T1 + k : T1 - k;
    XPoint3 X;
    if (!Rencontre(T1, O1 - T1, Mil(Q, O2), O2 - Q, X)) return -1;
    const double R = Distance(T1, X);
    const XVecteur3 vers2 = Norme(O2 - X, R);
    XPoint3 A = X + vers2;
    XPoint3 B = X - vers2;
    fDebut = T1;
    fFin = C2.DistPtElem(&A) < C2.DistPtElem(&B) ? A : B;
    // Tangent points diametrically opposite: the quarter turn in the first circle's plane.
    fInter = SurBissectrice(X, fDebut - X, fFin - X, R, C1.GetNormale() ^ (fDebut - X));
    return 0;
}

int16_t Cercle::TangSegCer(XPoint3 P, Segment3& S, Cercle& K) {
    XPoint3 T = P;
    S.PointProche(&T);
    XPoint3 O;
    K.GetCentre(&O);
    const XVecteur3 N = Limite(K.GetNormale());
    const double R = K.GetRayon();
    const XVecteur3 d = Limite(S.GetDir());
    XVecteur3 w = N ^ d;
    const bool dedans = R > Distance(T, O);
    const XVecteur3 reference = dedans ? P - T : T - P;
    w = w * double(Signe(w * reference));
    w.Normer(R);
    const XPoint3 Q = T + w;
    XPoint3 X;
    if (!Rencontre(T, w, Mil(Q, O), Q - O, X)) return -1;
    const double Rn = Distance(T, X);
    const XVecteur3 k = Norme(dedans ? X - O : O - X, Rn);
    fDebut = X + k;
    fFin = T;
    XVecteur3 m = k + (T - X);
    if (m.Norme() < 100) m = d;
    fInter = X + m.Normer(Rn);
    return 0;
}

int16_t Cercle::TangCerSeg(XPoint3 P, Cercle& K, Segment3& S) {
    XPoint3 T = P;
    K.PointProche(&T);
    XPoint3 O;
    K.GetCentre(&O);
    const XPoint3 A = S.GetPt1();
    XVecteur3 d = Limite(S.GetDir());
    const XVecteur3 r = Limite(P - O);
    XPoint3 I, X, fin;
    if (Rencontre(A, d, T, r, I)) {
        // The tangent of K at T crosses the segment's line at I: the centre on the bisector of
        // the two lines at I, across from T.
        XVecteur3 t = Norme(T - I, 10000);
        d.Normer(10000);
        t = t * double(Signe((P - T) * d));
        if (!Rencontre(I, t + d, T, t, X)) return -1;
        if (!Rencontre(A, d, X, d, fin)) return -1;
        fDebut = T;
        fFin = fin;
        const double R = Distance(T, X);
        fInter = SurBissectrice(X, fDebut - X, fFin - X, R, d);
    } else {
        // The tangent parallel to the segment: the centre halfway across.
        if (!Rencontre(A, d, T, d, fin)) return -1;
        fDebut = T;
        fFin = fin;
        X = Mil(fDebut, fFin);
        fInter = X + Norme(d, Distance(fDebut, X));
    }
    return 0;
}
