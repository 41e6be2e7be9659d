/*
 * Keeps a plane as an origin and a normal, and judges points by the sign of the plane's value for
 * them: positive on the side the normal points to. Initialisers build the normal, mostly from a
 * cross product, then may turn it towards a reference and shift the origin so that given points
 * fall on the wanted side. Turning must come before shifting, because the shift depends on which
 * way the normal points. The side tests in turn drive the clipping and crossing methods.
 */
#include "foundation/XPlan.h"

#include "foundation/BilanPers.h"
#include "foundation/BipO.h"
#include "foundation/GeoFonctions.h"
#include "foundation/Helpers.h"
#include "foundation/PVec3.h"
#include "foundation/SigneBande.h"
#include "foundation/Visibilite.h"

#include <cmath>
#include <utility>

double XPlan::fEcart = XPlan::kEcartInitial;

void XPlan::InitEcart(double d) {
    // Shared by all planes: a negative distance selects 1.0, while 0 is kept and demands an exact
    // fit.
    fEcart = d < 0 ? 1.0 : d;
}

namespace {

int32_t CodeDuSens(int16_t sens) {
    return sens < 0 ? kCA : sens > 0 ? kVI : kPA;
}

// U points backwards: U.x < 0, or U.x = 0 and U.y < 0.
bool EnArriere(const XVecteur3& u) {
    return u.x < 0 || (u.x == 0 && u.y < 0);
}

} // namespace

void XPlan::Init(const XPoint3& p, const XVecteur3& n) {
    fOrigine = p;
    fNormal = n;
    fNormal.Diminuer();
}

void XPlan::Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3) {
    // The order of the points sets the side: (0,0,0), (1,0,0), (0,1,0) give a normal towards +z.
    // Points in one line give no normal.
    Init(p1, (p2 - p1) ^ (p3 - p1));
}

void XPlan::Init(const XPoint3& p, const XVecteur3& u, const XVecteur3& v) {
    Init(p, u ^ v);
}

void XPlan::Init(const XPoint3& p1, const XPoint3& p2, const XVecteur3& v) {
    // The factors stand the other way round from the PVec3 overload below: p2 - p1 along x with v
    // along z gives a normal towards +y here.
    Init(p1, v ^ (p2 - p1));
}

void XPlan::Init(const XPoint3& p1, const XPoint3& p2, const PVec3& w) {
    Init(p1, (p2 - p1) ^ w.GetVecteur(p1));
}

void XPlan::Init(const BipO& b1, const BipO& b2) {
    Init(b1.GetDeb(), b1.GetFin(), b2.GetDeb());
}

void XPlan::Init(const XPoint3* points, int32_t n) {
    fOrigine = Milieu(points, n);
    fNormal = ::GetNormal(points, n);
}

// Tries the next three corners when the earlier ones give an empty plane, as when p1, p2 and p3
// lie in one line.
void XPlan::Init4(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3& p4) {
    Init(p1, p2, p3);
    if (EstVide()) Init(p2, p3, p4);
    if (EstVide()) Init(p3, p4, p1);
}

void XPlan::Init(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3, const XPoint3&) {
    Init(p1, p2, p3);
    KOR_SET_BUG(438, "XPlan");
}

void XPlan::Init(const XPoint3* points, const XPoint3& ref, int32_t code) {
    Init(points[0], points[1], points[2]);
    if (Voir(ref) != code) Inverser();
    // Each shift moves the origin backwards along the normal, so points already on the visible
    // side stay there.
    for (int i = 0; i < 4; ++i)
        AjusterVI(points[i]);
}

void XPlan::InitVI(const XPoint3* points, int32_t n, const XPoint3& ref) {
    // The first three points are read whatever n is.
    Init(points[0], points[1], points[2]);
    MakeVisi(ref);
    for (int32_t i = 0; i < n; ++i)
        AjusterVI(points[i]);
}

void XPlan::Init(const XPoint3& p1, const XPoint3& p2, const PVec3& w, const XPoint3& r1,
                 const XPoint3& r2, int32_t code) {
    Init(p1, p2, w);
    Orienter(r1, code);
    Orienter(r2, code);
    AjusterVI(p1);
    AjusterVI(p2);
}

double XPlan::GetPosDelta(const XVecteur3& v) const {
    // The most the plane's value can change over a displacement whose components reach v's in
    // either sign: normal (1, -2, 0) and v (3, 4, 5) give 3 + 8 = 11.
    return std::fabs(fNormal.x * v.x) + std::fabs(fNormal.y * v.y) + std::fabs(fNormal.z * v.z);
}

double XPlan::DistanceAlgebrique(const XPoint3& p) const {
    if (EstVide()) {
        KOR_SET_BUG(865, "XPlan");
        return 0;
    }
    return (*this * p) / fNormal.Norme();
}

