// The block's construction histories: the corners rebuilt from the clicks, vectors and numbers a
// creation tool recorded. Points are resolved against the block's database at every rebuild, so
// that a block built on another element follows it.
//
// Common terms of the builders:
// - V, the extrusion direction: (0, 0, 1) when the history's vertical flag (truncated) is not 0,
//   else the history's vector N (the tools store the working plane's normal at length 1000).
// - Scaling to a length is XVecteur3::Normer: a null vector stays null, length 0 gives the null
//   vector, a negative length turns the vector round.
// - Slopes are in hundredths of a degree; they turn the across direction W towards V, so that
//   the bottom and top faces slope across the wall while the vertical edges stay along V.

#include "elements/building/Bloc.h"

#include "foundation/Entier32.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PlanProj.h"
#include "foundation/TAngle.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"

#include <cmath>
#include <cstdint>

namespace {

// Reads a history's inputs, or-ing their codes. An input the history lacks leaves its default
// (the origin, the null vector, 0) and makes the code -1.
class Entrees {
public:
    Entrees(Historique* h, BaseDD* base) : fHisto(h), fBase(base) {}

    XPoint3 Pt(uint32_t n) {
        XPoint3 p;
        fCode |= fHisto->GetPt(&p, n, fBase);
        return p;
    }
    XVecteur3 Vec(uint32_t n) {
        XVecteur3 v;
        fCode |= fHisto->GetVec(&v, n, fBase);
        return v;
    }
    double Param(uint32_t n) {
        double x = 0;
        fCode |= fHisto->GetParam(&x, n);
        return x;
    }
    int32_t Code() const { return fCode; }

private:
    Historique* fHisto;
    BaseDD* fBase;
    int32_t fCode = 0;
};

// The extrusion direction.
XVecteur3 Extrusion(double vertical, const XVecteur3& n) {
    return Tronque32(vertical) != 0 ? XVecteur3(0, 0, 1) : n;
}

XVecteur3 Norme(XVecteur3 v, double length) {
    v.Normer(length);
    return v;
}

// W = V ^ (E - S) at length 1: across the wall, to the left of S -> E seen from above when V
// points up. A slope of a hundredths of a degree turns it towards V.
XVecteur3 Travers(const XVecteur3& v, const XPoint3& s, const XPoint3& e, double pente) {
    XVecteur3 w = Norme(v ^ (e - s), 1);
    if (pente != 0) {
        TAngle angle;
        angle.SetAngleDegres(pente / 100);
        const double a = angle.GetAngleRadian();
        w = Norme(w * std::cos(a) + Norme(v, 1) * std::sin(a), 1);
    }
    return w;
}

// The offsets of the two long faces from the wall's line for a reference line: 1 the line is
// the right-hand face, 2 the axis, 3 the left-hand face; any other value leaves both at W.
void Decalages(int32_t reference, double width, const XVecteur3& w, XVecteur3& left,
               XVecteur3& right) {
    switch (reference) {
    case 1:
        left = w * width;
        right = XVecteur3();
        break;
    case 2:
        left = w * (width / 2);
        right = -(w * (width / 2));
        break;
    case 3:
        left = XVecteur3();
        right = -(w * width);
        break;
    default:
        left = right = w;
        break;
    }
}

// Lays the bottom and top faces of a wall without slope onto the planes through A and B shifted
// by the base (by base + height) that contain the wall's line and its across direction
// (B - A) ^ V. The faces already lie in them: the fits amount to a check of the result.
bool AjusteMur(Bloc& bloc, const XPoint3& a, const XPoint3& b, const XVecteur3& v, double base,
               double height) {
    const XVecteur3 across = (b - a) ^ v;
    XPlan bottom, top;
    bottom.Init(a + Norme(v, base), b + Norme(v, base), across);
    top.Init(a + Norme(v, base + height), b + Norme(v, base + height), across);
    return bloc.AjusteSurPlan(&bottom, 4, 1) && bloc.AjusteSurPlan(&top, 5, 1);
}

} // namespace

int16_t Bloc::ExecuteHisto(Historique* history) {
    if (!history) return -1;
    int32_t code = -1;
    switch (history->GetNumFonction()) {
    case kHistoMur:
    case kHistoMurBis:
        code = FCreaBloc(history);
        break;
    case kHistoMurMilieu:
    case kHistoMurDebut:
        code = FCreaBloc2Pt(history);
        break;
    case kHistoCentre:
        code = FCreaBlocCentre(history);
        break;
    case kHisto4Pt:
        code = FCreaBloc4Pt(history);
        break;
    case kHisto4PtBF:
        code = FCreaBloc4PtBF(history);
        break;
    case kHisto3Pt:
    case kHisto3PtBis:
        code = FCreaBloc3Pt(history);
        break;
    case kHisto3PtBF:
    case kHisto3PtBFBis:
        code = FCreaBloc3PtBF(history);
        break;
    case kHistoRotVal:
        code = FCreaBlocRotVal(history);
        break;
    default:
        break;
    }
    return int16_t(code);
}

