/*
 * Builds a circle or arc in space, converts between points, angles and integer positions on it,
 * and divides it by planes. The Init methods set the centre, the radius and the axes H and V;
 * GetAngle measures a point against those axes and GetPoint goes back the other way, so the axes
 * must be set before SetCoupe restricts the circle to an arc. Voir chains the plane tests:
 * CoupeEntier finds the crossings, Coupe turns them into a cut of the turn, and GetCoupInterne
 * supplies the arc as a second cut.
 */
#include "hidden/PCercle.h"

#include "foundation/BilanPers.h"
#include "foundation/Entier32.h"
#include "foundation/Envelope.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Visibilite.h"
#include "foundation/XDroite.h"
#include "foundation/XPlan.h"
#include "hidden/CoupSeg.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* kClasse = "PCercle";
constexpr double kTour = 2 * std::numbers::pi;

// The centre of the circle through p1, p2, p3: the perpendicular bisector of p3 p2 (in the
// points' plane) meets the bisector plane of p1 p3. False, with m = p1, for collinear or repeated
// points.
bool CentreParTroisPoints(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, XPoint3& m) {
    XVecteur3 u = p3 - p1;
    XVecteur3 w = p2 - p3;
    XVecteur3 n = u ^ w;
    XVecteur3 d = w ^ n;
    double x = d * u;
    if (x == 0) {
        m = p1;
        return false;
    }
    XPoint3 m32 = Milieu(p3, p2);
    XPoint3 m13 = Milieu(p1, p3);
    // Solves (m - m13) . u = 0 for m = m32 + t d, which gives t = ((m13 - m32) . u) / (d . u).
    m = m32 + d * (((m13 - m32) * u) / x);
    return true;
}

} // namespace

int32_t PCercle::CoeffAngle(double angle) {
    int32_t p = Tronque32(angle / kTour * double(CoupSeg::kFin));
    // A quarter turn gives 262144000; the clamp keeps a full turn from yielding kFin, which is one
    // past the last position.
    return std::clamp(p, 0, CoupSeg::kFin - 1);
}

void PCercle::Init() {
    fCentre.Init();
    fRayon = 0;
    fNormal.Init();
    fVertic.Init();
    fHoriz.Init();
    fDebut = fFin = 0;
    fType = kEntier;
}

void PCercle::Init(const XPoint3& centre, const XVecteur3& normal, double rayon) {
    fCentre = centre;
    fRayon = rayon;
    fNormal = normal;
    fVertic = normal.GetOrtho();
    fHoriz = normal ^ fVertic;
    fVertic.Normer(rayon);
    fHoriz.Normer(rayon);
    // fDebut and fFin keep their former values; they have a meaning only while fType names an arc.
    fType = kEntier;
}

void PCercle::Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    XPoint3 m;
    if (!CentreParTroisPoints(p1, p2, p3, m)) {
        Init(p1, XVecteur3(), 0);
        return;
    }
    // With this order of factors, angles grow from p1 through p2 to p3.
    XVecteur3 normal = (p1 - p3) ^ (p1 - p2);
    normal.Normer(1);
    Init(m, normal, Distance(m, p1));
}

void PCercle::InitArc(const XPoint3& a, const XPoint3& b, const XPoint3& m) {
    // The circle comes first because SetCoupe reads positions off its axes. Collinear points give
    // radius 0, so both ends get position 0 and SetCoupe leaves a whole circle.
    Init(a, b, m);
    SetCoupe(a, m, b);
}

void PCercle::SetCoupe(const XPoint3& a, const XPoint3& m, const XPoint3& b) {
    int32_t ca = GetCoeff(a);
    int32_t cb = GetCoeff(b);
    if (ca == cb) {
        KOR_SET_BUG(784, kClasse);
        fType = kEntier;
        return;
    }
    // The ends are sorted, so fDebut may belong to b; m then tells which side of the interval is
    // meant. Ends at 900 and 100 with m at 950 give [100, 900] and kExterieur, an arc running
    // through position 0.
    fDebut = std::min(ca, cb);
    fFin = std::max(ca, cb);
    int32_t cm = GetCoeff(m);
    fType = (fDebut <= cm && cm <= fFin) ? kInterieur : kExterieur;
}

void PCercle::GetPlan(XPlan& plan) const {
    plan.Init(fCentre, fNormal);
}

Envelope PCercle::GetVolume() const {
    Envelope e;
    e.InitMinMax(fCentre - fRayon, fCentre + fRayon);
    return e;
}

XPoint3 PCercle::Projette(const XPoint3& p) const {
    XPoint3 q = p;
    if (!fNormal.EstVide()) {
        XPlan plan;
        GetPlan(plan);
        q = plan.Projette(p);
    }
    XVecteur3 v = q - fCentre;
    v.Normer(fRayon);
    return fCentre + v;
}