double XPlan::Distance(const XPoint3& p) const {
    if (EstVide()) {
        KOR_SET_BUG(864, "XPlan");
        return 0;
    }
    return std::fabs((*this * p) / fNormal.Norme());
}

bool XPlan::ContientPresque(int32_t n, const XPoint3* points) const {
    // The normal's length taken once for every point (Distance takes it for each).
    if (EstVide()) {
        for (int32_t i = 0; i < n; ++i)
            if (!ContientPresque(points[i])) return false;
        return true;
    }
    const double norme = fNormal.Norme();
    // Written as a negated <= so that a value that is not a number is refused too; with no points
    // the answer is true.
    for (int32_t i = 0; i < n; ++i)
        if (!(std::fabs((*this * points[i]) / norme) <= fEcart)) return false;
    return true;
}

int16_t XPlan::Sens(const XPoint3& p) const {
    // The value goes in undivided by the normal's length, so it is not a distance.
    return SigneBande(*this * p);
}

int16_t XPlan::Sens(const XVecteur3& v) const {
    return SigneBande(*this * v);
}

int16_t XPlan::Sens(const PVec3& w) const {
    if (w.IsPoint()) return Sens(w.GetXPoint());
    if (w.IsVecteur()) return Sens(w.GetXVecteur());
    return 0;
}

int32_t XPlan::Voir(const XPoint3& p) const {
    return CodeDuSens(Sens(p));
}

int32_t XPlan::Voir(const XVecteur3& v) const {
    return CodeDuSens(Sens(v));
}

int32_t XPlan::Voir(const PVec3& w) const {
    return CodeDuSens(Sens(w));
}

// Points on the plane do not count against either side: signs +, 0, + give kVI. With no points, or
// all of them on the plane, the answer is kPA.
int32_t XPlan::Voir(int32_t n, const XPoint3* points) const {
    int32_t visibles = 0, caches = 0;
    for (int32_t i = 0; i < n; ++i) {
        int16_t s = Sens(points[i]);
        if (s > 0) ++visibles;
        if (s < 0) ++caches;
        if (visibles && caches) return kPA;
    }
    if (visibles) return kVI;
    if (caches) return kCA;
    return kPA;
}

int32_t XPlan::Voir(const XPoint3* points) const {
    return Voir(4, points);
}

bool XPlan::IntersecteS(const XPoint3& a, const XPoint3& b) const {
    int16_t sa = Sens(a), sb = Sens(b);
    // Strictly opposite sides are required, so a segment that only touches the plane with one end
    // does not count.
    return (sa == 1 && sb == -1) || (sa == -1 && sb == 1);
}

void XPlan::Orienter(int sens, int32_t code) {
    // A sens of 0 leaves the normal alone, as does a code other than kVI and kCA.
    if ((sens > 0 && code == kCA) || (sens < 0 && code == kVI)) Inverser();
}

void XPlan::Orienter(const BipO& b, int32_t code) {
    Orienter(b.GetDeb(), code);
    Orienter(b.GetFin(), code);
}

void XPlan::MakeVisi(const XPoint3& p) {
    if (Sens(p) == -1) Inverser();
}

void XPlan::MakeVisi(const XVecteur3& v) {
    if (Sens(v) == -1) Inverser();
}

void XPlan::MakeVisi(const PVec3& w) {
    if (Sens(w) == -1) Inverser();
}

// When the ends lie on opposite sides, the one from GetFin decides, because it is handled last.
void XPlan::MakeVisi(const BipO& b) {
    MakeVisi(b.GetDeb());
    MakeVisi(b.GetFin());
}

void XPlan::MakeCach(const XPoint3& p) {
    if (Sens(p) == 1) Inverser();
}

void XPlan::MakeCach(const PVec3& w) {
    if (Sens(w) == 1) Inverser();
}

void XPlan::MakeCach(const BipO& b) {
    MakeCach(b.GetDeb());
    MakeCach(b.GetFin());
}

void XPlan::AjusterVI(const XPoint3& p) {
    if (Sens(p) == -1) fOrigine = p;
}

void XPlan::AjusterVI(const BipO& b) {
    AjusterVI(b.GetDeb());
    AjusterVI(b.GetFin());
}

void XPlan::AjusterCA(const XPoint3& p) {
    // Unlike AjusterVI, this also moves the plane for a point lying on it; the extra 0.01 along
    // the normal leaves p behind the plane rather than on it.
    if (Sens(p) != -1) {
        fOrigine = p;
        Ecarter(0.01);
    }
}

void XPlan::AjusterCA(const BipO& b) {
    AjusterCA(b.GetDeb());
    AjusterCA(b.GetFin());
}

void XPlan::Ecarter(double d) {
    XVecteur3 v(fNormal);
    v.Normer(d);
    fOrigine += v;
}

