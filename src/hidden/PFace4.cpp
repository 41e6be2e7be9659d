#include "hidden/PFace4.h"

#include "foundation/BilanPers.h"
#include "foundation/Entier32.h"
#include "foundation/GeoFonctions.h"
#include "foundation/PlanProj.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr const char* kClasse = "PFace4";

// Strips of size x across sides of length cote: (cote + x) / x, truncated and saturated at the
// 32-bit range. A size that is not a positive number, or a count that is not a number, gives
// one strip: the whole face.
int32_t NbBandes(double cote, double x) {
    if (!(x > 0)) return 1;
    return std::max(int32_t(1), Tronque32((cote + x) / x));
}

// The wall of the line a b: the plane through a containing b - a and the face's normal n.
XPlan Mur(const XPoint3& a, const XPoint3& b, const XVecteur3& n) {
    XPlan plan;
    plan.Init(a, b, n);
    return plan;
}

} // namespace

void PFace4::Init(const XPoint3& p0, const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    fP[0] = p0;
    fP[1] = p1;
    fP[2] = p2;
    fP[3] = p3;
}

void PFace4::Init(const XPoint3* points) {
    Init(points[0], points[1], points[2], points[3]);
}

void PFace4::Vider() {
    for (XPoint3& p : fP)
        p.Init();
}

XPoint3 PFace4::GetCentre() const {
    return Milieu(Milieu(fP[0], fP[1]), Milieu(fP[2], fP[3]));
}

XVecteur3 PFace4::GetNormal() const {
    XVecteur3 n = (fP[1] - fP[0]) ^ (fP[2] - fP[0]);
    if (n.EstVide()) n = (fP[2] - fP[1]) ^ (fP[3] - fP[1]);
    if (n.EstVide()) n = (fP[3] - fP[2]) ^ (fP[0] - fP[2]);
    n.Normer(1);
    return n;
}

void PFace4::GetSupport(XPlan& plan) const {
    plan.Init(GetCentre(), GetNormal());
}

XPoint3 PFace4::Projette(const XPoint3& p) const {
    XPlan plan;
    GetSupport(plan);
    if (plan.EstVide()) return p;
    return plan.Projette(p);
}

bool PFace4::EstPresqueCoplanaire() const {
    return PresqueCoplanaire(GetNormal());
}

bool PFace4::PresqueCoplanaire(const XVecteur3& normale) const {
    XPlan plan;
    plan.Init(GetCentre(), normale);
    if (plan.EstVide()) return true;
    return plan.ContientPresque(4, fP);
}

namespace {

// Decides whether the side test of a wall plane (XPlan::Voir: the point's value against the
// plane's normal at length 1000, with the dead band of SigneBande, 0.001) puts the points at the
// ends of v and u, seen from its origin, plainly on opposite sides, from the unnormalised normal w:
// each value 1000 (v . w) / |w| at least twice clear of the band and of 1e-10 of the point's
// distance, far more than the rounding of either computation can move it (below 1e-11 of that
// distance, with the face's normal within 60 degrees of square to the wall's line, which the
// caller checks).
bool OpposesNettement(const XVecteur3& w, double ww, const XVecteur3& u, const XVecteur3& v) {
    const double au = u * w;
    const double av = v * w;
    if (!((au > 0 && av < 0) || (au < 0 && av > 0))) return false;
    const auto net = [&](double a, const XVecteur3& d) {
        return 1e6 * a * a >= 4 * std::max(1e-6, 1e-20 * (d * d)) * ww;
    };
    return net(au, u) && net(av, v);
}

} // namespace