double PCercle::GetAngle(const XPoint3& p) const {
    double hh = fHoriz * fHoriz;
    double vv = fVertic * fVertic;
    if (hh == 0 || vv == 0) return 0; // an empty circle has no angles
    // w runs from the centre to the point of the circle nearest to p: a point off the circle's
    // plane takes the angle of its projection. h is the part of w along H (the projection on the
    // plane spanned by H and the normal), v the rest, along V.
    XPlan pi;
    pi.Init(fCentre, fHoriz, fNormal);
    XPoint3 q = Projette(p);
    XVecteur3 w = q - fCentre;
    XVecteur3 h = pi.Projette(q) - fCentre;
    XVecteur3 v = w - h;
    double c = (h * fHoriz) / hh;
    // Rounding can push the ratio just past 1, where asin would return NaN.
    double s = std::clamp((v * fVertic) / vv, -1.0, 1.0);
    double angle = std::asin(s);
    // asin covers only the half turn around H; c = -0.5 with s = 0.866 turns pi/3 into 2 pi/3.
    if (c < 0) angle = std::numbers::pi - angle;
    if (angle < 0) {
        angle += kTour;
        // A tiny negative angle would round to a whole turn.
        if (angle >= kTour) angle = std::nextafter(kTour, 0.0);
    }
    return angle;
}

int32_t PCercle::GetCoeff(const XPoint3& p) const {
    return CoeffAngle(GetAngle(p));
}

XPoint3 PCercle::GetPoint(double angle) const {
    return fCentre + fHoriz * std::cos(angle) + fVertic * std::sin(angle);
}

XPoint3 PCercle::GetPointCoeff(int32_t position) const {
    return GetPoint(double(position) / double(CoupSeg::kFin) * kTour);
}

XPoint3 PCercle::GetMilieuArc() const {
    int64_t position = 0;
    if (fType == kInterieur) {
        position = (int64_t(fDebut) + fFin) / 2;
    } else if (fType == kExterieur) {
        // The middle of the outer arc lies half a turn from the middle of the interval, taken in
        // the direction that stays within the scale: 100 and 300 give 524288200, 600000000 and
        // 800000000 give 175712000.
        int64_t t = int64_t(fDebut) + fFin;
        if (t < CoupSeg::kFin)
            position = (t + 2 * int64_t(CoupSeg::kFin) - CoupSeg::kFin) / 2;
        else
            position = (t - CoupSeg::kFin) / 2;
    } else if (fType != kEntier) {
        KOR_SET_BUG(254, kClasse);
    }
    return GetPointCoeff(int32_t(position));
}

XPoint3 PCercle::GetProche(const XPoint3& p) const {
    XPoint3 q = Projette(p);
    if (fType == kEntier) return q;
    if (fType != kInterieur && fType != kExterieur) {
        KOR_SET_BUG(256, kClasse);
        return q;
    }
    int32_t c = GetCoeff(q);
    if (fType == kInterieur) {
        if (fDebut <= c && c <= fFin) return q;
    } else if (c <= fDebut || c >= fFin) {
        return q;
    }
    // Outside the arc (kind 1), or in the gap between start and end (kind 2): the nearer end by
    // position, compared without wrapping round the turn.
    int32_t bout = (int64_t(c) - fDebut < int64_t(fFin) - c) ? fDebut : fFin;
    return GetPointCoeff(bout);
}

int32_t PCercle::CoupeEntier(const XPlan& plan, XPoint3* points) const {
    // Parallel planes share no single line, so this must come before droite is built; points stays
    // untouched.
    if (plan.EstOrtho(fNormal)) return 0;
    XPlan support;
    GetPlan(support);
    XDroite droite;
    droite.Init(plan, support);
    XPoint3 f = droite.PlusProche(fCentre);
    points[0] = f;
    double b = Distance(fCentre, f);
    if (b > fRayon) return 0;
    if (b == fRayon) return 1;
    XVecteur3 v = droite.GetDir();
    // Half the chord, by Pythagoras: radius 5 and distance 3 give 4.
    v.Normer(std::sqrt(fRayon * fRayon - b * b));
    points[0] = f + v;
    points[1] = f - v;
    return 2;
}

void PCercle::Coupe(const XPlan& plan, CoupSeg& cut) const {
    XPoint3 points[2];
    if (CoupeEntier(plan, points) == 2) {
        double a0 = GetAngle(points[0]);
        double a1 = GetAngle(points[1]);
        // The mean of the two angles falls between them, never on the part through angle 0, so its
        // side is the code for the interval between the sorted positions.
        int32_t code = plan.Voir(GetPoint((a0 + a1) / 2));
        int32_t p0 = CoeffAngle(a0);
        int32_t p1 = CoeffAngle(a1);
        cut.InitCentre(code, std::min(p0, p1), std::max(p0, p1));
        return;
    }
    cut.Init(plan.Voir(fCentre) == kVI ? kVI : kCA);
}

void PCercle::GetCoupInterne(CoupSeg& cut) const {
    if (fType == kInterieur) {
        cut.InitCentre(kVI, fDebut, fFin);
    } else if (fType == kExterieur) {
        cut.InitCentre(kCA, fDebut, fFin);
    } else {
        if (fType != kEntier) KOR_SET_BUG(255, kClasse);
        cut.Init(kVI);
    }
}

int32_t PCercle::Voir(const XPlan& plan) const {
    // A plane at least a radius from the centre cannot cross the circle, so the centre's side
    // answers for all of it.
    if (plan.Distance(fCentre) >= fRayon) return plan.Voir(fCentre);
    CoupSeg coupe;
    Coupe(plan, coupe);
    int32_t code = coupe.VisibleGlobal();
    if (code == kVI || code == kCA) return code;
    CoupSeg arc;
    GetCoupInterne(arc);
    CoupSegE combine;
    // The plane divides the whole turn, which does not yet tell where the arc lies, so both cuts
    // are combined on the same scale.
    combine.AjouterPA(arc, coupe, kCA);
    return combine.VisibleGlobal();
}