XPoint3 XPlan::Projette(const XPoint3& p) const {
    // Divided by the normal's squared length because both the value and the final product carry
    // that length: normal (0, 0, 2) at the origin and p at z = 3 give 6 / 4 = 1.5, and 1.5 times
    // the normal takes off 3.
    return p - fNormal * ((*this * p) / (fNormal * fNormal));
}

XPoint3 XPlan::IntersectionC(const XPoint3& p, const XVecteur3& v) const {
    // No test for v parallel to the plane, which would divide by 0: the caller must rule it out,
    // as Intersection does.
    return p - v * ((*this * p) / (v * fNormal));
}

XPoint3 XPlan::Intersection(const XPoint3& p, const XVecteur3& v) const {
    if (v * fNormal == 0) {
        KOR_SET_BUG(440, "XPlan");
        return fOrigine;
    }
    return IntersectionC(p, v);
}

bool XPlan::IntersecS(const XPoint3& a, const XPoint3& b, XPoint3& out) const {
    double va = *this * a, vb = *this * b;
    if ((va > 0 && vb > 0) || (va < 0 && vb < 0)) return false;
    double d = vb - va;
    // Reached with 0 when both ends lie on the plane, where no single crossing exists. Otherwise
    // values 2 and -6 give 2 / 8, a quarter of the way from a to b.
    if (d == 0) return false;
    out = a + (b - a) * (-va / d);
    return true;
}

bool XPlan::Intersec(const XPoint3& a, const XPoint3& b, XPoint3& out) const {
    double va = *this * a;
    double d = *this * b - va;
    if (d == 0) return false;
    // The factor is not limited to 0 to 1, so out may lie beyond a or b: values 2 and 6 give -0.5.
    out = a + (b - a) * (-va / d);
    return true;
}

std::vector<XPoint3> XPlan::Cacher(std::span<const XPoint3> points) const {
    // Every point is kept (no limit on the count) and the result has its own room: each point
    // gives at most itself and one crossing.
    size_t n = points.size();
    // Sides are worked out once per point, so a point is judged alike as the end of one edge and
    // the start of the next.
    std::vector<int32_t> codes(n);
    for (size_t k = 0; k < n; ++k)
        codes[k] = Voir(points[k]);
    std::vector<XPoint3> out;
    out.reserve(2 * n);
    for (size_t k = 0; k < n; ++k) {
        int32_t code = codes[k];
        if (code != kCA) out.push_back(points[k]);
        // A point on the plane is itself the crossing, so its edge adds none.
        if (code == kPA) continue;
        // The last point joins back to the first. A triangle coded kVI, kVI, kCA yields its two
        // visible points and two crossings.
        size_t next = k + 1 < n ? k + 1 : 0;
        int32_t oppose = code == kVI ? kCA : kVI;
        if (codes[next] == oppose) out.push_back(IntersectionI(points[k], points[next]));
    }
    return out;
}

void XPlan::GetVecDir(XVecteur3& u, XVecteur3& v) const {
    const XVecteur3& n = fNormal;
    if (n.EstPresqueParallele(XVecteur3(0, 0, 1))) {
        if (n.z > 0) {
            u.Init(1, 0, 0);
            v.Init(0, 1, 0);
        } else {
            u.Init(-1, 0, 0);
            v.Init(0, -1, 0);
        }
        return;
    }
    // Horizontal and perpendicular to n, since -n.y * n.x + n.x * n.y = 0.
    u.Init(-n.y, n.x, 0);
    if (std::fabs(n.z) > 1e-6) {
        // Taken as n ^ u so that u ^ v points along n; its z is n.x² + n.y², so v always rises.
        v = n ^ u;
        v.Normer(1);
    } else {
        v.Init(0, 0, 1);
    }
    u.Normer(1);
}

void XPlan::GetVecDirH(XVecteur3& u, XVecteur3& v, XVecteur3& w) const {
    GetVecDir(u, v);
    // Done before the product and the sign tests below, which compare with exactly 0.
    u.Clean0();
    v.Clean0();
    w = u ^ v;
    if (w.z > 0) return;
    if (w.z < 0) {
        // Turning w round means turning one of u and v as well, so that w stays u ^ v; u is the
        // one turned if it points backwards.
        w = -w;
        if (EnArriere(u))
            u = -u;
        else
            v = -v;
        return;
    }
    // The plane is vertical here, so v is made to point up instead of w. For a normal along -x, u
    // = (0, -1, 0) and w = (-1, 0, 0) are both reversed.
    if (v.z > 0) {
        if (EnArriere(u)) {
            u = -u;
            w = -w;
        }
    } else if (v.z < 0) {
        v = -v;
        if (EnArriere(u))
            u = -u;
        else
            w = -w;
    } else {
        std::swap(u, v);
    }
}
