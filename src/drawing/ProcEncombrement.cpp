#include "drawing/ProcEncombrement.h"

#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace {

constexpr double kTour = 2 * std::numbers::pi;

// x brought into [debut, debut + 2 pi) by whole turns.
double DansTour(double x, double debut) {
    double r = x - kTour * std::floor((x - debut) / kTour);
    if (r >= debut + kTour) r -= kTour;
    if (r < debut) r = debut;
    return r;
}

// The circle through three points with a frame of its plane: u and v perpendicular, both of the
// radius' length, and w the axis along which the plane's normal is largest, the turn from v to u
// being positive around w. u is the normal crossed with the next axis after w (y after x, z after
// y, x after z), so that for a plane across an axis the frame lies along the other two axes.
struct RepereCercle {
    XPoint3 centre;
    XVecteur3 u, v, w;
};

// False when the three points do not make a circle (collinear or coincident).
bool Repere(const XPoint3& a, const XPoint3& b, const XPoint3& c, RepereCercle& r) {
    const XVecteur3 n = (c - a) ^ (b - c);
    if (n.EstVide() || !CentreCercle3Pt(a, b, c, r.centre)) return false;
    const double rayon = Distance(r.centre, c);
    if (rayon == 0) return false;

    // The largest component picks the axis; on a tie z goes before x and x before y, so that the
    // normal is never perpendicular to the axis that orients the turn.
    const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    XVecteur3 suivant;
    if (az >= ax && az >= ay) {
        suivant = XVecteur3(1, 0, 0);
        r.w = XVecteur3(0, 0, 1);
    } else if (ax >= ay) {
        suivant = XVecteur3(0, 1, 0);
        r.w = XVecteur3(1, 0, 0);
    } else {
        suivant = XVecteur3(0, 0, 1);
        r.w = XVecteur3(0, 1, 0);
    }
    XVecteur3 normale = n;
    normale.Normer(n * r.w < 0 ? -1 : 1);
    r.u = n ^ suivant;
    r.u.Normer(rayon);
    r.v = r.u ^ normale;
    return true;
}

} // namespace

ProcEncombrement::ProcEncombrement(XPoint3* min, XPoint3* max) : pMin(min), pMax(max) {}

void ProcEncombrement::Debut(const XPoint3& p) {
    if (!vide) return;
    *pMin = p;
    *pMax = p;
    vide = 0;
}

void ProcEncombrement::Ajoute(const XPoint3& p) {
    *pMin = Min(*pMin, p);
    *pMax = Max(*pMax, p);
}

int16_t ProcEncombrement::ActionSeg(const XPoint3& a, const XPoint3& b) {
    Debut(a);
    Ajoute(a);
    Ajoute(b);
    return 0;
}

int16_t ProcEncombrement::ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    Debut(a);
    for (const XPoint3* p : {&a, &b, &c})
        Ajoute(*p);
    return 0;
}

int16_t ProcEncombrement::ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                                     const XPoint3& d) {
    Debut(a);
    for (const XPoint3* p : {&a, &b, &c, &d})
        Ajoute(*p);
    return 0;
}

int16_t ProcEncombrement::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    RepereCercle r;
    if (!Repere(a, b, c, r)) {
        // No circle: the points themselves.
        return ActionFac3(a, b, c);
    }
    Debut(r.centre);
    Ajoute(r.centre - r.v - r.u);
    Ajoute(r.centre - r.v + r.u);
    Ajoute(r.centre + r.v + r.u);
    Ajoute(r.centre + r.v - r.u);
    return 0;
}

int16_t ProcEncombrement::ActionArc(const XPoint3& start, const XPoint3& end,
                                    const XPoint3& middle) {
    RepereCercle r;
    if (!Repere(start, end, middle, r)) return ActionFac3(start, end, middle);

    // The arc taken from s to e in the positive turn around w.
    XPoint3 s = start, e = end;
    if (r.w * ((s - middle) ^ (e - middle)) >= 0) std::swap(s, e);
    XPoint3 mini = Min(s, e), maxi = Max(s, e);

    XVecteur3 fs = s - r.centre, fe = e - r.centre;
    fs.Normer(1);
    fe.Normer(1);
    const double debut = DansTour(std::atan2(fs * r.u, fs * r.v), 0);
    const double fin = DansTour(std::atan2(fe * r.u, fe * r.v), debut);
    const XVecteur3 axes[4] = {r.v, r.u, -r.v, -r.u};
    for (int k = 0; k < 4; ++k) {
        const double angle = DansTour(k * std::numbers::pi / 2, debut);
        if (debut < angle && angle < fin) {
            const XPoint3 p = r.centre + axes[k];
            mini = Min(mini, p);
            maxi = Max(maxi, p);
        }
    }
    Debut(mini);
    Ajoute(mini);
    Ajoute(maxi);
    return 0;
}

int16_t ProcEncombrement::ActionTxt(const XPoint3& origin, const XVecteur3& height,
                                    const XVecteur3& width, double lineSpacing, double,
                                    const char* text) {
    if (height.Norme() == 0 || width.Norme() == 0) return 0;
    Debut(origin);
    EncombrementText(origin, height, width, lineSpacing, text, *pMin, *pMax);
    return 0;
}

void EncombrementText(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double lineSpacing, const char* text, XPoint3& min, XPoint3& max) {
    constexpr size_t kTaille = 2048;
    char copie[kTaille] = {};
    if (text) std::strncpy(copie, text, kTaille - 1);
    int16_t fins[kTaille];
    const int32_t lignes = GetLigneStarts(copie, int32_t(kTaille), fins);

    XVecteur3 pas = height;
    pas.Normer(lineSpacing != 0 ? -lineSpacing : -1);
    for (int32_t k = 0; k < lignes; ++k) {
        // A line without characters after the first: only its step counts.
        if (k > 0 && fins[k] == fins[k - 1] + 1) continue;
        const XPoint3 o = origin + pas * double(k);
        min = Min(min, o, o + height, o + width);
        max = Max(max, o, o + height, o + width);
    }
}