bool Bloc::PoseMur(const XPoint3& s, const XPoint3& e, const XVecteur3& left,
                   const XVecteur3& right, const XVecteur3& v, double b, double h) {
    const XVecteur3 vb = Norme(v, b);
    const XVecteur3 vt = Norme(v, b + h);
    if (Distance(s, e) < 4) return false;
    const XPoint3 bas[4] = {s + left + vb, e + left + vb, e + right + vb, s + right + vb};
    const XPoint3 haut[4] = {s + left + vt, e + left + vt, e + right + vt, s + right + vt};
    SetPtBasHaut(bas, haut);
    VisibiliteON(kVisibiliteCreation);
    return true;
}

// Wall from a line: point 1 A, point 2 B, vector 3 N; p1 width, p2 base, p3 height, p4
// reference line, p5 length (not used), p6 vertical flag, p7 slope (truncated to whole
// hundredths). The line runs from A to B.
int32_t Bloc::FCreaBloc(Historique* h) {
    Entrees in(h, GetBase());
    const XPoint3 a = in.Pt(1);
    const XPoint3 bb = in.Pt(2);
    const XVecteur3 n = in.Vec(3);
    const double width = in.Param(1);
    const double base = in.Param(2);
    const double height = in.Param(3);
    const int32_t reference = Tronque32(in.Param(4));
    in.Param(5);
    const XVecteur3 v = Extrusion(in.Param(6), n);
    const int32_t pente = Tronque32(in.Param(7));

    const XVecteur3 w = Travers(v, a, bb, pente);
    XVecteur3 left, right;
    Decalages(reference, width, w, left, right);
    int32_t code = in.Code();
    if (!PoseMur(a, bb, left, right, v, base, height)) {
        code = -1;
    } else if (pente == 0 && !AjusteMur(*this, a, bb, v, base, height)) {
        code = -1;
    }
    Modified();
    return code;
}

// Wall of a given length on a line: point 1 A, point 2 B, vector 3 N; p1 width, p2 base, p3
// height, p4 reference line, p5 length L, p6 vertical flag, p7 slope (a real). 1004 centres
// the wall on the middle of A and B, 1012 starts it at A towards B.
int32_t Bloc::FCreaBloc2Pt(Historique* h) {
    Entrees in(h, GetBase());
    const XPoint3 a = in.Pt(1);
    const XPoint3 bb = in.Pt(2);
    const XVecteur3 n = in.Vec(3);
    const double width = in.Param(1);
    const double base = in.Param(2);
    const double height = in.Param(3);
    const int32_t reference = Tronque32(in.Param(4));
    const double length = in.Param(5);
    const XVecteur3 v = Extrusion(in.Param(6), n);
    const double pente = in.Param(7);
    if (!(length > 0)) return -1;

    XPoint3 s = a;
    XPoint3 e = bb;
    if (h->GetNumFonction() == kHistoMurMilieu) {
        const XPoint3 m = Milieu(a, bb);
        const XVecteur3 half = Norme(bb - a, length / 2);
        s = m - half;
        e = m + half;
    } else {
        e = a + Norme(bb - a, length);
    }
    const XVecteur3 w = Travers(v, s, e, pente);
    XVecteur3 left, right;
    Decalages(reference, width, w, left, right);
    int32_t code = in.Code();
    if (!PoseMur(s, e, left, right, v, base, height)) {
        code = -1;
    } else if (pente == 0 && !AjusteMur(*this, a, bb, v, base, height)) {
        code = -1;
    }
    Modified();
    return code;
}