bool PFace4::PlaneEtConvexeSansDoute() const {
    // The same quantities as DefautPlanConvexe's tests, without the normals brought to length 1
    // and 1000 (a root and three divisions each): the normal (P1 - P0) ^ (P2 - P0), computed as
    // GetNormal computes it, then each test's value against its threshold in squares. A test is
    // decided here only where its value lies well clear of the threshold; the bounds need
    // lengths within 1e30 and squares of normals between 1e-200 and 1e100 (no overflow, no loss
    // to underflow), and a NaN fails every comparison: anything else goes the full way.
    const double ecart = XPlan::fEcart;
    if (!(ecart > 0)) return false;
    const XVecteur3 a = fP[1] - fP[0];
    const XVecteur3 d02 = fP[2] - fP[0];
    const XVecteur3 d13 = fP[3] - fP[1];
    const XVecteur3 m = a ^ d02;
    const double mm = m * m;
    const double dd02 = d02 * d02;
    const double dd13 = d13 * d13;
    if (!(mm > 1e-200 && mm < 1e100 && dd02 < 1e60 && dd13 < 1e60)) return false;
    // Nearly coplanar: each corner's distance (p - c) . n / |n| from the support plane through the
    // centre at most half the plane's thickness, the corner within 1e10 thicknesses of the centre
    // (so that the rounding, under 1e-14 of that distance, stays under 1e-4 of the thickness).
    const XPoint3 c = GetCentre();
    for (const XPoint3& p : fP) {
        const XVecteur3 q = p - c;
        const double s = q * m;
        if (!(q * q <= 1e20 * ecart * ecart && s * s <= 0.25 * ecart * ecart * mm)) return false;
    }
    // No reflex corner (CoinConcave's first way): P1 and P3 plainly on either side of the wall of
    // the diagonal P0 P2, then P0 and P2 plainly on either side of that of P1 P3.
    const XVecteur3 w02 = m ^ d02;
    const double ww02 = w02 * w02;
    if (!(ww02 >= 0.25 * mm * dd02 && ww02 > 1e-200)) return false;
    if (!OpposesNettement(w02, ww02, a, fP[3] - fP[0])) return false;
    const XVecteur3 w13 = m ^ d13;
    const double ww13 = w13 * w13;
    if (!(ww13 >= 0.25 * mm * dd13 && ww13 > 1e-200)) return false;
    return OpposesNettement(w13, ww13, fP[0] - fP[1], fP[2] - fP[1]);
}

int32_t PFace4::DefautPlanConvexe() const {
    // Most faces met (a block's six faces, at each rebuild) are plainly flat and convex: they are
    // told without the normals at length 1; the alignment test, exact already, stays.
    if (PlaneEtConvexeSansDoute()) {
        // ContientAlignement's first test at each corner, inline: sides plainly not parallel.
        bool net = true;
        for (int i = 0; i < 4 && net; ++i)
            net = (fP[(i + 1) & 3] - fP[i]).NettementNonParallele(fP[(i + 2) & 3] - fP[i], 1e-6);
        if (net) return 0;
        return ContientAlignement() ? 2 : 0;
    }
    return DefautPlanConvexeComplet();
}

int32_t PFace4::DefautPlanConvexeComplet() const {
    const XVecteur3 n = GetNormal();
    if (!PresqueCoplanaire(n)) return 1;
    if (CoinConcave(n) != -1 || ContientAlignement()) return 2;
    return 0;
}

bool PFace4::EstCoplanaire() const {
    XPlan plan;
    GetSupport(plan);
    if (plan.EstVide()) return true;
    for (const XPoint3& p : fP)
        if (!plan.Contient(p)) return false;
    return true;
}

bool PFace4::IsAplati() const {
    for (int i = 0; i < 4; ++i)
        if (!IsAligne(fP[i], fP[(i + 1) & 3], fP[(i + 2) & 3])) return false;
    return true;
}

bool PFace4::ContientAlignement() const {
    for (int i = 0; i < 4; ++i)
        if (IsPresqueAligne(fP[i], fP[(i + 1) & 3], fP[(i + 2) & 3])) return true;
    return false;
}

int32_t PFace4::GetPresqueConfondu() const {
    static constexpr struct {
        int a, b;
        int32_t code;
    } kPaires[] = {{0, 1, 0}, {1, 2, 1}, {2, 3, 2}, {3, 0, 3}, {0, 2, 20}, {1, 3, 13}};
    for (const auto& paire : kPaires)
        if (fP[paire.a].EstProcheDe(fP[paire.b])) return paire.code;
    return -1;
}

bool PFace4::EstPapillon() const {
    XVecteur3 n = GetNormal();
    XPlan d02 = Mur(fP[0], fP[2], n);
    if (d02.Voir(fP[1]) != d02.Voir(fP[3])) return false;
    XPlan d13 = Mur(fP[1], fP[3], n);
    return d13.Voir(fP[0]) == d13.Voir(fP[2]);
}