// Block about a point: point 1 K, vector 2 N; p1 width, p2 base, p3 height, p4 anchor, p5
// length L, p6 direction in hundredths of a degree, p7 vertical flag, p8 slope (truncated to
// whole hundredths). The anchor says which point of the block's plan K is, shifted by the base:
// 0-3 bottom corners 3, 2, 1, 0; 8-11 the middles of bottom edges 2, 1, 0, 3; 20 the centre of
// the bottom face.
int32_t Bloc::FCreaBlocCentre(Historique* h) {
    Entrees in(h, GetBase());
    const XPoint3 k = in.Pt(1);
    const XVecteur3 n = in.Vec(2);
    const double width = in.Param(1);
    const double base = in.Param(2);
    const double height = in.Param(3);
    const int32_t anchor = Tronque32(in.Param(4));
    const double length = in.Param(5);
    const double direction = in.Param(6);
    const XVecteur3 v = Extrusion(in.Param(7), n);
    const int32_t pente = Tronque32(in.Param(8));
    if (!(length > 0)) return -1;

    // The half-length vector, turned by the direction from the plane's first axis towards its
    // second.
    XVecteur3 x, y;
    XPlan(k, v).GetVecDir(x, y);
    x.Normer(length / 2);
    y.Normer(length / 2);
    const double theta = direction * kPi / 18000;
    const XVecteur3 d = x * std::cos(theta) + y * std::sin(theta);

    XPoint3 s, e;
    switch (anchor) {
    case 0:
    case 3:
    case 11:
        s = k;
        e = k + d * 2;
        break;
    case 8:
    case 10:
    case 20:
        s = k - d;
        e = k + d;
        break;
    case 1:
    case 2:
    case 9:
        s = k - d * 2;
        e = k;
        break;
    default:
        break; // S = E: the length test fails
    }
    const XVecteur3 w = Travers(v, s, e, pente);
    XVecteur3 left = w;
    XVecteur3 right = w;
    switch (anchor) {
    case 9:
    case 11:
    case 20:
        Decalages(2, width, w, left, right);
        break;
    case 2:
    case 3:
    case 10:
        Decalages(3, width, w, left, right);
        break;
    case 0:
    case 1:
    case 8:
        Decalages(1, width, w, left, right);
        break;
    default:
        break;
    }
    int32_t code = in.Code();
    if (!PoseMur(s, e, left, right, v, base, height)) {
        code = -1;
    } else if (pente == 0) {
        const XPlan bottom(k + Norme(v, base), v);
        const XPlan top(k + Norme(v, base + height), v);
        if (!AjusteSurPlan(&bottom, 4, 1) || !AjusteSurPlan(&top, 5, 1)) code = -1;
    }
    Modified();
    return code;
}

// Quadrilateral extruded: points 1-4, vector 5 N; p1 base, p2 height, p3 vertical flag. The
// fourth point is brought onto the plane of the first three.
int32_t Bloc::FCreaBloc4Pt(Historique* h) {
    Entrees in(h, GetBase());
    XPoint3 p[4] = {in.Pt(1), in.Pt(2), in.Pt(3), in.Pt(4)};
    const XVecteur3 n = in.Vec(5);
    const double base = in.Param(1);
    const double height = in.Param(2);
    const XVecteur3 v = Extrusion(in.Param(3), n);
    const XPlan plan(p[0], p[1], p[2]);
    if (plan.EstVide()) return -1;
    p[3] = plan.Projette(p[3]);

    const XVecteur3 v1 = Norme(v, base);
    const XVecteur3 v2 = Norme(v, base + height);
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = p[i] + v1;
        haut[i] = p[i] + v2;
    }
    SetPtBasHaut(bas, haut);
    VisibiliteON(kVisibiliteCreation);
    Modified();
    return IsCoherent() ? in.Code() : -1;
}

// Quadrilateral between two planes: points 1-4, point 5 Q, vector 6 N; p1 vertical flag. The
// bottom plane runs through Q square to N, the top plane through points 1 to 3; each point is
// carried onto both along V.
int32_t Bloc::FCreaBloc4PtBF(Historique* h) {
    Entrees in(h, GetBase());
    const XPoint3 p[4] = {in.Pt(1), in.Pt(2), in.Pt(3), in.Pt(4)};
    const XPoint3 q = in.Pt(5);
    const XVecteur3 n = in.Vec(6);
    const XVecteur3 v = Extrusion(in.Param(1), n);
    PlanProj bottom, top;
    bottom.Init(q, n);
    top.Init(p[0], p[1], p[2]);
    if (bottom.EstVide() || top.EstVide()) return -1;

    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = bottom.Projette(p[i], v);
        haut[i] = top.Projette(p[i], v);
    }
    SetPtBasHaut(bas, haut);
    VisibiliteON(kVisibiliteCreation);
    Modified();
    return IsCoherent() ? in.Code() : -1;
}

namespace {

// The quadrilateral of the triangle p1 p2 p3 that belongs to its first vertex: the vertex, the
// middle of p1 p2, the centroid, the middle of p1 p3. Three of them, the vertices taken in turn,
// fill the triangle.
void TiersTriangle(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, XPoint3 out[4]) {
    out[0] = p1;
    out[1] = Milieu(p1, p2);
    out[2] = Milieu(p1, p2, p3);
    out[3] = Milieu(p1, p3);
}

} // namespace

// Third of a triangle extruded: points 1-3, vector 4 N; p1 base, p2 height, p3 vertical flag.
// No coherence check.
int32_t Bloc::FCreaBloc3Pt(Historique* h) {
    Entrees in(h, GetBase());
    const XPoint3 p1 = in.Pt(1);
    const XPoint3 p2 = in.Pt(2);
    const XPoint3 p3 = in.Pt(3);
    const XVecteur3 n = in.Vec(4);
    const double base = in.Param(1);
    const double height = in.Param(2);
    const XVecteur3 v = Extrusion(in.Param(3), n);
    if (XPlan(p1, p2, p3).EstVide()) return -1;

    XPoint3 q[4];
    TiersTriangle(p1, p2, p3, q);
    const XVecteur3 v1 = Norme(v, base);
    const XVecteur3 v2 = Norme(v, base + height);
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = q[i] + v1;
        haut[i] = q[i] + v2;
    }
    SetPtBasHaut(bas, haut);
    VisibiliteON(kVisibiliteCreation);
    Modified();
    return in.Code();
}

// Third of a triangle between two planes: points 1-3, point 4 Q, vector 5 N; p1 vertical flag.
// The bottom plane runs through Q square to N, the top plane through the three points. No
// coherence check.
int32_t Bloc::FCreaBloc3PtBF(Historique* h) {
    Entrees in(h, GetBase());
    const XPoint3 p1 = in.Pt(1);
    const XPoint3 p2 = in.Pt(2);
    const XPoint3 p3 = in.Pt(3);
    const XPoint3 q = in.Pt(4);
    const XVecteur3 n = in.Vec(5);
    const XVecteur3 v = Extrusion(in.Param(1), n);
    PlanProj bottom, top;
    bottom.Init(q, n);
    top.Init(p1, p2, p3);
    if (bottom.EstVide() || top.EstVide()) return -1;

    XPoint3 t[4];
    TiersTriangle(p1, p2, p3, t);
    XPoint3 bas[4], haut[4];
    for (int i = 0; i < 4; ++i) {
        bas[i] = bottom.Projette(t[i], v);
        haut[i] = top.Projette(t[i], v);
    }
    SetPtBasHaut(bas, haut);
    VisibiliteON(kVisibiliteCreation);
    Modified();
    return in.Code();
}

// Copy of a block turned about an axis: vector 1 the axis direction (its first element names
// the source block), point 2 a point of the axis; p1 the angle in hundredths of a degree, p2 a
// shift along the source's vertical edges, p3 a height added. A source that no longer lives (a
// deleted block keeps its record, dead, while histories name it) is missing.
int32_t Bloc::FCreaBlocRotVal(Historique* h) {
    PntC axe;
    if (h->GetPntC(&axe, 1) != 0) return -1;
    BaseDD* base = GetBase();
    if (!base) return -1;
    Entrees in(h, base);
    const XVecteur3 axis = in.Vec(1);
    const XPoint3 o = in.Pt(2);
    const double angle = in.Param(1);
    const double shift = in.Param(2);
    const double extra = in.Param(3);

    XPoint3 bas[4], haut[4];
    uint32_t couleur = 0;
    int32_t param = 0;
    {
        VerrouBase garde(base);
        const auto* source = dynamic_cast<const Bloc*>(base->GetElem(axe.GetId1()));
        if (!source || source->Is(kMort) || source->GetDeces() != 0) return -1;
        for (int i = 0; i < 4; ++i) {
            const XPoint3 b = source->GetPtBas(i);
            const XPoint3 t = source->GetPtHaut(i);
            const XVecteur3 u = t - b;
            bas[i] = b + Norme(u, shift);
            haut[i] = t + Norme(u, shift + extra);
        }
        couleur = source->GetCouleur(0);
        param = source->GetParamBloc();
    }
    SetPtBasHaut(bas, haut);
    SetCouleur(couleur);
    SetParamBloc(param);

    TAngle turn;
    turn.SetAngleDegres(angle / 100);
    TMatrice4 m;
    const int16_t rotation = m.SetRot(o, axis, turn);
    ModifierElem(&m, 1);
    VisibiliteON(kVisibiliteCreation);
    Modified();
    return IsCoherent() ? (rotation | in.Code()) : -1;
}