int32_t PFace4::EnlevePapillon() {
    if (!EstPapillon()) return 0;
    XPlan arete = Mur(fP[0], fP[1], GetNormal());
    if (arete.Voir(fP[2]) == arete.Voir(fP[3])) {
        // P1P2 and P3P0 cross.
        std::swap(fP[2], fP[3]);
        return 3;
    }
    // P0P1 and P2P3 cross.
    std::swap(fP[1], fP[2]);
    return 1;
}

int32_t PFace4::CoinConcave() const {
    return CoinConcave(GetNormal());
}

int32_t PFace4::CoinConcave(const XVecteur3& n) const {
    // The butterfly test (EstPapillon) and the corner test share the normal and the walls of
    // the two diagonals, each made once.
    const XPlan d02 = Mur(fP[0], fP[2], n);
    const int32_t v1 = d02.Voir(fP[1]);
    const int32_t v3 = d02.Voir(fP[3]);
    XPlan d13;
    bool d13Fait = false;
    if (v1 == v3) {
        d13 = Mur(fP[1], fP[3], n);
        d13Fait = true;
        if (d13.Voir(fP[0]) == d13.Voir(fP[2])) {
            KOR_SET_BUG(544, kClasse);
            return -2;
        }
    }
    if (v1 == v3 && v1 != kPA) {
        XPlan arete = Mur(fP[0], fP[3], n);
        return arete.Voir(fP[1]) == arete.Voir(fP[2]) ? 1 : 3;
    }
    if (!d13Fait) d13 = Mur(fP[1], fP[3], n);
    const int32_t code = d13.Voir(fP[0]);
    if (code != d13.Voir(fP[2]) || code == kPA) return -1;
    XPlan arete = Mur(fP[1], fP[2], n);
    return arete.Voir(fP[0]) == arete.Voir(fP[3]) ? 0 : 2;
}

bool PFace4::EstConvexe() const {
    return CoinConcave() == -1 && !ContientAlignement();
}

bool PFace4::IsCoherent() const {
    return GetPresqueConfondu() == -1 && EstPresqueCoplanaire() && CoinConcave() == -1;
}

int32_t PFace4::CoinInterne() const {
    XVecteur3 n = GetNormal();
    for (int32_t i = 0; i < 4; ++i) {
        const XPoint3& pa = fP[(i + 3) & 3];
        const XPoint3& pb = fP[(i + 2) & 3];
        const XPoint3& pc = fP[(i + 1) & 3];
        const XPoint3& pi = fP[i];
        // The parallelogram Pc, Pb, Pa, D = Pa + (Pc - Pb). Its sides through D: A through Pc
        // along Pb - Pa (Pa behind it), B through Pa along Pb - Pc (Pc behind it).
        XPlan planA;
        planA.Init(pc, pb - pa, n);
        planA.MakeCach(pa);
        int32_t a = planA.ContientPresque(pi) ? kPA : planA.Voir(pi);
        if (a == kVI) continue;
        XPlan planB;
        planB.Init(pa, pb - pc, n);
        planB.MakeCach(pc);
        int32_t b = planB.ContientPresque(pi) ? kPA : planB.Voir(pi);
        if (b == kVI) continue;
        // Its sides through Pb (along Pb - Pa and Pb - Pc, D behind them): a corner beyond them
        // lies outside the parallelogram, which would then not enclose the face (the tip of a
        // dart).
        XPoint3 d = pa + (pc - pb);
        XPlan planC;
        planC.Init(pb, pb - pa, n);
        planC.MakeCach(d);
        if (!planC.ContientPresque(pi) && planC.Voir(pi) == kVI) continue;
        XPlan planE;
        planE.Init(pb, pb - pc, n);
        planE.MakeCach(d);
        if (!planE.ContientPresque(pi) && planE.Voir(pi) == kVI) continue;
        return (a == kPA && b == kPA) ? -1 : i;
    }
    return -1;
}

double PFace4::GetAire() const {
    return ((fP[0] - fP[2]) ^ (fP[1] - fP[3])).Norme() / 2;
}

double PFace4::GetMesureVolumePyramide(const XPoint3& p) const {
    return Distance(p, Projette(p)) * GetAire() / 3;
}

int32_t PFace4::GetNbSousFaceV(double x) const {
    return NbBandes(std::max(Distance(fP[0], fP[3]), Distance(fP[1], fP[2])), x);
}

int32_t PFace4::GetNbSousFaceH(double x) const {
    return NbBandes(std::max(Distance(fP[0], fP[1]), Distance(fP[2], fP[3])), x);
}

void PFace4::GetSousFaceV(PFace4& face, int32_t i, int32_t n) const {
    if (n < 1) n = 1;
    XVecteur3 a = (fP[0] - fP[3]) / double(n);
    XVecteur3 c = (fP[1] - fP[2]) / double(n);
    XPoint3 c3 = fP[3] + a * double(i);
    XPoint3 c2 = fP[2] + c * double(i);
    bool dernier = i == n - 1;
    XPoint3 c0 = dernier ? fP[0] : c3 + a;
    XPoint3 c1 = dernier ? fP[1] : c2 + c;
    face.Init(c0, c1, c2, c3);
}

void PFace4::GetSousFaceH(PFace4& face, int32_t i, int32_t n) const {
    if (n < 1) n = 1;
    XVecteur3 a = (fP[0] - fP[1]) / double(n);
    XVecteur3 c = (fP[3] - fP[2]) / double(n);
    XPoint3 c1 = fP[1] + a * double(i);
    XPoint3 c2 = fP[2] + c * double(i);
    bool dernier = i == n - 1;
    XPoint3 c0 = dernier ? fP[0] : c1 + a;
    XPoint3 c3 = dernier ? fP[3] : c2 + c;
    face.Init(c0, c1, c2, c3);
}

void PFace4::InitCentre(const XPoint3& m, const XVecteur3& n, const XVecteur3& h) {
    XVecteur3 u = n.GetOrtho();
    u.Normer(1);
    XVecteur3 v = u ^ n;
    v.Normer(1);
    XVecteur3 a = u * (u * h);
    XVecteur3 b = v * (v * h);
    Init(m + a + b, m - a + b, m - a - b, m + a - b);
}

void PFace4::InitCentre(const XPoint3& m, const XVecteur3& n, double r) {
    XVecteur3 u = n.GetOrtho();
    u.Normer(1);
    XVecteur3 v = u ^ n;
    v.Normer(1);
    u.Normer(r);
    v.Normer(r);
    Init(m + u + v, m - u + v, m - u - v, m + u - v);
}

bool PFace4::Init3Test(const XPoint3& p, const XPoint3& q, const XPoint3& r) {
    if (IsPresqueAligne(p, q, r)) {
        Vider();
        return false;
    }
    Init(p, q, r, p + (r - q));
    return !p.EstProcheDe(q) && !q.EstProcheDe(r) && !p.EstProcheDe(r);
}

bool PFace4::InitFaceEnglobante(const XPlan& plan, const XPoint3* points, int32_t n) {
    if (n > 3) {
        PlanProj repere;
        repere.Init(plan);
        XPoint2 q = repere.Converti(points[0]);
        double xmin = q.x, xmax = q.x, ymin = q.y, ymax = q.y;
        for (int32_t i = 1; i < n; ++i) {
            q = repere.Converti(points[i]);
            xmin = std::min(xmin, q.x);
            xmax = std::max(xmax, q.x);
            ymin = std::min(ymin, q.y);
            ymax = std::max(ymax, q.y);
        }
        Init(repere.Converti(xmin, ymin), repere.Converti(xmin, ymax), repere.Converti(xmax, ymax),
             repere.Converti(xmax, ymin));
        return xmax != xmin && ymax != ymin;
    }
    if (n == 3) return Init3Test(points[0], points[1], points[2]);
    if (n <= 0) KOR_SET_BUG(442, kClasse);
    Vider();
    return false;
}

bool PFace4::InitFaceEnglobante(const XPoint3* points, int32_t n) {
    XPlan plan;
    GetPlan(plan, points, n);
    return InitFaceEnglobante(plan, points, n);
}
